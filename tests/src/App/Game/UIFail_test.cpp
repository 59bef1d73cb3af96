// The fail window with its shipped template: what it shows, Back to the map, Restart through the
// level-start window (closing that returns to the map), and the interstitial on every second
// closing.

#include "src/App/Game/UIFail.h"
#include "src/App/Game/LevelLabel.h"

#include <string>

#include "CardWindowsFixture.h"
#include "src/App/Game/UIGame.h"
#include "src/App/Game/UIPlay.h"
#include "src/Common/AppFace.h"

namespace {

using Game::UIFail;
using VelkResFrame::UIMgr;

class UIFailTest : public card_windows_test::CardWindowTest {
protected:
    void SetUp() override {
        card_windows_test::CardWindowTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be checked
        // again here.
        if (IsSkipped()) return;
        // The counter is static and carries over between tests; an odd leftover would shift which
        // closing asks for an ad.
        UIFail::loseCount = 0;
    }
    static UIFail& Fail() { return UIMgr::GetUI<UIFail>(); }
    // Level and reward are stored before the window opens, so that it can show them. The ASSERT at
    // the end leaves only this helper, not the calling test.
    static void Open(int level, int curReward) {
        Prefs().SetCurLevel(level);
        Model().curReward = curReward;
        Fail().Open();
        Frames(1);
        ASSERT_TRUE(Fail().IsShow());
    }
};

TEST_F(UIFailTest, ShowsTheLevelTheCoinsEarnedAndTheBalance) {
    Prefs().SetCoin(777);
    Open(12, 85);
    EXPECT_EQ(Text(Fail(), "Root/LevelText"), Game::LevelLabel(12));
    EXPECT_EQ(Fail().baseReward, 85);
    EXPECT_EQ(Text(Fail(), "Root/RewardLayout/Base/Text"), "85");
    EXPECT_EQ(Text(Fail(), "Root/Top/Coin/UIText"), "777");
    // The balance changes silently: the label keeps 777 through a Diamond refresh and turns to 5
    // only on a Coin refresh.
    Prefs().SetCoin(5);
    Fail().RefreshGoods(Game::GoodsType::Diamond);
    EXPECT_EQ(Text(Fail(), "Root/Top/Coin/UIText"), "777");
    Fail().RefreshGoods(Game::GoodsType::Coin);
    EXPECT_EQ(Text(Fail(), "Root/Top/Coin/UIText"), "5");
}

TEST_F(UIFailTest, BackClosesTheBarAndReturnsToTheMap) {
    engine::SceneManager::LoadScene("Game");
    UIMgr::OpenUI<Game::UIGame>();
    Open(4, 0);
    Tap(Fail(), "Root/BackBt");
    // The bar is gone at once, while the scene change needs time to run.
    EXPECT_FALSE(UIMgr::GetUI<Game::UIGame>().IsShow());
    Seconds(1.5);
    EXPECT_EQ(ActiveScene(), "Main");
    EXPECT_FALSE(Fail().IsShow());
}

TEST_F(UIFailTest, RestartOffersTheLevelAgainAndClosingItReturnsToTheMap) {
    engine::SceneManager::LoadScene("Game");
    Open(4, 0);
    Tap(Fail(), "Root/RestartBt");
    Frames(1);
    auto& play = UIMgr::GetUI<Game::UIPlay>();
    ASSERT_TRUE(play.IsShow());
    Seconds(0.5);
    EXPECT_FALSE(Fail().IsShow());
    // Restart alone loads no scene; the game scene stays until the level-start window is answered.
    EXPECT_EQ(ActiveScene(), "Game");
    play.ClickClose();
    Seconds(1.5);
    EXPECT_EQ(ActiveScene(), "Main");
}

TEST_F(UIFailTest, EverySecondClosingAsksForAnInterstitial) {
    for (int i = 1; i <= 4; ++i) {
        Open(5, 0);
        Fail().Close();
        Seconds(0.3);
        // Integer division gives the expected totals 0, 1, 1, 2 after closings 1 to 4.
        EXPECT_EQ(Interstitials(App::AdInterstitialType::Lose), i / 2) << "closing " << i;
    }
    EXPECT_EQ(UIFail::loseCount, 4);
}

}  // namespace
