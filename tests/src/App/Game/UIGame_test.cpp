// The card level's top bar and rules window with the shipped templates and language table: the
// score bar's flags and star count, the balances and level text, the pause button's guard, and
// the paging of the rules window.

#include "src/App/Game/UIGame.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/RegisterAnimation.h"
#include "engine/core/Core.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/ui/Image.h"
#include "src/App/AppFaceMgr.h"
#include "src/App/Game/GameControl.h"
#include "src/App/Game/GameScene.h"
#include "src/App/Game/LevelLabel.h"
#include "src/App/Game/UIHint.h"
#include "src/App/Game/UIPaused.h"
#include "src/App/GameModel.h"
#include "src/App/GamePrefs.h"
#include "src/App/WindowFixture.h"
#include "src/Common/TBL_Language.h"
#include "src/Common/UIButton.h"
#include "src/Common/UIText.h"

namespace {

using App::GameModelEvent;
using Game::GameControl;
using Game::UIGame;
using Game::UIHint;
using VelkResFrame::UIMgr;

TEST(UIGameScoreTest, ScoreShareIsClampedAndAZeroTargetCountsAsReached) {
    struct Case {
        int cur, target;
        float share;
    } cases[] = {
        {0, 100, 0.0f},   {29, 100, 0.29f}, {50, 200, 0.25f}, {100, 100, 1.0f}, {150, 100, 1.0f},
        {-20, 100, 0.0f}, {0, 0, 1.0f},     {40, 0, 1.0f},    {10, -5, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(UIGame::ScoreFraction(c.cur, c.target), c.share) << c.cur << "/" << c.target;
}

// The shipped window manager, templates and tables, the quiet desktop phone, the app face, the
// card windows (for the pause window) and these two windows wired to the table.
class UIGameTest : public app_test::WindowTest {
protected:
    void SetUp() override {
        app_test::WindowTest::SetUp();
        if (IsSkipped()) return;
        // The rules window's pictures are switched by an animator.
        engine::RegisterAnimationComponents();
        engine::DesktopPlatformSettings s;
        s.autoLogin = false;
        s.reportUserType = false;
        engine::DesktopPlatform::Install(s);
        App::AppFaceMgr::Instance().Init();
        for (const char* name : {"Main", "Game"})
            engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
        Game::RegisterCardWindows();
        Game::RegisterGameBarWindows();
        App::InstallCardTableHooks();
        Model().targetScore = 100;
        Model().curScore = 0;
        Model().starCount = 0;
    }
    void TearDown() override {
        GameControl::windows() = {};
        engine::DesktopPlatform::Uninstall();
        app_test::WindowTest::TearDown();
    }

    static App::GamePrefs& Prefs() { return App::GamePrefs::Instance(); }
    static App::GameModel& Model() { return App::GameModel::Instance(); }

    static UIGame& Bar() { return UIMgr::GetUI<UIGame>(); }
    static UIHint& Hint() { return UIMgr::GetUI<UIHint>(); }

    static void Score(int cur) {
        Model().curScore = cur;
        Model().DataUpdate(GameModelEvent::RefreshGameScore);
    }
    static float FlagFill(int flag) {
        auto* go = Child(Bar(), "Root/Top/Flag/FlagLength/flag" + std::to_string(flag) + "/Fill");
        auto* img = go ? go->GetComponent<engine::Image>() : nullptr;
        return img ? img->fillAmount() : -1.0f;
    }
    static float BarFill() { return Bar().flagFill ? Bar().flagFill->fillAmount() : -1.0f; }
};

// Each step's flags and star count after a score change, from one opening of the bar.
TEST_F(UIGameTest, FlagsRiseWithTheScoreAndTheStarCountNeverFalls) {
    UIMgr::OpenUI<UIGame>();
    Frames(1);
    ASSERT_TRUE(Bar().IsShow());
    ASSERT_TRUE(Bar().flagFill);
    struct Step {
        int score, flags;
    } steps[] = {{20, 0}, {29, 0}, {30, 1}, {75, 2}, {10, 2}, {100, 3}, {0, 3}};
    for (const auto& s : steps) {
        Score(s.score);
        EXPECT_EQ(Bar().flagIndex, s.flags) << s.score;
        EXPECT_EQ(Model().StarCount(), s.flags) << s.score;
    }
}

TEST_F(UIGameTest, BarAndFlagsAnimateToTheScore) {
    UIMgr::OpenUI<UIGame>();
    Frames(1);
    Score(20);
    Score(75);  // two thresholds in one step: both flags play
    Seconds(0.6);
    EXPECT_NEAR(BarFill(), 0.75f, 1e-4f);
    EXPECT_NEAR(FlagFill(1), 1.0f, 1e-4f);
    EXPECT_NEAR(FlagFill(2), 1.0f, 1e-4f);
    EXPECT_NEAR(FlagFill(3), 0.0f, 1e-4f);
    for (int i = 0; i < UIGame::kFlagCount; ++i) {
        ASSERT_TRUE(Bar().flagGames[i]);
        EXPECT_NEAR(Bar().flagGames[i]->transform()->localScale().x, 1.0f, 1e-4f) << i;
    }
}

// A level with nothing to score used to divide by zero; it shows a full bar and all stars.
TEST_F(UIGameTest, ZeroTargetShowsAFullBar) {
    Model().targetScore = 0;
    UIMgr::OpenUI<UIGame>();
    Seconds(0.6);
    EXPECT_NEAR(BarFill(), 1.0f, 1e-4f);
    EXPECT_EQ(Bar().flagIndex, 3);
    EXPECT_EQ(Model().StarCount(), 3);
}

TEST_F(UIGameTest, ReopeningClearsTheFlagsAndClosingStopsListening) {
    UIMgr::OpenUI<UIGame>();
    Frames(1);
    Score(80);
    Seconds(0.6);
    ASSERT_EQ(Bar().flagIndex, 2);
    Bar().Close();
    EXPECT_FALSE(Model().IsRegistered(&Bar()));
    Model().curScore = 0;
    UIMgr::OpenUI<UIGame>();
    EXPECT_TRUE(Model().IsRegistered(&Bar()));
    EXPECT_EQ(Bar().flagIndex, 0);
    EXPECT_FLOAT_EQ(FlagFill(1), 0.0f);
    EXPECT_FLOAT_EQ(FlagFill(2), 0.0f);
}

TEST_F(UIGameTest, ShowsLevelAndBalancesAndRefreshesThemOnGoodsEvents) {
    Prefs().SetCurLevel(7);
    Prefs().SetCoin(1234);
    Prefs().SetDiamond(56);
    UIMgr::OpenUI<UIGame>();
    Frames(1);
    EXPECT_EQ(Text(Bar(), "Root/Top/Flag/LevelText"), Game::LevelLabel(7));
    EXPECT_EQ(Text(Bar(), "Root/Top/Coin/UIText"), "1234");
    EXPECT_EQ(Text(Bar(), "Root/Top/Diamond/UIText"), "56");
    ASSERT_TRUE(Bar().coinIcon);
    EXPECT_NE(Bar().coinIcon->sprite(), nullptr);
    EXPECT_NE(Bar().diamondIcon->sprite(), nullptr);

    Prefs().SetCoin(2000000);
    Prefs().SetDiamond(3);
    Model().DataUpdate(GameModelEvent::PassLevel);  // not a balance event
    EXPECT_EQ(Text(Bar(), "Root/Top/Coin/UIText"), "1234");
    Model().DataUpdate(GameModelEvent::GoodsValue);
    EXPECT_EQ(Text(Bar(), "Root/Top/Coin/UIText"), "2000000");  // no digit grouping
    EXPECT_EQ(Text(Bar(), "Root/Top/Diamond/UIText"), "3");

    Bar().Close();
    Prefs().SetCoin(5);
    Model().DataUpdate(GameModelEvent::GoodsValue);
    EXPECT_EQ(Text(Bar(), "Root/Top/Coin/UIText"), "2000000");
}

// The table opens the bar and, at level 1, the rules; the pause button works only while the
// level is being played.
TEST_F(UIGameTest, TheTableOpensTheBarAndPauseWaitsForPlay) {
    Prefs().SetCurLevel(1);
    Game::BuildGameScene();
    Frames(2);
    GameControl* table = GameControl::Instance();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(Bar().IsShow());
    EXPECT_TRUE(Hint().IsShow());
    ASSERT_FALSE(table->IsStart());
    auto& paused = UIMgr::GetUI<Game::UIPaused>();
    Tap(Bar(), "Root/Top/SettingBt");
    EXPECT_FALSE(paused.IsShow());  // still dealing

    Seconds(2.0);
    ASSERT_TRUE(table->IsStart());
    Tap(Bar(), "Root/Top/SettingBt");
    EXPECT_TRUE(paused.IsShow());
    paused.Close();
    Seconds(0.5);

    table->Win();
    Frames(1);
    ASSERT_TRUE(table->IsGameOver());
    Tap(Bar(), "Root/Top/SettingBt");
    EXPECT_FALSE(paused.IsShow());
}

TEST_F(UIGameTest, HintIsShownOnlyAtLevelOne) {
    Prefs().SetCurLevel(2);
    Game::BuildGameScene();
    Frames(2);
    EXPECT_TRUE(Bar().IsShow());
    EXPECT_FALSE(Hint().IsShow());
}

TEST_F(UIGameTest, HintPagesTurnWithinOneToTen) {
    UIMgr::OpenUI<UIHint>();
    Frames(1);
    ASSERT_TRUE(Hint().IsShow());
    ASSERT_TRUE(Hint().anim);
    auto expectPage = [&](int page) {
        const std::string key = "Hint_" + std::to_string(page);
        EXPECT_EQ(Hint().Step(), page);
        EXPECT_EQ(Shown(Hint(), "Root/UpBt"), page > 1) << page;
        EXPECT_EQ(Shown(Hint(), "Root/NextBt"), page < UIHint::kMaxStep) << page;
        EXPECT_EQ(Text(Hint(), "Root/Panel/UIText"), App::AppFaceMgr::Instance().GetLanguage(key));
        EXPECT_TRUE(Hint().anim->GetCurrentAnimatorStateInfo(0).IsName(key)) << page;
    };
    expectPage(1);
    Hint().UpClick();  // nothing before the first page
    expectPage(1);
    for (int page = 2; page <= UIHint::kMaxStep; ++page) {
        Tap(Hint(), "Root/NextBt");
        expectPage(page);
    }
    Hint().NextClick();  // the hidden next button of the last page does nothing
    expectPage(UIHint::kMaxStep);
    Tap(Hint(), "Root/UpBt");
    expectPage(UIHint::kMaxStep - 1);

    // Each page shows its own picture once the animator has run.
    Seconds(0.4);
    for (int page = 1; page <= UIHint::kMaxStep; ++page)
        EXPECT_EQ(Shown(Hint(), "Root/Anim/Page_" + std::to_string(page)), page == UIHint::kMaxStep - 1)
            << page;
    ASSERT_TRUE(Hint().panelRect);
    EXPECT_NEAR(Hint().panelRect->localScale().x, 1.0f, 1e-4f);

    Tap(Hint(), "Root/Bt_Close");
    EXPECT_FALSE(Hint().IsShow());
    UIMgr::OpenUI<UIHint>();
    expectPage(1);
}

TEST_F(UIGameTest, HintTextsExistInEnglishAndChinese) {
    auto& table = Common::TBL_Language::Instance();
    for (auto lang : {Common::TBL_LangaugeType::English, Common::TBL_LangaugeType::ChineseSimplified}) {
        for (int page = 1; page <= UIHint::kMaxStep; ++page) {
            const std::string key = "Hint_" + std::to_string(page);
            const std::string text = table.GetLanguage(key, lang);
            EXPECT_FALSE(text.empty()) << key;
            EXPECT_EQ(text.find("Null"), std::string::npos) << key;
        }
    }
}

}  // namespace
