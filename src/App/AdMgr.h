#pragma once
// Adverts. Rewarded ads are requested with a placement and a callback; the callback is paid
// when the platform later reports "RewardAdSuccess". Interstitials are skipped on levels 1-3
// and paced by AB_Interstitial, whose gaps may come from a remote text (server row 9).
// Every request and outcome goes to analytics.
//
// The pending placement (m_adT) moves only when "PlayRewardedAd" is really sent to the
// platform, and only then is the callback armed: a request that finds no ad changes nothing, so
// a late success pays the ad that was shown.
//
// Main thread only.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "src/Common/AppFace.h"
#include "src/VelkResFrame/BaseControl.h"
#include "src/VelkResFrame/UIBase_Size.h"

namespace App {

enum class AdInterstitialType { Win = 1, Restart = 2, Lose = 3, Quit = 4 };

enum class AdRewardedType {
    Withdraw = 0,
    MoreCard = 1,
    UnlockMap = 2,
    Shop = 3,
    Goods_Diamond = 4,
    Goods_Coin = 5,
    Win = 6,
    Revive = 7,
};

/// The member name; a value outside the enumeration gives its number.
[[nodiscard]] std::string ToString(AdInterstitialType type);
[[nodiscard]] std::string ToString(AdRewardedType type);

class AdMgr {
public:
    using AdCallback = Common::IAppFace::AdCallback;

    static AdMgr& Instance();

    /// Levels below 4 answer true and show nothing; otherwise paced, then asked of the platform.
    bool PlayInterstitialAd(AdInterstitialType type, int level);
    /// Always true. Plays at once when an ad is ready, else opens the waiting window.
    bool PlayRewardedAd(AdRewardedType type, AdCallback action);
    /// The same for a placement given as a number (the app face's route): the requested
    /// members 1-7 go by name, any other number by its digits, so the island's 0 is "0".
    bool PlayRewardedAd(int type, AdCallback action);
    /// Stores or replaces the callback of a placement text.
    void AddRewardedAction(const std::string& adType, AdCallback action);
    /// Runs `action` once if the next request of `type` finds no ad (the waiting window gives
    /// up); dropped when an ad of that type is sent. For callers that must offer another way on.
    void WhenRefused(AdRewardedType type, std::function<void()> action);
    /// The platform paid the pending placement; a second report pays nothing.
    void RewardAdSuccess(bool isClick);
    bool PlayOpenAd();
    void PlayBannerAd(bool isTop);

    /// The waiting window's result for a placement that found no ad at request time.
    void OnAdLoadingResult(const std::string& typeText, bool playAd, const AdCallback& action);

    /// Fills the shell's ad routes with this manager.
    static void InstallRoutes();

    std::map<std::string, AdCallback> rewardedDic;
    /// Refusal actions by placement text (WhenRefused).
    std::map<std::string, std::function<void()>> refusedDic;
    /// The placement of the last ad sent to the platform; empty before the first.
    std::optional<std::string> m_adT;

private:
    bool RequestRewarded(AdRewardedType type, const std::string& typeText, AdCallback action);
    /// Arms the callback, moves the pending placement and sends the request.
    void SendRewarded(const std::string& typeText, AdCallback action);
};

/// Interstitial pacing: a minimum gap between two shown interstitials, longer for players who
/// have not rated the game and have passed fewer than 20 levels.
class AB_Interstitial final : public VelkResFrame::GameCore::BaseControl<AB_Interstitial> {
public:
    static constexpr long kDefaultGap = 100;
    static constexpr long kDefaultHealthGap = 500;
    static constexpr long kHeadStart = 50;

    [[nodiscard]] bool PD_IsInterstitialAd() const;
    void PlayAdSuccess();
    /// Reads "gap,healthGap" in whole seconds; a bad piece falls back to its default, a gap
    /// below 10 s too, and a text with no piece changes nothing.
    void ApplyPacingText(std::string_view text);
    /// Whole seconds since 1970 of the game clock.
    [[nodiscard]] static long NowSeconds();

    long gapTime = kDefaultGap;
    long gapHealthTime = kDefaultHealthGap;
    long lastPlayTime = 0;

protected:
    void Init() override;

private:
    friend class VelkResFrame::GameCore::BaseControl<AB_Interstitial>;
    AB_Interstitial() = default;
};

/// The waiting window shown while no rewarded ad is ready.
class UIAdLoading final : public VelkResFrame::UIBase_Size {
public:
    using Result = std::function<void(bool playAd, AdRewardedType type)>;

    [[nodiscard]] Layer UILayer() const override { return Layer::Other; }

    using UIBase::Open;
    void Open(AdRewardedType type, Result result);

    Result action;
    AdRewardedType adRewardedType = AdRewardedType::Withdraw;

protected:
    void OnShow() override;
    void OnClose() override;

private:
    engine::Routine CountdownIE();
    engine::RoutineHandle cor;
};

}  // namespace App
