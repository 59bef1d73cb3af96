/*
 * Checks the conversions between axis cells, array cells and world positions, along with the
 * neighbour, coast, path and index helpers built on cells. The conversions are static and read the
 * map size, cell size and depth offset that InitGridData stores, so that call has to come first;
 * one test covers the state before it. Axis cells are centred on the map and may be negative,
 * while array cells start at 0. Helpers that take a width and height are bounded by those
 * arguments.
 */
#include "src/Island/World/Grid/UtilsIsland.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector3Int;
using Island::BoolGrid;
using Island::Point;
using Island::UtilsIsland;

// The island's map: 40 × 40 cells of 2 × 1.3 in 5 × 5 blocks.
class IslandGrid : public test::EngineTest {
protected:
    // The grid data is static, so it is set again before each test; a test that picks another map
    // size can't affect the next one through it.
    void SetUp() override {
        EngineTest::SetUp();
        UtilsIsland::InitGridData(40, 40, 2.0f, 1.3f, {5, 5, 0});
    }
};

// Compares with a tolerance because steps such as 0.65 have no exact float value. A failure is
// reported at these lines, so the table tests add a trace naming the case.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(UtilsIslandStart, BeforeSetUpTheCellIsTheDefaultAndWorldToAxisGivesZero) {
    // The reset brings the static grid data back to its start values, so the result doesn't depend
    // on which tests ran before.
    engine::Engine::Instance().Reset();
    EXPECT_FLOAT_EQ(UtilsIsland::GridWidth(), 2.0f);
    EXPECT_FLOAT_EQ(UtilsIsland::GridHeight(), 1.3f);
    EXPECT_EQ(UtilsIsland::HalfWidht(), 0.0f);
    EXPECT_EQ(UtilsIsland::HalfHeight(), 0.0f);
    EXPECT_EQ(UtilsIsland::Width(), 0);
    // The cell size has its default already, but the half sizes are still 0. Inverting the
    // projection with them would divide by zero, so the zero cell is expected for whatever
    // position is given.
    EXPECT_EQ(UtilsIsland::WorldToAxis(Vector3{5.0f, 3.0f, 0.0f}), (Vector3Int{0, 0, 0}));
    EXPECT_EQ(UtilsIsland::WorldToAxisV2(Vector2{-4.0f, 7.0f}), (Vector2Int{0, 0}));
    ExpectNear(UtilsIsland::WorldToAxis_Float(Vector3{5.0f, 3.0f, 0.0f}), Vector3{});
}

TEST_F(IslandGrid, SetUpDerivesHalfSizesAndDepthOffset) {
    EXPECT_EQ(UtilsIsland::Width(), 40);
    EXPECT_EQ(UtilsIsland::Height(), 40);
    EXPECT_EQ(UtilsIsland::GroundLayoutCount(), (Vector3Int{5, 5, 0}));
    EXPECT_FLOAT_EQ(UtilsIsland::HalfWidht(), 1.0f);
    EXPECT_FLOAT_EQ(UtilsIsland::HalfHeight(), 0.65f);
    // The offset is half the cell height times both half map sizes: 0.65 × (20 + 20) = 26.
    EXPECT_FLOAT_EQ(UtilsIsland::GridZ(), 26.0f);
    // gridZ is the negated world y of the lowest corner cell, whose depth is therefore 0.
    EXPECT_NEAR(UtilsIsland::AxisToWorld(Vector2Int{-20, -20}).z, 0.0f, 1e-5f);
}

