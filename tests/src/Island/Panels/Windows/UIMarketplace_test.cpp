// The market with the shipped template: prices with the market bonus in single precision, the
// sell panel and its count rules, sales that count from what is held now, the recipe rows, the
// guide's events and spotlight targets.

#include "src/Island/Panels/Windows/UIMarketplace.h"

#include <limits>
#include <string>
#include <vector>

#include "IslandWindowFixture.h"
#include "src/Island/Panels/Guide/UIGuide.h"
#include "src/Island/Panels/Windows/MarketplaceGuide.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Data/TBL_TechTree.h"
#include "src/Island/World/Data/TBL_Tool.h"

namespace {

using Island::BackpackMgr;
using Island::GuideTaskType;
using Island::IslandPrefs;
using Island::UIGuide;
using Island::UIMarketplace;
using VelkResFrame::UIMgr;

constexpr const char* kSell = "Root/Content/SellPanel";
constexpr int64_t kLongMax = std::numeric_limits<int64_t>::max();

// The base part, price × count, stays in whole numbers; just the bonus goes through a float and is
// cut off. With 7 × 3 = 21, a tenth is 2.1, so 23 is paid.
TEST(MarketPriceTest, TheBonusIsTruncatedFromASinglePrecisionProduct) {
    struct Case {
        int64_t base, n;
        float bonus;
        int64_t expected;
    };
    // The two large rows overflow in different places: kLongMax / 2 × 3 already in the base
    // product, kLongMax / 4 × 2 when the bonus is added. In the last row the base keeps 16777217
    // while the bonus is rounded to 16777216.
    const Case cases[] = {
        {12, 5, 0.1f, 66},  // 60 + 6
        {7, 3, 0.1f, 23},   // 21 + 2.1 truncated
        {2, 10, 0, 20},     // no bonus
        {2, 1, 0.6f, 3},    // 2 + 1.2
        {0, 5, 0.1f, 0},    // a row without a price
        {-4, 5, 0.1f, 0},   // a broken one pays nothing rather than taking coins
        {12, 0, 0.1f, 0},
        {kLongMax / 2, 3, 0, kLongMax},  // saturates, never wraps
        {kLongMax / 4, 2, 2.0f, kLongMax},
        // 2^24 + 1 is not a float: the product rounds as it always has.
        {16777217, 1, 1.0f, 16777217 + 16777216},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIMarketplace::SellPrice(c.base, c.n, c.bonus), c.expected) << c.base << " × " << c.n;
}

// The guide's state and the jump flag are static and outlast a test, so they are reset around each
// one. Tests pick an item with TapCell, set an amount with Count or Input and then tap SellBt,
// which leaves coins, backpack and panel to be compared.
class UIMarketplaceTest : public island_test::IslandWindowTest {
protected:
    void SetUp() override {
        IslandWindowTest::SetUp();
        UIGuide::ResetForTests();
    }
    void TearDown() override {
        UIGuide::ResetForTests();
        Island::MarketplaceObj::isGuideJump = false;
        IslandWindowTest::TearDown();
    }
    static UIMarketplace& Window() { return UIMgr::GetUI<UIMarketplace>(); }
    static BackpackMgr& Bp() { return BackpackMgr::Instance(); }
    static IslandPrefs& Prefs() { return IslandPrefs::Instance(); }
    // Finds the cell through the lookup the guide uses, which gives a null button for an item not
    // in the grid. The ASSERT ends this helper, not the test that called it.
    static void TapCell(int bpType) {
        const auto target = Window().GetGuideBpRect(bpType);
        ASSERT_NE(target.button, nullptr) << bpType;
        target.button->onClick.Invoke();
    }
    static void Count(const char* button) { Tap(Window(), std::string(kSell) + "/Count/" + button); }
    static std::string SellText() { return Text(Window(), std::string(kSell) + "/SellBt/Count"); }
    static engine::InputField* Input() {
        return Child(Window(), std::string(kSell) + "/Count/InputField")->GetComponent<engine::InputField>();
    }
};

TEST_F(UIMarketplaceTest, SellingAllOfAnItemPaysItsPriceAndEmptiesThePanel) {
    Bp().Add(1, 10);  // wood, base price 2
    Bp().Add(2, 4);
    Prefs().SetCoin(5);
    Window().Open();
    EXPECT_FALSE(Shown(Window(), std::string(kSell) + "/SellBt"));
    EXPECT_FALSE(Shown(Window(), std::string(kSell) + "/Count"));

    TapCell(1);
    EXPECT_TRUE(Window().IsSelect());
    EXPECT_EQ(Window().SellCount(), 1);
    EXPECT_EQ(Text(Window(), std::string(kSell) + "/Target/Item/Count"), "10");
    EXPECT_EQ(SellText(), "2 出售");
    EXPECT_EQ(Text(Window(), std::string(kSell) + "/Content/Text"), Bp().GetData(1)->content);
    Count("All");
    EXPECT_EQ(SellText(), "20 出售");
    EXPECT_EQ(Input()->text(), "10");
    // All ten wood are sold at 2 each, so 5 coins become 25. With the stack gone there is nothing
    // left to select, and the sell controls disappear with the cell.
    Tap(Window(), std::string(kSell) + "/SellBt");

    EXPECT_EQ(Prefs().Coin(), 25);
    EXPECT_EQ(Bp().GetCount(1), 0);
    EXPECT_EQ(Window().GetGuideBpRect(1).button, nullptr);  // its cell is gone
    EXPECT_NE(Window().GetGuideBpRect(2).button, nullptr);
    EXPECT_FALSE(Window().IsSelect());
    EXPECT_FALSE(Shown(Window(), std::string(kSell) + "/SellBt"));

    // Part of a stack: the cell reports the rest and the count starts again at 1.
    TapCell(2);
    // Raises the count from 1 to 2, so two of the four are sold for 4 coins and the selection
    // stays on the two that remain.
    Count("Add");
    Tap(Window(), std::string(kSell) + "/SellBt");
    EXPECT_EQ(Bp().GetCount(2), 2);
    EXPECT_EQ(Prefs().Coin(), 29);
    EXPECT_TRUE(Window().IsSelect());
    EXPECT_EQ(Window().Count(), 2);
    EXPECT_EQ(Window().SellCount(), 1);
}

// The panel remembers the count the grid showed; the backpack may have changed since (a robot's
// delivery, a cook). A sale takes what is held now and never more.
TEST_F(UIMarketplaceTest, ASaleCountsFromTheHeldStackNotTheOneShownAtSelection) {
    Bp().Add(1, 10);
    Window().Open();
    TapCell(1);
    Count("All");
    // Changed behind the panel's back: the chosen count is still 10 while 3 are held. The sale has
    // to be cut to 3 and paid as 3 × 2 = 6.
    Bp().Set(Island::BpItemType::Wood, 3);
    Tap(Window(), std::string(kSell) + "/SellBt");
    EXPECT_EQ(Bp().GetCount(1), 0);
    EXPECT_EQ(Prefs().Coin(), 6);  // three sold, not ten

    Bp().Add(1, 5);
    Window().Close();
    Seconds(0.3);
    // Reopening rebuilds the grid with the new stack of 5, which is the count remembered when the
    // cell is tapped.
    Window().Open();
    TapCell(1);
    Bp().Add(1, 10);  // 15 held, 5 shown
    // A step of ten from 1 would be 11, but it stops at the 5 shown on selection, although 15 are
    // held by now.
    Count("AddRedouble");
    EXPECT_EQ(Window().SellCount(), 5);
    Tap(Window(), std::string(kSell) + "/SellBt");
    EXPECT_EQ(Bp().GetCount(1), 10);  // not 5 − 5 written back over the new ones
    EXPECT_EQ(Window().Count(), 10);
}

TEST_F(UIMarketplaceTest, CountButtonsAndTypedCountsStayWithinTheHeldCount) {
    Bp().Add(1, 25);
    Window().Open();
    TapCell(1);
    struct Step {
        const char* button;
        int64_t expected;
    };
    // The steps run on from one another, starting at 1. The Redouble buttons move by ten: 1, 11,
    // 21, and then 25 instead of 31. Going down, the buttons stop at 1.
    const Step steps[] = {{"Sub", 1},          {"SubRedouble", 1},  {"AddRedouble", 11},
                          {"AddRedouble", 21}, {"AddRedouble", 25}, {"Add", 25},
                          {"SubRedouble", 15}, {"Sub", 14},         {"All", 25}};
    for (const Step& s : steps) {
        Count(s.button);
        EXPECT_EQ(Window().SellCount(), s.expected) << s.button;
    }
    struct Typed {
        const char* text;
        int64_t expected;
    };
    // Text that is no number, is empty or doesn't fit a 32-bit int, such as 2147483648, leaves the
    // 7 standing. A readable number is brought into range instead, so 99999 becomes 25 and -3
    // becomes 0.
    const Typed typed[] = {{"7", 7},      {"abc", 7}, {"", 7},  {"2147483648", 7},
                           {"99999", 25}, {"0", 0},   {"-3", 0}};
    for (const Typed& t : typed) {
        Input()->SetTextAndEnd(t.text);
        EXPECT_EQ(Window().SellCount(), t.expected) << '"' << t.text << '"';
    }
    // 0 is allowed here, and sells nothing.
    Tap(Window(), std::string(kSell) + "/SellBt");
    EXPECT_EQ(Bp().GetCount(1), 25);
    EXPECT_EQ(Prefs().Coin(), 0);
    // From a typed 0 even the minus button leads up to 1, because the buttons don't go below 1.
    Count("Sub");
    EXPECT_EQ(Window().SellCount(), 1);

    // Editing shows the raw text; the end of the edit the big-number one.
    Window().OnInputFieldClicked();
    EXPECT_TRUE(Shown(Window(), std::string(kSell) + "/Count/InputField/Text"));
    EXPECT_FALSE(Shown(Window(), std::string(kSell) + "/Count/InputField/TextToStr"));
    // Ends the edit as well as setting the text, and that end is what swaps the two text objects
    // back.
    Input()->SetTextAndEnd("12");
    EXPECT_FALSE(Shown(Window(), std::string(kSell) + "/Count/InputField/Text"));
    EXPECT_EQ(Text(Window(), std::string(kSell) + "/Count/InputField/TextToStr"), "12");
}

TEST_F(UIMarketplaceTest, TheMarketBonusFollowsTheTechTree) {
    Bp().Add(1, 100);
    Window().Open();
    EXPECT_FLOAT_EQ(Window().TreePrice(), 0);
    TapCell(1);
    Count("All");
    EXPECT_EQ(SellText(), "200 出售");
    Prefs().UITechTreeItemLevel(7, true, 3);  // 6 %
    // The level is stored first and announced afterwards. The open panel has to react to the
    // announcement by itself, since the item isn't selected again before the text is read.
    Island::TBL_TechTree::Instance().UpLevel(7);
    EXPECT_FLOAT_EQ(Window().TreePrice(), 0.06f);
    // 200 × 0.06f is exactly 12 once rounded to a float. Multiplied in double precision, the same
    // factor would give 11.9999997 and be cut to 11, one coin less.
    EXPECT_EQ(SellText(), "212 出售");
    Tap(Window(), std::string(kSell) + "/SellBt");
    EXPECT_EQ(Prefs().Coin(), 212);
}

TEST_F(UIMarketplaceTest, SellingTheLastToolOfAKindTakesItsUseAway) {
    Island::TBL_Tool& tools = Island::TBL_Tool::Instance();
    Bp().Add(1104, 1);  // axe
    // Brings the tool table in line with the axe just added. The assertion below then makes sure
    // that the later false comes from the sale.
    tools.RefreshIsHaveTool(1104);
    ASSERT_TRUE(tools.PD_HaveTool(Island::ToolType::Axe));
    Window().Open();
    TapCell(1104);
    Tap(Window(), std::string(kSell) + "/SellBt");
    EXPECT_FALSE(tools.PD_HaveTool(Island::ToolType::Axe));
}

TEST_F(UIMarketplaceTest, RecipeRowsCostFiveTimesTheirPriceAndMarkOneOfAKind) {
    Prefs().SetCoin(250);
    Window().Open();
    Tap(Window(), "Root/Content/BuyBt");
    EXPECT_TRUE(Shown(Window(), "Root/Content/BuyPanel"));
    EXPECT_FALSE(Shown(Window(), kSell));
    EXPECT_TRUE(Shown(Window(), "Root/Content/SellPanelBt/NoSelect"));
    EXPECT_FALSE(Shown(Window(), "Root/Content/BuyBt/NoSelect"));
    const auto& rows = Window().BuyItems();
    ASSERT_EQ(rows.size(), 10u);
    // The template has ten rows but just six recipes to sell; the spare rows must be switched off
    // and not left showing empty.
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->View()->activeSelf(), i < 6) << i;
    const std::string row0 = "Root/Content/BuyPanel/Bp/Layout/Item (0)";
    EXPECT_EQ(rows[0]->Key(), 6001);
    EXPECT_EQ(Text(Window(), row0 + "/BuyBt/Count"), "200");  // base price 40
    EXPECT_FALSE(Shown(Window(), row0 + "/Green"));

