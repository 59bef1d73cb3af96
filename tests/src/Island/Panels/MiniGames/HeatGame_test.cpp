// The heat game's rules with chosen random draws and injected pointer input, frame by frame.
#include <gtest/gtest.h>

#include <vector>

#include "src/Island/Panels/MiniGames/HeatGame.h"

namespace {

using Island::HeatGame;
using Island::HeatPointer;
using Island::HeatRandom;
using Outcome = HeatGame::Outcome;

// Every timing check below is stated in these steps, so a tolerance such as 2 * kFrame means two
// frames, about 0.033 s.
constexpr float kFrame = 1.0f / 60.0f;

// Draws at a fixed point of each range (0 the low end, 1 the high end); ints give `slot`.
HeatRandom Fixed(float at, int slot = 1) {
    // Both lambdas capture by value, so the returned draws stay valid after this call. With `at`
    // 0.5 a range of 2 to 4 gives 3. The integer draw ignores its range, so the caller has to pass
    // a `slot` that fits it.
    return {[at](float min, float max) { return min + (max - min) * at; }, [slot](int, int) { return slot; }};
}

// What one call of Play saw: how the game ended, after how many frames, and when the bar first ran
// dry.
struct GameRun {
    Outcome outcome = Outcome::Running;
    int frames = 0;
    // Seconds until the bar first reached zero; stays -1 if it never did.
    float firstEmpty = -1;
};

// Frames until the game ends (or `maxSeconds` pass), with `pointer` held the whole time.
GameRun Play(HeatGame& game, const HeatRandom& random, const HeatPointer& pointer, float maxSeconds = 10) {
    GameRun run;
    // The time limit keeps a game that never ends from hanging the test: after 10 s, about 600
    // frames, the run comes back with Outcome::Running and the caller's outcome check fails.
    while (run.outcome == Outcome::Running && run.frames * kFrame < maxSeconds) {
        run.outcome = game.Frame(kFrame, pointer, random);
        ++run.frames;
        // Read after the frame is counted, so the time includes the frame that emptied the bar.
        // The test for a negative value keeps the first such moment if the bar recovers and
        // empties again.
        if (run.firstEmpty < 0 && game.progressValue <= 0) run.firstEmpty = run.frames * kFrame;
    }
    return run;
}

// Seven thirds of a second follows from the bar's numbers: it starts at 0.3 and gains 0.3 per
// second inside, so the missing 0.7 takes 0.7 / 0.3 = 2.33 s, or 140 frames.
TEST(HeatGameTest, TheBarAloneWinsAfterSevenThirdsOfASecondInside) {
    HeatGame game;
    game.Begin(Fixed(0.5f));
    int frames = 0;
    Outcome outcome = Outcome::Running;
    // The cap of 1000 frames, about 17 s, only matters if the bar never fills; the outcome check
    // then fails.
    while (outcome == Outcome::Running && frames < 1000) {
        outcome = game.StepBar(kFrame, true);
        ++frames;
    }
    EXPECT_EQ(outcome, Outcome::Won);
    EXPECT_NEAR(frames * kFrame, 7.0f / 3.0f, 2 * kFrame);
    EXPECT_FALSE(game.isSlider);
    // An exact comparison, so the winning frame may not leave the bar above or just below full.
    EXPECT_EQ(game.progressValue, 1.0f);
}

TEST(HeatGameTest, EmptyBarSecondsAddUpOverTheWholeGame) {
    struct Case {
        const char* what;
        std::vector<std::pair<bool, float>> phases;  // inside?, seconds
        float lostAt;                                // -1: not lost
    };
    // In the second case the bar is dry at 1 s and stays dry for 1.5 s. Half a second inside lifts
    // it to 0.15, the next half second drains that, and the last 1.5 s bring the dry time to 3 s,
    // at 5 s on the clock. A counter that restarted on recovery would reach only 1.5 s and not
    // lose.
    const std::vector<Case> cases = {
        {"always outside: empty after 1 s, lost 3 s later", {{false, 10}}, 4.0f},
        {"two dips of 1.5 s with a recovery between",
         {{false, 1.0f}, {false, 1.5f}, {true, 0.5f}, {false, 0.5f}, {false, 1.5f}},
         5.0f},
        {"2.9 s empty in all, then inside", {{false, 1.0f}, {false, 2.9f}, {true, 1.0f}}, -1},
    };
    for (const auto& c : cases) {
        HeatGame game;
        game.Begin(Fixed(0.5f));
        float t = 0, lostAt = -1;
        for (const auto& [inside, seconds] : c.phases) {
            // Adding 0.5 before the cast rounds to the nearest frame, since a quotient such as
            // 173.99 would otherwise be cut to 173. Once the game is lost, the second condition
            // also skips all later phases, so no step follows the loss.
            for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f) && lostAt < 0; ++i) {
                t += kFrame;
                if (game.StepBar(kFrame, inside) == Outcome::Lost) lostAt = t;
            }
        }
        // A negative expectation means the game must still be running after its last phase, which
        // the isSlider check confirms.
        if (c.lostAt < 0) {
            EXPECT_LT(lostAt, 0) << c.what;
            EXPECT_TRUE(game.isSlider) << c.what;
        } else {
            EXPECT_NEAR(lostAt, c.lostAt, 2 * kFrame) << c.what;
            EXPECT_FALSE(game.isSlider) << c.what;
            // The sum of empty seconds goes back to zero with the loss, so it does not carry over
            // into another game.
            EXPECT_EQ(game.curBreakAwayTime, 0) << c.what;
        }
    }
}

