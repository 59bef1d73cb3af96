// The level bar: gains pass levels and are stored at once, the fill only catches up on screen,
// the maximum level caps the bar, the pool drains every two seconds.

#include "src/Island/Panels/Bars/LevelProgressBar.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using Island::LevelProgressBar;

namespace {

// Records what the bar reports through its two callbacks, so a test can tell what was stored from
// what is only shown.
class LevelBarTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The pool is a static member shared by all bars, so it is cleared before and after each
        // test; otherwise one test's leftover would drain into the next one's bar.
        LevelProgressBar::cumulativeEx = 0;
    }
    void TearDown() override {
        // The bar goes before the engine is torn down, and its callbacks point into this fixture.
        bar.reset();
        LevelProgressBar::cumulativeEx = 0;
        EngineTest::TearDown();
    }
    // Can be called again within a test: the new bar replaces the old one, but levels and stored
    // keep what they have recorded so far.
    void Make(int level, std::vector<int> exs, int curEx, int maxLevel) {
        bar = std::make_shared<LevelProgressBar>();
        bar->Init(
            level, std::move(exs), curEx, maxLevel, [this](int lv) { levels.push_back(lv); },
            [this](int ex) { stored.push_back(ex); });
    }
    /// Runs the fill to its end, recording the levels it shows.
    std::vector<int> Fill() {
        std::vector<int> shown;
        // The guard ends a fill that never finishes after 1000 steps, so the test fails on its
        // checks and does not hang. Repeats of the same level are merged, so the result is the
        // order of levels shown.
        for (int guard = 0; guard < 1000 && bar->StepFill(); ++guard)
            if (shown.empty() || shown.back() != bar->CurLevel()) shown.push_back(bar->CurLevel());
        return shown;
    }
    std::shared_ptr<LevelProgressBar> bar;
    std::vector<int> levels;
    std::vector<int> stored;
};

TEST_F(LevelBarTest, AGainPassesLevelsAndStoresThemAtOnce) {
    // 80 + 250 = 330; less 100 for level 1 and 200 for level 2 leaves 30 at level 3, which is 0.1
    // of its need of 300.
    Make(1, {100, 200, 300}, 80, 50);
    bar->AddLevelEx(250);
    EXPECT_EQ(levels, (std::vector<int>{2, 3}));  // stored before any fill step
    EXPECT_EQ(stored, (std::vector<int>{30}));
    EXPECT_EQ(bar->TargetLevel(), 3);
    EXPECT_EQ(bar->CurLevel(), 1);
    EXPECT_EQ(Fill(), (std::vector<int>{1, 2, 3}));
    EXPECT_NEAR(bar->CurExFill(), 0.1f, 1e-6f);
    EXPECT_EQ(levels, (std::vector<int>{2, 3}));  // the animation stores nothing more
}

TEST_F(LevelBarTest, TheMaximumLevelCapsTheBarAndDropsTheExcess) {
    Make(50, {500}, 450, 50);
    // 450 + 100 = 550, of which the last level keeps 500.
    bar->AddLevelEx(100);
    EXPECT_EQ(bar->CurEx(), 500);
    EXPECT_EQ(stored, (std::vector<int>{500}));
    Fill();
    EXPECT_FLOAT_EQ(bar->CurExFill(), 1.0f);
    EXPECT_TRUE(levels.empty());  // shown at the maximum from the start
}

TEST_F(LevelBarTest, ReachingTheMaximumReportsItOnceMoreWhenShownFull) {
    Make(49, {100}, 0, 50);
    // The first 100 reach level 50; of the remaining 150 only 100 are kept, as the full bar of the
    // last level.
    bar->AddLevelEx(250);
    EXPECT_EQ(levels, (std::vector<int>{50}));
    EXPECT_EQ(stored, (std::vector<int>{100}));
    Fill();
    // The second 50 comes from the fill arriving at the full bar, not from the gain. Later gains
    // at the maximum must not report it again.
    EXPECT_EQ(levels, (std::vector<int>{50, 50}));
    bar->AddLevelEx(10);
    Fill();
    EXPECT_EQ(levels, (std::vector<int>{50, 50}));
}

TEST_F(LevelBarTest, ANeedOfZeroOrAnEmptyTableNeverDividesOrLoops) {
    // With needs of zero, no gain is ever used up by a level, so only the maximum of 3 can stop
    // the climb.
    Make(1, {0, 0, 0}, 0, 3);
    EXPECT_FLOAT_EQ(bar->CurExFill(), 1.0f);
    bar->AddLevelEx(5);
    EXPECT_EQ(bar->TargetLevel(), 3);
    Fill();
    Make(1, {}, 0, 0);
    EXPECT_EQ(bar->GetNeedEx(4), 0);
    bar->AddLevelEx(7);
    EXPECT_EQ(bar->CurEx(), 0);
}

TEST_F(LevelBarTest, ThePoolDrainsEveryTwoSecondsInOneStep) {
    Make(1, {100, 200}, 0, 2);
    LevelProgressBar::cumulativeEx += 30;
    LevelProgressBar::cumulativeEx += 50;
    // 1.9 s is just short of the two-second drain; the next 0.3 s carry the clock past it. Both
    // additions then arrive as one gain of 80, stored once, and stay below the need of 100.
    engine::Engine::Instance().RunSeconds(1.9);
    EXPECT_EQ(LevelProgressBar::cumulativeEx, 80);
    engine::Engine::Instance().RunSeconds(0.3);
    EXPECT_EQ(LevelProgressBar::cumulativeEx, 0);
    EXPECT_EQ(stored, (std::vector<int>{80}));
    EXPECT_EQ(bar->CurEx(), 80);
}

TEST_F(LevelBarTest, AnEmptyPoolStartsNoFill) {
    Make(1, {100}, 10, 5);
    // Drained by hand, with no wait for the timer; an empty pool must not cause a store of the
    // unchanged 10 either.
    bar->Drain();
    EXPECT_FALSE(bar->IsFilling());
    EXPECT_TRUE(stored.empty());
}

}  // namespace
