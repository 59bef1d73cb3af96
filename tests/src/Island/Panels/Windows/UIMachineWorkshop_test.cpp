// The machine workshop panel on the shipped robot rows: the cap (L − U) × 2 + 2, the price
// needCoin × (R + 1), a purchase only with more coins than the price, scrapping without refund.

#include "src/Island/Panels/Windows/UIMachineWorkshop.h"

#include <gtest/gtest.h>

#include "IslandWindowFixture.h"
#include "engine/ui/Image.h"
#include "src/Common/UIText.h"
#include "src/Island/World/Objects/BuildingsFixture.h"
#include "src/Island/World/Objects/MachineWorkshopObj.h"

using namespace Island;

namespace {

// The shop is placed in the world and opens its own window, so a purchase can be followed from the
// button to the stored count and on to the robot at the shop. The first card is selected at the
// start, and CreateClick and RemoveClick act on whichever card is selected.
class UIMachineWorkshopTest : public island_buildings_test::BuildingsTest {
protected:
    void SetUp() override {
        BuildingsTest::SetUp();
        shop = Place<MachineWorkshopObj>(1007, 1, 1);
        ASSERT_NE(shop, nullptr);
        shop->TriggerCircle();
        ASSERT_EQ(ui().Building(), shop);
        // There must be one card for each table row, since the tests address the cards by
        // position.
        ASSERT_EQ(ui().Lists().size(), TBL_Robot::Instance().GetAllData().size());
        Select(0);  // the farm robot, 500 coins
    }
    static UIMachineWorkshop& ui() { return VelkResFrame::UIMgr::GetUI<UIMachineWorkshop>(); }
    // ClickList wants both the row and its card, and they have to belong together, so both are
    // taken from the same index.
    static void Select(size_t i) { ui().ClickList(ui().Lists()[i]->Data(), ui().Lists()[i].get()); }
    MachineWorkshopObj* shop = nullptr;
};

TEST_F(UIMachineWorkshopTest, BuyingNeedsMoreCoinsThanThePriceAndRoomUnderTheCap) {
    Prefs().SetPlayerLevel(2);  // unlock level 2: cap 2
    Prefs().SetCoin(500);
    // Level and coins were changed after SetUp had opened the window, so the count text and the
    // price must be worked out again before they are read.
    ui().Refresh();
    EXPECT_EQ(ui().CountText(), "0/2");
    EXPECT_EQ(ui().NeedCoin(), 500);
    // The comparison is strict: 500 coins don't buy at a price of 500, and nothing is charged.
    ui().CreateClick();  // exactly the price is not enough
    EXPECT_EQ(Prefs().RobotCount(1), 0);
    EXPECT_EQ(Prefs().Coin(), 500);

    Prefs().SetCoin(5000);
    ui().CreateClick();
    EXPECT_EQ(Prefs().RobotCount(1), 1);
    EXPECT_EQ(Prefs().Coin(), 4500);
    // The stored count and the robots actually at the shop are separate; a purchase has to raise
    // both.
    EXPECT_EQ(shop->Robots(1).size(), 1u);
    EXPECT_EQ(ui().CountText(), "1/2");
    EXPECT_EQ(ui().Lists()[0]->CountText(), "1");
    // The multiplier counts robots of all kinds. No wood robot is owned yet, but the farm robot
    // just bought makes it 1000 × (1 + 1) = 2000, taking 4500 coins down to 2500.
    Select(1);  // wood robot, 1000 × 2
    EXPECT_EQ(ui().NeedCoin(), 2000);
    ui().CreateClick();
    EXPECT_EQ(Prefs().Coin(), 2500);
    ui().CreateClick();  // at the cap: refused silently
    EXPECT_EQ(Prefs().Coin(), 2500);
    EXPECT_EQ(Prefs().RobotCount(2), 1);
    EXPECT_TRUE(face.notices.empty());
}

TEST_F(UIMachineWorkshopTest, ScrappingPaysNothingBack) {
    Prefs().SetPlayerLevel(5);
    // Level 5 gives a cap of (5 − 2) × 2 + 2 = 8, and the two robots cost 500 + 1000, so neither
    // cap nor price gets in the way.
    Prefs().SetCoin(10000);
    ui().CreateClick();
    ui().CreateClick();
    EXPECT_EQ(Prefs().RobotCount(1), 2);
    // Taken after the purchases and before the scrapping, so any refund would show as a
    // difference.
    const engine::BigInt coins = Prefs().Coin();
    ui().RemoveClick();
    EXPECT_EQ(Prefs().RobotCount(1), 1);
    EXPECT_EQ(Prefs().Coin(), coins);
    EXPECT_EQ(ui().Lists()[0]->CountText(), "1");
}

class UIMachineWorkshopViewTest : public island_test::IslandWindowTest {};

TEST_F(UIMachineWorkshopViewTest, ACardPerRobotKindWithThePortraitsAndTheFirstSelected) {
    auto& ui = VelkResFrame::UIMgr::GetUI<UIMachineWorkshop>();
    // Without a building the window still lists the robots and selects one, so the view can be
    // checked with no world around it.
    ui.Open(nullptr, 1);
    Seconds(0.5);
    ASSERT_TRUE(ui.IsShow());
    ASSERT_EQ(ui.Lists().size(), 5u);
    EXPECT_TRUE(ui.Lists()[0]->IsSelected());
    EXPECT_EQ(ui.CurData()->Key, 1);
    auto* layout = Child(ui, "Root/Panel/Scroll/Layout");
    ASSERT_NE(layout, nullptr);
    int active = 0;
    for (int i = 0; i < layout->transform()->childCount(); ++i) {
        auto* card = layout->transform()->GetChild(i);
        // The layout may hold cards that are switched off; they are left out of the count and
        // needn't have a portrait.
        if (!card->gameObject()->activeSelf()) continue;
        ++active;
        EXPECT_NE(card->Find("Icon")->GetComponent<engine::Image>()->sprite(), nullptr);
    }
    // Also makes sure that the portrait check in the loop ran for five cards and didn't pass on an
    // empty layout.
    EXPECT_EQ(active, 5);
    EXPECT_EQ(
        Child(ui, "Root/Panel/RobotPanel/Panel/Count/CountText")->GetComponent<Common::UIText>()->text(),
        "0/2");
    EXPECT_NE(Child(ui, "Root/Panel/RobotPanel/Panel/Icon")->GetComponent<engine::Image>()->sprite(),
              nullptr);
}

}  // namespace
