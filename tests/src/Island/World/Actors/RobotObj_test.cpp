// Robots on the shipped content: the workshop (row 1007) builds them from the stored counts, the
// dispatcher assigns one task per kind per pass and nothing in edit mode, a wood robot fells
// trees until its load is full and carries it to the warehouse (row 1004), room is kept for it
// on the way, and one whose warehouse goes mid-trip finds another.

#include "src/Island/World/Actors/RobotObj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteRenderer.h"
#include "src/Island/Panels/Windows/UIWarehouse.h"
#include "src/Island/World/Actors/Player.h"
#include "src/Island/World/Actors/RobotControl.h"
#include "src/Island/World/Actors/TaskMgr.h"
#include "src/Island/World/Data/BpItemType.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Grid/UtilsIsland.h"
#include "src/Island/World/Objects/BuildingsFixture.h"
#include "src/Island/World/Objects/MachineWorkshopObj.h"
#include "src/Island/World/Objects/WarehouseObj.h"

using namespace Island;

namespace {

constexpr int kWorkshop = 1007;
constexpr int kWarehouse = 1004;
constexpr int kWoodRobot = 2;
constexpr int kStoneRobot = 3;

class RobotTest : public island_buildings_test::BuildingsTest {
protected:
    static const TBL_RobotData& Robot(int key) { return *TBL_Robot::Instance().GetData(key); }
    MachineWorkshopObj* Workshop() { return Place<MachineWorkshopObj>(kWorkshop, 1, 1); }
    static void Run(double seconds) { engine::Engine::Instance().RunSeconds(seconds); }
    static float Apart(const engine::Component* a, const engine::Component* b) {
        const auto d = a->transform()->position() - b->transform()->position();
        return std::sqrt(d.x * d.x + d.y * d.y);
    }
    /// Moves `obj` as edit mode does, between the two edit events.
    static void MoveInEditMode(BaseMapObj* obj, engine::Vector3Int corner) {
        auto& model = IslandModel::Instance();
        model.DataUpdate(IslandModelEvent::MapEdit_In);
        // The drag moves the object on screen; letting go stores its cells.
        obj->SetPos(UtilsIsland::AxisToWorld(engine::Vector2{corner.x + obj->TileWidth() * 0.5f - 0.5f,
                                                             corner.y + obj->TileHeight() * 0.5f - 0.5f}));
        Construct().ChangedTilePos({obj}, {corner});
        model.DataUpdate(IslandModelEvent::MapEdit_Out);
    }
    /// The names of the farm tools shown in the robot's hand, in template order.
    static std::string ShownTools(RobotObj* robot) {
        std::string shown;
        for (const char* path : {"Point/Hoe", "Point/WateringCan", "Point/Sickle"})
            if (engine::Transform* t = robot->transform()->Find(path); t && t->gameObject()->activeSelf())
                shown += t->name();
        return shown;
    }
};

TEST_F(RobotTest, TheWorkshopBuildsTheStoredRobotsAndBuysAndScrapsSingleOnes) {
    Prefs().RobotCount(kWoodRobot, true, 2);
    auto* shop = Workshop();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->Robots(kWoodRobot).size(), 2u);
    auto* first = shop->Robots(kWoodRobot)[0];
    EXPECT_EQ(first->GetTaskType(), TaskType::Tree);
    EXPECT_FLOAT_EQ(first->MoveSpeed(), 1.5f);
    EXPECT_NEAR(first->transform()->position().x, shop->SpawnPoint().x, 1e-4f);
    EXPECT_EQ(first->gameObject()->tag(), "Character");

    shop->Add(Robot(kStoneRobot));
    EXPECT_EQ(Prefs().RobotCount(kStoneRobot), 1);
    auto* second = shop->Robots(kWoodRobot)[1];
    engine::Handle<RobotObj> kept(first), scrapped(second);
    shop->Remove(Robot(kWoodRobot));  // the one bought last goes
    Frames(1);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(scrapped);
    EXPECT_EQ(Prefs().RobotCount(kWoodRobot), 1);
    shop->Remove(Robot(1));  // a kind this workshop never built: nothing
    EXPECT_EQ(Prefs().RobotCount(1), 0);

    Construct().RemoveObj({shop});
    Frames(1);
    EXPECT_FALSE(kept);
    EXPECT_EQ(Prefs().RobotCount(kWoodRobot), 0);
    EXPECT_EQ(Prefs().RobotCount(kStoneRobot), 0);
}

