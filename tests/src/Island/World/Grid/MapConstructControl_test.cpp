// Construction on the shipped content: the first-start building, occupancy and obstacles, rails
// and gates, removal and moves (a group onto its own cells), counting, the free-cell search, and
// stored records that cannot be built.

#include "src/Island/World/Grid/MapConstructControl.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "src/Island/World/Objects/ResOutputObj.h"
#include "src/Island/World/Scene/IslandWorldFixture.h"

using namespace Island;
using engine::Vector3Int;

namespace {

class ConstructTest : public island_world_test::IslandWorldTest {
protected:
    static int RecordsOf(int key) {
        auto stored = Prefs().MapConstructData();
        if (!stored) return -1;
        return static_cast<int>(std::count_if(stored->mapObjDatas.begin(), stored->mapObjDatas.end(),
                                              [key](const MapObjData& r) { return r.constructKey == key; }));
    }
    /// A free start-block cell with no tree or stone nearby for a test object.
    BaseMapObj* Place(int key, Vector3Int cell) { return Construct().CreateNewObj(cell, Row(key)); }
};

TEST_F(ConstructTest, TheFirstStartBuildsTheStartBuildingOnceAndSavesIt) {
    Enter();
    EXPECT_TRUE(Prefs().IsShopInit());
    ASSERT_EQ(RecordsOf(MapConstructControl::kShopKey), 1);
    BaseMapObj* shop = At(-2, 1);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->Key(), 1002);
    for (auto [x, y] : {std::pair{-2, 1}, {-1, 1}, {-2, 2}, {-1, 2}}) {
        EXPECT_EQ(At(x, y), shop) << x << "_" << y;
        EXPECT_EQ(ObstacleAt(x, y), 1);
    }
    EXPECT_EQ(At(0, 1), nullptr);
    ASSERT_NE(shop->transform()->Find("TriggerCircle"), nullptr);

    Leave();
    Enter();  // the next visit restores it and builds nothing new
    EXPECT_EQ(RecordsOf(MapConstructControl::kShopKey), 1);
    ASSERT_NE(At(-2, 1), nullptr);
    EXPECT_EQ(At(-2, 1)->objNumber(), Prefs().MapConstructData()->mapObjDatas[0].number);
}

TEST_F(ConstructTest, AGateBetweenFencesKeepsItsPairAndNoPieceAcrossIt) {
    Enter();
    AddTestRows();
    Place(90001, {2, -3, 0});
    Place(90002, {3, -3, 0});  // cells (3, -3) and (4, -3)
    Place(90001, {5, -3, 0});
    EXPECT_EQ(Construct().RailDoors(), (std::vector<Vector3Int>{{3, -3, 0}, {4, -3, 0}}));
    auto pieces = Construct().CalculateMidPointsWithDirection();
    std::vector<float> xs;
    for (auto& [pos, dir] : pieces) {
        EXPECT_EQ(dir, RailDirection::Horizontal);
        xs.push_back(pos.x);
    }
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{2.5f, 4.5f}));  // fence-gate on both sides, none inside
    EXPECT_EQ(ObstacleAt(3, -3), 0);                  // the gate lets movers through
    EXPECT_EQ(ObstacleAt(2, -3), 1);
    EXPECT_GE(Construct().RailObjCount(), 2);
}

TEST_F(ConstructTest, RemovingClearsCellsAndRecordAndUncoversTheTreeUnderIt) {
    Enter();
    AddTestRows();
    ASSERT_FALSE(Ground().Trees().empty());
    const Vector3Int tree = Ground().Trees().front();
    auto* node = dynamic_cast<ResOutputObj*>(Construct().RegionObj(tree));
    ASSERT_NE(node, nullptr);
    ASSERT_FALSE(node->IsCovered());
    BaseMapObj* hut = Place(90003, tree);
    EXPECT_TRUE(node->IsCovered());
    EXPECT_FALSE(node->IsTask());
    EXPECT_EQ(RecordsOf(90003), 1);

    Construct().RemoveObj({hut});
    EXPECT_EQ(At(tree.x, tree.y), nullptr);
    EXPECT_EQ(ObstacleAt(tree.x, tree.y), 0);
    EXPECT_EQ(ObstacleAt(tree.x + 1, tree.y + 1), 0);
    EXPECT_EQ(RecordsOf(90003), 0);
    EXPECT_FALSE(node->IsCovered());
    EXPECT_TRUE(node->IsTask());
}

