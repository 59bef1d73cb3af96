// The app face: installed in the three holders (and their defaults before), the analytics and
// vibration it sends, the purchase text it parses, and the island's requests.

#include "src/App/AppFaceMgr.h"

#include <unistd.h>

#include <filesystem>

#include "ShellFixture.h"
#include "WindowFixture.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/storage/FileSizeLimit.h"
#include "src/App/GamePrefs.h"
#include "src/App/ShellRoutes.h"
#include "src/App/TBL_Purchase.h"
#include "src/App/Transition.h"
#include "src/App/UserTypeMgr.h"
#include "src/Common/SaveHealth.h"
#include "src/Common/TBL_Language.h"
#include "src/VelkResFrame/UINotice.h"

namespace {

using App::AppFaceMgr;
using App::GameModelEvent;
using App::GamePrefs;

// One unit of "coins" pays 1000, so the balances expected further down are multiples of it:
// "coins|2" has to give 2000.
constexpr const char* kPurchases = R"([
  {"Key": 1, "Reward1": 1000, "Product": "coins", "Price": "$0.99"},
  {"Key": 2, "Reward2": 10, "Product": "gems", "Price": "$0.99"}
])";

class AppFaceMgrTest : public shell_test::ShellTest {
protected:
    void SetUp() override {
        shell_test::ShellTest::SetUp();
        WriteTable("TBL_Purchase", kPurchases);
    }
};

TEST_F(AppFaceMgrTest, BeforeInitTheHoldersServeTheirDefaults) {
    // Before Init, Instance() still returns a usable face. The default answers a text look-up with
    // an empty string and leaves the balance alone when a purchase comes in.
    EXPECT_EQ(VelkPlatform::AppFace::Instance().GetLanguage("Notice_1"), "");
    const auto coins = GamePrefs::Instance().Coin();
    VelkPlatform::AppFace::Instance().GiveUserPurchaseReward("coins|1");
    EXPECT_EQ(GamePrefs::Instance().Coin(), coins);
    // Both sides are compared as IAppFace pointers, so the check asks whether the holder currently
    // serves its own built-in object.
    EXPECT_EQ(&Common::AppFace::Instance(), static_cast<Common::IAppFace*>(&Common::AppFace::Self()));

    // The default island face reports a paid ad from inside the call: the flag is checked right
    // after it, with no frame run in between.
    bool paid = false;
    EXPECT_TRUE(
        Island::AppFace::Instance().PlayRewardedAd(0, [&](Common::AdCallBackData d) { paid = d.ok; }));
    EXPECT_TRUE(paid);
    EXPECT_TRUE(Island::AppFace::Instance().PlayInterstitialAd(0));
}

TEST_F(AppFaceMgrTest, InitInstallsOneFaceInAllThreeHoldersAndChoosesChinese) {
    AppFaceMgr& face = AppFaceMgr::Instance();
    // The three interfaces are separate bases of one object and may sit at different addresses
    // inside it. Each holder's pointer is therefore compared with the face cast to that holder's
    // own interface, not with a plain address.
    face.Init();
    EXPECT_EQ(&Common::AppFace::Instance(), static_cast<Common::IAppFace*>(&face));
    EXPECT_EQ(&VelkPlatform::AppFace::Instance(), static_cast<VelkPlatform::IAppFace*>(&face));
    EXPECT_EQ(&Island::AppFace::Instance(), static_cast<Island::IAppFace*>(&face));
    EXPECT_EQ(face.GetLanguageKey(), static_cast<int>(Common::TBL_LangaugeType::ChineseSimplified));
}

TEST_F(AppFaceMgrTest, AnalyticsAndVibrationGoToThePlatform) {
    AppFaceMgr& face = AppFaceMgr::Instance();
    // The two-part form joins its arguments with an underscore, so "Level" and "12" arrive as
    // "Level_12", while the one-part form passes its text unchanged. LogOnly_Upload is recorded as
    // a platform call of its own and must not show up among the Log_Upload entries.
    face.Log_Upload("Level", "12");
    face.Log_Upload("Start");
    face.LogOnly_Upload("UserTypeMgr_0");
    face.Vibrate(100);
    EXPECT_EQ(CallArgs("Log_Upload"), (std::vector<std::string>{"Level_12", "Start"}));
    EXPECT_EQ(CallArgs("LogOnly_Upload"), (std::vector<std::string>{"UserTypeMgr_0"}));
    EXPECT_EQ(CallArgs("Vibrate"), (std::vector<std::string>{"100"}));
}

