/*
 * Takes the app from its first frame to the main scene. LoadControl opens the loading window,
 * reports to the platform and runs the one-time set-up, which GameMgr tries again later without
 * effect. UILoad then advances its bar each frame once login and consent are both in, while model
 * events for network time and ad readiness raise its acceleration. Login results arrive through
 * the ShellRoutes callbacks, and consent comes from storage or from UIPrivatcy. Static flags keep
 * the set-up and the game entry to one run per process.
 */
#include "src/App/StartUp.h"

#include "engine/app/Application.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/util/Mathf.h"
#include "src/App/AdMgr.h"
#include "src/App/AppFaceMgr.h"
#include "src/App/Game/PropsTypes.h"
#include "src/App/Game/TBL_Background.h"
#include "src/App/Game/TBL_Vehicle.h"
#include "src/App/GameModel.h"
#include "src/App/GamePrefs.h"
#include "src/App/GameToPlatform.h"
#include "src/App/ServerMgr.h"
#include "src/App/ShellRoutes.h"
#include "src/App/TBL_Server.h"
#include "src/App/Transition.h"
#include "src/App/UserTypeMgr.h"
#include "src/Common/BaseGamePrefsSecret.h"
#include "src/Common/TimeMgr.h"
#include "src/VelkResFrame/UIMgr.h"

