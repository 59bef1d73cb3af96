// The block map with the shipped template: owned tiles lit, the neighbours of owned blocks
// offered at (20 × n − 20)², a purchase charging coins and storing the block together.

#include "src/Island/Panels/Windows/UIMap.h"

#include <string>
#include <vector>

#include "IslandWindowFixture.h"
#include "engine/ui/Image.h"
#include "src/Island/Panels/Windows/ItemGoods.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Grid/UtilsIsland.h"

namespace {

using Island::IslandPrefs;
using Island::MapGroundData;
using Island::Point;
using Island::UIMap;
using VelkResFrame::UIMgr;

// The grid is five by five blocks with (0, 0) in the middle, and tiles are numbered row by row:
// tile = (y + 2) × 5 + (x + 2). So (0, 0) is tile 12, (-1, 0) tile 11 and (-2, -2) tile 0. Own()
// has to come before the first Window() call, because the window is built from the stored blocks.
class UIMapTest : public island_test::IslandWindowTest {
protected:
    void SetUp() override {
        IslandWindowTest::SetUp();
        Island::UtilsIsland::InitGridData(40, 40, 2.0f, 1.3f, {5, 5, 0});
        UIMgr::DestroyUI<UIMap>();  // built once per process: each test starts from its own store
    }
    void TearDown() override {
        // Done before the base class tears down, while the window manager can still be used.
        UIMgr::DestroyUI<UIMap>();
        IslandWindowTest::TearDown();
    }
    static UIMap& Window() { return UIMgr::GetUI<UIMap>(); }
    static std::string Tile(int i) { return "Root/Scroll/Content/UIMapItem (" + std::to_string(i) + ")"; }
    static bool Lit(int i) { return Child(Window(), Tile(i))->GetComponent<engine::Image>()->enabled(); }
    /// Tiles whose unlock button shows.
    static std::vector<int> Offered() {
        std::vector<int> out;
        for (int i = 0; i < 25; ++i)
            if (Shown(Window(), Tile(i) + "/Unlock")) out.push_back(i);
        return out;
    }
    static void Own(std::vector<Point> points) {
        IslandPrefs::Instance().SetMapGroundData(MapGroundData{points});
    }
};

// With one block the price is (20 − 20)² = 0, so the first purchase is free; with three it is (60
// − 20)² = 1600.
TEST_F(UIMapTest, PricesGrowWithTheOwnedCount) {
    for (auto [owned, price] : std::vector<std::pair<int, int>>{{1, 0}, {2, 400}, {3, 1600}, {5, 6400}})
        EXPECT_EQ(UIMap::Price(owned), price) << owned;
}

TEST_F(UIMapTest, AFreshIslandOffersItsFourNeighboursForFree) {
    Own({{0, 0}});
    Window().Open();
    EXPECT_TRUE(Lit(12));
    EXPECT_EQ(Offered(), (std::vector<int>{7, 11, 13, 17}));
    EXPECT_EQ(Text(Window(), Tile(11) + "/Unlock/UIText"), "0");
    EXPECT_FALSE(Lit(11));
    Tap(Window(), Tile(13) + "/Unlock");
    EXPECT_TRUE(Lit(13));
    EXPECT_EQ(Window().coinValue, 400);
    // Tile 13 adds its neighbours 8, 14 and 18 and drops out itself. Tile 12 borders it too but is
    // already owned, so it isn't offered.
    EXPECT_EQ(Offered(), (std::vector<int>{7, 8, 11, 14, 17, 18}));
    EXPECT_EQ(Text(Window(), Tile(14) + "/Unlock/UIText"), "400");
    // Dropping the cache forces the next read to come from the store, which shows that the
    // purchase was saved and not just remembered.
    IslandPrefs::Instance().ClearCache();
    EXPECT_EQ(IslandPrefs::Instance().MapGroundData()->points, (std::vector<Point>{{0, 0}, {1, 0}}));
}

TEST_F(UIMapTest, ExactCoinsBuyAndTooFewChangeNothing) {
    Own({{0, 0}, {1, 0}});
    IslandPrefs::Instance().SetCoin(engine::BigInt(399));
    Window().Open();
    Tap(Window(), Tile(11) + "/Unlock");
    EXPECT_EQ(face.notices, (std::vector<std::string>{"硬币不足"}));
    EXPECT_FALSE(Lit(11));
    EXPECT_EQ(IslandPrefs::Instance().MapGroundData()->points.size(), 2u);
    // The window stays open while the balance rises by one coin, so the tap has to read the coins
    // at that moment. Exactly the price is enough here and leaves 0.
    IslandPrefs::Instance().SetCoin(engine::BigInt(400));
    Tap(Window(), Tile(11) + "/Unlock");
    EXPECT_TRUE(Lit(11));
    EXPECT_EQ(IslandPrefs::Instance().Coin(), engine::BigInt(0));
    EXPECT_EQ(Window().coinValue, 1600);
    IslandPrefs::Instance().ClearCache();
    // Coins and block are both read back from the store: one saved without the other would give a
    // free block or a lost payment.
    EXPECT_EQ(IslandPrefs::Instance().Coin(), engine::BigInt(0));
    EXPECT_EQ(IslandPrefs::Instance().MapGroundData()->points.back(), (Point{-1, 0}));
}

// Two of the four neighbours lie outside the grid. Plain index arithmetic would give tiles -1 and
// -5 for them, so the edges must be checked on the block's position.
TEST_F(UIMapTest, ACornerBlockOffersOnlyItsInGridNeighbours) {
    Own({{-2, -2}});  // block (0, 0), tile 0
    Window().Open();
    EXPECT_TRUE(Lit(0));
    EXPECT_EQ(Offered(), (std::vector<int>{1, 5}));
}

}  // namespace
