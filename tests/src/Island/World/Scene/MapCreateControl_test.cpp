// Placement and editing on the real island scene: the valid-cell colours, building at a valid
// footprint only, the next proposals, selecting, grouping a row, dragging it along itself (the
// two-phase move), a drop on taken cells putting everything back, and removing.

#include "src/Island/World/Scene/MapCreateControl.h"

#include <vector>

#include "IslandWorldFixture.h"
#include "src/Island/Panels/Windows/UIEdit.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Objects/BaseMapObj.h"

namespace {

using engine::Vector3Int;
using Island::BaseMapObj;
using Island::MapCreateControl;

// Keeps the model's update codes in order of arrival, so that a test can check both which updates
// came and their sequence.
class EditEvents final : public Common::BaseModelEvent {
public:
    void UpdateData(int code) override { codes.push_back(code); }
    std::vector<int> codes;
};

class MapCreateControlTest : public island_world_test::IslandWorldTest {
protected:
    // The extra rows are merged before the scene starts, and the listener joins after Enter, so
    // updates sent during the start-up are not in the recorded codes.
    void SetUp() override {
        IslandWorldTest::SetUp();
        AddTestRows();
        Enter();
        Island::IslandModel::Instance().RegisterDataUpdate(&events);
    }
    // The model is a singleton that holds a pointer to this fixture's member. The listener has to
    // leave before the fixture is destroyed, or a later update would reach a dead object.
    void TearDown() override {
        Island::IslandModel::Instance().UnRegisterDataUpdate(&events);
        IslandWorldTest::TearDown();
    }
    static MapCreateControl& Create() { return *MapCreateControl::Instance(); }
    // Keeps the two codes that frame a placement, 1 after EnterCreate and 2 after ExitCreate, and
    // drops others that building may send in between.
    static std::vector<int> EditCodes(const EditEvents& e) {
        std::vector<int> out;
        for (int c : e.codes)
            if (c == 1 || c == 2) out.push_back(c);
        return out;
    }
    EditEvents events;
};

TEST_F(MapCreateControlTest, PlacementColoursCellsAndBuildsOnlyOnAValidFootprint) {
    ASSERT_NE(MapCreateControl::Instance(), nullptr);
    EXPECT_EQ(Create().InitCount(), 1);
    Create().EnterCreate(Row(90003));
    EXPECT_TRUE(Create().isCheck);
    EXPECT_EQ(EditCodes(events), (std::vector<int>{1}));
    // Over the start building's corner: the shared cells are red.
    Create().MoveCreateTo({-3, 0, 0});
    // The 2 × 2 hut at (-3, 0) covers x -3 to -2 and y 0 to 1, so it shares at least the cell (-2,
    // 1) with the start building. One red cell is enough to refuse the whole footprint.
    const std::vector<bool> colours = Create().CheckColors();
    ASSERT_EQ(colours.size(), 4u);
    EXPECT_NE(std::count(colours.begin(), colours.end(), false), 0);
    EXPECT_FALSE(Create().PD_IsCanCreate());
    EXPECT_FALSE(Create().ConfirmCreateObj());
    // Off the land: red as well.
    Create().MoveCreateTo({30, 30, 0});
    EXPECT_EQ(Create().CheckColors(), (std::vector<bool>{false, false, false, false}));
    Create().MoveCreateTo({0, -3, 0});
    EXPECT_EQ(Create().CheckColors(), (std::vector<bool>{true, true, true, true}));
    ASSERT_TRUE(Create().ConfirmCreateObj());
    // The hut was placed by its lower corner (0, -3). Finding it at the opposite corner (1, -2)
    // shows that the whole footprint is entered in the grid, not just the origin.
    ASSERT_NE(At(1, -2), nullptr);
    EXPECT_EQ(At(1, -2)->Key(), 90003);
    EXPECT_TRUE(Create().isCheck);  // placement goes on until the bar ends it
    Create().ExitCreate();
    EXPECT_FALSE(Create().isCheck);
    EXPECT_FALSE(Create().createingObj);
    EXPECT_EQ(EditCodes(events), (std::vector<int>{1, 2}));
}

TEST_F(MapCreateControlTest, ACoastRowIsValidOnlyOnTheShore) {
    // The row has to be merged before Row(90004) is called, since Row dereferences the look-up
    // without a check.
    Island::TBL_Construct::Instance().AddData(R"([{"Key": 90004, "constructType": 4, "occupancyGrid": true,
      "isCoast": true, "width": 1, "height": 1, "tileBasePath": "Building", "tileName": "Marketplace"}])");
    Create().EnterCreate(Row(90004));
    Create().MoveCreateTo({0, -2, 0});
    EXPECT_EQ(Create().CheckColors(), (std::vector<bool>{false}));
    EXPECT_FALSE(Create().ConfirmCreateObj());
    Create().MoveCreateTo({-4, -2, 0});  // the start block's western edge
    EXPECT_EQ(Create().CheckColors(), (std::vector<bool>{true}));
    EXPECT_TRUE(Create().ConfirmCreateObj());
    Create().ExitCreate();
}

