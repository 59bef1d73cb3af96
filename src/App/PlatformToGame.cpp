/*
 * Passes platform messages on to the part of the app that handles them. Awake claims the single
 * instance and registers one handler per message name under the object's name; the handlers then
 * call the platform app face, GameModel or a route in ShellRoutes. Routes are looked up when a
 * message arrives, so they may be set after Awake, and an empty one is only logged. OnDestroy
 * gives up both the subscription and the instance.
 */
#include "src/App/PlatformToGame.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/App/GameModel.h"
#include "src/App/ShellRoutes.h"
#include "src/App/VelkPlatformAppFace.h"

namespace App {

PlatformToGame* PlatformToGame::Create() {
    if (instance_) return instance_.Get();
    engine::GameObject* go = engine::GameObject::Create(std::string(kObjectName));
    return go->AddComponent<PlatformToGame>();
}

void PlatformToGame::Awake() {
    // A duplicate returns before it registers, so no message is handled twice and instance_ keeps
    // pointing at the first.
    if (instance_ && instance_.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
    // The members are called only while this component lives: the subscription ends with it.
    subscription_ = engine::MessageBus::Register(
        gameObject()->name(),
        engine::MessageBus::MethodTable{
            {"RewardAdSuccess", [this](std::string_view s) { RewardAdSuccess(s); }},
            {"UserType", [this](std::string_view s) { UserType(s); }},
            {"GiveUserPurchaseReward", [this](std::string_view s) { GiveUserPurchaseReward(s); }},
            {"ReadyOpenAd", [this](std::string_view s) { ReadyOpenAd(s); }},
            {"AuthenticationSuccessful", [this](std::string_view s) { AuthenticationSuccessful(s); }},
            {"LoginFail", [this](std::string_view s) { LoginFail(s); }},
            {"OutOrChangeAccounts", [this](std::string_view s) { OutOrChangeAccounts(s); }},
        });
}

void PlatformToGame::OnDestroy() {
    // The handlers hold a raw this, so they must be gone before the component is.
    subscription_.Reset();
    // A duplicate destroyed in Awake must not clear the handle of the first one.
    if (instance_.Get() == this) instance_.Reset();
}

void PlatformToGame::RewardAdSuccess(std::string_view str) {
    engine::Log::Info("Velk 激励广告奖励成功 ", str);
    if (auto& route = ShellRoutes::Get().rewardAdSuccess)
        route(str == "Click");
    else
        ShellRoutes::LogMissing("RewardAdSuccess");
}

void PlatformToGame::UserType(std::string_view str) {
    const bool isNotOrganic = str == "1";
    engine::Log::Info(isNotOrganic ? "Velk UserType 非自然" : "Velk UserType 自然");
    VelkPlatform::AppFace::Instance().UserType(isNotOrganic);
}

void PlatformToGame::GiveUserPurchaseReward(std::string_view str) {
    VelkPlatform::AppFace::Instance().GiveUserPurchaseReward(std::string(str));
}

void PlatformToGame::ReadyOpenAd(std::string_view str) {
    if (str == "1") GameModel::Instance().DataUpdate(GameModelEvent::Ready_OpenAd);
}

void PlatformToGame::AuthenticationSuccessful(std::string_view) {
    if (auto& route = ShellRoutes::Get().authenticationSuccessful)
        route();
    else
        ShellRoutes::LogMissing("AuthenticationSuccessful");
}

void PlatformToGame::LoginFail(std::string_view) {
    if (auto& route = ShellRoutes::Get().loginFail)
        route();
    else
        ShellRoutes::LogMissing("LoginFail");
}

void PlatformToGame::OutOrChangeAccounts(std::string_view) {
    if (auto& route = ShellRoutes::Get().openAccountChange)
        route();
    else
        ShellRoutes::LogMissing("OutOrChangeAccounts");
}

}  // namespace App
