/*
 * Passes calls from the foundation, the platform receiver and the island on to the managers that
 * do the work, and holds no state of its own. Init must run before the three holders lead here,
 * and the destructor undoes that. Ads, start-up and the rate-us window are reached through
 * ShellRoutes, whose entries may still be unset; such a call logs the missing route and, for ads,
 * answers false. Platform reports come in the other direction: they are checked or stored here
 * first, then announced through GameModel or granted through InAppPurchaseMgr.
 */
#include "src/App/AppFaceMgr.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/util/NumberText.h"
#include "src/App/GameModel.h"
#include "src/App/GamePrefs.h"
#include "src/App/GameToPlatform.h"
#include "src/App/InAppPurchaseMgr.h"
#include "src/App/ServerMgr.h"
#include "src/App/ShellRoutes.h"
#include "src/App/Transition.h"
#include "src/App/UserTypeMgr.h"
#include "src/Common/AudioMgr.h"
#include "src/Common/SaveHealth.h"
#include "src/Common/Singleton.h"
#include "src/Common/TBL_Language.h"
#include "src/VelkResFrame/ResMgr.h"
#include "src/VelkResFrame/UIMgr.h"
#include "src/VelkResFrame/UINotice.h"

namespace App {
namespace {

// Splits on '|' and drops empty pieces, as the platform's text is read.
std::vector<std::string_view> SplitPieces(std::string_view text) {
    // The pieces are views into text and stay valid only as long as its characters do. "a||3|"
    // gives "a" and "3".
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t bar = text.find('|', start);
        const size_t end = bar == std::string_view::npos ? text.size() : bar;
        if (end > start) pieces.push_back(text.substr(start, end - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return pieces;
}

}  // namespace

AppFaceMgr& AppFaceMgr::Instance() {
    return Common::detail::SingletonSlot<AppFaceMgr>::Get(
        [] { return std::unique_ptr<AppFaceMgr>(new AppFaceMgr()); }, [](AppFaceMgr&) {});
}

AppFaceMgr::~AppFaceMgr() {
    // The holders may outlive this face (a test resets the app only): give them their defaults.
    if (auto* holder = Common::detail::SingletonSlot<Common::AppFace>::Peek())
        if (&holder->iFace() == static_cast<Common::IAppFace*>(this)) holder->AssembleAppFace(nullptr);
    // A holder is reset only while it still points at this object, so a different face installed
    // since then stays in place.
    if (auto* holder = Common::detail::SingletonSlot<VelkPlatform::AppFace>::Peek())
        if (holder->iFace == static_cast<VelkPlatform::IAppFace*>(this)) holder->AssembleAppFace(nullptr);
    if (auto* holder = Common::detail::SingletonSlot<Island::AppFace>::Peek())
        if (holder->iFace == static_cast<Island::IAppFace*>(this)) holder->AssembleAppFace(nullptr);
}

void AppFaceMgr::Init() {
    // The same object is installed three times, each time as another of its base interfaces.
    Common::AppFace::Self().AssembleAppFace(this);
    VelkPlatform::AppFace::Self().AssembleAppFace(this);
    Island::AppFace::Self().AssembleAppFace(this);
    // The game's texts are Simplified Chinese whatever the device's language.
    Common::TBL_Language::Instance().SetLanguageKey(Common::TBL_LangaugeType::ChineseSimplified);
    // Windows can show from here on: a save that failed, earlier or later, is told once.
    Common::SaveHealth::SetNotifier([] { AppFaceMgr::Instance().Notice(Common::SaveHealth::kNoticeKey); });
}

void AppFaceMgr::PlayClickAuio(int audioId) {
    Common::AudioMgr::PlaySound(audioId);
}

void AppFaceMgr::PlayAuio(int id) {
    Common::AudioMgr::PlaySound(id);
}

void AppFaceMgr::Vibrate(int l) {
    GameToPlatform::Instance().Vibrate(l);
}

std::string AppFaceMgr::GetLanguage(const std::string& key) {
    return Common::TBL_Language::Instance().GetLanguage(key);
}

std::string AppFaceMgr::GetLanguage(const std::string& key, const std::vector<std::string>& args) {
    return Common::TBL_Language::Instance().GetLanguage(key, args);
}

int AppFaceMgr::GetLanguageKey() {
    return static_cast<int>(Common::TBL_Language::Instance().languageKey);
}

std::shared_ptr<void> AppFaceMgr::LoadAbByKind(std::type_index kind, std::string_view resPath,
                                               std::string_view abName) {
    return VelkResFrame::Mgr::ResMgr::LoadAbByKind(kind, resPath, abName);
}

std::shared_ptr<engine::Sprite> AppFaceMgr::LoadAb_Sprite(std::string_view aBType, std::string_view abName) {
    return VelkResFrame::Mgr::ResMgr::LoadAb<engine::Sprite>(aBType, abName);
}

void AppFaceMgr::RefreshLanguage() {
    // Without a window manager there is nothing to refresh, and the call does nothing.
    if (auto* mgr = VelkResFrame::UIMgr::Instance()) mgr->RefreshLanguage();
}

bool AppFaceMgr::PlayOpenAd() {
    // AdMgr::InstallRoutes fills this entry and the two other ad routes; until it has run, an ad
    // request ends here with false.
    auto& route = ShellRoutes::Get().playOpenAd;
    if (!route) {
        ShellRoutes::LogMissing("PlayOpenAd");
        return false;
    }
    return route();
}

bool AppFaceMgr::PlayInterstitialAd(int adInterstitialType) {
    auto& route = ShellRoutes::Get().playInterstitialAd;
    if (!route) {
        ShellRoutes::LogMissing("PlayInterstitialAd");
        return false;
    }
    // The caller gives only the type. The current level is added here because AdMgr skips the
    // first levels by it.
    return route(adInterstitialType, GamePrefs::Instance().CurLevel());
}

bool AppFaceMgr::PlayRewardedAd(int adRewardedType, AdCallback callback) {
    auto& route = ShellRoutes::Get().playRewardedAd;
    if (!route) {
        ShellRoutes::LogMissing("PlayRewardedAd");
        // The callback is dropped without being called, so the false result is the caller's only
        // sign.
        return false;
    }
    return route(adRewardedType, std::move(callback));
}

void AppFaceMgr::Notice(const std::string& str) {
    VelkResFrame::UIMgr::GetUI<VelkResFrame::UINotice>().Open(str);
}

void AppFaceMgr::NoticeMsg(const std::string& str) {
    VelkResFrame::UIMgr::GetUI<VelkResFrame::UINotice>().OpenMsg(str);
}

std::shared_ptr<AppFaceMgr::WebPromise> AppFaceMgr::GetWeb(const std::string& url) {
    return ServerMgr::Instance().WebGet(url);
}

std::shared_ptr<AppFaceMgr::WebPromise> AppFaceMgr::GetAB(const std::string& abName) {
    return ServerMgr::Instance().GetAB(abName);
}

void AppFaceMgr::Log_Upload(const std::string& key, const std::string& value) {
    GameToPlatform::Instance().Log_Upload(key + "_" + value);
}

void AppFaceMgr::Log_Upload(const std::string& key) {
    GameToPlatform::Instance().Log_Upload(key);
}

void AppFaceMgr::LogOnly_Upload(const std::string& key) {
    GameToPlatform::Instance().LogOnly_Upload(key);
}

void AppFaceMgr::UserType(bool isNotOrganic) {
    // The type is stored before AF_Msg goes out, so listeners that read it during the update see
    // the new value. Start-up is told last.
    UserTypeMgr::Instance().SetEarn(isNotOrganic);
    GameModel::Instance().DataUpdate(GameModelEvent::AF_Msg);
    if (auto& route = ShellRoutes::Get().userTypeConfirm)
        route();
    else
        ShellRoutes::LogMissing("UserTypeConfirm");
}

void AppFaceMgr::GiveUserPurchaseReward(const std::string& value) {
    engine::Log::Info("GiveUserPurchaseReward value = ", value);
    const auto pieces = SplitPieces(value);
    // Empty pieces are already gone, so "a|" counts as one piece and is dropped here, while
    // "a|3|x" gives product "a" and quantity 3.
    if (pieces.size() < 2) {
        engine::Log::Warning("GiveUserPurchaseReward: no product and quantity in \"", value, "\"; dropped");
        return;
    }
    const std::string product(pieces[0]);
    const auto quantity = engine::ParseInt(pieces[1]);
    // An unreadable quantity is kept apart from a number of 0 or less: this one is logged as an
    // error, the other as a warning.
    if (!quantity) {
        engine::Log::Error("GiveUserPurchaseReward", " the quantity \"", pieces[1],
                           "\" is not a whole number");
        return;
    }
    // The platform reports bought units; nothing else can be granted.
    if (*quantity <= 0) {
        engine::Log::Warning("GiveUserPurchaseReward: quantity ", *quantity, " of ", product,
                             "; nothing granted");
        return;
    }
    // No exception from the grant reaches the caller of this report. The handlers only log; they
    // neither retry nor undo what was done before the throw.
    try {
        InAppPurchaseMgr::Instance().GiveUserPurchaseReward(product, *quantity);
    } catch (const std::exception& e) {
        engine::Log::Error("GiveUserPurchaseReward", e.what());
    } catch (...) {
        engine::Log::Error("GiveUserPurchaseReward", "an unknown error");
    }
}

void AppFaceMgr::Exit() {
    Transition::LoadScene(SceneType::Main, {}, Transition::kDefaultDuration, true);
}

void AppFaceMgr::IslandRateUs() {
    // The rating is checked before the route, so for a player who has rated, a missing route isn't
    // logged either.
    if (GamePrefs::Instance().UIRateIsOk()) return;
    if (auto& route = ShellRoutes::Get().openRateUs)
        route();
    else
        ShellRoutes::LogMissing("UIRateUs");
}

void AppFaceMgr::NetTime(bool isSuccess) {
    // A failed synchronisation is not announced, so listeners of Get_Time hear only of successes.
    if (isSuccess) GameModel::Instance().DataUpdate(GameModelEvent::Get_Time);
}

std::string AppFaceMgr::GetCountryCode() {
    return GameToPlatform::Instance().GetCountryCode();
}

float AppFaceMgr::GoodsValue() {
    // A float holds every whole number exactly only up to 16,777,216; a larger balance may come
    // back rounded.
    return static_cast<float>(GamePrefs::Instance().Coin());
}

int AppFaceMgr::TaskValue() {
    return GamePrefs::Instance().CurLevel();
}

void AppFaceMgr::SetTaskValue(int value) {
    // This is the same stored level that PlayInterstitialAd reads, so setting it also changes
    // whether the next interstitial request is skipped as too early.
    GamePrefs::Instance().SetCurLevel(value);
}

}  // namespace App
