// Start-up: the one-time initialisation (new-user gifts, play days, a single time request), the
// start scene's order (network time, not device time), and the loading window's gates (login,
// consent), its fill time and the single "EnterGame".

#include "src/App/StartUp.h"

#include <chrono>
#include <thread>

#include "ShellFixture.h"
#include "WindowFixture.h"
#include "engine/storage/PrefStore.h"
#include "engine/web/Web.h"
#include "src/App/AppFaceMgr.h"
#include "src/App/Game/PropsTypes.h"
#include "src/App/GameModel.h"
#include "src/App/GamePrefs.h"
#include "src/App/SceneType.h"
#include "src/App/ShellRoutes.h"
#include "src/App/TBL_Server.h"
#include "src/App/Transition.h"
#include "src/Common/TimeMgr.h"
#include "src/VelkResFrame/UIMgr.h"
#include "src/VelkResFrame/UINotice.h"
#include "support/LocalHttpServer.h"

namespace {

using App::GameMgr;
using App::GamePrefs;
using App::UILoad;
using Game::PregamePropsType;
using VelkResFrame::UIMgr;

// Runs GameMgr and the loading window on a platform that reports no login or user type by itself,
// so that each test gives the signals by hand, in the order it wants to check. GameMgr keeps
// static state, which is why it is reset both before and after a test.
class StartUpTest : public app_test::WindowTest {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Close();  // a fresh store: a new user, no consent
        app_test::WindowTest::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself.
        if (IsSkipped()) return;
        GameMgr::ResetForTests();
        engine::DesktopPlatformSettings s;
        s.autoLogin = false;
        s.reportUserType = false;
        engine::DesktopPlatform::Install(s);
        App::AppFaceMgr::Instance().Init();
        App::RegisterStartUp();
    }
    void TearDown() override {
        GameMgr::ResetForTests();
        engine::DesktopPlatform::Uninstall();
        app_test::WindowTest::TearDown();
        engine::PlayerPrefs::Close();
    }
    static UILoad& Load() { return UIMgr::GetUI<UILoad>(); }
    static size_t Calls(std::string_view m) { return engine::DesktopPlatform::CallCount(m); }
};

TEST_F(StartUpTest, InitGrantsGiftsOnceAndCountsTheDay) {
    // Gives the user two of one kind before Init. The gift must leave them at 2, neither raised to
    // 3 nor added up to 5, while the two untouched kinds get 3.
    GamePrefs::Instance().PregameProps(PregamePropsType::PregameProps_1, true, 2);
    GameMgr::Init(true);
    EXPECT_EQ(GamePrefs::Instance().PregameProps(PregamePropsType::PregameProps_0), 3);
    EXPECT_EQ(GamePrefs::Instance().PregameProps(PregamePropsType::PregameProps_1), 2);
    EXPECT_EQ(GamePrefs::Instance().PregameProps(PregamePropsType::PregameProps_2), 3);
    EXPECT_FALSE(GamePrefs::Instance().IsNewUser());
    EXPECT_EQ(GamePrefs::Instance().GameDays(), 1);
    EXPECT_TRUE(GameMgr::timeConfirm);  // device time completes at once
    // Spending everything tells a one-time gift from a refill: the second Init finds a user who is
    // no longer new and leaves the 0 alone. The day isn't counted twice either.
    GamePrefs::Instance().PregameProps(PregamePropsType::PregameProps_0, true, 0);
    GameMgr::Init(false);
    EXPECT_EQ(GamePrefs::Instance().PregameProps(PregamePropsType::PregameProps_0), 0);
    EXPECT_EQ(GamePrefs::Instance().GameDays(), 1);
}

TEST_F(StartUpTest, BarWaitsForLoginAndConsentThenFillsInAboutFiveSeconds) {
    // Consent is already stored before the window opens, so the platform SDK is initialised within
    // the first frame and login is the only gate left.
    GamePrefs::Instance().SetIsPrivatcy(true);
    UIMgr::OpenUI<UILoad>();
    Frames(1);
    EXPECT_EQ(Calls("InitPlatformSDK"), 1u);
    Seconds(2.0);
    EXPECT_FLOAT_EQ(Load().progress, 0.0f);  // no login yet
    Load().AuthenticationSuccessful();
    // The fill is timed from the login, not from the opening: at 4.5 seconds it is past 0.8 but
    // unfinished, at 5.5 it has ended, so the end must lie between the two.
    Seconds(4.5);
    EXPECT_FALSE(Load().isLoadEnd);
    EXPECT_GT(Load().progress, 0.8f);
    Seconds(1.0);
    EXPECT_TRUE(Load().isLoadEnd);
    EXPECT_EQ(Calls("EnterGame"), 1u);
}

TEST_F(StartUpTest, LateNetworkTimeDoesNotEnterTwice) {
    GamePrefs::Instance().SetIsPrivatcy(true);
    UIMgr::OpenUI<UILoad>();
    Load().AuthenticationSuccessful();
    // Only one of the two signals arrives before the end; the bar still completes within six
    // seconds without the time.
    Load().UpdateData(static_cast<int>(App::GameModelEvent::Ready_OpenAd));
    Seconds(6.0);
    ASSERT_TRUE(Load().isLoadEnd);
    // The missing signal comes after the end. The count is read with no frame in between, so it
    // covers an EnterGame sent from inside UpdateData.
    Load().UpdateData(static_cast<int>(App::GameModelEvent::Get_Time));
    EXPECT_EQ(Calls("EnterGame"), 1u);
}

