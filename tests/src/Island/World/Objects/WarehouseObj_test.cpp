// The warehouse on the shipped row 1004: its stored contents, capacity with the tech bonus, the
// take-out into the backpack, the room kept for robots on their way, the dispatcher's zones and
// the edit bar's refusal to remove one that holds goods.

#include "src/Island/World/Objects/WarehouseObj.h"

#include <gtest/gtest.h>

#include "src/Island/Panels/Windows/UIEdit.h"
#include "src/Island/Panels/Windows/UIWarehouse.h"
#include "src/Island/World/Actors/RobotControl.h"
#include "src/Island/World/Grid/UtilsIsland.h"
#include "src/Island/World/Objects/BuildingsFixture.h"
#include "src/Island/World/Objects/ProgressBox.h"
#include "src/Island/World/Scene/MapCreateControl.h"

using namespace Island;

namespace {

// The expected figures lean on this row's own capacity of 200, for instance a fill of 10 / 200 and
// a total of 250 with the tech bonus, so a change to the shipped row shifts them.
constexpr int kWarehouse = 1004;

class WarehouseTest : public island_buildings_test::BuildingsTest {
protected:
    // Counts are assigned, not summed, so a name listed twice in one call keeps the last count.
    // Adding up happens in AddBpDic, across separate calls.
    static WarehouseBpDic Goods(std::initializer_list<std::pair<const char*, int>> items) {
        WarehouseBpDic dic;
        for (const auto& [name, count] : items) dic[name] = count;
        return dic;
    }
};

TEST_F(WarehouseTest, UnloadedGoodsAreStoredAndCountedAcrossVisits) {
    auto* w = Place<WarehouseObj>(kWarehouse, 1, -3);
    ASSERT_NE(w, nullptr);
    const int number = w->objNumber();
    w->AddBpDic(Goods({{"Wood", 5}, {"Stone", 3}}));
    w->AddBpDic(Goods({{"Wood", 2}}));
    // Capacity counts items over both kinds: 5 + 3 + 2 = 10.
    EXPECT_EQ(w->CurCapacity(), 10);
    // The preferences are read directly under the object's number, which shows that AddBpDic has
    // already written the merged Wood count, 5 + 2, before the scene is left.
    EXPECT_EQ(Prefs().GetWarehouseBpDic(number).at("Wood"), 7);
    auto* bar = w->transform()->Find("Point/ProgressBox")->GetComponent<ProgressBox>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    EXPECT_NEAR(bar->Bar()->size().x, 10.0f / 200.0f * ProgressBox::kFullWidth, 1e-4f);

    // The number is copied before leaving, and the warehouse is looked up by position afterwards,
    // so the checks below read the object of the new visit and not the old pointer.
    Leave();
    Enter();
    auto* again = dynamic_cast<WarehouseObj*>(At(1, -3));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->objNumber(), number);
    EXPECT_EQ(again->CurCapacity(), 10);
    EXPECT_EQ(again->BpDic().at("Stone"), 3);
}

TEST_F(WarehouseTest, TheTechBonusAddsWholeItemsOfRoomAndThePanelShowsIt) {
    auto* w = Place<WarehouseObj>(kWarehouse, 1, -3);
    ASSERT_NE(w, nullptr);
    // Only the whole part of the bonus counts: 200 + 50.7 gives 250.
    w->TechTree_Capacity(50.7f);
    EXPECT_EQ(w->Capacity(), 250);
    w->TriggerCircle();
    // The panel is opened before any goods arrive, so the second text check proves that AddBpDic
    // refreshes a panel already on screen.
    auto& ui = VelkResFrame::UIMgr::GetUI<UIWarehouse>();
    EXPECT_EQ(ui.Warehouse(), w);
    EXPECT_EQ(ui.FillText(), "容量: 0/250");
    w->AddBpDic(Goods({{"Wood", 25}}));
    EXPECT_EQ(ui.FillText(), "容量: 25/250");
    EXPECT_FLOAT_EQ(ui.FillValue(), 0.1f);
    // The limit itself is allowed: 25 + 225 = 250 fits, while one more item does not.
    EXPECT_TRUE(w->PD_IsEnter(225));
    EXPECT_FALSE(w->PD_IsEnter(226));
}