TEST_F(ConstructTest, AGroupMovesOntoCellsItHeld) {
    Enter();
    AddTestRows();
    // Two fences side by side swap places: one by one the second's clearing would wipe the first.
    BaseMapObj* a = Place(90001, {1, -3, 0});
    BaseMapObj* b = Place(90001, {2, -3, 0});
    Construct().ChangedTilePos({a, b}, {{2, -3, 0}, {1, -3, 0}});
    EXPECT_EQ(At(2, -3), a);
    EXPECT_EQ(At(1, -3), b);
    EXPECT_EQ(ObstacleAt(1, -3), 1);
    EXPECT_EQ(ObstacleAt(2, -3), 1);
    EXPECT_EQ(Construct().Rails().size(), 2u);
    auto stored = Prefs().MapConstructData();
    ASSERT_TRUE(stored);
    for (const MapObjData& r : stored->mapObjDatas) {
        if (r.number == a->objNumber()) {
            EXPECT_EQ(r.tileCellPoint, Point(2, -3));
        }
        if (r.number == b->objNumber()) {
            EXPECT_EQ(r.tileCellPoint, Point(1, -3));
        }
    }
}

TEST_F(ConstructTest, CountsTakeABigBuildingOnce) {
    Enter();
    AddTestRows();
    Place(90003, {1, -3, 0});
    auto counts = Construct().GetObjCountDic();
    EXPECT_EQ(counts[1002], 1);
    EXPECT_EQ(counts[90003], 1);
    EXPECT_EQ(Construct().GetObjCount(90003, ConstructType::Building), 1);
    EXPECT_EQ(Construct().GetObjCount(3001, ConstructType::Animal), 0);
}

TEST_F(ConstructTest, AStoredObjectWithoutARowStaysInTheLayout) {
    MapConstructData layout;
    layout.mapObjDatas.push_back({7, 99999, Point(0, 0)});
    Prefs().SetMapConstructData(layout);
    Enter();
    EXPECT_EQ(At(0, 0), nullptr);
    Construct().Save();
    EXPECT_EQ(RecordsOf(99999), 1);
    EXPECT_EQ(RecordsOf(1002), 1);
}

TEST_F(ConstructTest, TheNearestFreeCellSearch) {
    Enter();
    const int half = UtilsIsland::Width() / 2;
    // A free cell is itself (no land test on the first try: the sea cell too).
    EXPECT_EQ(Construct().GetNearbyIdleAxisPos(UtilsIsland::AxisToWorld(engine::Vector2Int{2, -2})),
              (Vector3Int{2 + half, -2 + half, 0}));
    EXPECT_EQ(Construct().GetNearbyIdleAxisPos(UtilsIsland::AxisToWorld(engine::Vector2Int{10, 10})),
              (Vector3Int{10 + half, 10 + half, 0}));
    // Inside the start building: the nearest free land cell next to its footprint.
    Vector3Int got = Construct().GetNearbyIdleAxisPos(UtilsIsland::AxisToWorld(engine::Vector2{-1.9f, 1.1f}));
    EXPECT_EQ(Construct().GetMapObj(got.x, got.y), nullptr);
    EXPECT_TRUE(Ground().IsLand(got.x, got.y));
    EXPECT_EQ(got, (Vector3Int{-3 + half, 1 + half, 0}));
}

}  // namespace