TEST_F(AppFaceMgrTest, APurchaseTextGrantsOnlyAProductAndAPositiveWholeQuantity) {
    // The text is split at the bars and empty pieces are dropped before the pieces are counted. So
    // "coins||2" still gives a product and a quantity, 2 x 1000 = 2000, whereas "|2" leaves the
    // single piece "2" and grants nothing. The quantity has to be a whole number above zero that
    // fits an int.
    const struct {
        const char* text;
        int64_t coins;  // coins granted
        bool logged;    // a warning or an error names the problem
    } cases[] = {
        {"coins|2", 2000, false},
        {"coins|2|9", 2000, false},  // a third piece is ignored
        {"coins||2", 2000, false},   // empty pieces are dropped
        {"coins| 3 ", 3000, false},  // white space around the number is allowed
        {"coins|", 0, true},
        {"|2", 0, true},
        {"coins", 0, true},
        {"", 0, true},
        {"coins|abc", 0, true},
        {"coins|1.5", 0, true},
        {"coins|99999999999", 0, true},  // beyond the int range
        {"coins|0", 0, true},
        {"coins|-3", 0, true},
        {"nothing|1", 0, true},  // no row sells it
    };
    AppFaceMgr& face = AppFaceMgr::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Balance and no-ads flag live in the store and outlast one round of the loop. Without the
        // reset, the 2000 coins of the first case would be added to those of the second.
        GamePrefs::Instance().SetCoin(0);
        GamePrefs::Instance().SetIsNoAds(false);
        // A fresh capture for each case keeps a warning from an earlier text out of this case's
        // counts.
        engine::LogCapture log;
        face.GiveUserPurchaseReward(c.text);
        EXPECT_EQ(GamePrefs::Instance().Coin(), c.coins);
        // The received text is logged for rejected and accepted purchases alike. Accepted ones
        // expect no warning or error, so this line has to be written at another level.
        EXPECT_TRUE(log.Contains(std::string("GiveUserPurchaseReward value = ") + c.text));
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error) > 0, c.logged);
        // Money was spent only for a granted quantity (or an unknown product of one).
        EXPECT_EQ(GamePrefs::Instance().IsNoAds(), c.coins > 0 || std::string(c.text) == "nothing|1");
    }
}

TEST_F(AppFaceMgrTest, TheUserTypeIsStoredAnnouncedAndConfirmed) {
    int confirmed = 0;
    // The route is set before UserType runs, and the check sits inside it. That pins the order:
    // the type must already be stored when the confirmation is called, since the listener reads it
    // back at that moment.
    App::ShellRoutes::Get().userTypeConfirm = [&] {
        // Start-up reads the stored type when it hears of it.
        EXPECT_EQ(App::UserTypeMgr::AdUserSwitch(), 2);
        ++confirmed;
    };
    // A false argument ends up in the store as type 2, and one call gives exactly one event and
    // one confirmation.
    AppFaceMgr::Instance().UserType(false);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(events.Count(GameModelEvent::AF_Msg), 1);
}

TEST_F(AppFaceMgrTest, NetTimeAnnouncesOnlyASuccess) {
    // The failure goes first because the event count adds up over the test. Zero after it shows
    // that the later 1 comes from the success alone.
    AppFaceMgr::Instance().NetTime(false);
    EXPECT_EQ(events.Count(GameModelEvent::Get_Time), 0);
    AppFaceMgr::Instance().NetTime(true);
    EXPECT_EQ(events.Count(GameModelEvent::Get_Time), 1);
}

TEST_F(AppFaceMgrTest, TheIslandAsksForARatingOnlyUntilThePlayerHasRated) {
    int opened = 0;
    App::ShellRoutes::Get().openRateUs = [&] { ++opened; };
    AppFaceMgr::Instance().IslandRateUs();
    // The same request is made on both sides of this flag, so a final count of 1 means that the
    // first opened the window and the second was held back.
    GamePrefs::Instance().SetUIRateIsOk(true);
    AppFaceMgr::Instance().IslandRateUs();
    EXPECT_EQ(opened, 1);
}

TEST_F(AppFaceMgrTest, AdsGoToTheAdManagerAndNeverPayWithoutIt) {
    AppFaceMgr& face = AppFaceMgr::Instance();
    int calls = 0;
    {
        engine::LogCapture log;
        // With no ad routes set, each request returns false and the reward callback is not run, so
        // a caller cannot take a missing ad manager for a watched ad.
        EXPECT_FALSE(face.PlayRewardedAd(3, [&](Common::AdCallBackData) { ++calls; }));
        EXPECT_FALSE(face.PlayInterstitialAd(1));
        EXPECT_FALSE(face.PlayOpenAd());
    }
    EXPECT_EQ(calls, 0);

    App::ShellRoutes& routes = App::ShellRoutes::Get();
    int interstitialLevel = -1;
    // The caller passes just the ad type; the level is added by the face from the store. Starting
    // at -1 tells a route that was never called from one that received a level.
    routes.playInterstitialAd = [&](int, int level) {
        interstitialLevel = level;
        return true;
    };
    routes.playRewardedAd = [](int type, Common::IAppFace::AdCallback cb) {
        cb(Common::AdCallBackData(type == 3, false));
        return true;
    };
    GamePrefs::Instance().SetCurLevel(7);
    EXPECT_TRUE(face.PlayInterstitialAd(1));
    EXPECT_EQ(interstitialLevel, 7);
    // The island's requests take the same way once the face is installed.
    face.Init();
    bool ok = false;
    EXPECT_TRUE(Island::AppFace::Instance().PlayRewardedAd(3, [&](Common::AdCallBackData d) { ok = d.ok; }));
    EXPECT_TRUE(ok);
}