namespace App {
namespace {

constexpr float kFullAcc = 1.0f;
/// Eased seconds until the bar is full at the starting speed.
constexpr float kEasedFillTime = 2.5f;

UILoad& Load() {
    return VelkResFrame::UIMgr::GetUI<UILoad>();
}

// A missing policy row gives an empty address, and then nothing is opened.
void OpenPolicy() {
    const std::string url = TBL_Server::Instance().GetUrl(TBL_Server::kPrivacyRow);
    if (!url.empty()) engine::Application::OpenURL(url);
}

}  // namespace

// ---- LoadControl

void LoadControl::Start() {
    AppFaceMgr::Instance().Init();
    engine::Application::SetTargetFrameRate(kFrameRate);
    VelkResFrame::UIMgr::OpenUI<UILoad>();
    GameToPlatform::Instance().EnterEngine();
    // The engine log goes quiet once the platform knows the engine is up (--log keeps it).
    engine::Log::SetEnabled(false);
    // False asks for network time. This call has to come before GameMgr::Start, because the first
    // Init claims isInit and its argument decides the time source.
    GameMgr::Init(false);
}

// ---- GameMgr

void GameMgr::Awake() {
    // A second GameMgr removes itself and leaves instance_ on the first, which is kept across
    // scene changes.
    if (instance_ && instance_.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

void GameMgr::Start() {
    // A duplicate that still gets here must neither initialise nor report GameInitEnd a second
    // time.
    if (instance_.Get() != this) return;
    Init(true);
    GameToPlatform::Instance().GameInitEnd();
}

void GameMgr::OnDestroy() {
    // A duplicate being destroyed must not clear the handle to the surviving instance.
    if (instance_.Get() == this) instance_.Reset();
}

void GameMgr::OnApplicationPause(bool paused) {
    if (paused && instance_.Get() == this) (void)Common::GamePrefsSecretCore::RetryAllPending();
}

void GameMgr::ResetForTests() {
    isInit = false;
    timeConfirm = false;
    UILoad::isAuthentication = false;
    UILoad::enterGameSent = false;
}

void GameMgr::Init(bool isLocalTime) {
    if (isInit) return;
    // Set before the work below, so a nested or later call returns at once and the new-user gifts
    // and day count are not applied twice.
    isInit = true;
    auto& prefs = GamePrefs::Instance();
    if (prefs.IsNewUser()) {
        prefs.SetIsNewUser(false);
        // The gift goes to booster kinds whose count is 0; a player already holding 2 of a kind
        // keeps 2.
        for (auto type : {Game::PregamePropsType::PregameProps_0, Game::PregamePropsType::PregameProps_1,
                          Game::PregamePropsType::PregameProps_2})
            if (prefs.PregameProps(type) == 0) prefs.PregameProps(type, true, kGiftBoosters);
        // Vehicles, and below them backgrounds, that cost 0 coins are unlocked without a purchase.
        for (const auto& row : Game::TBL_Vehicle::Instance().GetAllData())
            if (row && row->NeedCoin == 0) prefs.VehicleUnlock(row->Key, true, true);
        for (const auto& row : Game::TBL_Background::Instance().GetAllData())
            if (row && row->NeedCoin == 0) prefs.GameBgUnlock(row->Key, true, true);
    }
    if (prefs.IsNewDay()) {
        prefs.SetIsNewDay(false);
        prefs.SetGameDays(prefs.GameDays() + 1);
    }
    // The listener is added before the sync starts, so a confirmation that comes during the call
    // is not missed.
    Common::TimeMgr::Instance().timeConfirm.push_back([] { TimeConfirm(); });
    ServerMgr::Instance().SyncNewTime(isLocalTime);
}

void GameMgr::TimeConfirm() {
    timeConfirm = true;
    (void)AB_Interstitial::Instance();
}

// ---- UILoad

void UILoad::OnInit() {
    fillImg = Find<engine::Image>("Root/Fill/FillImg");
    fillText = Find<Common::UIText>("Root/Fill/Text");
    titleText = Find<Common::UIText>("Root/TitleText");
    loginBt = Find<Common::UIButton>("Root/Login");
    if (loginBt) {
        // The login button stays hidden until a failed login shows it through RefreshLogin. A
        // click hides it again, so one attempt can't be started twice.
        loginBt->gameObject()->SetActive(false);
        loginBt->OnClick([this] {
            GameToPlatform::Instance().LoginAndAuthentication();
            if (loginBt) loginBt->gameObject()->SetActive(false);
        });
    }
    if (!listening_) {
        GameModel::Instance().RegisterDataUpdate(this);
        listening_ = true;
    }
}

void UILoad::OnShow() {
    progress = 0.0f;
    SetIsUpdate(true);
    // Solves speed·t + acc1·t²/2 = 1 for acc1. With speed 0.2 and t = 2.5 this gives (1 - 0.5) · 2
    // / 6.25 = 0.16. It must precede GetAF, which may replace it with kFullAcc.
    acc1 = (1.0f - kEasedFillTime * speed) * 2.0f / (kEasedFillTime * kEasedFillTime);
    if (UserTypeMgr::AdUserSwitch() != 0) GetAF();
    isPrivatcy = GamePrefs::Instance().IsPrivatcy();
    if (titleText) titleText->SetText(engine::Application::productName());
    // Stored consent starts the platform SDK right away; otherwise the consent window has to be
    // accepted first.
    if (isPrivatcy)
        Privatcy(true);
    else
        VelkResFrame::UIMgr::OpenUI<UIPrivatcy>();
}

void UILoad::OnClose() {
    if (listening_) {
        GameModel::Instance().UnRegisterDataUpdate(this);
        listening_ = false;
    }
}

void UILoad::UpdateData(int code) {
    switch (static_cast<GameModelEvent>(code)) {
        case GameModelEvent::Get_Time:
            GetTime();
            break;
        case GameModelEvent::AF_Msg:
            GetAF();
            break;
        case GameModelEvent::Ready_OpenAd:
            ReadyOpenAd();
            break;
        default:
            break;
    }
}

void UILoad::OnUpdate() {
    // The bar waits for both login and consent, and stops for good once the end has been handled.
    if (isLoadEnd || !isAuthentication || !isPrivatcy) return;
    // Fullness is tested before advancing, so the full bar is set one frame before the scene
    // change starts.
    if (progress >= 1.0f) {
        isLoadEnd = true;
        LoadGameScene();
        return;
    }
    // Time runs at half rate here, so the 2.5 eased seconds take about 5 real ones. A 0.1 s frame
    // gives h = 0.05, which moves progress by 0.01 and speed from 0.2 to 0.208.
    const float h = engine::Time::deltaTime * 0.5f;
    const float oldSpeed = speed;
    progress += oldSpeed * h;
    speed += acc1 * h;
    int percent = engine::FloatToInt(100.0f * progress);
    // The last step can overshoot: progress 1.01 would read 101% without the clamp.
    percent = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
    if (fillText) fillText->SetText(std::to_string(percent) + "%");
    if (fillImg) fillImg->SetFillAmount(progress);
}

void UILoad::AuthenticationSuccessful() {
    isAuthentication = true;
    RefreshLogin();
    // Asks for consent again when none is stored, since login alone does not start the bar.
    if (!GamePrefs::Instance().IsPrivatcy()) VelkResFrame::UIMgr::OpenUI<UIPrivatcy>();
}

void UILoad::RefreshLogin() {
    if (loginBt) loginBt->gameObject()->SetActive(!isAuthentication);
}

void UILoad::Privatcy(bool ok) {
    isPrivatcy = ok;
    // The SDK is initialised only after consent, whether stored or just given.
    if (ok) GameToPlatform::Instance().InitPlatformSDK();
}

void UILoad::GetTime() {
    engine::Log::Info("GetTime");
    isGetNetTime = true;
    // Either signal may come first, and the one that completes the pair raises the acceleration.
    // LoadGameScene does nothing here until the bar has ended.
    if (isGetOpenAd) {
        acc1 = kFullAcc;
        LoadGameScene();
    }
}

void UILoad::ReadyOpenAd() {
    engine::Log::Info("GetAF");
    isGetOpenAd = true;
    if (isGetNetTime) acc1 = kFullAcc;
}

void UILoad::GetAF() {
    engine::Log::Info("GetAF");
    isGetAF = true;
    if (isGetNetTime && isGetOpenAd) acc1 = kFullAcc;
}

void UILoad::AddSpeed() {
    if (isGetNetTime && isGetOpenAd) acc1 = kFullAcc;
}

void UILoad::LoadGameScene() {
    if (!isLoadEnd) return;
    // Network time arriving after the bar is full runs this again: enter only once.
    if (enterGameSent) return;
    enterGameSent = true;
    GameToPlatform::Instance().EnterGame();
    engine::Log::Info("LoadGameScene");
    // The loading window stays open through the 0.5 s delay and closes in the transition's
    // callback, while the overlay covers the screen.
    Wait(kEnterDelay,
         [] { Transition::LoadScene(SceneType::Main, [] { VelkResFrame::UIMgr::CloseUI<UILoad>(); }); });
}

// ---- UIPrivatcy

void UIPrivatcy::OnInit() {
    toggle = Find<engine::Toggle>("Root/Panel/Toggle");
    if (auto* ok = Find<Common::UIButton>("Root/Panel/okBt")) ok->OnClick([this] { OkBt(); });
    if (auto* no = Find<Common::UIButton>("Root/Panel/noBt"))
        no->OnClick([] {
            engine::Log::Info("no");
            engine::Application::Quit();
        });
    if (auto* link = Find<Common::UIButton>("Root/Panel/Toggle/Label/Bt"))
        link->OnClick([] { OpenPolicy(); });
}

void UIPrivatcy::OkBt() {
    engine::Log::Info("OK");
    // Consent needs the box ticked; otherwise the window stays open and a notice asks for it.
    // Accepting updates the running UILoad, which releases the bar, as well as the stored flag
    // that later launches read.
    if (toggle && toggle->isOn()) {
        Load().Privatcy(true);
        GamePrefs::Instance().SetIsPrivatcy(true);
        Close();
    } else {
        AppFaceMgr::Instance().NoticeMsg("同意前请勾选 我已经详细阅读并同意框");
    }
}

// ---- registration

void RegisterStartUp() {
    VelkResFrame::UIMgr::RegisterWindow<UILoad>();
    VelkResFrame::UIMgr::RegisterWindow<UIPrivatcy>();
    auto& routes = ShellRoutes::Get();
    routes.userTypeConfirm = [] { GameMgr::UserTypeConfirm(); };
    routes.authenticationSuccessful = [] { Load().AuthenticationSuccessful(); };
    // The flag is cleared before the refresh because RefreshLogin derives the button's visibility
    // from it; this brings the button back for another try.
    routes.loginFail = [] {
        UILoad::isAuthentication = false;
        Load().RefreshLogin();
    };
}

void BuildLoadScene() {
    // Order matters: LoadControl's first frame runs before GameMgr's.
    engine::GameObject::Create("LoadControl")->AddComponent<LoadControl>();
    // GameMgr outlives scene changes, so building this scene again reuses the living one.
    if (!GameMgr::Instance()) engine::GameObject::Create("GameMgr")->AddComponent<GameMgr>();
}

}  // namespace App
