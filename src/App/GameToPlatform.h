#pragma once
// Messages from the game to the phone's platform layer: each is a method, called by name, on the
// one object of the platform class "com.Brambleport.Event.AllEvent" (its static "getInstance"),
// with at most one argument. Calls are synchronous and answer at once (a bool or a text where
// the platform answers). Without the platform side (no such class) every call is logged by the
// bridge and answers false or the empty text.
//
// Two operations send nothing: a store purchase is only logged (its reward arrives later as the
// platform's "GiveUserPurchaseReward"), and store prices are never asked for.
//
// Main thread only.

#include <string>
#include <string_view>

#include "engine/platform/AndroidJava.h"

namespace App {

class GameToPlatform {
public:
    static constexpr std::string_view kClassName = "com.Brambleport.Event.AllEvent";

    /// Made on first use: looks the class up and takes its object once.
    static GameToPlatform& Instance();

    void EnterEngine();
    void EnterGame();
    void GameInitEnd();
    /// True when the platform showed its open ad.
    bool PlayOpenAd();
    /// `adInterstitialType` is the placement's member name ("Win"); true when an ad was shown.
    bool PlayInterstitialAd(std::string_view adInterstitialType);
    [[nodiscard]] bool IsReadyRewardedAd();
    /// `adRewardedType` is the placement's member name ("MoreCard"), or "0" for the island.
    /// The reward arrives later as "RewardAdSuccess".
    bool PlayRewardedAd(std::string_view adRewardedType);
    bool PlayBannerAd(bool isTop);
    void Vibrate(int l);
    /// An analytics event: the key, "_" and the value when it has one.
    void Log_Upload(std::string_view str);
    void LogOnly_Upload(std::string_view str);
    /// Asks for a store review ("OpenReview").
    void ToStoreComment();
    /// The platform's country code, asked once while the answer is non-empty.
    std::string GetCountryCode();
    void ShowMediationDebugger();
    void LoginAndAuthentication();
    /// Starts the platform's SDK (after privacy consent).
    void InitPlatformSDK();

    /// Any platform method by name.
    void Call(std::string_view str);
    void Call(std::string_view str, const engine::JavaArg& args);
    /// Calls a bool method and ignores its answer; true.
    bool CallBool(std::string_view str);

    /// Logs the purchase only; nothing goes to the platform.
    void LaunchPurchaseFlow(std::string_view product);
    /// The cached price text; always empty, the platform is never asked.
    std::string GetInAppPrices();

    engine::AndroidJavaClass jc{kClassName};
    engine::AndroidJavaObject allEvent;
    std::string countryCode;
    std::string inAppPrices;

private:
    GameToPlatform();
};

}  // namespace App