TEST_F(MapCreateControlTest, TheStartBuildingMovesButOffersNoRemoveAndAnimalsComeByTheirCollider) {
    Create().EnterEdit();
    ASSERT_NE(Create().uIEdit, nullptr);
    Create().EditTap({-2, 1, 0});  // the start building's corner
    ASSERT_EQ(Create().EditObjs().size(), 1u);
    EXPECT_EQ(Create().EditObjs().front()->Key(), 1002);
    // The start building is selected and can be moved, yet the flag stays false for it. The animal
    // further down turns the same flag true.
    EXPECT_FALSE(Create().uIEdit->isSelectObj);
    Create().EditTap({-2, 1, 0});  // dropped where it stood
    EXPECT_EQ(At(-2, 1)->Key(), 1002);
    // Animals stand outside the occupancy grid: the one under the finger is taken.
    BaseMapObj* animal = Construct().CreateNewObj({1, -3, 0}, Row(3001));
    ASSERT_NE(animal, nullptr);
    EXPECT_EQ(At(1, -3), nullptr);
    // The cell is empty as far as the grid knows, so the position alone would find nothing. The
    // second argument hands over the object that was hit.
    Create().EditTap({1, -3, 0}, animal);
    EXPECT_EQ(Create().EditObjs(), (std::vector<BaseMapObj*>{animal}));
    EXPECT_TRUE(Create().uIEdit->isSelectObj);
    Create().ExitEdit();
    EXPECT_TRUE(Create().EditObjs().empty());
}

TEST_F(MapCreateControlTest, TheNextProposalRepeatsTheLastStepUpToOneFootprint) {
    struct Case {
        Vector3Int first, second, expected;
        int rowKey;
    };
    // The next place is the last one plus the last step, with the step cut on each axis to the
    // footprint's size. For the 2 × 2 hut a step of 10 becomes 2, so 10 leads to 12 and -10 to
    // -12. The 1 × 1 fence going from (2, 2) to (1, 3) steps by (-1, 1) and lands on (0, 4).
    for (const Case& c :
         {Case{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, 90001}, Case{{0, 0, 0}, {10, 0, 0}, {12, 0, 0}, 90003},
          Case{{0, 0, 0}, {0, -10, 0}, {0, -12, 0}, 90003}, Case{{2, 2, 0}, {1, 3, 0}, {0, 4, 0}, 90001}}) {
        // Entering and leaving placement around each case clears the remembered position.
        // Otherwise the first refresh would measure a step from the case before and move off its
        // footprint.
        Create().EnterCreate(Row(c.rowKey));
        Create().MoveCreateTo(c.first);
        Create().RefreshCreatePos();
        EXPECT_EQ(Create().tilePos, c.first);  // the first build keeps the footprint
        Create().MoveCreateTo(c.second);
        Create().RefreshCreatePos();
        EXPECT_EQ(Create().tilePos, c.expected) << c.second.x << "," << c.second.y;
        Create().ExitCreate();
    }
}

