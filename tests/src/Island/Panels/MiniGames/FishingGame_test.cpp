// The fishing game's rules, frame by frame with injected input: the settling second, the early
// tap, bites taken and missed, the bar against gravity, landing and losing the fish, and the
// two carried-over timers.

#include "src/Island/Panels/MiniGames/FishingGame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"

using Island::FishingGame;
using Island::FishingInput;
using Event = FishingGame::Event;

namespace {

// Frame length in seconds. Checks on timing allow two frames, 0.02 s, since an event can only land
// on a frame boundary.
constexpr float kDt = 0.01f;
const FishingInput kNone{};
// The three flags are the press, the release and the hold: {false, false, true} keeps the bar
// rising, {false, true, false} lets it go.
const FishingInput kTap{true, false, false};

// Starts each test with a cast on a 600-unit track with a 60-unit fish marker, but without Begin,
// so a test chooses when the wait for a bite starts. The fixed seed makes the drawn times repeat
// from run to run. `random` must stay declared before `game`, which is built with its address.
class FishingGameTest : public ::testing::Test {
protected:
    FishingGameTest() : random(7), game(&random) {
        game.SetTrack(600.0f, 60.0f);
        game.Cast();
    }

    /// Steps `seconds` of frames with the same input; stops at the first event and returns it.
    Event Run(float seconds, const FishingInput& input = kNone) {
        // Rounded, not cut off: a quotient such as 0.49 / 0.01 may fall just under 49 in float and
        // would lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / kDt));
        for (int i = 0; i < frames; ++i) {
            time += kDt;
            const Event e = game.Step(kDt, time, input);
            // Counted before the return, so the frame that raises the event is included. Direct
            // calls to Step leave both `time` and `elapsed` as they are.
            elapsed += kDt;
            if (e != Event::None) return e;
        }
        return Event::None;
    }
    /// Waits for the bite and takes it: reeling runs.
    void StartReeling() {
        game.Begin();
        // Twenty seconds outlast the longest wait of nine, so the run ends at the bite.
        ASSERT_EQ(Run(20.0f), Event::Bite);
        ASSERT_EQ(game.Step(kDt, time, kTap), Event::Reel);
        elapsed = 0.0f;
    }