TEST_F(AppFaceMgrTest, LeavingTheIslandChangesToTheMainScene) {
    // The target scene has to be registered under its name before Exit, or the change would have
    // nothing to load. An empty builder is enough, as just the name is checked.
    engine::SceneManager::RegisterScene("Main", [](engine::Scene&) {});
    AppFaceMgr::Instance().Exit();
    // The scene type already reads Main while the transition is still running. The active scene
    // itself is checked after a second of engine time, so code that needs the loaded scene must
    // not rely on curSceneType alone.
    EXPECT_TRUE(App::Transition::IsRunning());
    EXPECT_EQ(App::Transition::curSceneType, App::SceneType::Main);
    engine::Engine::Instance().RunSeconds(1.0);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Main");
}

TEST_F(AppFaceMgrTest, TheCardModeValuesReadTheStore) {
    GamePrefs::Instance().SetCoin(4321);
    AppFaceMgr& face = AppFaceMgr::Instance();
    EXPECT_FLOAT_EQ(face.GoodsValue(), 4321.0f);
    // The task value has no storage of its own: writing it changes the current level in the store,
    // and reading it gives that level back.
    face.SetTaskValue(9);
    EXPECT_EQ(face.TaskValue(), 9);
    EXPECT_EQ(GamePrefs::Instance().CurLevel(), 9);
}

// With the shipped windows and texts.
class AppFaceWindowsTest : public app_test::WindowTest {};

TEST_F(AppFaceWindowsTest, ToastsAndTextsGoThroughTheShippedWindowsAndTables) {
    AppFaceMgr& face = AppFaceMgr::Instance();
    face.Init();
    EXPECT_EQ(face.GetLanguage("UIReward_Title"), "恭喜获得");
    auto& notice = VelkResFrame::UIMgr::GetUI<VelkResFrame::UINotice>();
    // Notice takes a table key and shows the text found for it, while the island's NoticeMsg takes
    // the finished text. Both use the same window, so the second toast replaces the first one's
    // text.
    face.Notice("Notice_1");
    EXPECT_TRUE(notice.IsShow());
    EXPECT_EQ(notice.Text(), "暂无可播放的广告，请稍后再试");
    // The island's toasts take the same way.
    Island::AppFace::Instance().NoticeMsg("背包已满");
    EXPECT_EQ(notice.Text(), "背包已满");
    // Tables and assets load through the window framework's loader.
    EXPECT_NE(face.LoadAb<engine::Template>("UI", "UIReward"), nullptr);
}

// A save that fails is told once per session, in the shipped text; the game goes on with the
// values it has, and a write that finds room again keeps them.
TEST_F(AppFaceWindowsTest, AFailedSaveIsToldOncePerSession) {
    Common::SaveHealth::Reset();
    const auto folder =
        std::filesystem::temp_directory_path() / ("cove-save-notice-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(engine::PlayerPrefs::Open(folder));
    GamePrefs::Instance().ClearCache();
    GamePrefs::Instance().SetCoin(1567);
    AppFaceMgr::Instance().Init();
    auto& notice = VelkResFrame::UIMgr::GetUI<VelkResFrame::UINotice>();
    EXPECT_FALSE(notice.IsShow());
    {
        engine::test::FileSizeLimit full(1);
        engine::LogCapture quiet;
        GamePrefs::Instance().AddCoin(243);
        EXPECT_TRUE(notice.IsShow());
        EXPECT_EQ(notice.Text(), "存储空间不足，进度无法保存");
        notice.OpenMsg("other");
        GamePrefs::Instance().AddCoin(1);
        EXPECT_EQ(notice.Text(), "other");  // not again this session
    }
    EXPECT_EQ(GamePrefs::Instance().Coin(), 1811);
    GamePrefs::Instance().SetCurLevel(2);
    engine::PlayerPrefs::Open(folder);
    GamePrefs::Instance().ClearCache();
    EXPECT_EQ(GamePrefs::Instance().Coin(), 1811);
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(folder);
    Common::SaveHealth::Reset();
}

}  // namespace
