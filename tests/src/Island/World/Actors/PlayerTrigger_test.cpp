// The player's hands on the shipped island: tool cycles checked against the tools held, one
// second of work a cycle whatever the bonus, pickups taken at once mid-cycle, a harvest followed
// by a missing hoe, a full backpack told once, work that ends when the object leaves, and
// carrying up to three animals that leave the nearby lists.

#include "src/Island/World/Actors/PlayerTrigger.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/util/Random.h"

#include <gtest/gtest.h>

#include "src/Island/World/Objects/AnimalObj.h"
#include "src/Island/World/Objects/CropObj.h"
#include "src/Island/World/Objects/IslandObjectsFixture.h"
#include "src/Island/World/Objects/MeatObj.h"
#include "src/Island/World/Objects/ResOutputObj.h"

using namespace Island;

namespace {

// Runs the player's work loop on the loaded island. Moving the player brings objects in and out of
// the trigger's reach; the trigger picks the nearest one, checks the tool it needs, and works in
// cycles that credit the object until its task is complete and the goods reach the backpack. The
// tests steer this with position, granted tools and elapsed time, then compare the trigger, the
// object and the held counts. Tools, bonuses and backpack contents are set before the player steps
// up, because work or a refusal starts on arrival.
class PlayerTriggerTest : public island_objects_test::IslandObjectsTest {
protected:
    void SetUp() override {
        IslandObjectsTest::SetUp();
        Load("IslandMain");
        ASSERT_NE(Player().Trigger(), nullptr);
        ASSERT_FALSE(Ground().Trees().empty());
        // The cast gives null when the region's object is of another type. The assertion then
        // fails in SetUp and the test body is not run, so the tests can use tree without checking
        // it.
        tree = dynamic_cast<ResOutputObj*>(Construct().RegionObj(Ground().Trees().front()));
        ASSERT_NE(tree, nullptr);
    }
    static int64_t Held(int item) { return BackpackMgr::Instance().GetCount(item); }
    /// Stands on the tree (the nearest object in reach).
    void OnTree() {
        // The frames after the move give the trigger time to notice what is now in reach.
        PutPlayer(tree->transform()->position());
        Frames(2);
    }
    ResOutputObj* tree = nullptr;
};

TEST_F(PlayerTriggerTest, ToolTable) {
    struct Case {
        TaskExtra extra;
        ToolAnimType anim;
        int sound;
        std::string_view notice;
    };
    // The last case casts a raw 42 and expects the same answers as None: the normal animation,
    // sound 0 and an empty notice.
    for (Case c : {Case{TaskExtra::None, ToolAnimType::Normal, 0, ""},
                   {TaskExtra::mature, ToolAnimType::Sickle, 103, "缺少镰刀工具"},
                   {TaskExtra::emptiness, ToolAnimType::Hoe, 102, "缺少铲子工具"},
                   {TaskExtra::drought, ToolAnimType::WateringCan, 101, "缺少浇水壶工具"},
                   {TaskExtra::tree, ToolAnimType::Axe, 104, "缺少斧头工具"},
                   {TaskExtra::stone, ToolAnimType::Pick, 105, "缺少镐工具"},
                   {static_cast<TaskExtra>(42), ToolAnimType::Normal, 0, ""}}) {
        EXPECT_EQ(PlayerTrigger::ToolAnimOf(c.extra), c.anim) << static_cast<int>(c.extra);
        EXPECT_EQ(PlayerTrigger::SoundOf(c.extra), c.sound) << static_cast<int>(c.extra);
        EXPECT_EQ(PlayerTrigger::NoticeOf(c.extra), c.notice) << static_cast<int>(c.extra);
    }
}

TEST_F(PlayerTriggerTest, OfTwoObjectsAtOneDistanceTheFirstToEnterIsNearest) {
    // Away from the map's own objects, so that only the colliders made below compete for nearest.
    PutPlayer(FarFromNodes());
    Frames(2);
    const engine::Vector3 p = Trigger().transform()->position();
    auto make = [&](const char* name, float dx) {
        auto* go = engine::GameObject::Create(name);
        go->SetTag("Product");
        go->transform()->SetPosition({p.x + dx, p.y, 0.0f});
        return go->AddComponent<engine::BoxCollider2D>();
    };
    engine::BoxCollider2D* east = make("East", 0.5f);
    engine::BoxCollider2D* west = make("West", -0.5f);
    // West enters first although east was created first, so entry order and not creation order
    // settles the tie at 0.5. No frame runs between these calls, which leaves the order entirely
    // to them.
    Trigger().OnTriggerEnter2D(*west);
    Trigger().OnTriggerEnter2D(*east);
    EXPECT_EQ(Trigger().GetNearestObj(), west->transform());
    // Leaving and coming back puts west behind east, so the tie now goes to east.
    Trigger().OnTriggerExit2D(*west);
    Trigger().OnTriggerEnter2D(*west);
    EXPECT_EQ(Trigger().GetNearestObj(), east->transform());
    // A strictly nearer later entry wins.
    engine::BoxCollider2D* near = make("Near", 0.2f);
    Trigger().OnTriggerEnter2D(*near);
    EXPECT_EQ(Trigger().GetNearestObj(), near->transform());
}

TEST_F(PlayerTriggerTest, WithoutTheAxeTheTreeDropsOutOfReachWithItsNotice) {
    OnTree();
    EXPECT_EQ(face.Count("缺少斧头工具"), 1);
    EXPECT_FALSE(Trigger().IsWorkAnim());
    // Long enough for three full cycles, so both a repeated notice and work done without the tool
    // would show.
    Seconds(3.0);
    EXPECT_EQ(face.Count("缺少斧头工具"), 1);  // not asked again until it re-enters
    EXPECT_TRUE(tree->IsTask());
}

TEST_F(PlayerTriggerTest, TheAxeFellsATreeInThreeOneSecondCyclesAndPaysWood) {
    Grant(ToolType::Axe);
    OnTree();
    ASSERT_TRUE(Trigger().IsWorkAnim());
    EXPECT_EQ(Trigger().NearestMapObj(), tree);
    EXPECT_EQ(Player().TaskObj(), tree);
    EXPECT_TRUE(Player().transform()->Find("Point/Busy")->gameObject()->activeSelf());
    EXPECT_TRUE(Player().Anim()->GetCurrentAnimatorStateInfo(0).IsName("Work_Axe"));
    // At 2.1 s two cycles are complete and the third is running, so the tree must still stand; one
    // more second takes it past the third.
    Seconds(2.1);
    EXPECT_TRUE(tree->IsTask());
    Seconds(1.0);
    EXPECT_FALSE(tree->IsTask());
    EXPECT_EQ(Held(1), 3);
    EXPECT_FALSE(Trigger().IsWorkAnim());
    EXPECT_FALSE(Player().transform()->Find("Point/Busy")->gameObject()->activeSelf());
}

TEST_F(PlayerTriggerTest, TheWorkBonusShortensCyclesNotTheWorkPerCycle) {
    Grant(ToolType::Axe);
    Trigger().TechTree_TaskSpeed(0.5f);
    OnTree();
    ASSERT_TRUE(Trigger().IsWorkAnim());
    // The bonus is added to the base speed: 1 + 0.5 = 1.5, so a cycle lasts 1 / 1.5 s. Each cycle
    // still credits a full second of work, which is why the tree needs three of them and pays the
    // same 3 wood.
    EXPECT_FLOAT_EQ(Player().Anim()->speed(), 1.5f);
    Seconds(2.05);  // three cycles of 2/3 s
    EXPECT_FALSE(tree->IsTask());
    EXPECT_EQ(Held(1), 3);
}

TEST_F(PlayerTriggerTest, WorkEndsTheMomentTheObjectLeaves) {
    Grant(ToolType::Axe);
    OnTree();
    ASSERT_TRUE(Trigger().IsWorkAnim());
    // Stops halfway through the first cycle, before anything has been credited.
    Seconds(0.5);
    PutPlayer(FarFromNodes());
    Frames(2);
    EXPECT_FALSE(Trigger().IsWorkAnim());
    EXPECT_EQ(Player().TaskObj(), nullptr);
    // Had the work carried on from afar, three seconds would have been enough to fell the tree.
    Seconds(3.0);
    EXPECT_TRUE(tree->IsTask());
    EXPECT_FLOAT_EQ(tree->CurTaskTime(), 0.0f);  // half a cycle credits nothing
}

TEST_F(PlayerTriggerTest, APickupIsTakenAtOnceInTheMiddleOfACycle) {
    Grant(ToolType::Axe);
    // In reach of the tree but not on it (on its inland side), so a pickup dropped at the feet
    // is nearer.
    engine::Random::InitState(11);
    const engine::Vector3 t = tree->transform()->position();
    // A step of 0.9 from the tree towards the map's origin. For a tree at (3, 4) the direction is
    // (-0.6, -0.8), giving the offset (-0.54, -0.72).
    const engine::Vector2 in = engine::Vector2{-t.x, -t.y}.normalized() * 0.9f;
    PutPlayer({t.x + in.x, t.y + in.y, 0.0f});
    Frames(2);
    Seconds(0.5);
    ASSERT_TRUE(Trigger().IsWorkAnim());
    ASSERT_EQ(Trigger().NearestMapObj(), tree);
    MeatObj* meat = MeatObj::Build(1, 3101, 60, Player().transform()->position());
    ASSERT_NE(meat, nullptr);
    Seconds(0.5);
    EXPECT_EQ(Held(3101), 1);
    // The next step works whatever qualifies nearest: the tree again, from a fresh cycle.
    Seconds(3.2);
    // Three new one-second cycles fit into the 3.2 s, even with nothing carried over from the
    // interrupted one.
    EXPECT_FALSE(tree->IsTask());
    EXPECT_EQ(Held(1), 3);
}

TEST_F(PlayerTriggerTest, HarvestingWithoutAHoePaysThenStopsWithTheHoeNotice) {
    Grant(ToolType::Sickle);
    // Keeps the player off the crop while it grows, so that the sickle does not start on it early.
    PutPlayer(FarFromNodes());
    Frames(2);
    auto* crop = Place<CropObj>(2001, 1, -2);
    ASSERT_NE(crop, nullptr);
    // Calling the crop directly passes by the player's tool check, so it can be hoed and later
    // watered with only a sickle granted.
    ASSERT_TRUE(crop->DoTasks({0, 0, 0}, 1.0f).isTaskComplete);  // hoed by hand
    Seconds(41.0);
    ASSERT_TRUE(crop->IsDry());
    ASSERT_TRUE(crop->DoTasks({0, 0, 0}, 1.0f).isTaskComplete);  // watered by hand
    Seconds(21.0);
    ASSERT_TRUE(crop->IsLastStep());
    PutPlayer(crop->transform()->position());
    // Time for one harvest cycle. It pays 2 and turns the plot back to bare ground, whose next
    // task needs the hoe the player lacks.
    Seconds(1.2);
    EXPECT_EQ(Held(2001), 2);
    EXPECT_EQ(face.Count("缺少铲子工具"), 1);
    EXPECT_FALSE(Trigger().IsWorkAnim());
    EXPECT_EQ(crop->GetTaskExtra(), TaskExtra::emptiness);
}

TEST_F(PlayerTriggerTest, AFullBackpackWithoutTheItemIsToldOnceAndCreditsNothing) {
    Grant(ToolType::Axe);
    // No wood is held when the backpack is filled, so the tree's wood has neither a stack to join
    // nor room for a new one.
    FillBackpack();
    ASSERT_FALSE(BackpackMgr::Instance().HasFreeStack());
    OnTree();
    Seconds(5.0);
    EXPECT_EQ(face.Count("背包已满"), 1);  // once, not at every cycle
    EXPECT_TRUE(tree->IsTask());
    EXPECT_FLOAT_EQ(tree->CurTaskTime(), 0.0f);
    EXPECT_EQ(Held(1), 0);
}

TEST_F(PlayerTriggerTest, AFullBackpackHoldingTheItemLetsTheWorkGoOn) {
    Grant(ToolType::Axe);
    // The wood must go in before the filling, while there is still room to start its stack. The
    // tree's 3 then join it, making 4.
    IslandModel::Instance().AddBp(1, 1);
    FillBackpack();
    ASSERT_FALSE(BackpackMgr::Instance().HasFreeStack());
    OnTree();
    Seconds(3.2);
    EXPECT_FALSE(tree->IsTask());
    EXPECT_EQ(Held(1), 4);
    EXPECT_EQ(face.Count("背包已满"), 0);
}

TEST_F(PlayerTriggerTest, CapturedAnimalsLeaveTheListsAndHangUpToThreeHigh) {
    PutPlayer(FarFromNodes());
    Frames(2);
    std::vector<AnimalObj*> animals;
    // All four go to the same cell, so standing on the first brings every one of them into reach.
    for (int i = 0; i < 4; ++i) animals.push_back(Place<AnimalObj>(3001, 2, -2));
    PutPlayer(animals[0]->transform()->position());
    Frames(3);
    ASSERT_EQ(Trigger().NearbyAnimalCount(), 4);
    for (int n = 1; n <= 4; ++n) {
        Player().CaptureAnimal();
        // The fourth call is one too many: min(4, 3) expects the load to stay at 3, which leaves
        // one animal in the nearby list.
        EXPECT_EQ(Trigger().HoldAnimalCount(), std::min(n, 3)) << n;
    }
    EXPECT_EQ(Trigger().NearbyAnimalCount(), 1);
    int carried = 0;
    for (AnimalObj* a : animals) {
        if (!a->IsCapture()) continue;
        ++carried;
        EXPECT_EQ(a->transform()->parent(), Player().PointTr());
    }
    EXPECT_EQ(carried, 3);
    std::vector<float> heights;
    for (AnimalObj* a : animals)
        if (a->IsCapture()) heights.push_back(a->transform()->localPosition().y);
    // The list follows placement order, which need not be the order of capture, so the heights are
    // sorted before comparing. Neighbours hang 0.9 apart, from 1.9 up to 3.7.
    std::sort(heights.begin(), heights.end());
    EXPECT_NEAR(heights[0], 1.9f, 1e-4f);
    EXPECT_NEAR(heights[1], 2.8f, 1e-4f);
    EXPECT_NEAR(heights[2], 3.7f, 1e-4f);
    for (int i = 0; i < 3; ++i) Player().LetGoAnimal();
    EXPECT_EQ(Trigger().HoldAnimalCount(), 0);
    for (AnimalObj* a : animals) EXPECT_FALSE(a->IsCapture());
}

TEST_F(PlayerTriggerTest, EditModeFreezesACycleAndLeavingResumesIt) {
    Grant(ToolType::Axe);
    OnTree();
    Seconds(0.5);
    // Remembers how far the cycle has come, to show that five seconds of edit mode do not move it.
    const float mid = Trigger().CurTaskGapTime();
    IslandModel::Instance().DataUpdate(IslandModelEvent::MapEdit_In);
    Seconds(5.0);
    EXPECT_FLOAT_EQ(Trigger().CurTaskGapTime(), mid);
    EXPECT_TRUE(tree->IsTask());
    IslandModel::Instance().DataUpdate(IslandModelEvent::MapEdit_Out);
    // Half a cycle plus two full ones needs 2.5 s. A cycle begun anew after edit mode would need 3
    // s and leave the tree standing.
    Seconds(2.6);
    EXPECT_FALSE(tree->IsTask());
}

}  // namespace