TEST_F(MapCreateControlTest, AGroupedRowOfFencesMovesOneCellAlongItself) {
    std::vector<BaseMapObj*> fences;
    // Five fences fill x = -3 to 1 on one row. The cell x = 2 stays empty, so the fence at x = 3
    // is on the same line but not connected.
    for (int x = -3; x <= 1; ++x) fences.push_back(Construct().CreateNewObj({x, -3, 0}, Row(90001)));
    Construct().CreateNewObj({3, -3, 0}, Row(90001));  // another fence past a gap
    Create().EnterEdit();
    EXPECT_TRUE(Create().isEdit);
    Create().EditTap({-1, -3, 0});
    ASSERT_EQ(Create().EditObjs().size(), 1u);
    Create().Group(1);
    EXPECT_EQ(Create().EditObjs().size(), 5u);  // the gap stops the walk
    // The target is the place of the row's first fence, not of the tapped one at x = -1: the fence
    // at -3 goes to -2 and the row ends up on -2 to 2.
    Create().MoveEditTo({-2, -3, 0});
    // Four of the five new cells are the row's own: all green.
    EXPECT_EQ(Create().CheckColors(), std::vector<bool>(5, true));
    // All old cells must be given up before the new ones are taken. Moved one by one, the first
    // fence would run into the second, which still holds x = -2.
    Create().EditUp();
    EXPECT_EQ(At(-3, -3), nullptr);
    for (int x = -2; x <= 2; ++x) {
        ASSERT_NE(At(x, -3), nullptr) << x;
        EXPECT_EQ(At(x, -3)->Key(), 90001);
    }
    // The pointer from before the drag is still valid and reports the new cell, so the objects
    // themselves were moved and not built anew.
    EXPECT_EQ(fences.front()->TileCallPos(), (Vector3Int{-2, -3, 0}));
    EXPECT_TRUE(Create().EditObjs().empty());
    // Saved where they now stand.
    int stored = 0;
    // The bounds on x leave out the lone fence at x = 3. A record still stored at the old end, x =
    // -3, would not be counted either, and the total would fall short of 5.
    for (const auto& record : Construct().GetMapConstructData().mapObjDatas)
        if (record.constructKey == 90001 && record.tileCellPoint.y == -3 && record.tileCellPoint.x >= -2 &&
            record.tileCellPoint.x <= 2)
            ++stored;
    EXPECT_EQ(stored, 5);
    Create().ExitEdit();
    EXPECT_FALSE(Create().isEdit);
}

TEST_F(MapCreateControlTest, ADropOnTakenCellsPutsTheSelectionBackAndRemoveTakesItAway) {
    BaseMapObj* hut = Construct().CreateNewObj({0, -3, 0}, Row(90003));
    BaseMapObj* fence = Construct().CreateNewObj({3, -3, 0}, Row(90001));
    Create().EnterEdit();
    // (1, -2) is the hut's far corner, so any covered cell selects the building, not just its
    // origin.
    Create().EditTap({1, -2, 0});
    ASSERT_EQ(Create().EditObjs(), (std::vector<BaseMapObj*>{hut}));
    // At (2, -3) the hut would cover x 2 to 3 and y -3 to -2. Only (3, -3) holds the fence, hence
    // exactly one red cell, and that one makes EditUp put the hut back.
    Create().MoveEditTo({2, -3, 0});  // onto the fence
    const std::vector<bool> colours = Create().CheckColors();
    EXPECT_EQ(std::count(colours.begin(), colours.end(), false), 1);
    Create().EditUp();
    EXPECT_EQ(At(0, -3), hut);
    EXPECT_EQ(At(3, -3), fence);
    EXPECT_EQ(hut->TileCallPos(), (Vector3Int{0, -3, 0}));
    // A tap selects, the next tap drops.
    Create().EditTap({3, -3, 0});
    EXPECT_EQ(Create().EditObjs().size(), 1u);
    // This cell belongs to the hut, but while something is selected a tap drops it instead of
    // picking what lies there. The selection is therefore empty afterwards.
    Create().EditTap({0, -3, 0});
    EXPECT_TRUE(Create().EditObjs().empty());
    Create().EditTap({3, -3, 0});
    Create().Remove();
    // One frame passes before the cell is read, so the test does not ask for the removal to be
    // complete within the call itself.
    Frames(1);
    EXPECT_EQ(At(3, -3), nullptr);
    EXPECT_TRUE(Create().EditObjs().empty());
    Create().ExitEdit();
}

}  // namespace