TEST_F(RobotTest, RobotsRebuiltAtTheNextVisitGoBackToWork) {
    Prefs().RobotCount(kWoodRobot, true, 2);
    ASSERT_NE(Workshop(), nullptr);
    Leave();
    Enter();
    auto* shop = dynamic_cast<MachineWorkshopObj*>(At(1, 1));
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->Robots(kWoodRobot).size(), 2u);
    auto& rc = RobotControl::Instance();
    EXPECT_EQ(rc.IdleCount(TaskType::Tree), 2);
    ASSERT_GT(TaskMgr::Instance().QueueLength(TaskType::Tree), 0);
    Run(1.1);
    EXPECT_EQ(rc.IdleCount(TaskType::Tree), 1);
    EXPECT_TRUE(shop->Robots(kWoodRobot)[0]->IsMove());
}

TEST_F(RobotTest, ARobotScrappedThisFrameTakesNoTask) {
    Prefs().RobotCount(kWoodRobot, true, 1);
    auto* shop = Workshop();
    ASSERT_NE(shop, nullptr);
    auto& tasks = TaskMgr::Instance();
    const int queued = tasks.QueueLength(TaskType::Tree);
    ASSERT_GT(queued, 0);
    shop->Remove(Robot(kWoodRobot));
    // Its object goes at the end of the frame; a task handed out now would be lost with it.
    EXPECT_FALSE(RobotControl::Instance().Pass());
    EXPECT_EQ(tasks.QueueLength(TaskType::Tree), queued);
    Frames(1);
    EXPECT_EQ(RobotControl::Instance().IdleCount(TaskType::Tree), 0);
}

TEST_F(RobotTest, OnePassGivesOneTaskPerKindAndEditModeGivesNone) {
    Prefs().RobotCount(kWoodRobot, true, 2);
    auto* shop = Workshop();
    ASSERT_NE(shop, nullptr);
    auto& rc = RobotControl::Instance();
    ASSERT_GT(TaskMgr::Instance().QueueLength(TaskType::Tree), 1);
    EXPECT_EQ(rc.IdleCount(TaskType::Tree), 2);
    rc.UpdateData(static_cast<int>(IslandModelEvent::MapEdit_In));
    rc.Tick(5.0f);
    EXPECT_EQ(rc.IdleCount(TaskType::Tree), 2);
    rc.UpdateData(static_cast<int>(IslandModelEvent::MapEdit_Out));
    EXPECT_TRUE(rc.Pass());
    EXPECT_EQ(rc.IdleCount(TaskType::Tree), 1);
    const auto robots = shop->Robots(kWoodRobot);
    EXPECT_TRUE(robots[0]->IsMove());
    EXPECT_FALSE(robots[1]->IsMove());

    // Edit mode freezes a walking robot where it stands.
    IslandModel::Instance().DataUpdate(IslandModelEvent::MapEdit_In);
    const auto before = robots[0]->transform()->position();
    robots[0]->Step(0.5f);
    EXPECT_EQ(robots[0]->transform()->position().x, before.x);
    IslandModel::Instance().DataUpdate(IslandModelEvent::MapEdit_Out);
    robots[0]->Step(0.5f);
    EXPECT_NE(robots[0]->transform()->position().x, before.x);
}

TEST_F(RobotTest, AWoodRobotFellsTreesUntilFullAndUnloadsAtTheWarehouse) {
    auto* store = Place<WarehouseObj>(kWarehouse, 1, -3);
    ASSERT_NE(store, nullptr);
    Prefs().RobotCount(kWoodRobot, true, 1);
    auto* shop = Workshop();
    ASSERT_NE(shop, nullptr);
    auto* robot = shop->Robots(kWoodRobot)[0];
    bool sawReserved = false;
    for (int s = 0; s < 4000 && store->CurCapacity() == 0; ++s) {
        Run(0.1);
        if (robot->IsDelivering()) sawReserved = sawReserved || store->Reserved() >= robot->BpCapacity();
    }
    EXPECT_TRUE(sawReserved);
    EXPECT_GE(store->CurCapacity(), robot->BpCapacity());
    EXPECT_EQ(store->BpDic().at("Wood"), store->CurCapacity());
    EXPECT_EQ(store->Reserved(), 0);
    EXPECT_EQ(robot->CurBpCount(), 0);
    EXPECT_EQ(
        RobotControl::Instance().IdleCount(TaskType::Tree) + (robot->IsMove() || robot->IsDoTasks() ? 1 : 0),
        1);
}

