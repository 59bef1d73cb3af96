// The pause window with its shipped template: the three switches, the hint window, Restart
// through the level-start window (closing it returns to the map; every second decision asks for
// an interstitial) and Quit (every second quit asks for one).

#include "src/App/Game/UIPaused.h"

#include <string>

#include "CardWindowsFixture.h"
#include "src/App/Game/UIHint.h"
#include "src/App/Game/UIPlay.h"
#include "src/Common/AudioMgr.h"

namespace {

using Game::UIPaused;
using VelkResFrame::UIMgr;

// Every test goes through the one UIPaused that UIMgr hands out, so its loseCount and quitCount
// carry over from one opening to the next within a test.
class UIPausedTest : public card_windows_test::CardWindowTest {
protected:
    static UIPaused& Paused() { return UIMgr::GetUI<UIPaused>(); }
    // An ASSERT in here returns only from this helper; the test that called it goes on to its next
    // line.
    static void Open() {
        Paused().Open();
        Frames(1);
        ASSERT_TRUE(Paused().IsShow());
    }
};

TEST_F(UIPausedTest, EachSwitchFlipsAndShowsOnOrOff) {
    struct Case {
        const char* path;
        bool (*read)();
    };
    // Each switch is paired with the static AudioMgr reader of the setting it should change, so
    // the window's picture and the stored value are checked against each other.
    const Case cases[] = {{"Root/Panel/Layout/Music", &Common::AudioMgr::orMusic},
                          {"Root/Panel/Layout/Sound", &Common::AudioMgr::orSound},
                          {"Root/Panel/Layout/Vibrate", &Common::AudioMgr::orVibrate}};
    Open();
    for (const auto& c : cases) {
        const std::string path = c.path;
        const bool before = c.read();
        EXPECT_EQ(Shown(Paused(), path + "/On"), before) << path;
        EXPECT_EQ(Shown(Paused(), path + "/Off"), !before) << path;
        Tap(Paused(), path);
        EXPECT_EQ(c.read(), !before) << path;
        EXPECT_EQ(Shown(Paused(), path + "/On"), !before) << path;
        EXPECT_EQ(Shown(Paused(), path + "/Off"), before) << path;
        // The second tap proves the switch works in both directions and puts the setting back to
        // the value it had before.
        Tap(Paused(), path);
        EXPECT_EQ(c.read(), before) << path;
    }
}

TEST_F(UIPausedTest, TheHintButtonOpensTheHintWindowAndCloseClosesThePause) {
    Open();
    Tap(Paused(), "Root/Panel/HintBt");
    Frames(1);
    EXPECT_TRUE(UIMgr::GetUI<Game::UIHint>().IsShow());
    Tap(Paused(), "Root/Panel/CloseBt");
    Seconds(0.3);
    EXPECT_FALSE(Paused().IsShow());
}

TEST_F(UIPausedTest, RestartThenClosingTheLevelStartReturnsToTheMapAndCountsOneDecision) {
    engine::SceneManager::LoadScene("Game");
    auto& play = UIMgr::GetUI<Game::UIPlay>();
    for (int i = 1; i <= 2; ++i) {
        Open();
        Tap(Paused(), "Root/Panel/RestartBt");
        Frames(1);
        ASSERT_TRUE(play.IsShow());
        // Tapping Restart counts nothing yet: with the level-start window open in round i the
        // count is still i - 1, and it rises only once that window is closed.
        EXPECT_EQ(Paused().loseCount, i - 1);
        play.ClickClose();
        EXPECT_EQ(Paused().loseCount, i);
        // Integer division gives the every-second rule: 1 / 2 is 0 after the first decision, 2 / 2
        // is 1 after the second.
        EXPECT_EQ(Interstitials(App::AdInterstitialType::Restart), i / 2) << "decision " << i;
        Seconds(1.5);
        EXPECT_EQ(ActiveScene(), "Main");
        EXPECT_FALSE(Paused().IsShow());
        // Closing the level-start window left the map scene active, so the game scene is loaded
        // again to give the next round the same start.
        engine::SceneManager::LoadScene("Game");
    }
}

TEST_F(UIPausedTest, QuittingTwiceAsksForOneInterstitialOnTheSecondQuit) {
    for (int i = 1; i <= 2; ++i) {
        Open();
        Tap(Paused(), "Root/Panel/QuitBt");
        EXPECT_EQ(Interstitials(App::AdInterstitialType::Quit), i / 2) << "quit " << i;
        Seconds(0.3);
        EXPECT_FALSE(Paused().IsShow());
    }
    // The count is not reset when the window closes, which is what lets the second quit be
    // recognised as the second.
    EXPECT_EQ(Paused().quitCount, 2);
}

}  // namespace
