#pragma once
// Entry points of the shell parts that sit above the platform bridge and the app face: the ad
// manager, the start-up manager, the loading window and the rate-us and account-change windows.
// Each of those parts fills its own entries when it is made; the bridge and the app face call
// them. Until an entry is filled a call that needs it is logged and does nothing (an ad request
// answers false, so a reward callback that is never paid is never called).
//
// Main thread only.

#include <functional>
#include <string_view>

#include "src/Common/AppFace.h"

namespace App {

struct ShellRoutes {
    // The ad manager.
    std::function<bool()> playOpenAd;
    std::function<bool(int adInterstitialType, int curLevel)> playInterstitialAd;
    std::function<bool(int adRewardedType, Common::IAppFace::AdCallback callback)> playRewardedAd;
    /// The platform paid a rewarded ad; isClick when the player clicked it.
    std::function<void(bool isClick)> rewardAdSuccess;

    // Start-up.
    /// The platform reported the user type (after it has been stored).
    std::function<void()> userTypeConfirm;
    /// The platform login succeeded.
    std::function<void()> authenticationSuccessful;
    /// The platform login failed: the loading window forgets the login and shows its button.
    std::function<void()> loginFail;

    // Windows.
    /// The account was changed or signed out: the window whose only button quits.
    std::function<void()> openAccountChange;
    /// The store-rating window.
    std::function<void()> openRateUs;

    /// The routes of the run, empty at first.
    static ShellRoutes& Get();

    /// Logs that `what` has no receiver yet and the call was dropped.
    static void LogMissing(std::string_view what);
};

}  // namespace App