TEST_F(RobotTest, AFarmRobotHoesWatersAndHarvestsPlotsAndDeliversTheCrop) {
    auto* store = Place<WarehouseObj>(kWarehouse, 1, -3);
    ASSERT_NE(store, nullptr);
    std::vector<BaseMapObj*> plots;
    for (int i = 0; i < 4; ++i) plots.push_back(Construct().CreateNewObj({-3 + i, -1, 0}, Row(2001)));
    Prefs().RobotCount(1, true, 1);
    auto* shop = Workshop();
    ASSERT_NE(shop, nullptr);
    auto* robot = shop->Robots(1)[0];
    EXPECT_EQ(ShownTools(robot), "");
    std::set<std::string> tools;
    int wrongHand = 0;
    for (int s = 0; s < 6000 && store->CurCapacity() == 0; ++s) {
        Run(0.1);
        if (!robot->ToolPlaying().empty()) tools.insert(robot->ToolPlaying());
        // Only the tool at work is in the hand; none while walking or idle.
        if (ShownTools(robot) != robot->ToolPlaying()) ++wrongHand;
    }
    EXPECT_EQ(tools, (std::set<std::string>{"Hoe", "WateringCan", "Sickle"}));
    EXPECT_EQ(wrongHand, 0);
    const std::string crop = BpItemName(2001);
    ASSERT_EQ(store->BpDic().count(crop), 1u);
    EXPECT_GE(store->BpDic().at(crop), robot->BpCapacity());

    // The player takes it out in the warehouse panel and finds it in the backpack.
    const int64_t before = BackpackMgr::Instance().GetCount(2001);
    const int stored = store->BpDic().at(crop);
    store->TriggerCircle();
    VelkResFrame::UIMgr::GetUI<UIWarehouse>().TakeOutClick();
    EXPECT_EQ(BackpackMgr::Instance().GetCount(2001), before + stored);
}

TEST_F(RobotTest, AFullRobotWaitsForRoomAndIsDroppedWhenScrappedWhileWaiting) {
    EXPECT_EQ(Row(kWorkshop).maxCount, 1);  // one workshop per island
    Prefs().RobotCount(kWoodRobot, true, 1);
    auto* shop = Workshop();
    ASSERT_NE(shop, nullptr);
    auto& rc = RobotControl::Instance();
    for (int s = 0; s < 4000 && rc.WaitingCount() == 0; ++s) Run(0.1);
    ASSERT_EQ(rc.WaitingCount(), 1);  // no warehouse yet
    auto* store = Place<WarehouseObj>(kWarehouse, 1, -3);
    ASSERT_NE(store, nullptr);
    WarehouseBpDic full;
    full["Stone"] = 195;
    store->AddBpDic(full);
    rc.Warehouse();
    EXPECT_EQ(rc.WaitingCount(), 1);  // no room for its load
    shop->Remove(Robot(kWoodRobot));
    Frames(1);
    rc.Warehouse();  // the scrapped robot is dropped before anything of it is read
    EXPECT_EQ(rc.WaitingCount(), 0);
    EXPECT_EQ(store->CurCapacity(), 195);
}

TEST_F(RobotTest, ARobotWhoseWarehouseGoesMidTripFindsAnother) {
    auto* near = Place<WarehouseObj>(kWarehouse, 1, -3);
    auto* far = Place<WarehouseObj>(kWarehouse, -2, -4);
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    Prefs().RobotCount(kWoodRobot, true, 1);
    auto* shop = Workshop();
    ASSERT_NE(shop, nullptr);
    auto* robot = shop->Robots(kWoodRobot)[0];
    for (int s = 0; s < 4000 && !robot->IsDelivering(); ++s) Run(0.1);
    ASSERT_TRUE(robot->IsDelivering());
    WarehouseObj* target = near->Reserved() > 0 ? near : far;
    WarehouseObj* other = target == near ? far : near;
    Construct().RemoveObj({target});
    for (int s = 0; s < 400 && other->CurCapacity() == 0; ++s) Run(0.5);
    EXPECT_GE(other->CurCapacity(), robot->BpCapacity());
    EXPECT_EQ(other->Reserved(), 0);
}