TEST_F(WarehouseTest, TakeOutKeepsWhatTheBackpackRefuses) {
    auto& bp = BackpackMgr::Instance();
    // Wood gets a stack before the backpack is filled up, so the 80 taken out can join it (1 + 80
    // = 81). Stone is set to zero and would need a new stack, for which no room is left.
    bp.Add("Wood", 1);
    bp.Set(BpItemType::Stone, 0);
    FillBackpackStacks();
    auto* w = Place<WarehouseObj>(kWarehouse, 1, -3);
    ASSERT_NE(w, nullptr);
    w->AddBpDic(Goods({{"Wood", 80}, {"Stone", 40}}));
    w->TriggerCircle();
    VelkResFrame::UIMgr::GetUI<UIWarehouse>().TakeOutClick();
    EXPECT_EQ(bp.GetCount(BpItemType::Wood), 81);
    EXPECT_EQ(bp.GetCount(BpItemType::Stone), 0);
    EXPECT_EQ(w->CurCapacity(), 40);
    // A kind that was taken out completely loses its entry instead of staying with a count of
    // zero.
    EXPECT_EQ(w->BpDic().size(), 1u);
    EXPECT_EQ(Prefs().GetWarehouseBpDic(w->objNumber()).at("Stone"), 40);
    EXPECT_FLOAT_EQ(w->Fill(), 40.0f / 200.0f);
    EXPECT_EQ(face.notices, std::vector<std::string>{"背包已满"});

    // One stack more than the backpack now holds is just enough for the Stone, so the second
    // take-out empties both the warehouse and its stored record.
    Prefs().SetBackpackCapacity(bp.StackCount() + 1);
    w->GivePlayerBp();
    EXPECT_EQ(bp.GetCount(BpItemType::Stone), 40);
    EXPECT_EQ(w->CurCapacity(), 0);
    EXPECT_TRUE(Prefs().GetWarehouseBpDic(w->objNumber()).empty());
    // Still the single notice of the first attempt: a take-out that fits adds none.
    EXPECT_EQ(face.notices.size(), 1u);
}

TEST_F(WarehouseTest, RoomKeptForRobotsOnTheirWayIsNotGivenTwice) {
    auto* w = Place<WarehouseObj>(kWarehouse, 1, -3);
    ASSERT_NE(w, nullptr);
    w->AddBpDic(Goods({{"Wood", 180}}));
    EXPECT_TRUE(w->Reserve(15));
    EXPECT_FALSE(w->Reserve(10));  // 180 + 15 + 10 > 200
    // A refused reservation leaves the reserved total as it was.
    EXPECT_EQ(w->Reserved(), 15);
    // Filling up exactly is allowed: 180 + 15 + 5 = 200.
    EXPECT_TRUE(w->Reserve(5));
    // A delivery gives back its reservation and then stores the goods. The 15 move from reserved
    // to stored, so 195 + 5 still fills the warehouse and not even one more item fits.
    w->Release(15);
    w->AddBpDic(Goods({{"Wood", 15}}));
    EXPECT_FALSE(w->PD_IsEnter(1));
    // With the last reservation gone, only the 195 stored items count, which leaves room for 5.
    w->Release(5);
    EXPECT_TRUE(w->PD_IsEnter(5));
    EXPECT_FALSE(w->PD_IsEnter(6));
}

TEST_F(WarehouseTest, AWarehouseWithGoodsCannotBeRemoved) {
    auto* full = Place<WarehouseObj>(kWarehouse, 1, -3);
    auto* empty = Place<WarehouseObj>(kWarehouse, -3, -3);
    ASSERT_NE(full, nullptr);
    ASSERT_NE(empty, nullptr);
    full->AddBpDic(Goods({{"Wood", 1}}));
    EXPECT_TRUE(WarehouseObj::PD_CanRemove({empty}));
    EXPECT_TRUE(face.notices.empty());
    // One warehouse with goods refuses the whole list, even though the empty one comes first, and
    // a single notice is raised for it.
    EXPECT_FALSE(WarehouseObj::PD_CanRemove({empty, full}));
    EXPECT_EQ(face.notices, std::vector<std::string>{std::string(WarehouseObj::kNotEmpty)});
}

TEST_F(WarehouseTest, TheEditBarRefusesToRemoveAWarehouseUntilItIsEmptied) {
    auto* w = Place<WarehouseObj>(kWarehouse, 1, -3);
    ASSERT_NE(w, nullptr);
    w->AddBpDic(Goods({{"Wood", 4}}));
    auto& create = *MapCreateControl::Instance();
    create.EnterEdit();
    ASSERT_NE(create.uIEdit, nullptr);
    // The tap names a different point from the (1, -3) used for placing and still selects the
    // warehouse.
    create.EditTap({2, -2, 0});
    ASSERT_EQ(create.EditObjs(), std::vector<BaseMapObj*>{w});
    create.uIEdit->RemoveClick();
    // The frame gives a removal that is finished later in the frame time to show before the map is
    // checked.
    Frames(1);
    EXPECT_EQ(face.notices, std::vector<std::string>{std::string(WarehouseObj::kNotEmpty)});
    EXPECT_EQ(At(1, -3), w);
    EXPECT_EQ(Prefs().GetWarehouseBpDic(w->objNumber()).at("Wood"), 4);
    // The selection stays, so the player sees what was refused.
    EXPECT_EQ(create.EditObjs(), std::vector<BaseMapObj*>{w});
    // Emptied, it goes.
    w->GivePlayerBp();
    // With goods left over, the second click would be refused again and the checks after it would
    // say nothing about removal.
    ASSERT_EQ(w->CurCapacity(), 0);
    create.uIEdit->RemoveClick();
    Frames(1);
    EXPECT_EQ(At(1, -3), nullptr);
    EXPECT_TRUE(create.EditObjs().empty());
    create.ExitEdit();
}