    engine::RandomSource random;
    FishingGame game;
    float time = 0.0f;
    float elapsed = 0.0f;
};

TEST_F(FishingGameTest, TapsBeforeTheCastSettlesAreIgnoredAndAnEarlyTapSpoilsTheCast) {
    EXPECT_EQ(game.Step(kDt, 0.0f, kTap), Event::None);
    EXPECT_FALSE(game.IsFishing());
    game.Begin();
    EXPECT_EQ(Run(1.0f), Event::None);
    EXPECT_EQ(game.Step(kDt, time, kTap), Event::Spoiled);
    EXPECT_FALSE(game.IsFishing());
    // Spoiling has ended the fishing, so a second tap finds nothing to spoil.
    EXPECT_EQ(game.Step(kDt, time, kTap), Event::None);
}

TEST_F(FishingGameTest, AMissedBiteEndsAndANewWaitOfThreeToNineWholeSecondsStarts) {
    game.Begin();
    const float wait = game.ReadyBiteTime();
    EXPECT_GE(wait, 3.0f);
    EXPECT_LE(wait, 9.0f);
    EXPECT_EQ(Run(20.0f), Event::Bite);
    EXPECT_NEAR(elapsed, wait, 2 * kDt);
    EXPECT_TRUE(game.IsBite());
    const float window = game.EndBiteTime();
    EXPECT_GE(window, 1.0f);
    EXPECT_LE(window, 2.0f);
    // Read while the bite is still on: the next wait is already drawn by then, which lets the
    // second half of the test predict the next bite.
    const float nextWait = game.ReadyBiteTime();
    EXPECT_EQ(nextWait, std::floor(nextWait));
    EXPECT_GE(nextWait, 3.0f);
    EXPECT_LE(nextWait, 9.0f);

    elapsed = 0.0f;
    EXPECT_EQ(Run(5.0f), Event::BiteEnd);
    EXPECT_NEAR(elapsed, window, 2 * kDt);
    EXPECT_FALSE(game.IsBite());
    EXPECT_EQ(game.CurBiteTime(), 0.0f);
    elapsed = 0.0f;
    EXPECT_EQ(Run(20.0f), Event::Bite);
    EXPECT_NEAR(elapsed, nextWait, 2 * kDt);
}

TEST_F(FishingGameTest, TheBiteTimerCarriesOverIntoTheNextCast) {
    game.Begin();
    ASSERT_EQ(Run(20.0f), Event::Bite);
    // Half a second is below the shortest bite window of one second, so the bite is still there to
    // be taken.
    Run(0.5f);
    const float left = game.CurBiteTime();
    ASSERT_GT(left, 0.4f);
    ASSERT_EQ(game.Step(kDt, time, kTap), Event::Reel);
    game.Stop();
    game.Cast();
    EXPECT_FLOAT_EQ(game.CurBiteTime(), left);
    game.Begin();
    elapsed = 0.0f;
    const float wait = game.ReadyBiteTime();
    EXPECT_EQ(Run(20.0f), Event::Bite);
    // The same timer measures the bite and the wait, and neither Stop nor Cast clears it. With a
    // wait of 5 s and 0.5 s left over, the next bite comes after 4.5 s.
    EXPECT_NEAR(elapsed, wait - left, 2 * kDt);
}

TEST_F(FishingGameTest, HoldingLiftsTheBarOneTrackASecondAndGravityDropsItInOne) {
    StartReeling();
    // The last argument is the time until the fish picks a new aim; 100 s keeps it still for the
    // whole test.
    game.SetFishAimForTests(0.0f, 0.0f, 100.0f);
    EXPECT_EQ(game.Step(kDt, time, kTap), Event::None);
    EXPECT_TRUE(game.IsPressed());
    // The tap frame lifts the bar too: 0.01 s and 0.49 s make the half second behind the 0.5
    // below.
    Run(0.49f, {false, false, true});
    EXPECT_NEAR(game.SlideValue(), 0.5f, 1e-3f);
    Run(0.6f, {false, false, true});
    EXPECT_FLOAT_EQ(game.SlideValue(), 1.0f);

    EXPECT_EQ(game.Step(kDt, time, {false, true, false}), Event::None);
    EXPECT_FALSE(game.IsPressed());
    Run(0.5f);
    EXPECT_NEAR(game.SlideValue(), 0.75f, 0.02f);  // 1 − ½ · 2 · 0.5²
    Run(0.4f);
    EXPECT_GT(game.SlideValue(), 0.0f);
    // A little over one second of falling in total, so the drop passes the full track and the
    // value is held at 0.
    Run(0.11f);
    EXPECT_EQ(game.SlideValue(), 0.0f);
}

TEST_F(FishingGameTest, TheFishKeptInsideTheBarIsLandedAfterSixPointSevenSeconds) {
    StartReeling();
    game.SetFishAimForTests(0.0f, 0.0f, 100.0f);
    // The arguments are the bar's place, the fish's place and the progress. With both at the
    // bottom, gravity keeps the bar on the fish without input.
    game.SetForTests(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(Run(10.0f), Event::Caught);
    EXPECT_NEAR(elapsed, 1.0f / FishingGame::kProgressSpeed, 0.05f);
    EXPECT_EQ(game.Progress(), 1.0f);
    EXPECT_FALSE(game.IsFishing());
}

TEST_F(FishingGameTest, TimeAtZeroProgressAddsUpOverTheWholeReeling) {
    StartReeling();
    // The fish at the top, the bar at the bottom: two seconds at zero.
    game.SetFishAimForTests(1.0f, 0.0f, 100.0f);
    game.SetForTests(0.0f, 1.0f, 0.0f);
    EXPECT_EQ(Run(2.0f), Event::None);
    EXPECT_NEAR(game.BreakAwayTime(), 2.0f, 2 * kDt);
    // Caught up for half a second, then lost again: the half second drains back to zero.
    game.SetFishAimForTests(0.0f, 0.0f, 100.0f);
    // Passing the current progress back in moves only the bar and the fish.
    game.SetForTests(0.0f, 0.0f, game.Progress());
    EXPECT_EQ(Run(0.5f), Event::None);
    EXPECT_GT(game.Progress(), 0.07f);
    game.SetFishAimForTests(1.0f, 0.0f, 100.0f);
    game.SetForTests(0.0f, 1.0f, game.Progress());
    EXPECT_EQ(Run(0.5f), Event::None);
    elapsed = 0.0f;
    EXPECT_EQ(Run(2.0f), Event::Escaped);
    // Two seconds were already counted before the catch-up, so one more reaches the limit of
    // three. Had the catch-up cleared the count, the fish would not escape within this run.
    EXPECT_NEAR(elapsed, 1.0f, 0.05f);
    EXPECT_EQ(game.BreakAwayTime(), 0.0f);
}

TEST_F(FishingGameTest, AtZeroProgressThePointShakesWithinTenUnitsAndRestsOtherwise) {
    StartReeling();
    game.SetFishAimForTests(1.0f, 0.0f, 100.0f);
    game.SetForTests(0.0f, 1.0f, 0.0f);
    bool moved = false;
    engine::LogCapture log;
    // One second of frames stays under the three seconds at zero after which the fish escapes.
    for (int i = 0; i < 100; ++i) {
        time += kDt;
        game.Step(kDt, time, kNone);
        const engine::Vector2 p = game.ProgressPoint();
        EXPECT_LE(std::fabs(p.x), 10.0f);
        EXPECT_LE(std::fabs(p.y), 10.0f);
        moved = moved || p.x != 0.0f || p.y != 0.0f;
    }
    EXPECT_TRUE(moved);
    // A line a frame only while debugging.
    EXPECT_FALSE(log.Contains("FishingGame: shake"));
    FishingGame::debugLog = true;
    time += kDt;
    game.Step(kDt, time, kNone);
    // The flag is static and would stay on for later tests.
    FishingGame::debugLog = false;
    EXPECT_TRUE(log.Contains("FishingGame: shake"));
    game.SetFishAimForTests(0.0f, 0.0f, 100.0f);
    game.SetForTests(0.0f, 0.0f, 0.5f);
    game.Step(kDt, time, kNone);
    EXPECT_EQ(game.ProgressPoint().x, 0.0f);
    EXPECT_EQ(game.ProgressPoint().y, 0.0f);
}

TEST_F(FishingGameTest, TheFishIsInsideTheBarExactlyOverTheBarsHeight) {
    // Track 600, marker 60, bar 150 at the bottom: bar y −225, spanning −300 … −150; the fish
    // marker's y is 540 v − 270.
    struct Case {
        float fish;
        bool inside;
    };
    // The edge lies between the middle cases: 0.22 puts the marker at −151.2, just under the bar's
    // top at −150, and 0.225 puts it at −148.5, just above. Only the marker's centre counts, not
    // its height.
    const Case cases[] = {{0.0f, true}, {0.22f, true}, {0.225f, false}, {0.9f, false}};
    for (const Case& c : cases) {
        game.SetForTests(0.0f, c.fish, 0.0f);
        EXPECT_FLOAT_EQ(game.GetSlideHeightPos(), -225.0f);
        EXPECT_FLOAT_EQ(game.GetFishHeightPos(), 540.0f * c.fish - 270.0f);
        EXPECT_EQ(game.PD_FishIsInSlide(), c.inside) << c.fish;
    }
    // At the top the bar spans 150 … 300 and the marker sits at 270.
    game.SetForTests(1.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(game.GetSlideHeightPos(), 225.0f);
    EXPECT_TRUE(game.PD_FishIsInSlide());
}

TEST_F(FishingGameTest, TheBarChangesHeightTowardOneOfItsThreeSizes) {
    StartReeling();
    // The short delay of 0.05 s runs out within the 0.06 s below, which makes the game draw a new
    // height.
    game.SetFishAimForTests(0.0f, 0.0f, 0.05f);
    Run(0.06f, {false, false, true});
    const float aim = game.TargetSlideSize();
    EXPECT_TRUE(aim == 120.0f || aim == 150.0f || aim == 180.0f) << aim;
    // With true the height moves there over several frames; with false, as below, it is set at
    // once.
    game.SetSlideSize(180.0f, true);
    const float before = game.SlideSize();
    game.Step(kDt, time, {false, false, true});
    EXPECT_GT(game.SlideSize(), before);
    EXPECT_LT(game.SlideSize(), 180.0f);
    game.SetSlideSize(120.0f, false);
    EXPECT_EQ(game.SlideSize(), 120.0f);
}

TEST(FishingGameRulesTest, ProgressColoursAndFishExperience) {
    const engine::Color red{1.0f, 0.356f, 0.25f, 1.0f};
    const engine::Color green{0.329f, 0.886f, 0.513f, 1.0f};
    EXPECT_EQ(FishingGame::GetGradientColor(0.0f), red);
    EXPECT_EQ(FishingGame::GetGradientColor(0.19f), red);
    // 0.3 is halfway between red, which holds up to 0.2, and the middle colour at 0.4; 0.5 is
    // halfway from there to green at 0.6.
    const engine::Color half = FishingGame::GetGradientColor(0.3f);
    EXPECT_NEAR(half.r, (1.0f + 0.962f) / 2, 1e-4f);
    EXPECT_NEAR(half.g, (0.356f + 0.913f) / 2, 1e-4f);
    EXPECT_NEAR(half.b, (0.25f + 0.186f) / 2, 1e-4f);
    const engine::Color late = FishingGame::GetGradientColor(0.5f);
    EXPECT_NEAR(late.g, (0.913f + 0.886f) / 2, 1e-4f);
    EXPECT_EQ(FishingGame::GetGradientColor(0.6f), green);
    EXPECT_EQ(FishingGame::GetGradientColor(1.0f), green);
    EXPECT_EQ(FishingGame::FishExperience(4001), 10);
    // One point more for each step of the id: 4055 is 54 above 4001, so 10 + 54 = 64.
    EXPECT_EQ(FishingGame::FishExperience(4055), 64);
}

}  // namespace