TEST(HeatGameTest, AWindowCoveringTheWholeTrackWinsTheGame) {
    // Track 230 with slides 230 wide: the slide has no room to move and always holds the fire.
    HeatGame game;
    game.Measure(230, 30, 540);
    const auto random = Fixed(0.5f);
    game.Begin(random);
    const GameRun run = Play(game, random, {true, 100});
    EXPECT_EQ(run.outcome, Outcome::Won);
    // The same time as for the bar alone: with the fire held from the first frame, the moving
    // parts cost no progress.
    EXPECT_NEAR(run.frames * kFrame, 7.0f / 3.0f, 2 * kFrame);
}

TEST(HeatGameTest, AWindowHeldAwayFromTheFireLosesAfterFourSeconds) {
    // A long track; low draws keep the fire in the left half while the slide is held right.
    HeatGame game;
    game.Measure(1000, 30, 540);
    // The low end of every range is drawn here, and the same draws serve both Begin and each later
    // frame.
    const auto random = Fixed(0.0f, 0);
    game.Begin(random);
    // 900 lies right of the middle at 540, so the slide is pushed right for the whole run.
    const GameRun run = Play(game, random, {true, 900});
    EXPECT_EQ(run.outcome, Outcome::Lost);
    // The slide and the fire both start at the left end, so the bar can gain a little before they
    // part. The tolerance of 0.1 s leaves room for that.
    EXPECT_NEAR(run.firstEmpty, 1.0f, 0.1f);
    // One second to drain the 0.3 at the start plus three seconds empty; 0.15 s is nine frames of
    // slack.
    EXPECT_NEAR(run.frames * kFrame, 4.0f, 0.15f);
}

TEST(HeatGameTest, HoldingAtOrRightOfTheMiddleMovesTheSlideRight) {
    struct Case {
        HeatPointer pointer;
        float expected;
    };
    // The middle itself, 540, counts as right, while 539 pushes left, where the slide already
    // rests at 0. A pointer that is not held has no effect, even at 900.
    const std::vector<Case> cases = {
        {{true, 540}, 0.5f}, {{true, 541}, 0.5f}, {{true, 539}, 0.0f}, {{false, 900}, 0.0f}};
    for (const auto& c : cases) {
        HeatGame game;
        game.Measure(800, 80, 540);
        const auto random = Fixed(0.5f);
        game.Begin(random);
        // Thirty frames are half a second, and the slide gets from 0 to 0.5 in that time, so it
        // crosses its whole range in one second.
        for (int i = 0; i < 30; ++i) game.Frame(kFrame, c.pointer, random);
        EXPECT_NEAR(game.curSlideValue, c.expected, 1e-4f) << c.pointer.held << " at " << c.pointer.x;
    }
}

TEST(HeatGameTest, TheSlideWidthTimerRunsOnAcrossGames) {
    HeatGame game;
    game.Measure(800, 80, 540);
    game.Begin(Fixed(0.5f, 2));
    EXPECT_EQ(game.curSlideSize, 230);
    game.Frame(kFrame, {}, Fixed(0.5f, 2));
    EXPECT_EQ(game.targetSlideSize, 260) << "the first change comes on the first frame";
    EXPECT_FLOAT_EQ(game.sizeTime, 3.0f);
    EXPECT_GT(game.curSlideSize, 230);
    // The slide's room to move is the track less its current width, so it shrinks while the slide
    // grows towards 260.
    EXPECT_FLOAT_EQ(game.slideHeight, 800 - game.curSlideSize);

    // Kept from before the second Begin: the width goes back to 230 there, but the timer must come
    // through unchanged, which is why it is compared exactly.
    const float timer = game.curSizeTime;
    game.Begin(Fixed(0.5f, 0));
    EXPECT_EQ(game.curSlideSize, 230);
    EXPECT_EQ(game.curSizeTime, timer);
    game.Frame(kFrame, {}, Fixed(0.5f, 0));
    EXPECT_EQ(game.targetSlideSize, 230) << "the next game keeps the running timer";
}

