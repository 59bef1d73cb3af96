// The tech tree with the shipped template and table: each line's level, effects, price and lock,
// raises by coins and by ads that are stored and reach the line's listeners, and the buttons
// gone at the end of a line.

#include "src/Island/Panels/Windows/UITechTree.h"

#include <memory>
#include <string>
#include <vector>

#include "IslandWindowFixture.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Data/TBL_TechTree.h"

namespace {

using Island::IslandPrefs;
using Island::TBL_TechTree;
using Island::UITechTree;
using Island::UITechTreeItem;
using VelkResFrame::UIMgr;

// Types count from 1 but the template's objects count from 0: type 7 is "UpItem (6)".
std::string LinePath(int type) {
    return "Root/Panel/UpScrollPanel/UpPanel/UpItem (" + std::to_string(type - 1) + ")";
}

// Three scales occur: most types here are fractions shown as percent (0.05 gives 5), type 8 is
// multiplied by ten (0.5 gives 5), and type 6 is shown unchanged. The 0.125 case checks that a
// fraction of a percent survives as 12.5.
TEST(TechTreeValueTest, LinesShowTheirBonusAsPercentTimesTenOrAsItStands) {
    struct Case {
        int type;
        double value;
        const char* shown;
    };
    const Case cases[] = {{1, 0.05, "5"}, {6, 50, "50"}, {8, 0.5, "5"}, {7, 0.07, "7"}, {12, 0.125, "12.5"}};
    for (const Case& c : cases) EXPECT_EQ(UITechTreeItem::DisplayValue(c.type, c.value), c.shown) << c.type;
}

class UITechTreeTest : public island_test::IslandWindowTest {
protected:
    static UITechTree& Window() { return UIMgr::GetUI<UITechTree>(); }
    static IslandPrefs& Prefs() { return IslandPrefs::Instance(); }
    static std::string LineText(int type, const std::string& child) {
        return Text(Window(), LinePath(type) + "/" + child);
    }
    static bool LineShown(int type, const std::string& child) {
        return Shown(Window(), LinePath(type) + "/" + child);
    }
    // Closes, waits for the closing to finish and opens again, so that the texts read afterwards
    // come from the stored levels.
    static void Reopen() {
        Window().Close();
        Seconds(0.3);
        Window().Open();
    }
};

// Level 0 has no table row of its own: its current effect reads as 0, while the next effect and
// the price belong to the first row.
TEST_F(UITechTreeTest, AFreshLineShowsZeroTheNextEffectAndItsPrice) {
    Prefs().SetPlayerLevel(1);
    Window().Open();
    EXPECT_EQ(LineText(1, "UpLevel/UIText"), "0");
    EXPECT_EQ(LineText(1, "ContentText"), "当前：作物生长速度+0%");
    EXPECT_EQ(LineText(1, "NextValueText"), "下一级：作物生长速度+2%");
    EXPECT_EQ(LineText(1, "CoinUpBt/UIText"), "100");
    EXPECT_TRUE(LineShown(1, "CoinUpBt"));
    EXPECT_TRUE(LineShown(1, "AdUpBt"));
    EXPECT_FALSE(LineShown(1, "LockObj"));
    EXPECT_EQ(LineText(6, "NextValueText"), "下一级：仓库容量+5");
    // Each entry of `items` must sit at its type minus one, since other tests reach a line by that
    // index.
    for (int type = 1; type <= UITechTree::kLines; ++type)
        EXPECT_EQ(Window().items[static_cast<size_t>(type - 1)].Type(), type);
}

// Row n - 1 of the table describes level n. At level 3 the current effect is therefore in row 2,
// and the player level needed for the next raise is in row 3.
TEST_F(UITechTreeTest, ALineThatCaughtUpWithThePlayerIsLockedWithTheLevelNeeded) {
    Prefs().SetPlayerLevel(3);
    Prefs().UITechTreeItemLevel(2, true, 3);
    Prefs().SetCoin(100000);
    Window().Open();
    EXPECT_EQ(LineText(2, "UpLevel/UIText"), "3");
    EXPECT_EQ(LineText(2, "ContentText"),
              "当前：作物产量+" +
                  UITechTreeItem::DisplayValue(2, TBL_TechTree::Instance().GetDatas(2)[2]->value) + "%");
    EXPECT_TRUE(LineShown(2, "LockObj"));
    EXPECT_EQ(LineText(2, "LockObj/UIText"),
              "需要玩家等级" + std::to_string(TBL_TechTree::Instance().GetDatas(2)[3]->needLevel));
    // Under the lock the coin button raises nothing.
    Window().items[1].CoinClick();
    EXPECT_EQ(Prefs().UITechTreeItemLevel(2), 3);
    EXPECT_EQ(Prefs().Coin(), 100000);
}

// 150 coins cover the first price of 100 and leave 50, which is too little for the second, so one
// setup serves both the raise and the refusal.
TEST_F(UITechTreeTest, CoinsRaiseALineStoredAndHeardAndShortCoinsDoNothing) {
    Prefs().SetPlayerLevel(10);
    Prefs().SetCoin(150);
    auto owner = std::make_shared<int>(0);
    std::vector<float> heard;
    TBL_TechTree::Instance().AddAction(7, owner, [&](float v) { heard.push_back(v); });
    Window().Open();
    Tap(Window(), LinePath(7) + "/CoinUpBt");
    EXPECT_EQ(Prefs().Coin(), 50);
    EXPECT_EQ(Prefs().UITechTreeItemLevel(7), 1);
    EXPECT_EQ(LineText(7, "UpLevel/UIText"), "1");
    EXPECT_EQ(LineText(7, "ContentText"), "当前：出售价格+2%");
    // Two values for a single raise: the listener has also been called once apart from it. The
    // last one must be the new bonus, the same that GetValue returns.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FLOAT_EQ(heard.back(), 0.02f);
    EXPECT_FLOAT_EQ(TBL_TechTree::Instance().GetValue(7), 0.02f);

    // Kept from before the refused press, to show that the price on the button doesn't move
    // either.
    const std::string price = LineText(7, "CoinUpBt/UIText");
    Tap(Window(), LinePath(7) + "/CoinUpBt");  // 50 is short of the next price
    EXPECT_EQ(Prefs().Coin(), 50);
    EXPECT_EQ(Prefs().UITechTreeItemLevel(7), 1);
    EXPECT_EQ(LineText(7, "CoinUpBt/UIText"), price);
    EXPECT_EQ(heard.size(), 2u);
}

// With no coins at all, any raise here must come from an ad. Player level 10 keeps the lock out of
// the way.
TEST_F(UITechTreeTest, APaidAdRaisesOneLevelWithoutCoinsAndARefusedOneNothing) {
    Prefs().SetPlayerLevel(10);
    Prefs().SetCoin(0);
    Window().Open();
    Tap(Window(), LinePath(5) + "/AdUpBt");
    Tap(Window(), LinePath(5) + "/AdUpBt");
    Tap(Window(), LinePath(5) + "/AdUpBt");
    ASSERT_EQ(face.adTypes, (std::vector<int>{0, 0, 0}));
    // Answers the first of the three waiting requests. The two paid after it must each add to the
    // level as it stands then. Had they used the level at the time of the press, both would end at
    // 1.
    face.Answer(false);
    EXPECT_EQ(Prefs().UITechTreeItemLevel(5), 0);
    face.Answer(true);
    face.Answer(true);  // asked for together, paid one after the other: two levels
    EXPECT_EQ(Prefs().UITechTreeItemLevel(5), 2);
    EXPECT_EQ(LineText(5, "UpLevel/UIText"), "2");
    EXPECT_EQ(Prefs().Coin(), 0);
}

TEST_F(UITechTreeTest, AtLevelThirtyTheButtonsGoAndTheNextEffectIsMax) {
    Prefs().SetPlayerLevel(40);
    Prefs().UITechTreeItemLevel(1, true, 30);
    Prefs().UITechTreeItemLevel(3, true, 29);
    Prefs().UITechTreeItemLevel(4, true, 45);  // beyond the rows: shows the last one
    Prefs().SetCoin(1000000);
    Window().Open();
    EXPECT_FALSE(LineShown(1, "CoinUpBt"));
    EXPECT_FALSE(LineShown(1, "AdUpBt"));
    EXPECT_FALSE(LineShown(1, "LockObj"));
    EXPECT_EQ(LineText(1, "NextValueText"), "Max");
    EXPECT_EQ(LineText(1, "ContentText"), "当前：作物生长速度+60%");
    EXPECT_EQ(LineText(4, "NextValueText"), "Max");
    EXPECT_FALSE(LineShown(4, "CoinUpBt"));
    // The level is shown as stored, 45, even though the effects stop at the last row.
    EXPECT_EQ(LineText(4, "UpLevel/UIText"), "45");

    Tap(Window(), LinePath(3) + "/CoinUpBt");
    EXPECT_EQ(Prefs().UITechTreeItemLevel(3), 30);
    EXPECT_FALSE(LineShown(3, "CoinUpBt"));
    EXPECT_EQ(LineText(3, "NextValueText"), "Max");
    // Read after the last valid raise, so that the direct calls below can be shown to cost
    // nothing.
    const auto coins = Prefs().Coin();
    Window().items[2].CoinClick();  // past the end: nothing
    Window().items[2].AdClick();
    // No request is waiting, so AdClick at the end of a line doesn't even ask for an ad.
    EXPECT_TRUE(face.pending.empty());
    EXPECT_EQ(Prefs().UITechTreeItemLevel(3), 30);
    EXPECT_EQ(Prefs().Coin(), coins);
    Reopen();
    // The raise made through the button was stored, not just drawn: it is still 30 after closing
    // and opening.
    EXPECT_EQ(LineText(3, "UpLevel/UIText"), "30");
}

}  // namespace
