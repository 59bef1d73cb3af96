// The fishing platform (row 1011) on the start block: it faces its first water neighbour, posts a
// fishing task after a 1 s pause, needs 120 s of work per fish, pauses in edit mode and stops
// posting while no water is next to it.

#include "src/Island/World/Objects/FishingPlatformObj.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "src/Island/Panels/Bars/LevelProgressBar.h"
#include "src/Island/World/Actors/TaskMgr.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Objects/BuildingsFixture.h"

using namespace Island;

namespace {

// Places platforms on the start block's coast and drives them by hand, mostly through Step for the
// pause and DoTasks for the work, then reads back their flags, reward and queue length. The last
// test runs the engine's clock instead, because the delayed repost it checks is a matter of
// elapsed engine time. Each test calls SetUpCoast first, since the expected facings and pauses
// hold only if the chosen cells border the sea as assumed.
constexpr int kPlatform = 1011;

class FishingPlatformTest : public island_buildings_test::BuildingsTest {
protected:
    // The experience counter is static and outlives a test, so it is zeroed on both sides;
    // otherwise the exact 10 expected after one fish would depend on which tests ran before.
    void SetUp() override {
        BuildingsTest::SetUp();
        LevelProgressBar::cumulativeEx = 0;
    }
    void TearDown() override {
        LevelProgressBar::cumulativeEx = 0;
        BuildingsTest::TearDown();
    }
    // Axis cells count from the map's centre while IsLand takes indexes from its corner, hence the
    // half-size shift: axis (0, 3) becomes (Width / 2, Height / 2 + 3).
    static bool Land(int ax, int ay) {
        return Ground().IsLand(ax + UtilsIsland::Width() / 2, ay + UtilsIsland::Height() / 2);
    }
    /// The start block's top edge (y + 1 is sea) and its right edge (x + 1 is sea).
    void SetUpCoast() {
        ASSERT_TRUE(Land(0, 3));
        ASSERT_FALSE(Land(0, 4));
        ASSERT_TRUE(Land(3, 0) && Land(3, 1));
        ASSERT_FALSE(Land(4, 0));
    }
    // The facing is the sign of the x scale on the child "Point": -1 with water at y + 1, 1 with
    // water at x + 1.
    static float FacingX(FishingPlatformObj* p) { return p->transform()->Find("Point")->localScale().x; }
};

TEST_F(FishingPlatformTest, ItFacesItsFirstWaterNeighbour) {
    SetUpCoast();
    auto* north = Place<FishingPlatformObj>(kPlatform, 0, 3);
    auto* east = Place<FishingPlatformObj>(kPlatform, 3, 0);
    ASSERT_NE(north, nullptr);
    ASSERT_NE(east, nullptr);
    EXPECT_EQ(FacingX(north), -1.0f);
    EXPECT_EQ(FacingX(east), 1.0f);
    EXPECT_FALSE(north->IsPause());
    auto* inland = Place<FishingPlatformObj>(kPlatform, 0, 0);
    ASSERT_NE(inland, nullptr);
    EXPECT_TRUE(inland->IsPause());
    // Five seconds is well past the 1 s pause, so a missing task can only come from the lack of
    // water.
    inland->Step(5.0f);
    EXPECT_FALSE(inland->IsTask());
}

TEST_F(FishingPlatformTest, ATaskFollowsTheOneSecondPauseAndOneFishNeedsTwoMinutesOfWork) {
    SetUpCoast();
    auto* p = Place<FishingPlatformObj>(kPlatform, 0, 3);
    ASSERT_NE(p, nullptr);
    const int queued = TaskMgr::Instance().QueueLength(TaskType::Fish);
    p->Step(0.98f);
    EXPECT_FALSE(p->IsTask());
    // Steps add up: 0.98 + 0.02 reaches the full second.
    p->Step(0.02f);
    ASSERT_TRUE(p->IsTask());
    EXPECT_EQ(TaskMgr::Instance().QueueLength(TaskType::Fish), queued + 1);
    EXPECT_GE(p->RewardFish(), 4001);
    EXPECT_LE(p->RewardFish(), 4055);
    int ticks = 0;
    TaskStateData state;
    // The cap of 1000 ticks ends the loop if the task never completes; 120 s at 0.2 s a tick takes
    // 600.
    do {
        state = p->DoTasks({}, 0.0f);
        ++ticks;
    } while (!state.isTaskComplete && ticks < 1000);
    EXPECT_EQ(ticks, 600);  // robots pass 0: the platform's own 0.2 s
    EXPECT_EQ(state.rewardCount, 1);
    EXPECT_EQ(state.rewardType, p->RewardFish());
    EXPECT_EQ(LevelProgressBar::cumulativeEx, 10);
    EXPECT_FALSE(p->IsTask());
    EXPECT_TRUE(p->IsGap());
    // The platform is in its pause again, so even 60 s of offered work pays nothing.
    EXPECT_EQ(p->DoTasks({}, 60.0f).rewardCount, 0);
}

TEST_F(FishingPlatformTest, EditModeFreezesThePause) {
    SetUpCoast();
    auto* p = Place<FishingPlatformObj>(kPlatform, 0, 3);
    ASSERT_NE(p, nullptr);
    IslandModel::Instance().DataUpdate(IslandModelEvent::MapEdit_In);
    EXPECT_TRUE(p->IsEdit());
    p->Step(3.0f);
    EXPECT_FALSE(p->IsTask());
    IslandModel::Instance().DataUpdate(IslandModelEvent::MapEdit_Out);
    p->Step(1.0f);
    EXPECT_TRUE(p->IsTask());
}

TEST_F(FishingPlatformTest, MovingInlandWithdrawsThePendingTaskButKeepsItsWork) {
    SetUpCoast();
    auto* p = Place<FishingPlatformObj>(kPlatform, 0, 3);
    ASSERT_NE(p, nullptr);
    p->Step(1.0f);
    ASSERT_TRUE(p->IsTask());
    p->DoTasks({}, 30.0f);
    Construct().ChangedTilePos({p}, {{0, 0, 0}});
    EXPECT_FALSE(p->IsTask());
    EXPECT_TRUE(p->IsPause());
    p->Step(5.0f);
    EXPECT_FALSE(p->IsTask());
    EXPECT_EQ(p->CurTaskTime(), 30.0f);
}

TEST_F(FishingPlatformTest, ADelayedRepostHappensOnlyWhileTheTaskIsStillDelayed) {
    SetUpCoast();
    auto* p = Place<FishingPlatformObj>(kPlatform, 0, 3);
    ASSERT_NE(p, nullptr);
    auto& tasks = TaskMgr::Instance();
    auto run = [](double s) { engine::Engine::Instance().RunSeconds(s); };
    run(1.1);
    ASSERT_TRUE(p->IsTask());
    int queued = tasks.QueueLength(TaskType::Fish);
    p->DelaySendTask();
    run(5.1);
    EXPECT_EQ(tasks.QueueLength(TaskType::Fish), queued + 1);  // still pending: posted again

    // Finished before the 5 s are up: the next task is the platform's own, posted once.
    p->DelaySendTask();
    EXPECT_TRUE(p->DoTasks({}, 120.0f).isTaskComplete);
    EXPECT_FALSE(p->IsDelay());
    run(1.1);
    ASSERT_TRUE(p->IsTask());
    queued = tasks.QueueLength(TaskType::Fish);
    // 1.1 + 4.5 = 5.6 s have passed since DelaySendTask, so the 5 s delay has run out and a stale
    // repost would show as one extra entry.
    run(4.5);
    EXPECT_EQ(tasks.QueueLength(TaskType::Fish), queued);
}

}  // namespace
