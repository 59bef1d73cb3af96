// Tree and stone nodes on the shipped content (a tree: 3 s of work, 3 wood, 120 s regrowth; a
// stone: 4 s, 2 stone): work ticks, pay and experience, regrowth, covering, the queue and the
// tutorial's reports.

#include "src/Island/World/Objects/ResOutputObj.h"

#include <gtest/gtest.h>

#include "src/Island/Panels/Bars/LevelProgressBar.h"
#include "src/Island/Panels/Guide/UIGuide.h"
#include "src/Island/World/Actors/TaskMgr.h"
#include "src/Island/World/Scene/IslandWorldFixture.h"

using namespace Island;

namespace {

// Enters the island and picks one uncovered tree and one uncovered stone, which the tests then
// work, cover and regrow directly. Results are read from the returned task state, the static
// experience counter, the task queues and the tutorial's reports. Nodes are already queued on
// entry, so queue checks compare with a length taken beforehand.
class ResOutputTest : public island_world_test::IslandWorldTest {
protected:
    void SetUp() override {
        IslandWorldTest::SetUp();
        // Experience and tutorial reports are static state, cleared before entering so that a test
        // counts only its own work.
        LevelProgressBar::cumulativeEx = 0;
        UIGuide::ResetForTests();
        Enter();
        tree = Node(Ground().Trees());
        stone = Node(Ground().Stones());
        ASSERT_NE(tree, nullptr);
        ASSERT_NE(stone, nullptr);
    }
    void TearDown() override {
        LevelProgressBar::cumulativeEx = 0;
        UIGuide::ResetForTests();
        IslandWorldTest::TearDown();
    }
    // Returns the first listed cell's node that is a ResOutputObj and not covered. The cast gives
    // null for a cell holding another kind of object, which is then skipped; null comes back if no
    // cell fits, and SetUp's asserts catch that.
    static ResOutputObj* Node(const std::vector<engine::Vector3Int>& cells) {
        for (const auto& c : cells)
            if (auto* n = dynamic_cast<ResOutputObj*>(Construct().RegionObj(c)); n && !n->IsCovered())
                return n;
        return nullptr;
    }
    // Returns the 1-based number of the tick that completed the task, or -1 after 100 ticks, so a
    // node that cannot be worked does not hang the test. For a tree's 3 s, ticks of 1 s give 3 and
    // ticks of 0.2 s give 15.
    static int Ticks(ResOutputObj* node, float value) {
        for (int i = 1; i <= 100; ++i)
            if (node->DoTasks({}, value).isTaskComplete) return i;
        return -1;
    }
    ResOutputObj* tree = nullptr;
    ResOutputObj* stone = nullptr;
};

TEST_F(ResOutputTest, ATreeFallsAfterItsWorkTimeInPlayerOrRobotTicks) {
    EXPECT_EQ(tree->GetTaskExtra(), TaskExtra::tree);
    EXPECT_EQ(stone->GetTaskExtra(), TaskExtra::stone);
    EXPECT_EQ(Ticks(tree, 1.0f), 3);
    tree->Regrowth();
    EXPECT_EQ(Ticks(tree, 0.0f), 15);  // robots pass 0: the node's own 0.2 s
}

TEST_F(ResOutputTest, FellingPaysTheItemAndExperience) {
    TaskStateData last;
    for (int i = 0; i < 3; ++i) last = tree->DoTasks({}, 1.0f);
    EXPECT_TRUE(last.isTaskComplete);
    EXPECT_EQ(last.rewardType, 1);
    EXPECT_EQ(last.rewardCount, 3);
    EXPECT_EQ(LevelProgressBar::cumulativeEx, 2);
    for (int i = 0; i < 4; ++i) last = stone->DoTasks({}, 1.0f);
    EXPECT_EQ(last.rewardType, 2);
    EXPECT_EQ(last.rewardCount, 2);
    // The counter runs on: 2 from the tree plus 4 from the stone.
    EXPECT_EQ(LevelProgressBar::cumulativeEx, 6);
    EXPECT_EQ(stone->DoTasks({}, 1.0f).rewardCount, 2);  // not workable: nothing more is credited
    EXPECT_EQ(LevelProgressBar::cumulativeEx, 6);
}

TEST_F(ResOutputTest, AFelledNodeIsWorkableOnlyOnceRegrown) {
    Ticks(tree, 1.0f);
    EXPECT_FALSE(tree->IsTask());
    tree->MapAxisPosRefresh(false);  // a neighbour's removal re-checks every node
    EXPECT_FALSE(tree->IsTask());
    // One second beyond the 120 s regrowth.
    engine::Engine::Instance().RunSeconds(121.0);
    EXPECT_TRUE(tree->IsTask());
    EXPECT_FALSE(tree->IsFelled());
}

TEST_F(ResOutputTest, ANodeStandsInItsQueueOnceWhilePending) {
    auto& tasks = TaskMgr::Instance();
    const int before = tasks.QueueLength(TaskType::Tree);
    tree->MapAxisPosRefresh(false);
    tree->MapAxisPosRefresh(false);
    EXPECT_EQ(tasks.QueueLength(TaskType::Tree), before);
    Ticks(tree, 1.0f);  // the player fells it: its entry is left behind, not pending
    tree->Regrowth();
    // The entry left from before the felling still stands in the queue, so regrowth must take it
    // up again; a second one would make the length before + 1.
    EXPECT_EQ(tasks.QueueLength(TaskType::Tree), before);
}

TEST_F(ResOutputTest, CoveringHidesAndWithdrawsUncoveringPostsAgain) {
    auto& tasks = TaskMgr::Instance();
    const int before = tasks.QueueLength(TaskType::Stone);
    stone->MapAxisPosRefresh(true);
    EXPECT_FALSE(stone->IsTask());
    EXPECT_FALSE(stone->enabled());
    EXPECT_FALSE(stone->transform()->Find("Point")->gameObject()->activeSelf());
    // Covering takes the node's own entry out, so robots are not sent to a hidden stone.
    EXPECT_EQ(tasks.QueueLength(TaskType::Stone), before - 1);
    stone->MapAxisPosRefresh(false);
    EXPECT_TRUE(stone->IsTask());
    EXPECT_TRUE(stone->transform()->Find("Point")->gameObject()->activeSelf());
    EXPECT_EQ(tasks.QueueLength(TaskType::Stone), before);
}

TEST_F(ResOutputTest, TheTutorialHearsOfFelledNodesOnlyWhileWaiting) {
    Ticks(tree, 1.0f);
    EXPECT_EQ(UIGuide::Reported(GuideTaskType::Tree), 0);
    UIGuide::IsWaitGuide = true;
    tree->Regrowth();
    Ticks(tree, 1.0f);
    Ticks(stone, 1.0f);
    // The tree was felled twice but counts once: the felling before the flag was set is not made
    // up for later.
    EXPECT_EQ(UIGuide::Reported(GuideTaskType::Tree), 1);
    EXPECT_EQ(UIGuide::Reported(GuideTaskType::Stone), 1);
}

TEST_F(ResOutputTest, LeavingTheIslandEmptiesTheQueues) {
    // Without entries to begin with, the zero after leaving would prove nothing.
    EXPECT_GT(TaskMgr::Instance().TaskCount(), 0);
    Leave();
    EXPECT_EQ(TaskMgr::Instance().TaskCount(), 0);
}

}  // namespace