TEST_F(StartUpTest, BothSignalsSwitchToFullAccelerationWhicheverComesSecond) {
    for (bool timeFirst : {true, false}) {
        UILoad& load = Load();
        // The window isn't reopened between the passes, so both flags and the acceleration are put
        // back by hand; otherwise the second pass would start with both signals already given.
        load.isGetNetTime = load.isGetOpenAd = false;
        load.acc1 = 0.16f;
        load.UpdateData(
            static_cast<int>(timeFirst ? App::GameModelEvent::Get_Time : App::GameModelEvent::Ready_OpenAd));
        // One signal alone leaves the value at 0.16; only the second one raises it to 1.0, in
        // either order.
        EXPECT_FLOAT_EQ(load.acc1, 0.16f);
        load.UpdateData(
            static_cast<int>(timeFirst ? App::GameModelEvent::Ready_OpenAd : App::GameModelEvent::Get_Time));
        EXPECT_FLOAT_EQ(load.acc1, 1.0f);
    }
}

TEST_F(StartUpTest, FailedLoginShowsTheButtonWhichLogsInAgain) {
    GamePrefs::Instance().SetIsPrivatcy(true);
    UIMgr::OpenUI<UILoad>();
    Frames(1);
    ASSERT_TRUE(Load().loginBt);
    EXPECT_FALSE(Load().loginBt->gameObject()->activeSelf());
    App::ShellRoutes::Get().loginFail();
    EXPECT_TRUE(Load().loginBt->gameObject()->activeSelf());
    Load().loginBt->onClick.Invoke();
    // The count is the total for this test, so opening the window must not have sent a login
    // request of its own. The click also hides the button again.
    EXPECT_EQ(Calls("LoginAndAuthentication"), 1u);
    EXPECT_FALSE(Load().loginBt->gameObject()->activeSelf());
}

TEST_F(StartUpTest, ConsentNeedsTheTickAndOnlyThenLetsTheBarRun) {
    GamePrefs::Instance().SetIsPrivatcy(false);
    UIMgr::OpenUI<UILoad>();
    Frames(1);
    auto& consent = UIMgr::GetUI<App::UIPrivatcy>();
    ASSERT_TRUE(consent.IsShow());
    ASSERT_TRUE(consent.toggle);
    // Login is given first, so that consent is the only thing still holding the bar at zero.
    Load().AuthenticationSuccessful();
    // Without the tick the button only raises a notice: the consent window stays, nothing is
    // stored and the SDK isn't initialised.
    Tap(consent, "Root/Panel/okBt");
    Frames(1);
    EXPECT_TRUE(consent.IsShow());
    EXPECT_TRUE(UIMgr::GetUI<VelkResFrame::UINotice>().IsShow());
    EXPECT_FALSE(GamePrefs::Instance().IsPrivatcy());
    EXPECT_EQ(Calls("InitPlatformSDK"), 0u);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(Load().progress, 0.0f);

    consent.toggle->SetIsOn(true);
    Tap(consent, "Root/Panel/okBt");
    EXPECT_TRUE(GamePrefs::Instance().IsPrivatcy());
    // The SDK start follows the accepted tap directly, with no frame in between, while the window
    // is given a second to close.
    EXPECT_EQ(Calls("InitPlatformSDK"), 1u);
    Seconds(1.0);
    EXPECT_FALSE(consent.IsShow());
    EXPECT_GT(Load().progress, 0.0f);
}

TEST_F(StartUpTest, StartSceneTakesNetworkTimeNotGameMgrsDeviceTime) {
    test::LocalHttpServer server;
    server.routes().Get("/now", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("1000000000", "text/plain");  // September 2001, far from the device clock
    });
    ASSERT_TRUE(server.Start());
    // Row 2 holds the time address and must be in place before the scene loads, because the
    // scene's start sends the request.
    App::TBL_Server::Instance().RestartLoadData(R"([{"Key": 2, "Url": ")" + server.Url("/now") + R"("}])");
    engine::SceneManager::RegisterScene("LoadOrder", [](engine::Scene&) { App::BuildLoadScene(); });
    engine::SceneManager::LoadScene("LoadOrder");
    Frames(2);
    engine::Log::SetEnabled(true);  // LoadControl silenced it
    ASSERT_NE(GameMgr::Instance(), nullptr);
    EXPECT_TRUE(GameMgr::isInit);
    EXPECT_EQ(Calls("EnterEngine"), 1u);
    EXPECT_EQ(Calls("GameInitEnd"), 1u);
    // The answer comes over a real connection, so the wait is measured in real time, with a short
    // sleep per frame and a limit of ten seconds.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!GameMgr::timeConfirm && std::chrono::steady_clock::now() < end) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(GameMgr::timeConfirm);
    // Compares whole hours, so the seconds since the answer don't matter: 1000000000 / 3600 is
    // 277777 with 2800 seconds over, which leaves 800 before the next hour. A missing time becomes
    // 0 and fails.
    EXPECT_EQ(Common::TimeMgr::Instance().GetUtcNowTime().value_or(0) / 3600, 1000000000 / 3600);
    // Ends requests still open before the local server goes out of scope.
    engine::Web::CancelAll();
}

TEST_F(StartUpTest, ASecondGameMgrDestroysItselfAndTheFirstRunsOnce) {
    auto* first = engine::GameObject::Create("GameMgr")->AddComponent<GameMgr>();
    // A handle turns false once its object is destroyed, where a plain pointer would dangle; the
    // first one is expected to live, so a pointer will do.
    engine::Handle<engine::GameObject> second = engine::GameObject::Create("GameMgr (1)");
    second->AddComponent<GameMgr>();
    Frames(2);
    EXPECT_EQ(GameMgr::Instance(), first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(GameMgr::isInit);
    EXPECT_TRUE(GameMgr::timeConfirm);  // device time, at once
    // One call for two components shows that the second never ran the initialisation.
    EXPECT_EQ(Calls("GameInitEnd"), 1u);
}

}  // namespace
