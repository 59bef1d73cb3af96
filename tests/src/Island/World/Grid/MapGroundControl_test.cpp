// The ground on the shipped content: the start block, shore faces by neighbour, sea walls and
// boundary strips, unlocking a block, the fishing spot and an unreadable block list.

#include "src/Island/World/Grid/MapGroundControl.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include "src/Island/World/Scene/IslandWorldFixture.h"

using namespace Island;
using engine::Vector3Int;

namespace {

class GroundTest : public island_world_test::IslandWorldTest {
protected:
    static void StoreBlocks(std::vector<Point> points) {
        MapGroundData data;
        data.points = std::move(points);
        Prefs().SetMapGroundData(data);
    }
    static bool LandAxis(int ax, int ay) { return Ground().IsLand(ax + 20, ay + 20); }
    /// Index of the shore tile on an axis cell, -1 without one.
    static int Shore(int ax, int ay) {
        auto tile = Ground().landMap->GetTile({ax, ay, 0});
        if (!tile) return -1;
        for (size_t i = 0; i < Ground().lands.size(); ++i)
            if (Ground().lands[i] == tile) return static_cast<int>(i);
        return -2;
    }
};

TEST_F(GroundTest, ANewIslandIsTheMiddleBlock) {
    Enter();
    int land = 0;
    for (int x = -20; x < 20; ++x)
        for (int y = -20; y < 20; ++y)
            if (LandAxis(x, y)) {
                ++land;
                EXPECT_TRUE(x >= -4 && x <= 3 && y >= -4 && y <= 3) << x << "_" << y;
            }
    EXPECT_EQ(land, 64);
    EXPECT_EQ(Ground().seaCol->pathCount(), 24);
    EXPECT_EQ(Ground().groundMap->GetUsedTilesCount(), 64);
    for (const Vector3Int& t : Ground().Trees()) EXPECT_TRUE(LandAxis(t.x, t.y));
    EXPECT_FALSE(Ground().Trees().empty());
    EXPECT_FALSE(Ground().Stones().empty());
    // Trees and stones are nodes of construction, never saved.
    EXPECT_NE(Construct().RegionObj(Ground().Trees().front()), nullptr);
    EXPECT_EQ(Prefs().MapConstructData()->mapObjDatas.size(), 1u);
    for (int k = 0; k < 8; ++k) {
        auto* strip = Ground().groundBoundary->transform()->Find("Boundary (" + std::to_string(k) + ")");
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->gameObject()->GetComponent<engine::PolygonCollider2D>()->pathCount(), 1);
    }
}

TEST_F(GroundTest, ASingleBlockShowsFacesOnItsTwoLowSides) {
    Enter();
    for (int x = -3; x <= 2; ++x) EXPECT_EQ(Shore(x, -4), 0) << x;
    EXPECT_EQ(Shore(-4, -4), 1);
    EXPECT_EQ(Shore(3, -4), 3);
    for (int y = -3; y <= 2; ++y) EXPECT_EQ(Shore(-4, y), 0) << y;
    EXPECT_EQ(Shore(-4, 3), 2);
    EXPECT_EQ(Shore(3, 3), -1);  // the high sides never get faces
    EXPECT_EQ(Ground().landMap->GetUsedTilesCount(), 15);
}

TEST_F(GroundTest, ANeighbourToTheRightJoinsTheShores) {
    StoreBlocks({{0, 0}, {1, 0}});
    Enter();
    EXPECT_EQ(Shore(3, -4), 0);   // block (0, 0)'s right end continues into (1, 0)
    EXPECT_EQ(Shore(4, -4), 0);   // (1, 0)'s corner: its left neighbour is land
    EXPECT_EQ(Shore(4, -2), -1);  // no faces on (1, 0)'s low-x edge
    EXPECT_EQ(Shore(11, -4), 3);
    EXPECT_EQ(Ground().seaCol->pathCount(), 23);
}

TEST_F(GroundTest, UnlockingABlockMakesItLandAndWalkableAtOnce) {
    Enter();
    const size_t trees = Ground().Trees().size();
    EXPECT_FALSE(Pathing().IsValidPoint(20 + 5, 20));
    StoreBlocks({{0, 0}, {1, 0}});
    Ground().UnlockNewMap({1, 0, 0});
    EXPECT_TRUE(LandAxis(5, 0));
    EXPECT_TRUE(Pathing().IsValidPoint(20 + 5, 20));
    EXPECT_EQ(Ground().seaCol->pathCount(), 23);
    EXPECT_GE(Ground().Trees().size(), trees);
    for (const Vector3Int& t : Ground().Trees()) EXPECT_NE(Construct().RegionObj(t), nullptr);
}

TEST_F(GroundTest, TheFishingSpotNeedsSeaOneAndTwoStepsAway) {
    Enter();
    bool isSea = true;
    engine::Vector2Int spot;
    // Standing on the low-x edge facing left: the sea lies two steps (-1, +1) away.
    Ground().GetSeaFishingArrayPos({-4, 0, 0}, true, isSea, spot);
    EXPECT_TRUE(isSea);
    EXPECT_EQ(spot, (engine::Vector2Int{-6 + 20, 2 + 20}));
    // One cell further in, land lies two steps away: no spot.
    Ground().GetSeaFishingArrayPos({-3, 0, 0}, true, isSea, spot);
    EXPECT_FALSE(isSea);
    EXPECT_EQ(spot, (engine::Vector2Int{-3 + 20, 20}));
    Ground().GetSeaFishingArrayPos({0, 0, 0}, false, isSea, spot);
    EXPECT_FALSE(isSea);
}

TEST_F(GroundTest, TheRegionIsChosenOncePerInstallation) {
    Enter();
    const int region = Prefs().RegionNumber();
    EXPECT_TRUE(region == 3 || region == 4);
    const auto trees = Ground().Trees();
    Leave();
    Enter();
    EXPECT_EQ(Prefs().RegionNumber(), region);
    EXPECT_EQ(Ground().Trees(), trees);
}

TEST_F(GroundTest, AnUnreadableBlockListStillGivesTheMiddleBlock) {
    Enter();
    Leave();
    StoreBlocks({});
    Enter();
    EXPECT_TRUE(LandAxis(0, 0));
    EXPECT_EQ(Ground().seaCol->pathCount(), 24);
}

TEST_F(GroundTest, AGridWithoutItsTilemapsIsLoggedAndLeavesNoLand) {
    engine::LogCapture log;
    auto* gridObject = engine::GameObject::Create("Grid");
    auto* grid = gridObject->AddComponent<engine::Grid>();
    auto* island = engine::GameObject::Create("Island");
    auto* ground = island->AddComponent<MapGroundControl>();
    UtilsIsland::InitGridData(40, 40, 2.0f, 1.3f, {5, 5, 0});
    ground->Init(grid, {8, 8, 0});
    ground->InitGame();
    EXPECT_TRUE(log.Contains("no tilemap \"Ground\""));
    EXPECT_TRUE(log.Contains("no tilemap \"Land\""));
    EXPECT_FALSE(ground->IsLand(20, 20));  // nothing drawn, nothing marked
}

}  // namespace
