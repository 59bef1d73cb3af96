/*
 * Requests adverts from the platform, decides when an interstitial may show, and pays the callback
 * of a rewarded ad once its success is reported. A rewarded request is either sent at once or
 * handed to the waiting window, whose result comes back through OnAdLoadingResult and leads to
 * SendRewarded or to the refusal steps. The placement text ties these steps together: it is the
 * key in rewardedDic and refusedDic, the value of m_adT and the name the platform receives.
 * Interstitials take a separate path, paced by the time stored in lastPlayTime.
 */
#include "src/App/AdMgr.h"

#include <charconv>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "src/App/AppFaceMgr.h"
#include "src/App/GamePrefs.h"
#include "src/App/GameToPlatform.h"
#include "src/App/ServerMgr.h"
#include "src/App/ShellRoutes.h"
#include "src/App/TBL_Server.h"
#include "src/App/VelkPlatformAppFace.h"
#include "src/Common/Singleton.h"
#include "src/Common/TimeMgr.h"
#include "src/VelkResFrame/UIMgr.h"

namespace App {
namespace {

constexpr int kFirstPacedLevel = 4;
constexpr int kHealthPassLevel = 20;
constexpr long kGapFloor = 9;

/// A whole number as .NET reads a long: blanks around it and one sign allowed.
std::optional<long> ParseLong(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    long value = 0;
    // from_chars accepts neither blanks nor a plus sign, hence the trimming above, and it stops at
    // the first character that doesn't fit. Comparing end with the end of the text therefore
    // rejects "120s", and a number too large for long is reported through ec.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string ToString(AdInterstitialType type) {
    switch (type) {
        case AdInterstitialType::Win:
            return "Win";
        case AdInterstitialType::Restart:
            return "Restart";
        case AdInterstitialType::Lose:
            return "Lose";
        case AdInterstitialType::Quit:
            return "Quit";
    }
    return std::to_string(static_cast<int>(type));
}

// The text serves as map key, platform placement and analytics value at once, so changing one here
// changes all three.
std::string ToString(AdRewardedType type) {
    switch (type) {
        case AdRewardedType::Withdraw:
            return "Withdraw";
        case AdRewardedType::MoreCard:
            return "MoreCard";
        case AdRewardedType::UnlockMap:
            return "UnlockMap";
        case AdRewardedType::Shop:
            return "Shop";
        case AdRewardedType::Goods_Diamond:
            return "Goods_Diamond";
        case AdRewardedType::Goods_Coin:
            return "Goods_Coin";
        case AdRewardedType::Win:
            return "Win";
        case AdRewardedType::Revive:
            return "Revive";
    }
    return std::to_string(static_cast<int>(type));
}

// ---- AdMgr

AdMgr& AdMgr::Instance() {
    return Common::detail::SingletonSlot<AdMgr>::Get([] { return std::make_unique<AdMgr>(); }, [](AdMgr&) {});
}

// The lambdas hold no pointer and look the manager up when they run. The rewarded route passes its
// number on without a cast, which selects the int overload and so sends 0 as "0", not "Withdraw".
void AdMgr::InstallRoutes() {
    auto& routes = ShellRoutes::Get();
    routes.playOpenAd = [] { return Instance().PlayOpenAd(); };
    routes.playInterstitialAd = [](int type, int level) {
        return Instance().PlayInterstitialAd(static_cast<AdInterstitialType>(type), level);
    };
    routes.playRewardedAd = [](int type, AdCallback callback) {
        return Instance().PlayRewardedAd(type, std::move(callback));
    };
    routes.rewardAdSuccess = [](bool isClick) { Instance().RewardAdSuccess(isClick); };
}

bool AdMgr::PlayInterstitialAd(AdInterstitialType type, int level) {
    if (level < kFirstPacedLevel) return true;
    // A refusal by the pacing returns before any analytics, so "inter_show_failed" stands only for
    // requests the platform turned down.
    if (!AB_Interstitial::Instance().PD_IsInterstitialAd()) return false;
    engine::Log::Info("Velk  PlayInterstitialAd");
    const std::string name = ToString(type);
    if (!GameToPlatform::Instance().PlayInterstitialAd(name)) {
        AppFaceMgr::Instance().Log_Upload("inter_show_failed", name);
        return false;
    }
    // The gap restarts only after the platform has accepted. A failed request leaves lastPlayTime
    // alone, so the next one need not wait again.
    AB_Interstitial::Instance().PlayAdSuccess();
    AppFaceMgr::Instance().Log_Upload("inter_show", name);
    return true;
}

bool AdMgr::PlayRewardedAd(AdRewardedType type, AdCallback action) {
    return RequestRewarded(type, ToString(type), std::move(action));
}

bool AdMgr::PlayRewardedAd(int type, AdCallback action) {
    // Withdraw (0) is never requested; 0 is the island's placement, known to the platform as "0".
    const bool named =
        type > static_cast<int>(AdRewardedType::Withdraw) && type <= static_cast<int>(AdRewardedType::Revive);
    const auto member = static_cast<AdRewardedType>(type);
    return RequestRewarded(member, named ? ToString(member) : std::to_string(type), std::move(action));
}

bool AdMgr::RequestRewarded(AdRewardedType type, const std::string& typeText, AdCallback action) {
    engine::Log::Info("Velk PlayRewardedAd");
    if (GameToPlatform::Instance().IsReadyRewardedAd()) {
        SendRewarded(typeText, std::move(action));
        AppFaceMgr::Instance().Log_Upload("rewarded_show", typeText);
        return true;
    }
    // The callback rides with the waiting window and is armed only if an ad gets sent.
    auto held = std::make_shared<AdCallback>(std::move(action));
    // The lambda copies the string behind typeText, because the window can answer after this call
    // has returned. The shared pointer lets copies of the lambda refer to one callback.
    VelkResFrame::UIMgr::GetUI<UIAdLoading>().Open(type, [held, typeText](bool playAd, AdRewardedType) {
        Instance().OnAdLoadingResult(typeText, playAd, *held);
    });
    return true;
}

// False means the window gave up, true that it asks again. When it asks and still no ad is ready,
// nothing happens and the window stays open.
void AdMgr::OnAdLoadingResult(const std::string& typeText, bool playAd, const AdCallback& action) {
    engine::Log::Info("UIAdLoading :", playAd ? "True" : "False", "    ", typeText);
    if (!playAd) {
        VelkResFrame::UIMgr::CloseUI<UIAdLoading>();
        VelkPlatform::AppFace::Instance().Notice("Notice_1");
        AppFaceMgr::Instance().Log_Upload("rewarded_show_failed", typeText);
        if (auto it = refusedDic.find(typeText); it != refusedDic.end()) {
            // Moved out and erased before the call, so an action that registers another refusal
            // for the same placement keeps its new entry.
            std::function<void()> refused = std::move(it->second);
            refusedDic.erase(it);
            if (refused) refused();
        }
        return;
    }
    if (GameToPlatform::Instance().IsReadyRewardedAd()) {
        VelkResFrame::UIMgr::CloseUI<UIAdLoading>();
        SendRewarded(typeText, action);
    }
}

void AdMgr::WhenRefused(AdRewardedType type, std::function<void()> action) {
    refusedDic[ToString(type)] = std::move(action);
}

void AdMgr::SendRewarded(const std::string& typeText, AdCallback action) {
    // The platform is called last, so a success reported during that call already finds m_adT and
    // the callback in place.
    refusedDic.erase(typeText);
    m_adT = typeText;
    AddRewardedAction(typeText, std::move(action));
    GameToPlatform::Instance().PlayRewardedAd(typeText);
}

void AdMgr::AddRewardedAction(const std::string& adType, AdCallback action) {
    rewardedDic[adType] = std::move(action);
}

void AdMgr::RewardAdSuccess(bool isClick) {
    if (!m_adT) return;
    auto it = rewardedDic.find(*m_adT);
    if (it == rewardedDic.end()) return;
    // Empty the entry before paying, so a callback that asks for another ad keeps its own.
    AdCallback pay = std::move(it->second);
    // A moved-from std::function is left in an unspecified state; this assignment makes the entry
    // surely empty. m_adT stays set, and a repeated report finds the empty entry.
    it->second = nullptr;
    if (pay) pay(Common::AdCallBackData(true, isClick));
}

bool AdMgr::PlayOpenAd() {
    engine::Log::Info("Velk PlayOpenAd");
    return GameToPlatform::Instance().PlayOpenAd();
}

void AdMgr::PlayBannerAd(bool isTop) {
    engine::Log::Info("Velk ShowBannerAd");
    GameToPlatform::Instance().PlayBannerAd(isTop);
}

// ---- AB_Interstitial

long AB_Interstitial::NowSeconds() {
    const auto since = Common::TimeMgr::Instance().NowTime().time_since_epoch();
    return static_cast<long>(std::chrono::floor<std::chrono::seconds>(since).count());
}

void AB_Interstitial::Init() {
    // The head start shortens the first wait: elapsed begins at 50, so with the default gaps an ad
    // is allowed 51 seconds after this point, or 451 under the longer gap.
    lastPlayTime = NowSeconds() - kHeadStart;
    const std::string url = TBL_Server::Instance().GetUrl(TBL_Server::kAdPacingRow);
    if (url.empty()) return;
    ServerMgr::Instance().WebGet(url)->Then([](bool ok, const std::string& body) {
        if (!ok) {
            engine::Log::Warning("AB_Interstitial: no pacing text; keeping ", Instance().gapTime, ",",
                                 Instance().gapHealthTime);
            return;
        }
        Instance().ApplyPacingText(body);
    });
}

void AB_Interstitial::ApplyPacingText(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        // Empty pieces are dropped and the later ones move up: "120,,600" reads as 120 and 600,
        // and ",300" sets gapTime to 300 and leaves gapHealthTime as it was.
        if (comma > start) pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    if (pieces.empty()) {
        engine::Log::Warning("AB_Interstitial: empty pacing text; keeping ", gapTime, ",", gapHealthTime);
        return;
    }
    gapTime = ParseLong(pieces[0]).value_or(kDefaultGap);
    if (pieces.size() > 1) gapHealthTime = ParseLong(pieces[1]).value_or(kDefaultHealthGap);
    // The floor itself is refused: 9 becomes the default, 10 stays. "5,600" thus ends as 100 and
    // 600, and "120,abc" as 120 and 500.
    if (gapTime <= kGapFloor) gapTime = kDefaultGap;
    if (gapHealthTime <= kGapFloor) gapHealthTime = kDefaultHealthGap;
    engine::Log::Info("AB_Interstitial: gapTime ", gapTime, " gapHealthTime ", gapHealthTime);
}

bool AB_Interstitial::PD_IsInterstitialAd() const {
    const long elapsed = NowSeconds() - lastPlayTime;
    auto& prefs = GamePrefs::Instance();
    // Both comparisons are strict, so at a gap of 500 an elapsed time of 500 still refuses and 501
    // allows. Only a refusal by the ordinary gap is logged.
    if (!prefs.UIRateIsOk() && prefs.PassLevel() < kHealthPassLevel) return elapsed > gapHealthTime;
    if (elapsed > gapTime) return true;
    engine::Log::Error("InterAd leftTime:", elapsed, " gapTime:", gapTime);
    return false;
}

void AB_Interstitial::PlayAdSuccess() {
    lastPlayTime = NowSeconds();
}

// ---- UIAdLoading

void UIAdLoading::Open(AdRewardedType type, Result result) {
    // Both fields are set before the base opens the window, because the countdown started by
    // OnShow reads them.
    adRewardedType = type;
    action = std::move(result);
    UIBase::Open();
}

void UIAdLoading::OnShow() {
    // Stopping the previous countdown first keeps a window that is shown again from reporting
    // twice.
    cor = StopCor(cor);
    cor = StartCor(CountdownIE());
}

void UIAdLoading::OnClose() {
    cor = StopCor(cor);
}

engine::Routine UIAdLoading::CountdownIE() {
    // The waiting budget is one step, so the window reports at once; a longer budget would
    // ask again every second.
    int t = 1;
    const AdRewardedType type = adRewardedType;
    while (true) {
        t -= 1;
        if (t <= 0) {
            // The callback runs from a local copy, so replacing action during the call, as a new
            // Open does, can't destroy the function being run.
            if (auto done = action) done(false, type);
            co_return;
        }
        co_await engine::WaitForSeconds(1.0f);
        if (auto ask = action) ask(true, type);
    }
}

}  // namespace App
