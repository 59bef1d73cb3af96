// Animals on the shipped content: the product timer (with its catch-up after time away and the
// tech bonus), the collection's experience, meat drops that leave the animal standing, carrying
// (no timers, no wandering), letting go onto a free cell, and walks that stay on land.

#include "src/Island/World/Objects/AnimalObj.h"

#include <gtest/gtest.h>

#include "engine/util/Random.h"
#include "src/Island/Panels/Bars/LevelProgressBar.h"
#include "src/Island/World/Objects/IslandObjectsFixture.h"
#include "src/Island/World/Objects/MeatObj.h"

using namespace Island;

namespace {

constexpr int kChicken = 3001;  // product after 60 s, meat every 600 s

class AnimalObjTest : public island_objects_test::IslandObjectsTest {
protected:
    void SetUp() override {
        IslandObjectsTest::SetUp();
        Load("IslandMain");
        PutPlayer(FarFromNodes());  // out of reach: its hands would collect the products
        Frames(2);
    }
};

TEST_F(AnimalObjTest, TheProductComesAfterItsTimeAndSoonerWithTheBonus) {
    auto* a = Place<AnimalObj>(kChicken, 1, -2);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->AnimIdleName(), "Animal_1_Idle");
    EXPECT_EQ(a->AnimRunName(), "Animal_1_Run");
    Seconds(59.0);
    EXPECT_FALSE(a->IsTask());
    Seconds(1.5);
    ASSERT_TRUE(a->IsTask());
    EXPECT_TRUE(a->transform()->Find("ProductFrame")->gameObject()->activeSelf());
    const int ex = LevelProgressBar::cumulativeEx;
    const TaskStateData r = a->DoTasks({0, 0, 0}, 1.0f);
    EXPECT_TRUE(r.isTaskComplete);
    EXPECT_EQ(r.rewardType, 3001);  // the egg
    EXPECT_EQ(r.rewardCount, 1);
    EXPECT_EQ(LevelProgressBar::cumulativeEx - ex, 1 * 3 + 10);
    EXPECT_FALSE(a->IsTask());
    a->TechTree_R_Speed(1.0f);
    Seconds(30.5);
    EXPECT_TRUE(a->IsTask());  // half the time with a bonus of 1
}

TEST_F(AnimalObjTest, ComingBackAfterTwoMinutesPostsTheProductOnTheFirstFrame) {
    Place<AnimalObj>(kChicken, 1, -2);
    AwayFor(120);
    PutPlayer(FarFromNodes());
    auto animals = All<AnimalObj>();
    ASSERT_EQ(animals.size(), 1u);
    EXPECT_TRUE(animals[0]->IsTask());
    EXPECT_LT(animals[0]->CurLifeTime(), 1.0f);  // the meat timer starts over
}

TEST_F(AnimalObjTest, AMeatDropLeavesTheAnimalAndTheNextComesAFullLifeLater) {
    auto* a = Place<AnimalObj>(kChicken, 1, -2);
    a->TechTree_Meat_Speed(9.0f);  // 600 s of life in 60 s
    Seconds(60.5);
    auto meats = All<MeatObj>();
    ASSERT_EQ(meats.size(), 1u);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    Seconds(58.0);
    EXPECT_EQ(All<MeatObj>().size(), 1u);
    Seconds(2.5);
    EXPECT_EQ(All<MeatObj>().size(), 2u);
}

TEST_F(AnimalObjTest, ACarriedAnimalNeitherProducesNorWandersAndLandsOnAFreeCell) {
    auto* a = Place<AnimalObj>(kChicken, 1, -2);
    a->CaptureAnimal();
    EXPECT_TRUE(a->IsCapture());
    EXPECT_EQ(a->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Kinematic);
    const engine::Vector3 held = a->transform()->position();
    Seconds(70.0);
    EXPECT_FALSE(a->IsTask());
    EXPECT_FLOAT_EQ(a->CurRegenerationTime(), 0.0f);
    EXPECT_EQ(a->transform()->position(), held);
    // Let go onto the start building: it lands on the nearest free land cell instead.
    BaseMapObj* shop = At(-2, 1);
    ASSERT_NE(shop, nullptr);
    a->LetGoAnimal(UtilsIsland::AxisToWorld(engine::Vector3Int{-2, 1, 0}));
    EXPECT_FALSE(a->IsCapture());
    const engine::Vector3Int cell = a->TileCallPos();
    EXPECT_NE(At(cell.x, cell.y), shop);
    EXPECT_EQ(a->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_EQ(a->GetMapObjData()->tileCellPoint.x, cell.x);
    Seconds(61.0);
    EXPECT_TRUE(a->IsTask());
}

TEST_F(AnimalObjTest, WalksStayOnLandAndEndWithTheCellInTheRecord) {
    auto* a = Place<AnimalObj>(kChicken, 0, -1);
    engine::Random::InitState(7);
    for (int i = 0; i < 40; ++i) {
        a->PlanWalk();
        Seconds(3.0);
        const engine::Vector3Int cell = UtilsIsland::WorldToAxis(a->transform()->position());
        const engine::Vector3Int array = UtilsIsland::AxisToArray(cell);
        EXPECT_TRUE(Ground().IsLand(array.x, array.y)) << i;
    }
    Seconds(6.0);
    if (!a->IsMove()) {
        const engine::Vector3Int cell = UtilsIsland::WorldToAxis(a->transform()->position());
        EXPECT_EQ(a->TileCallPos().x, cell.x);
        EXPECT_EQ(a->TileCallPos().y, cell.y);
    }
}

}  // namespace
