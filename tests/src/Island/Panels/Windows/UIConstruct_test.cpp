// The construction menu, the create bar and the edit bar with the shipped templates: limits,
// prices and locks of the cards, the tabs, paying for a build, the create bar refusing an
// underpaid build, and the edit bar's buttons.

#include "src/Island/Panels/Windows/UIConstruct.h"

#include <string>
#include <vector>

#include "IslandWindowFixture.h"
#include "src/Island/Panels/Bars/LevelProgressBar.h"
#include "src/Island/Panels/Windows/UICreate.h"
#include "src/Island/Panels/Windows/UIEdit.h"
#include "src/Island/World/Data/IslandPrefs.h"

namespace {

using Island::CScrollCardItem;
using Island::IslandPrefs;
using Island::TBL_ConstructData;
using Island::UIConstruct;
using Island::UICreate;
using Island::UIEdit;
using VelkResFrame::UIMgr;

// UIMgr hands out one shared menu, so a tab, a card count or a lock changed through one call to
// Menu() is what the next call sees. Card() counts lists and cards from 0: Card(1, 0) is the first
// card under the second tab.
class UIConstructTest : public island_test::IslandWindowTest {
protected:
    static UIConstruct& Menu() { return UIMgr::GetUI<UIConstruct>(); }
    static std::string Card(int list, int card) {
        return "Root/Panel/Content/Scroll_" + std::to_string(list) + "/Layout/ConstructCardItem_" +
               std::to_string(card);
    }
};

// Limit and LockText are called without a window, on a row filled in by hand, so these rules are
// checked apart from the shipped table.
TEST_F(UIConstructTest, LimitsAndLocksFollowLevelCountAndGoods) {
    TBL_ConstructData row;
    row.baseCount = 2;
    row.maxCount = 5;
    row.unlockLevel = 3;
    row.needCoin = 100;
    row.needWood = 2;
    EXPECT_EQ(CScrollCardItem::Limit(row, 1), 2);
    // At level 3 the limit has reached maxCount, which is why five standing objects count as full
    // in the cases below.
    EXPECT_EQ(CScrollCardItem::Limit(row, 3), 5);
    struct Case {
        int level;
        int coin;
        int64_t wood;
        int count;
        std::string lock;
    };
    // The price grows with what stands: with 2 built, the next costs 100 × 3 = 300 coins and 2 × 3
    // = 6 wood, and holding exactly that is enough. The cases also fix which reason wins. Level 2
    // with no goods reports the level, not the goods; level 1 with 2 standing reports the limit,
    // although the unlock level isn't reached either.
    for (const Case& c :
         {Case{2, 0, 0, 0, "需要3级"}, Case{3, 299, 6, 2, "资源不足"}, Case{3, 300, 5, 2, "资源不足"},
          Case{3, 300, 6, 2, ""}, Case{3, 9999, 99, 5, "已达最大上限"}, Case{1, 9999, 99, 2, "已达最大上限"}})
        EXPECT_EQ(CScrollCardItem::LockText(row, c.level, engine::BigInt(c.coin), c.wood, 0, c.count), c.lock)
            << c.level << " " << c.coin << " " << c.count;
}

TEST_F(UIConstructTest, TabsListTheCategoriesAndCardsShowPriceAndLock) {
    IslandPrefs::Instance().SetCoin(engine::BigInt(15));
    Menu().Open();
    ASSERT_EQ(Menu().cMenuGames.size(), 4u);  // buildings, crops, animals, and the gate's "Other"
    EXPECT_EQ(Text(Menu(), "Root/Panel/Menu/ConstructMenuItem_0/Text"), "建筑");
    EXPECT_EQ(Text(Menu(), "Root/Panel/Menu/ConstructMenuItem_1/Text"), "农作物");
    EXPECT_EQ(Text(Menu(), "Root/Panel/Menu/ConstructMenuItem_2/Text"), "家畜");
    EXPECT_EQ(Text(Menu(), "Root/Panel/Menu/ConstructMenuItem_3/Text"), "Other");
    EXPECT_TRUE(Shown(Menu(), "Root/Panel/Content/Scroll_0"));
    EXPECT_TRUE(Shown(Menu(), "Root/Panel/Menu/ConstructMenuItem_0/SelectPanel"));
    Tap(Menu(), "Root/Panel/Menu/ConstructMenuItem_1");
    EXPECT_FALSE(Shown(Menu(), "Root/Panel/Content/Scroll_0"));
    EXPECT_FALSE(Shown(Menu(), "Root/Panel/Menu/ConstructMenuItem_0/SelectPanel"));
    EXPECT_TRUE(Shown(Menu(), "Root/Panel/Content/Scroll_1"));
    EXPECT_EQ(Menu().lastIndex, 1);
    // The first crop plot: 0 of 5 at level 1, 10 coins, no wood, buildable with 15 coins.
    EXPECT_EQ(Text(Menu(), Card(1, 0) + "/Count/CountText"), "0/5");
    EXPECT_EQ(Text(Menu(), Card(1, 0) + "/Layout/Coin/Text"), "10");
    EXPECT_FALSE(Shown(Menu(), Card(1, 0) + "/Layout/Wood"));
    EXPECT_FALSE(Shown(Menu(), Card(1, 0) + "/Lock"));
    EXPECT_EQ(Text(Menu(), Card(1, 1) + "/Lock/LockText"), "需要3级");
    // A locked card still shows what it costs, so the lock must not hide the price rows.
    EXPECT_TRUE(Shown(Menu(), Card(1, 1) + "/Layout/Wood"));
    const auto [rect, bt] = Menu().GetGuideCropBtRect();
    EXPECT_NE(bt, nullptr);
    EXPECT_NE(Menu().GetGuideCropMenuBtRect().button, nullptr);
    // Kept over close and open: the crop tab again.
    Menu().Close();
    // The balance falls below the 10-coin price while the menu is closed. The lock text after
    // reopening shows that the cards are worked out afresh on opening, while the chosen tab is
    // kept.
    IslandPrefs::Instance().SetCoin(engine::BigInt(5));
    Menu().Open();
    EXPECT_TRUE(Shown(Menu(), "Root/Panel/Content/Scroll_1"));
    EXPECT_EQ(Text(Menu(), Card(1, 0) + "/Lock/LockText"), "资源不足");
}

// PD_ConfirmCreateObj charges for the build just placed, writes the price of the next one into its
// three references and returns whether a next one is allowed.
TEST_F(UIConstructTest, ABuildPaysForTheObjectNowStandingAndPricesTheNext) {
    Menu().Open();
    Menu().CMenuClick(1);
    CScrollCardItem& card = *Menu().cScrolls[1]->cards[0];
    card.curCount = 2;  // without a scene the count follows the card
    IslandPrefs::Instance().SetCoin(engine::BigInt(100));
    const int ex = Island::LevelProgressBar::cumulativeEx;
    int coin = 0, wood = 0, stone = 0;
    // With 2 standing this is the third build: 10 × 3 = 30 leaves 70 of the 100 coins, and the
    // fourth's price, 10 × 4 = 40, comes back through coin.
    EXPECT_TRUE(card.PD_ConfirmCreateObj(coin, wood, stone));
    EXPECT_EQ(IslandPrefs::Instance().Coin(), engine::BigInt(70));
    EXPECT_EQ(coin, 40);
    EXPECT_EQ(wood, 0);
    EXPECT_EQ(Island::LevelProgressBar::cumulativeEx, ex + 5);
    // The fifth reaches the level-1 limit: no more after it.
    card.curCount = 4;
    // False means that no further build may follow, not that this one failed: it is still charged
    // 10 × 5 = 50, which takes 70 down to 20.
    EXPECT_FALSE(card.PD_ConfirmCreateObj(coin, wood, stone));
    EXPECT_EQ(IslandPrefs::Instance().Coin(), engine::BigInt(20));
    // The counter is static and outlives the test, so its old value is put back for the tests that
    // run later.
    Island::LevelProgressBar::cumulativeEx = ex;
}

TEST_F(UIConstructTest, TheCreateBarRefusesABuildTheBalanceNoLongerCovers) {
    Menu().Open();
    Menu().CMenuClick(1);
    UICreate& bar = UIMgr::GetUI<UICreate>();
    bar.Open(Menu().cScrolls[1]->cards[0].get(), 30, 0, 0);
    EXPECT_EQ(Text(bar, "Root/Layout/Coin/Text"), "30");
    EXPECT_FALSE(Shown(bar, "Root/Layout/Wood"));
    // The balance drops one coin under the price after the bar has opened. The refusal therefore
    // has to come from a check made at the tap; one made on opening would miss it.
    IslandPrefs::Instance().SetCoin(engine::BigInt(29));
    Tap(bar, "Root/Bottom/Create");
    EXPECT_EQ(face.notices, (std::vector<std::string>{"资源不足"}));
    EXPECT_EQ(IslandPrefs::Instance().Coin(), engine::BigInt(29));
    EXPECT_TRUE(bar.IsShow());
}

TEST_F(UIConstructTest, TheEditBarShowsItsButtonsForASelectionAndCyclesGroups) {
    UIEdit& bar = UIMgr::OpenUI<UIEdit>();
    EXPECT_FALSE(Shown(bar, "Root/Bottom/Remove"));
    EXPECT_FALSE(Shown(bar, "Root/Bottom/Group"));
    EXPECT_TRUE(Shown(bar, "Root/Bottom/Close"));
    bar.SetObj(true);
    EXPECT_TRUE(Shown(bar, "Root/Bottom/Remove"));
    EXPECT_TRUE(Shown(bar, "Root/Bottom/Group"));
    std::vector<int> types;
    // Three taps make one full round, so the last one shows the wrap from 2 back to 0.
    for (int i = 0; i < 3; ++i) {
        Tap(bar, "Root/Bottom/Group");
        types.push_back(bar.groupType);
    }
    EXPECT_EQ(types, (std::vector<int>{1, 2, 0}));
    bar.SetMove();
    EXPECT_FALSE(Shown(bar, "Root/Bottom/Remove"));
    bar.SetObj(true);
    // The round above ended at 0, so without this further tap the reset expected after
    // SetObj(false) could pass without anything having been reset.
    Tap(bar, "Root/Bottom/Group");
    bar.SetObj(false);  // the start building, or a drop
    EXPECT_EQ(bar.groupType, 0);
    EXPECT_FALSE(Shown(bar, "Root/Bottom/Group"));
    Tap(bar, "Root/Bottom/Close");
    EXPECT_FALSE(bar.IsShow());
}

}  // namespace
