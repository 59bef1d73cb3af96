// The win window with its shipped template: the star rewards (a fifth for stars earned before),
// the vehicle bonus and the star rewards stored with the level and stars as it shows (the coin
// text takes the stars in as the animation ends), the rewarded ad paying again, the continue
// button's delay, the opening wait and the interstitial on every fifth closing.

#include "src/App/Game/UIWin.h"

#include <filesystem>
#include <string>

#include "CardWindowsFixture.h"
#include "engine/storage/KillAtWrite.h"
#include "src/App/Game/TBL_Vehicle.h"
#include "src/App/Game/UIPlay.h"
#include "src/App/GameToPlatform.h"
#include "src/App/LevelMap/MainControl.h"
#include "src/Common/AppFace.h"

namespace {

using Game::UIWin;
using VelkResFrame::UIMgr;

// The cases give the reward per star, the stars reached, the stars stored before, and the sum. A
// star up to the stored count pays a fifth, rounded down, and a star beyond it pays in full. With
// 66, three reached and two stored, that is 13 + 13 + 66 = 92.
TEST(UIWinRules, StarRewardsPayAFifthForStarsEarnedBefore) {
    struct Case {
        int s, reached, stored, sum;
    };
    const Case cases[] = {
        {66, 3, 0, 198}, {66, 3, 2, 92},  {66, 1, 3, 13},
        {66, 0, 0, 0},   {66, 5, 0, 198},  // never more than three stars
        {4, 2, 2, 0},                      // a fifth of a small reward is nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(UIWin::StarRewardSum(c.s, c.reached, c.stored), c.sum)
            << c.s << " " << c.reached << " " << c.stored;
}

// The bonus is a percentage of the total with the fraction dropped, not rounded: 10 % of 348 is
// 34.8 and gives 34, 15 % of 99 is 14.85 and gives 14, and 5 % of 19 is 0.95 and gives nothing.
TEST(UIWinRules, TheVehicleBonusTruncatesInSinglePrecision) {
    struct Case {
        int grow, total, bonus;
    };
    const Case cases[] = {{10, 348, 34}, {0, 348, 0}, {15, 99, 14}, {20, 0, 0}, {5, 19, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(UIWin::CarReward(c.grow, c.total), c.bonus) << c.grow << " " << c.total;
}

class UIWinTest : public card_windows_test::CardWindowTest {
protected:
    void SetUp() override {
        card_windows_test::CardWindowTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so without this check
        // the lines below would still run on a skipped fixture.
        if (IsSkipped()) return;
        // The flag is static and outlives a test, so a win stored by an earlier test would
        // otherwise still be set here and spoil the checks that a replay leaves it false.
        LevelMap::MainControl::isWin = false;
        // Key 1 gives no bonus and key 3 gives 10 %. Other keys have no row, which the
        // missing-vehicle case below relies on.
        Game::TBL_Vehicle::Instance().RestartLoadData(
            R"([{"Key": 1, "CoinGrow": 0}, {"Key": 3, "CoinGrow": 10}])");
    }
    static UIWin& Win() { return UIMgr::GetUI<UIWin>(); }
    /// A play of `level` that reached `stars` with `curReward` coins from played cards.
    static void Played(int level, int stars, int curReward, int starReward = 66) {
        // Coins, vehicle, pass level and stored stars are left alone, because they decide what the
        // win pays. A test that depends on them sets them itself.
        Prefs().SetCurLevel(level);
        Model().starCount = stars;
        Model().curReward = curReward;
        Model().starReward = starReward;
    }
    // The assertion ends this helper but not the calling test, which carries on with its own
    // checks. One frame runs first, so the texts and flags read afterwards are those of a window
    // that is already showing.
    static void Open() {
        Win().Open();
        Frames(1);
        ASSERT_TRUE(Win().IsShow());
    }
};

// Worked through: 150 card coins and 3 × 66 for the stars make a total of 348, and vehicle 3 adds
// 10 % of that, 34. The store goes from 1000 to 1000 + 34 + 198 = 1232. The 150 counts in the
// total but is not added to the coins by opening the window.
TEST_F(UIWinTest, AFirstThreeStarWinStoresEverythingAtOnceAndShowsTheStarsAsTheyEnd) {
    Prefs().SetCoin(1000);
    Prefs().SetCurVehicleKey(3);
    Prefs().SetPassLevel(4);
    Played(5, 3, 150);
    Open();
    EXPECT_EQ(Text(Win(), "Root/TitleText"), Common::AppFace::Instance().GetLanguage("Level_x", {"5"}));
    // The bonus is taken from the full 348 as soon as the window shows. Taken from the 150 on
    // display at that moment it would be 15.
    EXPECT_EQ(Win().carReward, 34);
    EXPECT_EQ(Win().totalReward, 348);
    EXPECT_EQ(Prefs().Coin(), 1034 + 198);
    EXPECT_EQ(Win().UnpaidStarReward(), 0);
    // The labels start behind the stored values: no star reward yet, a total with card coins
    // alone, and a coin text that includes the bonus but not the 198 already in the store.
    EXPECT_EQ(Text(Win(), "Root/RewardLayout/Base/Text"), "150");
    EXPECT_EQ(Text(Win(), "Root/RewardLayout/Star/Text"), "0");
    EXPECT_EQ(Text(Win(), "Root/RewardLayout/Total/Text"), "150");
    EXPECT_EQ(Text(Win(), "Root/Top/Coin/UIText"), "1034");
    // Level and stars are stored as it shows.
    EXPECT_EQ(Prefs().PassLevel(), 5);
    EXPECT_EQ(Prefs().LevelStar(5), 3);
    EXPECT_EQ(events.Count(App::GameModelEvent::PassLevel), 1);
    EXPECT_TRUE(LevelMap::MainControl::isWin);

    // At 0.3 s one star has landed, so the star text counts 66 while the coin text still waits for
    // the last star.
    Seconds(0.3);
    EXPECT_EQ(Text(Win(), "Root/RewardLayout/Star/Text"), "66");
    EXPECT_TRUE(Shown(Win(), "Root/Stars/Star (0)/Light"));
    EXPECT_EQ(Text(Win(), "Root/Top/Coin/UIText"), "1034");
    // By 0.9 s the three stars are in. The total then carries the bonus as a suffix, and the coin
    // text catches up with the store, whose value has not changed since opening.
    Seconds(0.6);
    EXPECT_EQ(Text(Win(), "Root/RewardLayout/Star/Text"), "198");
    EXPECT_EQ(Text(Win(), "Root/RewardLayout/Total/Text"), "348+34");
    EXPECT_EQ(Prefs().Coin(), 1034 + 198);
    EXPECT_GE(events.Count(App::GameModelEvent::GoodsValue), 1);
    EXPECT_EQ(Text(Win(), "Root/Top/Coin/UIText"), "1232");
}

// The sums are 13 + 13 + 66 = 92 for two stars raised to three, 13 for one star against a record
// of three, and 13 + 66 = 79 for one raised to two. The record ends as the larger of the stored
// and reached stars.
TEST_F(UIWinTest, ReplaysPayAFifthForStoredStarsAndNeverLowerTheRecord) {
    struct Case {
        int stored, reached, paid, starsAfter;
    };
    const Case cases[] = {{2, 3, 92, 3}, {3, 1, 13, 3}, {1, 2, 79, 2}};
    for (const auto& c : cases) {
        Prefs().SetCoin(0);
        // Pass level 9 lies beyond level 6, which makes the win a replay: no pass event, no change
        // of the pass level, and the flag for a new win stays down.
        Prefs().SetPassLevel(9);
        Prefs().LevelStar(6, true, c.stored);
        Played(6, c.reached, 0);
        // Cleared after the preparation, so the count below covers this showing and not events
        // from the setters or from the case before.
        events.codes.clear();
        Open();
        Seconds(1.0);
        EXPECT_EQ(Prefs().Coin(), c.paid) << c.stored << "→" << c.reached;
        EXPECT_EQ(Prefs().LevelStar(6), c.starsAfter);
        EXPECT_EQ(Prefs().PassLevel(), 9);
        EXPECT_EQ(events.Count(App::GameModelEvent::PassLevel), 0);
        EXPECT_FALSE(LevelMap::MainControl::isWin);
        Win().Close();
        // The fold has to finish before the next case opens the window. Opening it midway is a
        // situation of its own, tested further down.
        Seconds(0.5);
    }
}

// Two stars at 66 make 132, and with the 40 card coins the total reads 172. The store receives
// 132, because the card coins are not paid here.
TEST_F(UIWinTest, WithoutAVehicleBonusTheTotalHasNoPlus) {
    struct Case {
        int vehicleKey;
    };
    // Vehicle 1 grows by 0 %; vehicle 42 has no row, which counts as 0 %.
    for (const Case c : {Case{1}, Case{42}}) {
        Prefs().SetCoin(0);
        Prefs().SetCurVehicleKey(c.vehicleKey);
        // Passing true makes this call a write. Setting the record back to zero lets the second
        // vehicle earn full stars again; otherwise the first round's two stars would cut its
        // payment to 26.
        Prefs().LevelStar(2, true, 0);
        Played(2, 2, 40);
        Open();
        Seconds(1.0);
        EXPECT_EQ(Win().carReward, 0);
        EXPECT_EQ(Text(Win(), "Root/RewardLayout/Total/Text"), "172") << c.vehicleKey;
        EXPECT_EQ(Prefs().Coin(), 132);
        Win().Close();
        Seconds(0.5);
    }
}

// The restart comes while the star animation is still running. The 198 was stored on opening, so
// leaving early must neither lose the remaining stars nor pay them a second time.
TEST_F(UIWinTest, RestartDuringTheStarsPaysTheStarsOnce) {
    Prefs().SetCoin(0);
    Prefs().SetCurVehicleKey(1);
    Played(3, 3, 10);
    Open();
    Seconds(0.3);
    ASSERT_EQ(Prefs().Coin(), 198);
    Tap(Win(), "Root/RestartBt");
    Seconds(0.5);
    EXPECT_FALSE(Win().IsShow());
    EXPECT_EQ(Prefs().Coin(), 198);
    EXPECT_TRUE(UIMgr::GetUI<Game::UIPlay>().IsShow());
    // Nothing more arrives later.
    Seconds(2.0);
    EXPECT_EQ(Prefs().Coin(), 198);
    EXPECT_EQ(Prefs().LevelStar(3), 3);
}

// Opened again while it folds away, the window never closed: each showing's stars are paid
// once, as it shows.
TEST_F(UIWinTest, ReopeningWhileFoldingAwayPaysEachShowingsStarsOnce) {
    Prefs().SetCoin(0);
    Prefs().SetCurVehicleKey(1);
    Played(3, 3, 10);
    Open();
    Seconds(0.3);
    // No frame runs between the two calls, so the second opening meets a window that has barely
    // begun to fold. It reads the three stars stored by the first showing and pays 3 × 13 = 39,
    // which brings the coins to 237.
    Win().Close();
    Win().Open();
    EXPECT_EQ(Prefs().Coin(), 198 + 3 * 13);
    // Long enough for the second star animation to end, so a payment still tied to the animation
    // would show up in the coins.
    Seconds(2.0);
    // Now stored with three stars, each pays a fifth.
    EXPECT_EQ(Prefs().Coin(), 198 + 3 * 13);
    EXPECT_EQ(Text(Win(), "Root/RewardLayout/Star/Text"), "39");
    Win().Close();
    Seconds(0.5);
    EXPECT_EQ(Prefs().Coin(), 198 + 3 * 13);
}

// The two checks bracket the delay: the button is still hidden after about 1.1 s and visible after
// about 1.4 s.
TEST_F(UIWinTest, TheContinueButtonShowsAfterOneAndAQuarterSeconds) {
    Played(2, 1, 0);
    Open();
    EXPECT_FALSE(Shown(Win(), "Root/Bt"));
    Seconds(1.1);
    EXPECT_FALSE(Shown(Win(), "Root/Bt"));
    Seconds(0.3);
    EXPECT_TRUE(Shown(Win(), "Root/Bt"));
    Tap(Win(), "Root/Bt");
    // Continuing leads to another scene, and the wait gives that change time to finish before the
    // active scene is read.
    Seconds(1.5);
    EXPECT_EQ(ActiveScene(), "Main");
    EXPECT_FALSE(Win().IsShow());
}

TEST_F(UIWinTest, OpenWaitOpensHalfASecondLaterOnTheVeryFirstWin) {
    Played(2, 1, 0);
    // The Open() helper does not fit here, since it expects the window one frame after the call.
    // The checks at 0.4 s and 0.6 s enclose the half second.
    Win().OpenWait();
    Seconds(0.4);
    EXPECT_FALSE(Win().IsShow());
    Seconds(0.2);
    EXPECT_TRUE(Win().IsShow());
}

// Opening pays 3 × 66 = 198. The ad then pays the 100 card coins and the 198 again, 298 in all,
// which makes 496. Vehicle 1 keeps a bonus out of the sum.
TEST_F(UIWinTest, TheRewardedAdPaysTheLevelCoinsAndStarRewardsOnceMore) {
    App::GameToPlatform::Instance().InitPlatformSDK();
    Seconds(1.5);
    Prefs().SetCoin(0);
    Prefs().SetCurVehicleKey(1);
    Played(2, 3, 100);
    Open();
    Seconds(1.0);
    ASSERT_EQ(Prefs().Coin(), 198);
    EXPECT_TRUE(Shown(Win(), "Root/AdCoinBt"));
    Tap(Win(), "Root/AdCoinBt");
    // Success is reported twice for one tap. The second report must find nothing left to pay, or
    // the coins would rise to 794.
    App::AdMgr::Instance().RewardAdSuccess(false);
    App::AdMgr::Instance().RewardAdSuccess(false);
    EXPECT_EQ(Prefs().Coin(), 198 + 298);
    EXPECT_FALSE(Shown(Win(), "Root/AdCoinBt"));
    EXPECT_EQ(Text(Win(), "Root/Top/Coin/UIText"), "496");
}

// Killed at any write of the win, the store holds the whole win (bonus, star rewards, level,
// stars) or none of it, so a replay after the kill pays the first-win stars again.
TEST_F(UIWinTest, AKilledWinKeepsAllOfItOrNone) {
    // The process id in the name keeps test runs that go on at the same time out of one another's
    // store.
    const auto folder =
        std::filesystem::temp_directory_path() / ("cove-uiwin-kill-" + std::to_string(::getpid()));
    const auto reopen = [&] {
        engine::PlayerPrefs::Open(folder);
        // The preferences hold values in memory. Without dropping them the checks would see what
        // was cached before the store was opened again instead of what reached the disk.
        Prefs().ClearCache();
    };
    const auto close = [] {
        engine::PlayerPrefs::Close();
        Prefs().ClearCache();
    };
    int none = 0, all = 0;
    // The four callbacks are, in order, laying down a fresh store, opening it and filling the
    // model, the win itself, and checking what the store holds after the kill.
    const int points = engine::test::KillAtEveryWrite(
        [&] {
            std::filesystem::remove_all(folder);
            reopen();
            Prefs().SetCoin(1000);
            Prefs().SetCurVehicleKey(3);
            Prefs().SetPassLevel(0);
            Prefs().SetCurLevel(1);
            close();
        },
        [&] {
            engine::Log::SetEnabled(false);
            reopen();
            // Played() is not used because it would also write the current level, which the first
            // callback has already stored.
            Model().starCount = 3;
            Model().curReward = 150;
            Model().starReward = 66;
        },
        [] { Open(); },
        [&](int killedAt) {
            SCOPED_TRACE("killed at write " + std::to_string(killedAt));
            reopen();
            // The pass level serves as the marker: it starts at 0 and a stored win makes it 1. The
            // other values must agree with it, so a win stored in part fails in either branch.
            if (Prefs().PassLevel() == 0) {
                ++none;
                EXPECT_EQ(Prefs().Coin(), 1000);
                EXPECT_EQ(Prefs().LevelStar(1), 0);
            } else {
                ++all;
                EXPECT_EQ(Prefs().PassLevel(), 1);
                EXPECT_EQ(Prefs().LevelStar(1), 3);
                EXPECT_EQ(Prefs().Coin(), 1000 + 34 + 198);
            }
            close();
        });
    std::filesystem::remove_all(folder);
    // These guard against an empty proof: there must be at least two points to be killed at, and
    // both outcomes must have been seen.
    EXPECT_GE(points, 2);
    EXPECT_GE(none, 1);
    EXPECT_GE(all, 1);
}

TEST_F(UIWinTest, EveryFifthClosingAsksForAnInterstitial) {
    Played(2, 0, 0);
    for (int i = 1; i <= 10; ++i) {
        Open();
        Win().Close();
        Seconds(0.3);
        // Integer division gives the expected running count: 0 for closings 1 to 4, 1 for 5 to 9,
        // and 2 for the tenth.
        EXPECT_EQ(Interstitials(App::AdInterstitialType::Win), i / 5) << "closing " << i;
    }
    // The counter runs on past five instead of starting over at each interstitial.
    EXPECT_EQ(Win().WinCount(), 10);
}

}  // namespace
