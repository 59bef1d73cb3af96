#pragma once
// The receiver of the platform's one-string messages: the scene object the platform addresses by
// name ("PlatformToGame"), kept across scene loads. A second one destroys its own object at
// once, so only the first ever receives. The engine delivers the messages between frames.
//
//   "RewardAdSuccess" TEXT        the last requested rewarded ad paid; "Click" (exactly) when
//                                 the player clicked it
//   "UserType" "1" | other        non-organic | organic install, to the platform app face
//   "GiveUserPurchaseReward" TEXT "product|quantity", to the platform app face
//   "ReadyOpenAd" "1"             the open ad is ready: GameModelEvent::Ready_OpenAd (any other
//                                 text is ignored)
//   "AuthenticationSuccessful"    the login succeeded, to the loading window
//   "LoginFail"                   the login failed, to the loading window
//   "OutOrChangeAccounts"         the account changed: the window whose only button quits
//
// A message of another name is logged and dropped by the message bus.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/platform/MessageBus.h"

namespace App {

class PlatformToGame final : public engine::ComponentT<PlatformToGame> {
public:
    static constexpr std::string_view kTypeName = "PlatformToGame";
    /// The object name the platform sends to.
    static constexpr std::string_view kObjectName = "PlatformToGame";

    /// The receiving instance; nullptr when none lives.
    [[nodiscard]] static PlatformToGame* Instance() { return instance_.Get(); }
    /// A receiver object under kObjectName, kept across scenes; the existing one when it lives.
    static PlatformToGame* Create();

    void RewardAdSuccess(std::string_view str);
    void UserType(std::string_view str);
    void GiveUserPurchaseReward(std::string_view str);
    void ReadyOpenAd(std::string_view str);
    void AuthenticationSuccessful(std::string_view str);
    void LoginFail(std::string_view str);
    void OutOrChangeAccounts(std::string_view str);

    void Awake() override;
    void OnDestroy() override;

    PlatformToGame() = default;
    /// A copy receives nothing until it wakes.
    PlatformToGame(const PlatformToGame& other) : ComponentT(other) {}

private:
    engine::MessageSubscription subscription_;
    static inline engine::Handle<PlatformToGame> instance_;
};

}  // namespace App