    Tap(Window(), row0 + "/BuyBt");
    // 40 × 5 = 200 of the 250 coins are spent, and the remaining 50 make the second tap fail for
    // lack of coins.
    EXPECT_EQ(Prefs().Coin(), 50);
    EXPECT_EQ(Bp().GetCount(6001), 1);
    EXPECT_TRUE(Shown(Window(), row0 + "/Green"));
    Tap(Window(), row0 + "/BuyBt");  // 50 < 200
    EXPECT_EQ(face.notices, std::vector<std::string>{"硬币不足"});
    EXPECT_EQ(Bp().GetCount(6001), 1);

    // Every stack taken: a new kind doesn't fit.
    Prefs().SetCoin(100000);
    // The recipe bought above takes one place, so capacity − 1 further kinds fill the backpack
    // exactly. With 100000 coins in hand the refusal can't be about the price, and the unchanged
    // balance shows that room is checked before charging.
    for (int i = 0; i < Prefs().BackpackCapacity() - 1; ++i) Bp().Add(4001 + i, 1);
    Tap(Window(), "Root/Content/BuyPanel/Bp/Layout/Item (1)/BuyBt");
    EXPECT_EQ(face.notices.back(), "背包已满");
    EXPECT_EQ(Bp().GetCount(6002), 0);
    EXPECT_EQ(Prefs().Coin(), 100000);