TEST_F(WarehouseTest, EveryBlockIsServedByItsNearestWarehouse) {
    auto& rc = RobotControl::Instance();
    auto* centre = Place<WarehouseObj>(kWarehouse, -1, -1);
    ASSERT_NE(centre, nullptr);
    // A lone warehouse serves all 25 zones, however far away they are.
    for (int zx = -2; zx <= 2; ++zx)
        for (int zy = -2; zy <= 2; ++zy) EXPECT_EQ(rc.GetWarehouseObj({zx, zy, 0}), centre);
    auto* east = Place<WarehouseObj>(kWarehouse, 6, -1);  // in the block at zone (1, 0)
    ASSERT_NE(east, nullptr);
    EXPECT_EQ(RobotControl::ZoneOf(east->transform()->position()), (engine::Vector3Int{1, 0, 0}));
    EXPECT_EQ(rc.GetWarehouseObj({1, 0, 0}), east);
    // Zone (2, 2) is nearer to (1, 0) than to (0, 0), so it changes over to the new warehouse.
    EXPECT_EQ(rc.GetWarehouseObj({2, 2, 0}), east);
    EXPECT_EQ(rc.GetWarehouseObj({0, 0, 0}), centre);
    EXPECT_EQ(rc.GetWarehouseObj({-2, 0, 0}), centre);
    // A robot standing anywhere in a block finds that block's warehouse.
    for (int ax : {4, 8, 11}) {
        const auto pos = UtilsIsland::AxisToWorld(engine::Vector2Int{ax, 0});
        EXPECT_EQ(rc.GetWarehouseObj(RobotControl::ZoneOf(pos)), east) << ax;
    }
    // The blocks are eight cells wide here: -4 to 3 belongs to zone 0 and 4 to 11 to zone 1, so
    // both loops probe the two edges and a cell between them.
    for (int ax : {-4, 0, 3}) {
        const auto pos = UtilsIsland::AxisToWorld(engine::Vector2Int{ax, 0});
        EXPECT_EQ(rc.GetWarehouseObj(RobotControl::ZoneOf(pos)), centre) << ax;
    }
    // Removing a warehouse hands its zones back to the one that remains.
    Construct().RemoveObj({east});
    Frames(1);
    EXPECT_EQ(rc.GetWarehouseObj({1, 0, 0}), centre);
    EXPECT_EQ(rc.WarehouseObjs().size(), 1u);
}

TEST_F(WarehouseTest, AFullRobotGoesToItsBlocksWarehouseElseToTheNearestWithRoom) {
    auto& rc = RobotControl::Instance();
    auto* own = Place<WarehouseObj>(kWarehouse, -1, -1);
    auto* other = Place<WarehouseObj>(kWarehouse, 2, -3);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(other, nullptr);
    // The premise of the trip checks: only if this block belongs to own does choosing it over the
    // closer one show that the block comes before distance.
    ASSERT_EQ(rc.GetWarehouseObj({0, 0, 0}), own);
    // Standing next to the other one, the robot still serves its block's warehouse first.
    const auto pos = UtilsIsland::AxisToWorld(engine::Vector2Int{3, -1});
    auto trip = rc.GetWarehousePath(pos, 10);
    EXPECT_EQ(trip.warehouse, own);
    EXPECT_FALSE(trip.path.empty());
    // Now 195 + 10 would exceed 200, so the trip falls to the other warehouse.
    own->AddBpDic(Goods({{"Wood", 195}}));
    trip = rc.GetWarehousePath(pos, 10);
    EXPECT_EQ(trip.warehouse, other);
    EXPECT_FALSE(trip.path.empty());
    other->AddBpDic(Goods({{"Stone", 195}}));
    EXPECT_EQ(rc.GetWarehousePath(pos, 10).warehouse, nullptr);
    // The amount carried decides: with both at 195, a load of 10 fits nowhere, while 5 fits
    // exactly and the block's own warehouse comes first again.
    EXPECT_EQ(rc.GetWarehousePath(pos, 5).warehouse, own);
}

}  // namespace
