// The shipped ground block and resource regions (written by tools/island/make_ground.py from a
// recorded seed): pinned so a change of the tool or its seed shows here.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "src/Island/World/Scene/IslandWorldFixture.h"
#include "src/Island/World/Scene/ResIslandMgr.h"

using namespace Island;

namespace {

using Cells = std::set<std::pair<int, int>>;

class ShippedGroundTest : public island_world_test::IslandWorldTest {
protected:
    // Collects the cells that hold a tile in a template's tilemap. A missing template or tilemap
    // fails an EXPECT and gives an empty set, so the caller's counts fail as well instead of the
    // test crashing on null.
    static Cells CellsOf(const std::string& name, bool region) {
        auto templ = region ? ResIslandMgr::GetRegion(name) : ResIslandMgr::GetGround(name);
        EXPECT_NE(templ, nullptr) << name;
        Cells cells;
        if (!templ) return cells;
        engine::GameObject* go = templ->Instantiate();
        auto* map = go ? go->GetComponent<engine::Tilemap>() : nullptr;
        EXPECT_NE(map, nullptr) << name;
        if (map) map->ForEachTile([&](engine::Vector3Int c, const auto&) { cells.insert({c.x, c.y}); });
        return cells;
    }
    static int InStartBlock(const Cells& cells) {
        int n = 0;
        // The whole condition is added as 0 or 1. The block is half open, -4 to 3 on both axes.
        for (auto [x, y] : cells) n += x >= -4 && x < 4 && y >= -4 && y < 4;
        return n;
    }
};

TEST_F(ShippedGroundTest, TheBlockTemplateIsOneFullBlock) {
    Cells block = CellsOf("Green_8_8", false);
    EXPECT_EQ(block.size(), 64u);
    // The corners fix the position: an 8 × 8 block shifted by one cell would still have 64 cells
    // but lose one of them.
    EXPECT_TRUE(block.count({-4, -4}) && block.count({3, 3}));
}

TEST_F(ShippedGroundTest, RegionsArePinnedAndKeepTheStartClear) {
    const struct {
        int n;
        size_t trees, stones;
    } pinned[] = {{3, 138, 92}, {4, 155, 77}};
    // The number picks a matching pair of tree and stone templates, which have to be checked
    // together because they share one map.
    for (const auto& p : pinned) {
        Cells trees = CellsOf("Region_Tree_" + std::to_string(p.n), true);
        Cells stones = CellsOf("Region_Stone_" + std::to_string(p.n), true);
        EXPECT_EQ(trees.size(), p.trees) << p.n;
        EXPECT_EQ(stones.size(), p.stones) << p.n;
        // With 7 trees, 4 stones and the building's 4 cells, all disjoint by the checks below, 64
        // - 15 = 49 cells of the start block stay free.
        EXPECT_EQ(InStartBlock(trees), 7) << p.n;
        EXPECT_EQ(InStartBlock(stones), 4) << p.n;
        for (const auto& c : trees) {
            EXPECT_FALSE(stones.count(c)) << "tree and stone on " << c.first << "_" << c.second;
            // The bounds are the axis cells of a 40 × 40 map, -20 to 19.
            EXPECT_TRUE(c.first >= -20 && c.first < 20 && c.second >= -20 && c.second < 20);
        }
        // The start building's footprint stays free of nodes.
        for (auto cell : {std::pair{-2, 1}, {-1, 1}, {-2, 2}, {-1, 2}})
            EXPECT_FALSE(trees.count(cell) || stones.count(cell)) << p.n;
    }
}

}  // namespace