    // The tab shown survives closing.
    Window().Close();
    Seconds(0.3);
    Window().Open();
    EXPECT_TRUE(Shown(Window(), "Root/Content/BuyPanel"));
}

TEST_F(UIMarketplaceTest, TheGuideHearsTheOpeningAndThePickAndFindsItsTargets) {
    Bp().Add(1, 3);
    // Set by hand so that its clearing can be observed once the guide is waiting.
    Island::MarketplaceObj::isGuideJump = true;
    Window().Open();  // nothing waits: nothing reported
    EXPECT_EQ(UIGuide::Reported(GuideTaskType::OpenUIMarketplace), 0);
    Window().Close();
    Seconds(0.3);

    UIGuide::IsWaitGuide = true;
    Window().Open();
    EXPECT_EQ(UIGuide::Reported(GuideTaskType::OpenUIMarketplace), 1);
    EXPECT_FALSE(Island::MarketplaceObj::isGuideJump);  // the building's skip flag is cleared
    const auto cell = Window().GetGuideBpRect(1);
    ASSERT_NE(cell.rect, nullptr);
    // The rectangle to light up and the button to press must belong to the same object, or the
    // guide would point at one thing and wait for another.
    EXPECT_EQ(cell.rect->gameObject()->GetComponent<Common::UIButton>(), cell.button);
    EXPECT_EQ(Window().GetGuideBpRect(2).rect, nullptr);  // not held
    // Tapping the wood cell is what reports this step, and after it the sell button has to be
    // available as the guide's next target.
    TapCell(1);
    EXPECT_EQ(UIGuide::Reported(GuideTaskType::Sell_ClickTree), 1);
    const auto sell = Window().GetGuideSellBtRect();
    ASSERT_NE(sell.button, nullptr);
    EXPECT_EQ(sell.rect->gameObject()->name(), "SellBt");
}

}  // namespace
