// Start-up: the one-time initialisation (new-user gifts, play days, a single time request), and
// the loading window's gates, its fill time and the single "EnterGame".

#include "src/App/StartUp.h"

#include "ShellFixture.h"
#include "WindowFixture.h"
#include "src/App/AppFaceMgr.h"
#include "src/App/Game/PropsTypes.h"
#include "src/App/GameModel.h"
#include "src/App/GamePrefs.h"
#include "src/App/SceneType.h"
#include "src/App/ShellRoutes.h"
#include "src/App/Transition.h"
#include "src/VelkResFrame/UIMgr.h"

namespace {

using App::GameMgr;
using App::GamePrefs;
using App::UILoad;
using Game::PregamePropsType;
using VelkResFrame::UIMgr;

class StartUpTest : public app_test::WindowTest {
protected:
    void SetUp() override {
        app_test::WindowTest::SetUp();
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
    }
    static UILoad& Load() { return UIMgr::GetUI<UILoad>(); }
    static size_t Calls(std::string_view m) { return engine::DesktopPlatform::CallCount(m); }
};

TEST_F(StartUpTest, InitGrantsGiftsOnceAndCountsTheDay) {
    GamePrefs::Instance().PregameProps(PregamePropsType::PregameProps_1, true, 2);
    GameMgr::Init(true);
    EXPECT_EQ(GamePrefs::Instance().PregameProps(PregamePropsType::PregameProps_0), 3);
    EXPECT_EQ(GamePrefs::Instance().PregameProps(PregamePropsType::PregameProps_1), 2);
    EXPECT_EQ(GamePrefs::Instance().PregameProps(PregamePropsType::PregameProps_2), 3);
    EXPECT_FALSE(GamePrefs::Instance().IsNewUser());
    EXPECT_EQ(GamePrefs::Instance().GameDays(), 1);
    EXPECT_TRUE(GameMgr::timeConfirm);  // device time completes at once
    GamePrefs::Instance().PregameProps(PregamePropsType::PregameProps_0, true, 0);
    GameMgr::Init(false);
    EXPECT_EQ(GamePrefs::Instance().PregameProps(PregamePropsType::PregameProps_0), 0);
    EXPECT_EQ(GamePrefs::Instance().GameDays(), 1);
}

TEST_F(StartUpTest, BarWaitsForLoginAndConsentThenFillsInAboutFiveSeconds) {
    GamePrefs::Instance().SetIsPrivatcy(true);
    UIMgr::OpenUI<UILoad>();
    Frames(1);
    EXPECT_EQ(Calls("InitPlatformSDK"), 1u);
    Seconds(2.0);
    EXPECT_FLOAT_EQ(Load().progress, 0.0f);  // no login yet
    Load().AuthenticationSuccessful();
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
    Load().UpdateData(static_cast<int>(App::GameModelEvent::Ready_OpenAd));
    Seconds(6.0);
    ASSERT_TRUE(Load().isLoadEnd);
    Load().UpdateData(static_cast<int>(App::GameModelEvent::Get_Time));
    EXPECT_EQ(Calls("EnterGame"), 1u);
}

TEST_F(StartUpTest, BothSignalsSwitchToFullAccelerationWhicheverComesSecond) {
    for (bool timeFirst : {true, false}) {
        UILoad& load = Load();
        load.isGetNetTime = load.isGetOpenAd = false;
        load.acc1 = 0.16f;
        load.UpdateData(static_cast<int>(timeFirst ? App::GameModelEvent::Get_Time : App::GameModelEvent::Ready_OpenAd));
        EXPECT_FLOAT_EQ(load.acc1, 0.16f);
        load.UpdateData(static_cast<int>(timeFirst ? App::GameModelEvent::Ready_OpenAd : App::GameModelEvent::Get_Time));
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
    EXPECT_EQ(Calls("LoginAndAuthentication"), 1u);
    EXPECT_FALSE(Load().loginBt->gameObject()->activeSelf());
}

}  // namespace
