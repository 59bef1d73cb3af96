// Fish and meat pickups: a fish in flight cannot be picked up, a landed one can, once, and goes
// back to its pool; meat spoils in the second half of its life and vanishes at its end, its
// ageing pauses in edit mode, and a recycled piece carries no flight of its last life.

#include <gtest/gtest.h>

#include "src/Island/World/Data/IslandModelEvent.h"
#include "src/Island/World/Objects/FishObj.h"
#include "src/Island/World/Objects/IslandObjectsFixture.h"
#include "src/Island/World/Objects/MeatObj.h"

using namespace Island;

namespace {

class PickupsTest : public island_objects_test::IslandObjectsTest {
protected:
    void SetUp() override {
        IslandObjectsTest::SetUp();
        Load("IslandMain");
        PutPlayer(FarFromNodes());  // out of reach: its hands would collect every pickup
        Frames(2);
    }
};

TEST_F(PickupsTest, AFishIsPickedUpOnlyAfterItLandedAndThenPooled) {
    FishObj* fish = FishObj::Build(4001, {0, 0, 0}, {1.0f, -1.0f, 0.0f});
    ASSERT_NE(fish, nullptr);
    EXPECT_TRUE(fish->IsFastTask());
    EXPECT_FALSE(fish->IsTask());  // in flight
    EXPECT_FALSE(fish->DoTasks({0, 0, 0}, 0.0f).isTaskComplete);
    Seconds(0.6);
    ASSERT_TRUE(fish->IsTask());
    EXPECT_EQ(fish->RewardType(), 4001);
    const TaskStateData r = fish->DoTasks({3.0f, 0, 0}, 0.0f);
    EXPECT_TRUE(r.isTaskComplete);
    EXPECT_EQ(r.rewardType, 4001);
    EXPECT_EQ(r.rewardCount, 1);
    EXPECT_FALSE(fish->DoTasks({3.0f, 0, 0}, 0.0f).isTaskComplete);  // once
    Seconds(0.4);
    EXPECT_FALSE(fish->gameObject()->activeSelf());
    EXPECT_EQ(FishObj::PoolCount(), 1);
    // The next catch reuses it and lands where it is told, not where the last one flew.
    FishObj* again = FishObj::Build(4002, {0, 0, 0}, {-2.0f, 0.5f, 0.0f});
    EXPECT_EQ(again, fish);
    Seconds(0.6);
    EXPECT_NEAR(again->transform()->position().x, -2.0f, 1e-3f);
    EXPECT_EQ(again->RewardType(), 4002);
}

TEST_F(PickupsTest, MeatSpoilsFromHalfItsLifeAndVanishesAtItsEnd) {
    MeatObj* meat = MeatObj::Build(1, 3101, 60, {0.0f, -1.0f, 0.0f});
    ASSERT_NE(meat, nullptr);
    Seconds(0.4);
    ASSERT_TRUE(meat->IsTask());
    ASSERT_TRUE(meat->IsLife());
    Seconds(30.0);
    EXPECT_TRUE(meat->IsStinky());
    EXPECT_LT(meat->StinkyAlpha(), 0.05f);
    Seconds(15.0);
    EXPECT_NEAR(meat->StinkyAlpha(), 0.5f, 0.02f);
    Seconds(15.0);
    EXPECT_FALSE(meat->IsTask());
    Seconds(0.4);
    EXPECT_FALSE(meat->gameObject()->activeSelf());
    EXPECT_EQ(MeatObj::PoolCount(1), 1);
}

TEST_F(PickupsTest, EditModePausesTheMeatsAgeing) {
    MeatObj* meat = MeatObj::Build(2, 3102, 60, {0.0f, -1.0f, 0.0f});
    Seconds(40.0);
    const float age = meat->CurLifeTime();
    IslandModel::Instance().DataUpdate(IslandModelEvent::MapEdit_In);
    Seconds(30.0);
    EXPECT_FLOAT_EQ(meat->CurLifeTime(), age);
    EXPECT_TRUE(meat->IsTask());
    IslandModel::Instance().DataUpdate(IslandModelEvent::MapEdit_Out);
    Seconds(5.0);
    EXPECT_NEAR(meat->CurLifeTime(), age + 5.0f, 0.1f);
}

TEST_F(PickupsTest, APickedUpMeatIsPaidOnceAndRecycled) {
    MeatObj* meat = MeatObj::Build(1, 3101, 60, {0.0f, -1.0f, 0.0f});
    Seconds(0.4);
    const TaskStateData r = meat->DoTasks({2.0f, 0, 0}, 0.0f);
    EXPECT_TRUE(r.isTaskComplete);
    EXPECT_EQ(r.rewardType, 3101);
    EXPECT_EQ(r.rewardCount, 1);
    EXPECT_FALSE(meat->IsTask());
    Seconds(0.4);
    EXPECT_EQ(MeatObj::PoolCount(1), 1);
    // Reused: it hops from where the new animal stands and ages from 0.
    MeatObj* next = MeatObj::Build(1, 3101, 60, {5.0f, 5.0f, 0.0f});
    EXPECT_EQ(next, meat);
    Seconds(0.4);
    EXPECT_NEAR(next->transform()->position().x, 5.0f, 0.41f);
    EXPECT_LT(next->CurLifeTime(), 0.5f);
}

}  // namespace
