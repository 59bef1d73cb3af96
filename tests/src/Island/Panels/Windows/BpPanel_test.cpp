// The item grid: one cell per key with the held count, cells of keys not held hidden (and out of
// the layout), taps reported to the owner with the count shown, and a refresh after a change.

#include "src/Island/Panels/Windows/BpPanel.h"

#include <memory>
#include <vector>

#include "IslandWindowFixture.h"
#include "src/Island/Panels/Windows/ItemGoods.h"

namespace {

using Island::BpPanel;
namespace Goods = Island::ItemGoods;

// A grid as the cooking window and the marketplace carry it.
constexpr const char* kGrid = R"({"name": "Grid", "rectTransform": {"sizeDelta": [900, 600]},
  "components": [{"type": "BpPanel"}],
  "children": [{"name": "Bp", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
    "components": [{"type": "Image"}, {"type": "RectMask2D"},
                   {"type": "ScrollRect", "content": "Bp/Layout", "horizontal": false}],
    "children": [{"name": "Layout", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1]},
      "components": [{"type": "GridLayoutGroup", "cellSize": [160, 160], "spacing": [20, 20],
                      "constraint": "FixedColumnCount", "constraintCount": 5}],
      "children": [{"name": "BpItem", "rectTransform": {"sizeDelta": [160, 160]},
        "components": [{"type": "Image"}, {"type": "UIButton"}],
        "children": [{"name": "Icon", "components": [{"type": "Image"}]},
                     {"name": "Count", "components": [{"type": "UIText"}]}]}]}]}]})";

struct Click {
    int bpType;
    int64_t count;
    std::shared_ptr<engine::Sprite> sprite;
};

class Owner final : public Island::BpPanelIf {
public:
    void ItemClick(int bpType, int64_t count, std::shared_ptr<engine::Sprite> sprite) override {
        clicks.push_back({bpType, count, std::move(sprite)});
    }
    std::vector<Click> clicks;
};

class BpPanelTest : public island_test::IslandWindowTest {
protected:
    void SetUp() override {
        island_test::IslandWindowTest::SetUp();
        if (IsSkipped()) return;
        auto tpl = engine::Template::Parse("Grid", "test grid", kGrid);
        ASSERT_TRUE(tpl);
        std::vector<std::string> problems;
        engine::GameObject* go = tpl->Instantiate(nullptr, &problems);
        ASSERT_TRUE(problems.empty()) << problems.front();
        grid = go->GetComponent<BpPanel>();
        ASSERT_NE(grid, nullptr);
        grid->Init(&owner);
        Frames(1);
    }
    [[nodiscard]] size_t ShownCells() const {
        size_t n = 0;
        for (const auto& cell : grid->BpItems()) n += cell->IsShow() ? 1 : 0;
        return n;
    }

    Owner owner;
    BpPanel* grid = nullptr;
};

TEST_F(BpPanelTest, CellsKeepTheirKeysPlaceAndHideWhatIsNotHeld) {
    Goods::AddItem(2001, 4);
    Goods::AddItem(2003, 1);
    grid->Show({2001, 2002, 2003});
    const auto& cells = grid->BpItems();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_TRUE(cells[0]->IsShow());
    EXPECT_FALSE(cells[1]->IsShow());
    EXPECT_FALSE(cells[1]->View()->activeSelf());
    EXPECT_TRUE(cells[2]->IsShow());
    EXPECT_EQ(Text(cells[0]->View(), "Count"), "4");
    EXPECT_EQ(cells[2]->BpType(), 2003);
    EXPECT_EQ(cells[2]->Icon(), Goods::Icon(2003));
    EXPECT_FALSE(grid->transform()->Find("Bp/Layout/BpItem")->gameObject()->activeSelf());

    // Hidden cells take no room: the third key's cell sits second in the grid.
    Frames(1);
    EXPECT_NEAR(cells[2]->Rect()->anchoredPosition().x - cells[0]->Rect()->anchoredPosition().x, 180.0f,
                0.5f);

    // A shorter list hides the cells past its end; none are removed.
    grid->Show({2003});
    EXPECT_EQ(cells.size(), 3u);
    EXPECT_EQ(ShownCells(), 1u);
    EXPECT_EQ(cells[0]->BpType(), 2003);
}

TEST_F(BpPanelTest, ATapPassesTheCountTheCellShows) {
    Goods::AddItem(3002, 6);
    grid->Show({3002});
    Goods::AddItem(3002, 4);  // not shown yet
    grid->BpItems()[0]->Bt()->onClick.Invoke();
    ASSERT_EQ(owner.clicks.size(), 1u);
    EXPECT_EQ(owner.clicks[0].bpType, 3002);
    EXPECT_EQ(owner.clicks[0].count, 6);
    EXPECT_EQ(owner.clicks[0].sprite, Goods::Icon(3002));
}

TEST_F(BpPanelTest, ARefreshShowsTheNewCountOrHidesTheCell) {
    Goods::AddItem(4002, 3);
    Goods::AddItem(4003, 1);
    grid->Show({4002, 4003});
    Goods::AddItem(4002, -1);
    EXPECT_TRUE(grid->RefreshBpItem(4002));
    EXPECT_EQ(Text(grid->BpItems()[0]->View(), "Count"), "2");
    ASSERT_EQ(owner.clicks.size(), 1u);
    EXPECT_EQ(owner.clicks[0].count, 2);

    Goods::AddItem(4003, -1);
    EXPECT_FALSE(grid->RefreshBpItem(4003));
    EXPECT_FALSE(grid->BpItems()[1]->IsShow());
    EXPECT_FALSE(grid->RefreshBpItem(4003));  // hidden cells are not found
    EXPECT_FALSE(grid->RefreshBpItem(1));     // nor keys not in the grid
    EXPECT_EQ(owner.clicks.size(), 1u);
}

}  // namespace