TEST(HeatGameTest, TheFireDrawsItsTargetsFromTheRanges) {
    HeatGame game;
    game.Measure(800, 80, 540);
    // Draws at 1 give the top of every range, so the values below are the upper limits for the
    // times and the first targets.
    game.Begin(Fixed(1.0f));
    EXPECT_FLOAT_EQ(game.targetSFTime, 2.0f);
    EXPECT_FLOAT_EQ(game.targetLFTime, 2.5f);
    EXPECT_FLOAT_EQ(game.targetSFValue, 0.2f);
    EXPECT_FLOAT_EQ(game.targetLFValue, 0.2f);
    EXPECT_EQ(game.curFishRtValue, 0);
    // Long-range targets step from the old one; the goal clamps and the fire eases toward it.
    const std::vector<std::pair<float, float>> steps = {
        {0.2f, 0.65f}, {0.3f, 0.9f}, {0.6f, 0.45f}, {0.8f, 0.6f}};
    // With the highest draw, targets of 0.2 and 0.3 move up and targets of 0.6 and 0.8 move down.
    for (const auto& [old, next] : steps) {
        game.isSlider = true;
        // Half full is far from both ends, so a single frame can neither win nor lose the game
        // during a pass.
        game.progressValue = 0.5f;
        game.targetLFValue = old;
        // Bringing the long timer up to its limit makes the very next frame draw a new long-range
        // target.
        game.curLFTime = game.targetLFTime;
        game.Frame(kFrame, {}, Fixed(1.0f));
        EXPECT_FLOAT_EQ(game.targetLFValue, next) << old;
    }
    game.curFishRtValue = 0;
    game.targetLFValue = 0.9f;
    game.targetSFValue = 0.2f;
    // Both timers restart so that the half-second frame keeps the two targets set above. Their sum
    // is 0.9 + 0.2 = 1.1, cut to 1, and from 0 the fire gets to 0.5 * 1.2 = 0.6.
    game.curSFTime = 0;
    game.curLFTime = 0;
    game.Frame(0.5f, {}, Fixed(1.0f));
    EXPECT_NEAR(game.curFishRtValue, 0.6f, 1e-5f) << "goal 1 (clamped), followed at 1.2 per second";
}

TEST(HeatGameTest, ANewGameJudgesItsFirstFrameWithTheFireWhereTheLastGameLeftIt) {
    HeatGame game;
    game.Measure(800, 40, 540);
    // The last game ended with the fire at the right end; the new slide starts at the left end.
    game.fireRtValue = 1;
    // Begin resets curFishRtValue but leaves fireRtValue alone. The marker and the inside check go
    // by the second, so they still see the fire at the right end until a frame has run.
    game.Begin(Fixed(0.5f));
    EXPECT_EQ(game.curFishRtValue, 0);
    EXPECT_FLOAT_EQ(game.GetFireHeightPos(), HeatGame::Place(1, game.fishRtHeight)) << "the marker stays";
    EXPECT_FALSE(game.PD_FishIsInSlide());
    game.Frame(kFrame, {}, Fixed(0.5f));
    // One frame outside costs 0.3 / 60 = 0.005, so the bar goes from 0.3 to 0.295.
    EXPECT_FLOAT_EQ(game.progressValue, HeatGame::kStartProgress - kFrame * HeatGame::kProgressSpeed)
        << "the first frame drains: the fire was still at the right end";
    // From then on the fire moves from the left end, and the marker with it.
    EXPECT_LT(game.curFishRtValue, 0.05f);
    EXPECT_FLOAT_EQ(game.GetFireHeightPos(), HeatGame::Place(game.curFishRtValue, game.fishRtHeight));
    EXPECT_TRUE(game.PD_FishIsInSlide());
}

TEST(HeatGameTest, BarColourBlendsRedYellowGreen) {
    const auto& c = HeatGame::kColors;
    // Compares red, green and blue within a small tolerance; alpha is not looked at.
    const auto near = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
    };
    EXPECT_TRUE(near(HeatGame::GetGradientColor(0.1f), c[0]));
    EXPECT_TRUE(near(HeatGame::GetGradientColor(0.4f), c[1]));
    EXPECT_TRUE(near(HeatGame::GetGradientColor(0.7f), c[2]));
    // 0.3 is expected halfway between the first two colours and 0.5 halfway between the last two.
    // Each is checked on one channel only. The values 0.1 and 0.7 above lie outside the blends and
    // give the pure end colours.
    const auto mid = HeatGame::GetGradientColor(0.3f);
    EXPECT_NEAR(mid.g, (c[0].g + c[1].g) / 2, 1e-4f);
    const auto late = HeatGame::GetGradientColor(0.5f);
    EXPECT_NEAR(late.r, (c[1].r + c[2].r) / 2, 1e-4f);
}

}  // namespace