TEST_F(IslandGrid, OddMapSizesUseIntegerHalves) {
    UtilsIsland::InitGridData(41, 39, 2.0f, 1.0f, {5, 5, 0});
    // 41 / 2 and 39 / 2 are cut to 20 and 19, giving 19.5; exact halves would add up to 40 and
    // give 20.
    EXPECT_FLOAT_EQ(UtilsIsland::GridZ(), 0.5f * (20 + 19));
    EXPECT_EQ(UtilsIsland::AxisToArray(Vector2Int{0, 0}), (Vector2Int{20, 19}));
    // The float overload keeps the exact halves, 20.5 and 19.5, so on an odd map it differs by
    // half a cell from the integer one above. Its input z is dropped.
    ExpectNear(UtilsIsland::AxisToArray(Vector3{0.0f, 0.0f, 9.0f}), Vector3{20.5f, 19.5f, 0.0f});
}

TEST_F(IslandGrid, AxisToWorldEveryOverload) {
    struct Case {
        Vector2 axis;
        Vector3 world;
    };
    // World x is (x - y) × 1, world y is (x + y) × 0.65 and depth is (world y + 26) / 10. For (3,
    // 1) that gives 2, 2.6 and 28.6 / 10 = 2.86.
    const std::vector<Case> cases = {
        {{0, 0}, {0.0f, 0.0f, 2.6f}},       {{3, 1}, {2.0f, 2.6f, 2.86f}},
        {{-20, -20}, {0.0f, -26.0f, 0.0f}}, {{19, -20}, {39.0f, -0.65f, 2.535f}},
        {{2, 5}, {-3.0f, 4.55f, 3.055f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.axis.x << "," << c.axis.y);
        // The table holds whole numbers only, so the cast loses nothing and one row can serve the
        // integer and float overloads.
        const int ix = static_cast<int>(c.axis.x);
        const int iy = static_cast<int>(c.axis.y);
        ExpectNear(UtilsIsland::AxisToWorld(Vector2Int{ix, iy}), c.world);
        ExpectNear(UtilsIsland::AxisToWorld(Vector3Int{ix, iy, 7}), c.world);  // z ignored
        ExpectNear(UtilsIsland::AxisToWorld(c.axis), c.world);
        ExpectNear(UtilsIsland::AxisToWorld(Vector3{c.axis.x, c.axis.y, -3.0f}), c.world);
    }
    // Between cells.
    ExpectNear(UtilsIsland::AxisToWorld(Vector2{0.5f, 0.0f}), Vector3{0.5f, 0.325f, 2.6325f});
}

TEST_F(IslandGrid, DepthRules) {
    // ToZ adds the offset before dividing by 10, (2.6 + 26) / 10 = 2.86; ToLocalZ leaves it out,
    // 2.6 / 10 = 0.26.
    EXPECT_NEAR(UtilsIsland::ToZ(2.6f), 2.86f, 1e-5f);
    EXPECT_NEAR(UtilsIsland::ToZ(-26.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(UtilsIsland::ToLocalZ(2.6f), 0.26f, 1e-6f);
    // Lower on the screen is nearer.
    EXPECT_LT(UtilsIsland::AxisToWorld(Vector2Int{0, 0}).z, UtilsIsland::AxisToWorld(Vector2Int{1, 0}).z);
    // Local: same x and y, depth without the offset; the input z is ignored.
    ExpectNear(UtilsIsland::ToLocalVector3(Vector3{3.0f, 1.0f, 9.0f}), Vector3{2.0f, 2.6f, 0.26f});
    // The origin has local depth 0, where AxisToWorld gives it 2.6 from the offset alone.
    ExpectNear(UtilsIsland::ToLocalVector3(Vector3{0.0f, 0.0f, 0.0f}), Vector3{});
}

TEST_F(IslandGrid, WorldToAxisRoundsHalvesToEven) {
    // A 2 × 1 cell keeps every case exact in float: u = (wx + 2wy) / 2, v = (2wy − wx) / 2.
    UtilsIsland::InitGridData(40, 40, 2.0f, 1.0f, {5, 5, 0});
    struct Case {
        Vector2 world;
        Vector3 axisFloat;
        Vector2Int axis;
    };
    // The rows tell rounding rules apart. Rounding halves away from zero would turn 2.5 into 3 and
    // -2.5 into -3, while cutting off the fraction would turn 3.5 into 3 and -1.75 into -1.
    const std::vector<Case> cases = {
        {{0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0, 0}},
        {{2.0f, 1.5f}, {2.5f, 0.5f, 0.0f}, {2, 0}},    // 2.5 → 2, 0.5 → 0
        {{6.0f, 0.5f}, {3.5f, -2.5f, 0.0f}, {4, -2}},  // 3.5 → 4, −2.5 → −2
        {{-1.0f, -2.5f}, {-3.0f, -2.0f, 0.0f}, {-3, -2}},
        {{1.0f, -2.25f}, {-1.75f, -2.75f, 0.0f}, {-2, -3}},
        {{0.0f, -3.5f}, {-3.5f, -3.5f, 0.0f}, {-4, -4}},  // −3.5 → −4
        {{0.2f, 0.2f}, {0.3f, 0.1f, 0.0f}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y);
        // The z of 5 must not reach the result, whose z stays 0.
        ExpectNear(UtilsIsland::WorldToAxis_Float(Vector3{c.world.x, c.world.y, 5.0f}), c.axisFloat);
        EXPECT_EQ(UtilsIsland::WorldToAxisV2(c.world), c.axis);
        EXPECT_EQ(UtilsIsland::WorldToAxis(c.world), (Vector3Int{c.axis.x, c.axis.y, 0}));
        EXPECT_EQ(UtilsIsland::WorldToAxis(Vector3{c.world.x, c.world.y, 5.0f}),
                  (Vector3Int{c.axis.x, c.axis.y, 0}));
    }
}

TEST_F(IslandGrid, WorldToAxisInvertsAxisToWorld) {
    EXPECT_EQ(UtilsIsland::WorldToAxisV2(Vector2{1.0f, 0.65f}), (Vector2Int{1, 0}));
    // Steps of 3 from -20 end exactly on 19, so the 14 × 14 sampled cells include all four corners
    // of the map. Rounding absorbs the small float error of the way there and back.
    for (int x = -20; x < 20; x += 3) {
        for (int y = -20; y < 20; y += 3) {
            const Vector3 world = UtilsIsland::AxisToWorld(Vector2Int{x, y});
            EXPECT_EQ(UtilsIsland::WorldToAxis(world), (Vector3Int{x, y, 0}));
        }
    }
}

TEST_F(IslandGrid, AxisAndArray) {
    struct Case {
        Vector2Int axis;
        Vector2Int array;
    };
    const std::vector<Case> cases = {
        {{-20, -20}, {0, 0}}, {{19, 19}, {39, 39}}, {{0, 0}, {20, 20}}, {{-3, 7}, {17, 27}}};
    // Half the map size, 20, is added one way and taken off the other: (-3, 7) becomes (17, 27).
    // The integer overloads with a z carry it through unchanged.
    for (const Case& c : cases) {
        EXPECT_EQ(UtilsIsland::AxisToArray(c.axis), c.array);
        EXPECT_EQ(UtilsIsland::ArrayToAxis(c.array), c.axis);
        EXPECT_EQ(UtilsIsland::AxisToArray(Vector3Int{c.axis.x, c.axis.y, 4}),
                  (Vector3Int{c.array.x, c.array.y, 4}));
        EXPECT_EQ(UtilsIsland::ArrayToAxis(Vector3Int{c.array.x, c.array.y, -1}),
                  (Vector3Int{c.axis.x, c.axis.y, -1}));
    }
    // The float overload sets z to 0 instead of carrying it.
    ExpectNear(UtilsIsland::AxisToArray(Vector3{-19.5f, 0.25f, 3.0f}), Vector3{0.5f, 20.25f, 0.0f});
    const Vector2 axis = UtilsIsland::ArrayToAxis(Vector2{0.5f, 20.25f});
    EXPECT_FLOAT_EQ(axis.x, -19.5f);
    EXPECT_FLOAT_EQ(axis.y, 0.25f);
}

TEST_F(IslandGrid, Neighbours) {
    // The order is upper, right, lower, left, and cells off the map are not filtered: (0, -1) and
    // (-1, 0) are returned.
    EXPECT_EQ(UtilsIsland::GetNeighbors({0, 0}), (std::vector<Vector2Int>{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}));
    struct Case {
        Vector2Int p;
        int width, height;
        std::vector<Vector2Int> expected;
    };
    // The limited form keeps that order and drops cells outside the given size. (5, 5) has four
    // neighbours on 40 × 40 but loses (5, 6) and (6, 5) on 6 × 6, so the passed size counts and
    // not the one set up.
    const std::vector<Case> cases = {
        {{0, 0}, 40, 40, {{0, 1}, {1, 0}}},
        {{39, 39}, 40, 40, {{39, 38}, {38, 39}}},
        {{5, 5}, 40, 40, {{5, 6}, {6, 5}, {5, 4}, {4, 5}}},
        {{5, 5}, 6, 6, {{5, 4}, {4, 5}}},
        {{0, 0}, 1, 1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UtilsIsland::GetNeighbors_Limit(c.p, c.width, c.height), c.expected);

    // The four side neighbours come first, then the diagonals, each with the input's z. The
    // comparison is exact, so a changed order fails too.
    EXPECT_EQ(UtilsIsland::GetNeighbors_Eight({2, 3, 9}),
              (std::vector<Vector3Int>{
                  {2, 4, 9}, {3, 3, 9}, {2, 2, 9}, {1, 3, 9}, {3, 4, 9}, {3, 2, 9}, {1, 2, 9}, {1, 4, 9}}));
}

TEST_F(IslandGrid, AroundPoints) {
    struct Case {
        int x, y, w, h;
        std::vector<Point> expected;
    };
    // This order differs from GetNeighbors. Only the neighbours are tested against the map, not
    // the centre, so a centre just outside still gives the one cell that lies inside.
    const std::vector<Case> cases = {
        {2, 2, 5, 5, {{1, 2}, {3, 2}, {2, 1}, {2, 3}}},  // left, right, lower, upper
        {0, 0, 5, 5, {{1, 0}, {0, 1}}},
        {4, 4, 5, 5, {{3, 4}, {4, 3}}},
        {-1, 2, 5, 5, {{0, 2}}},  // off the map: only the cell back on it
        {2, 5, 5, 5, {{2, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(UtilsIsland::GetAroundPoints(c.x, c.y, c.w, c.h), c.expected);
        // Both variants have to agree cell for cell, so the second expectation is converted from
        // the first.
        std::vector<Vector2Int> v2;
        for (const Point& p : c.expected) v2.push_back({p.x, p.y});
        EXPECT_EQ(UtilsIsland::GetV2AroundPoints(c.x, c.y, c.w, c.h), v2);
    }
}

TEST_F(IslandGrid, CoastCells) {
    BoolGrid land(40, std::vector<bool>(40, true));
    // The first index is x and the second y: this puts water at (10, 11), above (10, 10) and to
    // the left of (11, 11).
    land[10][11] = false;
    struct Case {
        Vector2Int p;
        bool coast;
    };
    const std::vector<Case> cases = {
        {{20, 20}, false}, {{0, 20}, true},                    // the map's edge, all in-map neighbours land
        {{39, 39}, true},  {{20, 0}, true}, {{10, 10}, true},  // water above
        {{11, 11}, true},                                      // water to the left
        {{10, 11}, false},                                     // a water cell ringed by land is no coast
        {{12, 12}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(UtilsIsland::PD_IsCoast(land, c.p), c.coast);
    }
    // A land grid that doesn't cover the map doesn't read past its end.
    const BoolGrid small(5, std::vector<bool>(5, true));
    // A neighbour missing from the land grid counts as water. All four neighbours of (2, 2) exist
    // in the 5 × 5 grid; (4, 2) lacks (5, 2), and the empty grid has none at all.
    EXPECT_FALSE(UtilsIsland::PD_IsCoast(small, {2, 2}));
    EXPECT_TRUE(UtilsIsland::PD_IsCoast(small, {4, 2}));
    EXPECT_TRUE(UtilsIsland::PD_IsCoast(BoolGrid{}, {2, 2}));
}

TEST(UtilsIslandPaths, SimplifyKeepsTurningPoints) {
    using Path = std::vector<Vector2Int>;
    struct Case {
        Path path;
        Path expected;
    };
    // The first and last cells stay, and between them only cells where the step direction changes.
    // In the fourth row the steps turn from +y to +x at (0, 2), so (0, 1) and (1, 2) go; a
    // staircase turns at each cell and keeps them all.
    const std::vector<Case> cases = {
        {{}, {}},
        {{{1, 1}}, {{1, 1}}},
        {{{0, 0}, {0, 1}}, {{0, 0}, {0, 1}}},
        {{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}, {{0, 0}, {0, 2}, {2, 2}}},
        {{{0, 0}, {0, 1}, {0, 2}, {0, 3}}, {{0, 0}, {0, 3}}},
        {{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}}, {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}}},
        {{{3, 3}, {2, 3}, {1, 3}, {1, 2}, {1, 1}, {2, 1}}, {{3, 3}, {1, 3}, {1, 1}, {2, 1}}},
    };
    for (const Case& c : cases) EXPECT_EQ(UtilsIsland::SimplifyPath(c.path), c.expected);
}

TEST(UtilsIslandIndex, IndexAndPosition) {
    struct Case {
        int x, y, w, h, index;
    };
    // The index is y × width + x, so (2, 1) at width 5 is 7. The 4 × 2 rows catch a mix-up of
    // width and height: (1, 1) is 5, but multiplying by the height would give 3.
    const std::vector<Case> cases = {
        {0, 0, 5, 5, 0}, {2, 1, 5, 5, 7}, {4, 4, 5, 5, 24}, {3, 0, 4, 2, 3}, {1, 1, 4, 2, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(UtilsIsland::GetIndexFromPosition(c.x, c.y, c.w, c.h), c.index);
        EXPECT_EQ(UtilsIsland::GetPositionFromIndex(c.index, c.w, c.h), std::make_pair(c.x, c.y));
    }
}

TEST(UtilsIslandIndex, OutOfRangeLogsAndGivesTheFirstCell) {
    struct Case {
        int x, y;
    };
    // Without the range check x = 5 would give index 5, which is the valid cell (0, 1). Each
    // coordinate is tried on both sides of its range.
    for (const Case& c : std::vector<Case>{{5, 0}, {0, 5}, {-1, 2}, {2, -1}}) {
        // A new capture for each case keeps the count of one error tied to a single call.
        engine::LogCapture log;
        EXPECT_EQ(UtilsIsland::GetIndexFromPosition(c.x, c.y, 5, 5), 0);
        EXPECT_TRUE(log.Contains("行或列超出范围，必须在0-14之间"));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    }
    // 25 is the first index past the end, as 5 × 5 cells end at 24.
    for (int index : {25, -1, 100}) {
        engine::LogCapture log;
        EXPECT_EQ(UtilsIsland::GetPositionFromIndex(index, 5, 5), std::make_pair(0, 0));
        EXPECT_TRUE(log.Contains("索引超出范围"));
    }
    engine::LogCapture log;
    // A grid without cells has no valid index, not even 0. The result equals that of a real first
    // cell, so only the log entry shows the failure.
    EXPECT_EQ(UtilsIsland::GetPositionFromIndex(0, 0, 0), std::make_pair(0, 0));  // empty grid
    EXPECT_TRUE(log.Contains("索引超出范围"));
}

}  // namespace