// A plot or warehouse moved in edit mode is worked or unloaded where it stands now, not from its
// old cell.
TEST_F(RobotTest, ARobotWalksToItsTargetMovedInEditMode) {
    ASSERT_NE(Place<WarehouseObj>(kWarehouse, 1, -3), nullptr);
    BaseMapObj* plot = Construct().CreateNewObj({-3, -1, 0}, Row(2001));
    ASSERT_NE(plot, nullptr);
    Prefs().RobotCount(1, true, 1);
    auto* shop = Workshop();
    ASSERT_NE(shop, nullptr);
    auto* robot = shop->Robots(1)[0];
    for (int s = 0; s < 100 && !robot->IsMove(); ++s) Run(0.1);
    ASSERT_TRUE(robot->IsMove());
    ASSERT_EQ(robot->TargetTask()->Obj(), plot);
    MoveInEditMode(plot, {-3, 2, 0});
    for (int s = 0; s < 400 && !robot->IsDoTasks(); ++s) Run(0.05);
    ASSERT_TRUE(robot->IsDoTasks());
    EXPECT_LT(Apart(robot, plot), 1.0f);
}

TEST_F(RobotTest, ADeliveringRobotUnloadsAtItsWarehouseMovedInEditMode) {
    auto* store = Place<WarehouseObj>(kWarehouse, 1, -3);
    ASSERT_NE(store, nullptr);
    Prefs().RobotCount(kWoodRobot, true, 1);
    auto* shop = Workshop();
    ASSERT_NE(shop, nullptr);
    auto* robot = shop->Robots(kWoodRobot)[0];
    for (int s = 0; s < 4000 && !robot->IsDelivering(); ++s) Run(0.1);
    ASSERT_TRUE(robot->IsDelivering());
    MoveInEditMode(store, {-3, 1, 0});
    float apart = 0.0f;
    for (int s = 0; s < 4000 && store->CurCapacity() == 0; ++s) {
        apart = Apart(robot, store);
        Run(0.02);
    }
    EXPECT_GE(store->CurCapacity(), robot->BpCapacity());
    EXPECT_EQ(store->Reserved(), 0);
    EXPECT_LT(apart, 2.5f);
}

// Everything standing on the ground is drawn by its depth: one behind the workshop's footprint (at
// the back-right, where its roof rises) is drawn before the workshop, one in front of it after.
TEST_F(RobotTest, RobotsAndThePlayerBehindTheWorkshopAreDrawnBeforeItsRoof) {
    auto* shop = Workshop();
    ASSERT_NE(shop, nullptr);
    shop->Add(Robot(1));
    auto* robot = shop->Robots(1).at(0);
    Player* player = Player::Current();
    ASSERT_NE(player, nullptr);
    auto* roof = shop->transform()->Find("Point/Body")->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(roof, nullptr);
    const engine::Vector3 centre = shop->transform()->position();
    engine::Camera::main()->transform()->SetPosition({centre.x, centre.y, -10.0f});

    // Stands an actor as its walk does: the root at depth 0, "Point" at the depth of its world y.
    auto stand = [](engine::Component* actor, engine::Vector2 axis) {
        const engine::Vector3 w = UtilsIsland::AxisToWorld(axis);
        actor->transform()->SetPosition({w.x, w.y, 0.0f});
        engine::Transform* point = actor->transform()->Find("Point");
        engine::Vector3 local = point->localPosition();
        local.z = UtilsIsland::ToZ(w.y);
        point->SetLocalPosition(local);
    };
    // Index in the frame's draw list of the first quad drawn with `r`'s picture.
    auto drawn = [](const engine::SpriteRenderer* r) {
        const auto& cmds = engine::RenderPipeline::Instance().lastFrame().commands();
        for (size_t i = 0; i < cmds.size(); ++i)
            if (cmds[i].texture && cmds[i].texture == r->sprite()->texture) return static_cast<int>(i);
        return -1;
    };
    struct Case {
        const char* where;
        engine::Vector2 axis;
        bool behind;
    };
    // The workshop covers axis cells 1..2 on both axes.
    for (const Case& c : {Case{"back-right", {3.0f, 2.0f}, true}, Case{"back-left", {2.0f, 3.0f}, true},
                          Case{"front", {1.5f, -0.5f}, false}}) {
        SCOPED_TRACE(c.where);
        stand(robot, c.axis);
        stand(player, c.axis);
        engine::RenderPipeline::Instance().RenderFrame();
        const int roofAt = drawn(roof);
        ASSERT_GE(roofAt, 0);
        for (engine::Component* actor :
             {static_cast<engine::Component*>(robot), static_cast<engine::Component*>(player)})
            for (const auto* r : actor->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) {
                if (!r->sprite() || !r->isActiveAndEnabled() || r->sortingOrder() >= 20)
                    continue;  // overlays
                SCOPED_TRACE(r->gameObject()->name());
                const int at = drawn(r);
                ASSERT_GE(at, 0);
                EXPECT_EQ(at < roofAt, c.behind);
            }
    }
}

}  // namespace
