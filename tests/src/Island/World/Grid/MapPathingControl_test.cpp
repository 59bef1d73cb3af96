// Path finding on a small map: the three tries, obstacle values by move type, gates for animals.

#include "src/Island/World/Grid/MapPathingControl.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using engine::Vector2Int;
using Island::BoolGrid;
using Island::MapPathingControl;
using Path = std::vector<Vector2Int>;

namespace {

class PathingTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        land.assign(kSize, std::vector<bool>(kSize, true));
        auto* go = engine::GameObject::Create("Island");
        path = go->AddComponent<MapPathingControl>();
        path->Init(&land, kSize, kSize);
    }
    void Wall(int x, int y0, int y1, int o) {
        for (int y = y0; y <= y1; ++y) path->SetObstacle(x, y, o);
    }
    static constexpr int kSize = 10;
    BoolGrid land;
    MapPathingControl* path = nullptr;
};

TEST_F(PathingTest, StraightLineFirstThenOneBend) {
    EXPECT_EQ(path->GetPathFast({2, 2}, {2, 2}, 2), (Path{{2, 2}, {2, 2}}));
    EXPECT_EQ(path->GetPathFast({0, 0}, {5, 5}, 2), (Path{{0, 0}, {5, 5}}));
    path->SetObstacle(2, 2, 1);  // on the diagonal
    EXPECT_EQ(path->GetPathFast({0, 0}, {5, 5}, 2), (Path{{0, 0}, {5, 0}, {5, 5}}));
    Wall(5, 0, 1, 1);  // the first corner's leg is closed: the other corner
    EXPECT_EQ(path->GetPathFast({0, 0}, {5, 5}, 2), (Path{{0, 0}, {0, 5}, {5, 5}}));
}

TEST_F(PathingTest, TargetInsideABuildingIsReachable) {
    path->SetObstacle(5, 5, 1);
    EXPECT_EQ(path->GetPathFast({5, 0}, {5, 5}, 2), (Path{{5, 0}, {5, 5}}));
    Wall(5, 1, 4, 1);  // no straight or bent line: the search still accepts the target
    Path found = path->GetPathFast({5, 0}, {5, 5}, 2);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), (Vector2Int{5, 0}));
    EXPECT_EQ(found.back(), (Vector2Int{5, 5}));
}

TEST_F(PathingTest, SearchStepsAroundAWallInFourDirections) {
    Wall(5, 0, 8, 1);
    Path found = path->GetPathFast({2, 2}, {8, 2}, 2);
    ASSERT_FALSE(found.empty());
    for (size_t i = 1; i < found.size(); ++i) {
        int step = std::abs(found[i].x - found[i - 1].x) + std::abs(found[i].y - found[i - 1].y);
        EXPECT_EQ(step, 1) << i;
        EXPECT_FALSE(path->IsObstacles(found[i].x, found[i].y, 2));
    }
    // Shortest: around the wall's free top cell (5, 9).
    EXPECT_EQ(found.size(), 1u + 3 + 7 + 7 + 3);
}

TEST_F(PathingTest, ObstacleValuesByMoveType) {
    Wall(5, 0, 9, 3);  // blocks the lines for everyone, the search only for move type 3
    EXPECT_TRUE(path->TryOneBendPath({2, 2}, {8, 2}).empty());
    EXPECT_FALSE(path->LoopPath({2, 2}, {8, 2}, 2).empty());
    EXPECT_TRUE(path->LoopPath({2, 2}, {8, 2}, 3).empty());
    Wall(5, 0, 9, 2);  // robots (move type 2) are stopped in every try
    EXPECT_TRUE(path->GetPathFast({2, 2}, {8, 2}, 2).empty());
}

TEST_F(PathingTest, NoRouteAndOffTheMapGiveNoPath) {
    for (int y = 0; y < kSize; ++y) land[5][static_cast<size_t>(y)] = false;  // a channel of sea
    EXPECT_TRUE(path->GetPathFast({2, 2}, {8, 2}, 2).empty());
    EXPECT_TRUE(path->GetPathFast({-1, 2}, {3, 2}, 2).empty());
    EXPECT_TRUE(path->GetPathFast({2, 2}, {2, kSize}, 2).empty());
    EXPECT_TRUE(path->LoopPath({kSize, 0}, {2, 2}, 2).empty());
}

TEST_F(PathingTest, ARobotOnABlockedCellStillSearchesFromIt) {
    path->SetObstacle(2, 2, 1);
    Wall(4, 0, 8, 1);
    EXPECT_FALSE(path->HasDirectPath({2, 2}, {8, 2}));
    Path found = path->GetPathFast({2, 2}, {8, 2}, 2);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), (Vector2Int{2, 2}));
}

TEST_F(PathingTest, UnlockedLandBecomesWalkableAtOnce) {
    land[3][3] = false;
    EXPECT_FALSE(path->IsValidPoint(3, 3));
    land[3][3] = true;  // the ground's own grid, read through
    EXPECT_TRUE(path->IsValidPoint(3, 3));
}

TEST_F(PathingTest, AnimalPathIsCutBeforeAGateOrABlockedCell) {
    // Gate cells are axis cells: array (3, 5) is axis (-2, 0) on a 10 × 10 map.
    Path walk{{1, 5}, {2, 5}, {3, 5}, {4, 5}};
    path->AnimalCheckValidPath(walk, {{-2, 0, 0}, {-1, 0, 0}});
    EXPECT_EQ(walk, (Path{{1, 5}, {2, 5}}));
    Path blocked{{1, 1}, {1, 2}, {1, 3}};
    path->SetObstacle(1, 2, 2);
    path->AnimalCheckValidPath(blocked, {});
    EXPECT_EQ(blocked, (Path{{1, 1}}));
    Path clear{{6, 6}, {6, 7}};
    path->AnimalCheckValidPath(clear, {});
    EXPECT_EQ(clear.size(), 2u);
}

}  // namespace
