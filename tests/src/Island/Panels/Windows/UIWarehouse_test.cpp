// The warehouse and water panels on their shipped templates: one cell per stored kind (spare
// cells hidden), the Take-out button only with goods, the capacity bar, and the collector's texts.

#include "src/Island/Panels/Windows/UIWarehouse.h"

#include <gtest/gtest.h>

#include "IslandWindowFixture.h"
#include "engine/ui/Image.h"
#include "src/Common/UIButton.h"
#include "src/Common/UIText.h"
#include "src/Island/Panels/Windows/UIItemDetails.h"
#include "src/Island/Panels/Windows/UIRainCollector.h"

namespace {

using Island::UIWarehouse;
using Island::WarehouseBpDic;
using VelkResFrame::UIMgr;

// Drives the real windows through UIMgr and reads the result twice over: from the window's own
// items and from the objects under its template paths. Each test opens a window and lets half a
// second pass before looking at it. The warehouse is closed and reopened with fewer goods in one
// test, so cells left over from the fuller opening would show up in the count. Goods gives
// predictable contents and ActiveCells counts only cells that are switched on.
class UIWarehouseTest : public island_test::IslandWindowTest {
protected:
    static UIWarehouse& Window() { return UIMgr::GetUI<UIWarehouse>(); }
    // kinds may be 0 to 5, the number of names listed. Counts follow the index: Goods(3) gives
    // Wood 10, Stone 11 and Water 12.
    static WarehouseBpDic Goods(int kinds) {
        static const char* names[] = {"Wood", "Stone", "Water", "Axe", "Pick"};
        WarehouseBpDic dic;
        for (int i = 0; i < kinds; ++i) dic[names[i]] = 10 + i;
        return dic;
    }
    static int ActiveCells() {
        int n = 0;
        for (const auto& item : Window().Items()) n += item->Active() ? 1 : 0;
        return n;
    }
};

TEST_F(UIWarehouseTest, OneCellPerKindAndTakeOutOnlyWithGoods) {
    Window().Open(WarehouseBpDic(), nullptr);
    Seconds(0.5);
    ASSERT_TRUE(Window().IsShow());
    EXPECT_EQ(ActiveCells(), 0);
    EXPECT_FALSE(Child(Window(), "Root/Content/TakeOutBt")->activeSelf());
    Window().Close();
    Seconds(0.5);

    Window().Open(Goods(5), nullptr);
    Seconds(0.5);
    EXPECT_EQ(ActiveCells(), 5);
    EXPECT_TRUE(Child(Window(), "Root/Content/TakeOutBt")->activeSelf());
    Window().Close();
    Seconds(0.5);
    Window().Open(Goods(3), nullptr);
    Seconds(0.5);
    EXPECT_EQ(ActiveCells(), 3);
    // The cells of the earlier five-kind opening are kept and two are only inactive, so the size
    // of Items() is not the number of kinds shown.
    EXPECT_EQ(Window().Items().size(), 5u);
    EXPECT_EQ(Window().Items()[1]->Key(), "Stone");
    EXPECT_EQ(Window().Items()[1]->Count(), 11);
    // Child indices run one ahead of item indices here: child 2 shows the 11 of Items()[1].
    auto* count = Child(Window(), "Root/Content/Warehouse/Layout")->transform()->GetChild(2)->Find("Count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetComponent<Common::UIText>()->text(), "11");

    Window().RefreshCapacity("容量: 33/200", 0.165f);
    EXPECT_EQ(Child(Window(), "Root/Content/ProgressBar/Text")->GetComponent<Common::UIText>()->text(),
              "容量: 33/200");
    EXPECT_FLOAT_EQ(
        Child(Window(), "Root/Content/ProgressBar/Fill")->GetComponent<engine::Image>()->fillAmount(),
        0.165f);
}

TEST_F(UIWarehouseTest, TappingACellShowsTheItemAndPulsesTheCell) {
    Window().Open(Goods(2), nullptr);
    Seconds(0.5);
    engine::GameObject* cell =
        Child(Window(), "Root/Content/Warehouse/Layout")->transform()->GetChild(2)->gameObject();
    auto* bt = cell->GetComponent<Common::UIButton>();
    ASSERT_NE(bt, nullptr);
    bt->onClick.Invoke();
    auto& details = UIMgr::GetUI<Island::UIItemDetails>();
    ASSERT_TRUE(details.IsShow());
    EXPECT_EQ(details.bpKey, "Stone");
    EXPECT_EQ(details.count, 11);
    EXPECT_FALSE(details.isShowClick);
    // The pulse is sampled twice: 0.1 s after the tap the cell is still enlarged, and at 0.25 s it
    // must be back at its normal scale.
    Seconds(0.1);
    EXPECT_GT(cell->transform()->localScale().x, 1.05f);
    Seconds(0.15);
    EXPECT_NEAR(cell->transform()->localScale().x, 1.0f, 1e-3);
}

TEST_F(UIWarehouseTest, TheWaterPanelOpensOnItsTemplate) {
    auto& ui = UIMgr::GetUI<Island::UIRainCollector>();
    ui.Open(nullptr);
    Seconds(0.5);
    ASSERT_TRUE(ui.IsShow());
    EXPECT_NE(Child(ui, "Root/Panel/CollectBt"), nullptr);
    EXPECT_NE(Child(ui, "Root/Panel/Target/Item/Icon")->GetComponent<engine::Image>()->sprite(), nullptr);
}

}  // namespace
