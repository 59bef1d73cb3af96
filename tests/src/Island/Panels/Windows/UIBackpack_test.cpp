// The backpack window with the shipped template: one slot per unit of capacity with the held
// stacks first, the add slot last, capacity bought with rewarded ads up to 168, and a slot tap
// that opens the details with the use button.

#include "src/Island/Panels/Windows/UIBackpack.h"

#include <string>
#include <vector>

#include "IslandWindowFixture.h"
#include "engine/ui/Image.h"
#include "src/Island/Panels/Windows/ItemGoods.h"
#include "src/Island/Panels/Windows/UIItemDetails.h"

namespace {

using Island::UIBackpack;
using Island::UIItemDetails;
using VelkResFrame::UIMgr;
namespace Goods = Island::ItemGoods;

constexpr const char* kLayout = "Root/Content/Bp/Layout";

class UIBackpackTest : public island_test::IslandWindowTest {
protected:
    static UIBackpack& Window() { return UIMgr::GetUI<UIBackpack>(); }
    static std::vector<engine::GameObject*> Slots() {
        return Active(Child(Window(), kLayout)->transform(), "BpItem_");
    }
    static bool Filled(engine::GameObject* slot) {
        auto* icon = slot->transform()->Find("Icon");
        return icon && icon->gameObject()->activeSelf();
    }
    static engine::GameObject* LastChild() {
        engine::Transform* layout = Child(Window(), kLayout)->transform();
        return layout->GetChild(layout->childCount() - 1)->gameObject();
    }
};

TEST_F(UIBackpackTest, HeldStacksFillTheFirstSlotsAndTheAddSlotComesLast) {
    Goods::AddItem(1, 12);
    Goods::AddItem(2001, 0);  // ran out but still listed: skipped
    Goods::AddItem(4005, 3);
    Goods::AddItem(1104, 1);
    Window().Open();
    const auto slots = Slots();
    ASSERT_EQ(slots.size(), 28u);
    for (size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(Filled(slots[i]), i < 3) << i;
    EXPECT_EQ(Text(slots[0], "Count"), "12");
    EXPECT_EQ(Text(slots[1], "Count"), "3");
    EXPECT_EQ(Text(slots[2], "Count"), "1");
    EXPECT_EQ(Window().uIBackpackBpItems[1]->key, "Fish_5");
    EXPECT_EQ(slots[1]->transform()->Find("Icon")->gameObject()->GetComponent<engine::Image>()->sprite(),
              Goods::Icon(4005));
    // Empty frames show nothing and can't be used.
    EXPECT_FALSE(slots[3]->GetComponent<Common::UIButton>()->interactable());
    EXPECT_EQ(LastChild()->name(), "AddItem");
    EXPECT_TRUE(LastChild()->activeSelf());
    EXPECT_FALSE(Child(Window(), "Root/Content/Bp/Layout/BpItem")->activeSelf());

    // A stack used up while the window was closed leaves its slot on the next open.
    Window().Close();
    Seconds(0.3);
    Goods::AddItem(1, -12);
    Window().Open();
    EXPECT_EQ(Window().uIBackpackBpItems[0]->key, "Fish_5");
    EXPECT_FALSE(Filled(Slots()[2]));
}

TEST_F(UIBackpackTest, EachPaidAdAddsFourteenSlotsUpTo168) {
    Window().Open();
    Tap(Window(), "Root/Content/Bp/Layout/AddItem");
    EXPECT_EQ(Text(Window(), "Root/Content/Bp/Layout/AddItem/Text"), "+14");
    ASSERT_EQ(face.adTypes, std::vector<int>{0});
    face.Answer(false);  // refused: nothing
    EXPECT_EQ(Goods::Capacity(), 28);
    for (int i = 0; i < 9; ++i) {
        Tap(Window(), "Root/Content/Bp/Layout/AddItem");
        face.Answer(true);
    }
    EXPECT_EQ(Goods::Capacity(), 154);
    EXPECT_EQ(Slots().size(), 154u);
    EXPECT_TRUE(Shown(Window(), "Root/Content/Bp/Layout/AddItem"));

    // Two taps before either ad pays: the second payment stops at the largest size.
    Tap(Window(), "Root/Content/Bp/Layout/AddItem");
    Tap(Window(), "Root/Content/Bp/Layout/AddItem");
    face.Answer(true);
    face.Answer(true);
    EXPECT_EQ(Goods::Capacity(), 168);
    EXPECT_EQ(Slots().size(), 168u);
    EXPECT_FALSE(Child(Window(), "Root/Content/Bp/Layout/AddItem")->activeSelf());
    EXPECT_EQ(LastChild()->name(), "AddItem");
}

TEST_F(UIBackpackTest, AtFullSizeTheAddSlotIsHidden) {
    Goods::SetCapacity(168);
    Window().Open();
    EXPECT_EQ(Slots().size(), 168u);
    EXPECT_FALSE(Child(Window(), "Root/Content/Bp/Layout/AddItem")->activeSelf());
}

TEST_F(UIBackpackTest, TappingAFilledSlotOpensItsDetailsWithTheUseButton) {
    Goods::AddItem(6003, 2);
    Window().Open();
    Tap(Window(), "Root/Content/Bp/Layout/BpItem_1");  // empty
    EXPECT_FALSE(UIMgr::GetUI<UIItemDetails>().IsShow());

    Tap(Window(), "Root/Content/Bp/Layout/BpItem_0");
    UIItemDetails& details = UIMgr::GetUI<UIItemDetails>();
    ASSERT_TRUE(details.IsShow());
    EXPECT_EQ(details.bpKey, "Recipe_3");
    EXPECT_EQ(details.count, 2);
    EXPECT_TRUE(details.isShowClick);
    EXPECT_EQ(details.sprite, Goods::Icon(6003));
    EXPECT_EQ(Text(details, "Root/Panel/Details/CountItem/Text"), "持有: 2");
    // The slot pulses and settles.
    Seconds(0.1);
    EXPECT_GT(Slots()[0]->transform()->localScale().x, 1.05f);
    Seconds(0.15);
    EXPECT_NEAR(Slots()[0]->transform()->localScale().x, 1.0f, 1e-3);
}

TEST_F(UIBackpackTest, TheCloseButtonClosesIt) {
    Window().Open();
    Tap(Window(), "Root/Top/CloseBt");
    Seconds(0.3);
    EXPECT_FALSE(Window().IsShow());
    EXPECT_EQ(Window().UILayer(), VelkResFrame::UILayer::Top);
}

}  // namespace
