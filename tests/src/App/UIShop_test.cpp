// The shop window and its rows with the shipped templates and rows of the tests' own: ad tickets,
// free and diamond rows against their daily limit, coin rows scaled by progress, gift boosters,
// folded rows and "More", the rotating limited gift, store purchases and their callbacks, and the
// scrolling that waits for the first frames.

#include "src/App/UIShop.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ShopWindowFixture.h"
#include "engine/core/RectTransform.h"
#include "engine/storage/KillAtWrite.h"
#include "engine/ui/ScrollRect.h"
#include "src/App/Game/GameControl.h"
#include "src/App/GamePrefs.h"
#include "src/App/InAppPurchaseMgr.h"
#include "src/App/RegisterApp.h"
#include "src/App/TBL_Purchase.h"
#include "src/App/TBL_Shop.h"
#include "src/App/UIReward.h"

namespace {

using App::GameModelEvent;
using App::GamePrefs;
using App::ShopGiftItem;
using App::UIShop;
using VelkResFrame::UIMgr;

// One shop row: key, pay type, purchase key, gift type, shown, limit, need count, other reward.
std::string Row(int key, int type, int purchaseKey, int gift, bool show, int limit, int need,
                int otherType = 0, int otherValue = 0) {
    // Builds the JSON by hand; the texts and icon names are the same for all rows. Row(1, 2, 0, 2,
    // true, 1, 0, 2, 20), for example, is a free row with no purchase behind it, allowed once a
    // day and giving 20 diamonds.
    return "{\"Key\": " + std::to_string(key) + ", \"PurchaseType\": " + std::to_string(type) +
           ", \"PurchaseKey\": " + std::to_string(purchaseKey) + ", \"GiftType\": " + std::to_string(gift) +
           ", \"Show\": " + (show ? "true" : "false") + ", \"Discount\": \"-50%\", \"Content\": \"row\"" +
           ", \"AtlasName\": \"Shop\", \"Icon\": \"Gift_Big\", \"r\": \"\", \"Limit\": " +
           std::to_string(limit) + ", \"NeedCount\": " + std::to_string(need) +
           ", \"OtherRewardType\": " + std::to_string(otherType) +
           ", \"OtherRewardValue\": " + std::to_string(otherValue) + "}";
}

// Joins rows into a JSON array with a comma before each one but the first: two rows give "[a,b]"
// and none give "[]".
std::string Rows(const std::vector<std::string>& rows) {
    std::string out = "[";
    for (size_t i = 0; i < rows.size(); ++i) out += (i ? "," : "") + rows[i];
    return out + "]";
}

// Reward1 holds coins and Reward3 to Reward5 hold the counts of PregameProps_0 to _2. Keys 4 and 5
// are the limited gifts, with different products so that a grant can be aimed at one of them. Key
// 3 has no price because the tests sell it for diamonds.
constexpr const char* kPurchases = R"([
  {"Key": 1, "Reward1": 5000, "Reward2": 0, "Reward3": 0, "Reward4": 0, "Reward5": 0, "GiftType": 0,
   "Product": "test.coin", "Price": "$0.99"},
  {"Key": 2, "Reward1": 1000, "Reward2": 10, "Reward3": 1, "Reward4": 2, "Reward5": 3, "GiftType": 1,
   "Product": "test.gift", "Price": "$4.99"},
  {"Key": 3, "Reward1": 0, "Reward2": 0, "Reward3": 2, "Reward4": 0, "Reward5": 0, "GiftType": 0,
   "Product": "test.props"},
  {"Key": 4, "Reward1": 2000, "Reward2": 0, "Reward3": 0, "Reward4": 0, "Reward5": 0, "GiftType": 3,
   "Product": "test.limited.a", "Price": "$1.99"},
  {"Key": 5, "Reward1": 3000, "Reward2": 0, "Reward3": 0, "Reward4": 0, "Reward5": 0, "GiftType": 3,
   "Product": "test.limited.b", "Price": "$2.99"}
])";

// Finds rows by key in the window's current list and presses their pay buttons directly, so a test
// can follow one purchase from the tap to the stored balance and the day's count.
class UIShopTest : public shop_test::ShopWindowTest {
protected:
    void SetUp() override {
        shop_test::ShopWindowTest::SetUp();
        // Leaving the base set-up through a skip doesn't end this function, so the purchase table
        // is replaced only when the test will really run.
        if (IsSkipped()) return;
        App::TBL_Purchase::Instance().RestartLoadData(kPurchases);
    }

    // Tests call this before opening the shop, so that the window builds its rows from their
    // table.
    void UseRows(const std::vector<std::string>& rows) {
        App::TBL_Shop::Instance().RestartLoadData(Rows(rows));
    }

    static UIShop& Shop() { return UIMgr::GetUI<UIShop>(); }
    // The returned pointer belongs to the window's list, so the helpers look the row up again by
    // key each time and don't hold on to it. A key without a row gives null.
    static ShopGiftItem* Item(int key) {
        for (auto& item : Shop().shopGiftItems)
            if (item->Data().Key == key) return item.get();
        return nullptr;
    }
    static engine::GameObject* View(int key) {
        ShopGiftItem* item = Item(key);
        return item ? item->game() : nullptr;
    }
    // False for a hidden row and for one that doesn't exist, so where the difference matters the
    // test looks at the item as well.
    static bool Visible(int key) { return View(key) && View(key)->activeSelf(); }
    // The click goes straight to the button's handler, so it works on a hidden row too. A failed
    // ASSERT leaves this helper but not the test that called it.
    static void Buy(int key) {
        ASSERT_NE(Item(key), nullptr) << key;
        Item(key)->purchaseTypeBts.Click();
    }
    static std::string PayText(int key) {
        return Item(key)->purchaseTypeBts.text ? Item(key)->purchaseTypeBts.text->text() : "<none>";
    }
    // With false the call just reads the count; the tests pass true and a number to fill up a
    // day's count beforehand.
    static int BoughtToday(int key) { return GamePrefs::Instance().EveryDayShopBuyCount(key, false, 0); }
};

TEST_F(UIShopTest, AdRowCollectsTicketsThenSpendsThem) {
    UseRows({Row(1, 1, 2, 1, true, 5, 3)});
    // One ticket short of the three the row needs, so the next tap has to go through an ad.
    GamePrefs::Instance().SetAdTicket(2);
    Shop().Open();
    ASSERT_NE(Item(1), nullptr);
    EXPECT_EQ(PayText(1), "2/3");
    EXPECT_EQ(SpriteOf(View(1), "PurchaseTypeBts/AdBt"), "Price");
    EXPECT_TRUE(ActiveChild(View(1), "PurchaseTypeBts/AdBt"));
    EXPECT_FALSE(ActiveChild(View(1), "PurchaseTypeBts/PurchaseBt"));

    // An ad that isn't completed earns nothing.
    adOk = false;
    // The ad is shown, as the two recorded ads below confirm, but its failure leaves the tickets
    // at 2.
    Buy(1);
    EXPECT_EQ(GamePrefs::Instance().AdTicket(), 2);
    adOk = true;
    Buy(1);
    ASSERT_EQ(adTypes.size(), 2u);
    EXPECT_EQ(adTypes[1], 3);  // the "Shop" ad
    EXPECT_EQ(GamePrefs::Instance().AdTicket(), 3);
    EXPECT_EQ(PayText(1), "3/3");
    EXPECT_EQ(SpriteOf(View(1), "PurchaseTypeBts/AdBt"), "FreeBt");
    // Collecting a ticket is not yet a purchase; the day's count moves when the tickets are spent.
    EXPECT_EQ(BoughtToday(1), 0);

    Buy(1);
    EXPECT_EQ(adTypes.size(), 2u);  // enough tickets: no ad
    // The row takes its three tickets, 3 - 3 = 0, and hands over purchase 2, whose Reward5 gives
    // the three boosters checked below.
    EXPECT_EQ(GamePrefs::Instance().AdTicket(), 0);
    EXPECT_EQ(PayText(1), "0/3");
    EXPECT_EQ(BoughtToday(1), 1);
    EXPECT_EQ(GamePrefs::Instance().PregameProps(Game::PregamePropsType::PregameProps_2), 3);
    // A lower bound, because the collected ticket and the purchase each have to refresh the shop,
    // while further refreshes do no harm.
    EXPECT_GE(events.Count(GameModelEvent::RefreshShopBuy), 2);
}

TEST_F(UIShopTest, FreeRowHidesAtItsLimitAndReturnsTheNextDay) {
    // Purchase key 0 means no purchase row, so the goods come from the row's other reward: type 2,
    // diamonds, 20 of them.
    UseRows({Row(1, 2, 0, 2, true, 1, 0, 2, 20)});
    Shop().Open();
    EXPECT_TRUE(ActiveChild(View(1), "Red"));
    EXPECT_EQ(PayText(1), "免费");
    Buy(1);
    EXPECT_EQ(GamePrefs::Instance().Diamond(), 20);  // the reward window grants as it shows
    EXPECT_FALSE(Visible(1));
    EXPECT_FALSE(ActiveChild(View(1), "Red"));
    // Hidden or not, a second claim today is refused.
    Buy(1);
    EXPECT_EQ(GamePrefs::Instance().Diamond(), 20);
    EXPECT_EQ(BoughtToday(1), 1);

    // 24 * 3600 seconds move the test's clock on by one day, where the count starts again from
    // zero. The shop is then reopened so that it sets up its rows afresh.
    AdvanceClock(24 * 3600);
    Shop().Close();
    Shop().Open();
    EXPECT_TRUE(Visible(1));
    EXPECT_TRUE(ActiveChild(View(1), "Red"));
}

TEST_F(UIShopTest, DiamondRowPaysOnlyWithEnoughDiamonds) {
    UseRows({Row(1, 4, 3, 2, true, 5, 50)});
    Shop().Open();
    EXPECT_EQ(PayText(1), "50");
    EXPECT_EQ(SpriteOf(View(1), "PurchaseTypeBts/DiamondBt/Img"), "DiamondIcon");
    // One diamond short: the balance, the day's count and the refresh event all stay untouched.
    GamePrefs::Instance().SetDiamond(49);
    Buy(1);
    EXPECT_EQ(GamePrefs::Instance().Diamond(), 49);
    EXPECT_EQ(BoughtToday(1), 0);
    EXPECT_EQ(events.Count(GameModelEvent::RefreshShopBuy), 0);

    // Exactly the price is enough and leaves 0.
    GamePrefs::Instance().SetDiamond(50);
    Buy(1);
    EXPECT_EQ(GamePrefs::Instance().Diamond(), 0);
    EXPECT_EQ(GamePrefs::Instance().PregameProps(Game::PregamePropsType::PregameProps_0), 2);
    EXPECT_EQ(BoughtToday(1), 1);
    // Not a store purchase: the ads stay on.
    EXPECT_FALSE(GamePrefs::Instance().IsNoAds());
}

// Killed at any write of a diamond row's purchase, the store holds the price paid, the goods and
// the day's count together, or none of them.
TEST_F(UIShopTest, AKilledShopBuyIsKeptWholeOrNotAtAll) {
    UseRows({Row(1, 4, 3, 2, true, 5, 50)});
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("cove-shop-kill-" + std::to_string(::getpid()));
    // The cache has to be emptied along with reopening the store, or GamePrefs could answer with
    // values from before the kill in place of those on disk.
    const auto reopen = [&] {
        engine::PlayerPrefs::Open(folder);
        GamePrefs::Instance().ClearCache();
    };
    int none = 0, all = 0;
    // Four steps are handed over: prepare a store with 50 diamonds, open the shop on it, buy, and
    // check what the disk holds. The purchase is repeated with the kill placed at a different
    // write each time.
    const int points = engine::test::KillAtEveryWrite(
        [&] {
            // Each round starts from an empty folder, so what an earlier kill left behind can't
            // decide the next result.
            std::filesystem::remove_all(folder);
            reopen();
            GamePrefs::Instance().SetDiamond(50);
            engine::PlayerPrefs::Close();
        },
        [&] {
            engine::Log::SetEnabled(false);
            reopen();
            Shop().Open();
        },
        [] { Buy(1); },
        [&](int killedAt) {
            SCOPED_TRACE("killed at write " + std::to_string(killedAt));
            reopen();
            // The diamonds decide which outcome this round must match in full. A balance of 0 with
            // no boosters, or with a day's count of 0, is a half-kept purchase and fails.
            const bool bought = GamePrefs::Instance().Diamond() == 0;
            (bought ? all : none) += 1;
            EXPECT_EQ(GamePrefs::Instance().Diamond(), bought ? 0 : 50);
            EXPECT_EQ(GamePrefs::Instance().PregameProps(Game::PregamePropsType::PregameProps_0),
                      bought ? 2 : 0);
            EXPECT_EQ(BoughtToday(1), bought ? 1 : 0);
            engine::PlayerPrefs::Close();
        });
    std::filesystem::remove_all(folder);
    // Both outcomes have to turn up at least once. If all kills fell on the same side of the save,
    // the checks above would pass without having tested the other.
    EXPECT_GE(points, 2);
    EXPECT_GE(none, 1);
    EXPECT_GE(all, 1);
}

TEST_F(UIShopTest, CoinAmountsScaleWithProgress) {
    struct Case {
        std::string row;
        std::string shown;
    };
    // The rate applies to coins and not to diamonds: 1000 * 1.5 = 1500 and 5000 * 1.5 = 7500,
    // while 30 stays 30.
    GamePrefs::Instance().SetPassLevel(4);  // rate 1.5
    UseRows({Row(1, 2, 0, 2, true, 1, 0, 1, 1000), Row(2, 0, 1, 2, true, 9, 0),
             Row(3, 2, 0, 2, true, 1, 0, 2, 30)});
    Shop().Open();
    const Case cases[] = {{"coin-only", "1500"}, {"coin purchase", "7500"}, {"diamonds", "30"}};
    // The cases stand in key order, so key 1 is checked against entry 0.
    for (int key = 1; key <= 3; ++key)
        EXPECT_EQ(TextOf(View(key), "Panel/GoodsText"), cases[key - 1].shown) << cases[key - 1].row;
    EXPECT_EQ(SpriteOf(View(1), "Goods"), "CoinIcon");
    EXPECT_EQ(SpriteOf(View(3), "Goods"), "DiamondIcon");
    EXPECT_EQ(PayText(2), "$0.99");

    GamePrefs::Instance().SetCoin(0);
    // The grant has to match the amount on display, 1500 and not the 1000 in the table.
    Buy(1);
    EXPECT_EQ(GamePrefs::Instance().Coin(), 1500);
}

TEST_F(UIShopTest, GiftRowShowsItsBoostersUpDownUp) {
    UseRows({Row(1, 0, 2, 1, true, 9, 0)});
    Shop().Open();
    // Counts just the active clones, so the inactive icon they are copied from isn't taken for a
    // booster.
    auto copies = [](const char* group) {
        return Active(Child(View(1), group)->transform(), "PropsIcon(Clone)");
    };
    const auto up = copies("Up");
    const auto down = copies("Down");
    ASSERT_EQ(up.size(), 2u);
    ASSERT_EQ(down.size(), 1u);
    // The boosters are dealt out in turn: the first to the upper line, the second to the lower,
    // the third to the upper again. Their counts 1, 2 and 3 are Reward3 to Reward5 of purchase 2.
    EXPECT_EQ(SpriteOf(up[0], ""), "PregameProps_0");
    EXPECT_EQ(TextOf(up[0], "Panel/Text"), "x1");
    EXPECT_EQ(SpriteOf(down[0], ""), "PregameProps_1");
    EXPECT_EQ(TextOf(down[0], "Panel/Text"), "x2");
    EXPECT_EQ(SpriteOf(up[1], ""), "PregameProps_2");
    EXPECT_FALSE(ActiveChild(View(1), "Up/PropsIcon"));
    // The discount text is filled in for an ordinary gift too, but its tag is shown just for the
    // limited one.
    EXPECT_FALSE(ActiveChild(View(1), "Discount"));
    EXPECT_EQ(TextOf(View(1), "Discount/Text"), "-50%");
}

TEST_F(UIShopTest, BoosterLinesFitInsideTheirRow) {
    UseRows({Row(1, 0, 2, 1, true, 9, 0)});
    Shop().Open();
    engine::RectTransform* row = View(1)->rectTransform();
    engine::RectTransform* up = Child(View(1), "Up")->rectTransform();
    engine::RectTransform* down = Child(View(1), "Down")->rectTransform();
    // Takes the anchored position as the rectangle's middle, with y growing upwards: centre 40 and
    // height 60 give a top of 70 and a bottom of 10.
    auto top = [](engine::RectTransform* r) { return r->anchoredPosition().y + r->sizeDelta().y / 2; };
    auto bottom = [](engine::RectTransform* r) { return r->anchoredPosition().y - r->sizeDelta().y / 2; };
    // The lines are placed from the row's centre, so its edges lie at plus and minus half its
    // height.
    const float half = row->sizeDelta().y / 2;
    EXPECT_LE(top(up), half);
    EXPECT_GE(bottom(up), top(down));
    EXPECT_GE(bottom(down), -half);
    // The count tag hangs below each icon: the lower line's tags stay inside the row too.
    engine::RectTransform* icon = Child(View(1), "Down/PropsIcon")->rectTransform();
    engine::RectTransform* tag = Child(View(1), "Down/PropsIcon/Panel")->rectTransform();
    // How far the tag reaches below the point it is anchored to, as a positive number: a tag
    // centred at -5 and 30 high reaches 20 below.
    const float tagBelow = -(tag->anchoredPosition().y - tag->sizeDelta().y / 2);
    // Goes down from the line's centre by half an icon to the icon's lower edge, then by the tag's
    // reach, and must end above the row's lower edge. This holds for a tag anchored to the bottom
    // of its icon.
    EXPECT_GE(down->anchoredPosition().y - icon->sizeDelta().y / 2 - tagBelow, -half);
}

TEST_F(UIShopTest, MoreUnfoldsFoldedRowsWithPurchasesLeft) {
    UseRows({Row(1, 0, 1, 2, false, 9, 0), Row(2, 2, 0, 2, false, 2, 0, 1, 10), Row(3, 0, 1, 2, true, 9, 0)});
    // Row 2 has its limit of 2 used up, so it must stay hidden even when the folded rows come out.
    GamePrefs::Instance().EveryDayShopBuyCount(2, true, 2);
    Shop().Open();
    // Row 3 is open from the start; its width is what an unfolded row has to reach.
    const float fullWidth = View(3)->rectTransform()->sizeDelta().x;
    EXPECT_FALSE(Visible(1));
    // A folded row is hidden and has no width either, so unfolding has to restore both.
    EXPECT_FLOAT_EQ(View(1)->rectTransform()->sizeDelta().x, 0.0f);
    ASSERT_TRUE(Shop().moreBt);
    Shop().moreBt->onClick.Invoke();
    EXPECT_FALSE(Shop().moreBt->gameObject()->activeSelf());
    // Leaves time for the rows to unfold before their width is measured.
    Seconds(0.5);
    EXPECT_TRUE(Visible(1));
    EXPECT_FLOAT_EQ(View(1)->rectTransform()->sizeDelta().x, fullWidth);
    EXPECT_FALSE(Visible(2));
    // Both stay as they are on the next opening.
    Shop().Close();
    Shop().Open();
    EXPECT_TRUE(Visible(1));
    EXPECT_FALSE(Shop().moreBt->gameObject()->activeSelf());
}

TEST_F(UIShopTest, RowsAreOrderedBigThenLittleThenMore) {
    // The table lists the small row first, so the order on screen has to come from the gift types
    // and not from the order of the data.
    UseRows({Row(1, 2, 0, 2, true, 1, 0, 1, 10), Row(2, 0, 2, 1, true, 9, 0), Row(3, 0, 4, 3, false, 9, 0)});
    Shop().Open();
    engine::Transform* layout = View(2)->transform()->parent();
    EXPECT_EQ(View(3)->transform()->parent(), layout);
    EXPECT_EQ(View(1)->transform()->parent()->gameObject()->name(), "LayoutLittle");
    // The small rows share a container of their own, which comes after the big ones; "More" comes
    // last inside it.
    EXPECT_EQ(layout->GetChild(layout->childCount() - 1)->gameObject()->name(), "LayoutLittle");
    // The limited gift is shown first.
    EXPECT_EQ(View(3)->transform()->GetSiblingIndex(), 0);
    engine::Transform* little = View(1)->transform()->parent();
    EXPECT_EQ(little->GetChild(little->childCount() - 1)->gameObject()->name(), "MoreBt");
}

TEST_F(UIShopTest, LimitedGiftRotatesEveryTwoHours) {
    UseRows({Row(1, 0, 4, 3, false, 9, 0), Row(2, 0, 5, 3, false, 9, 0), Row(3, 0, 1, 1, true, 9, 0)});
    Shop().Open();
    GamePrefs& prefs = GamePrefs::Instance();
    // Either limited row may be chosen, so the test accepts both and works out the other one from
    // the choice.
    const int first = prefs.LimitedGiftKey();
    ASSERT_TRUE(first == 1 || first == 2);
    const int other = first == 1 ? 2 : 1;
    EXPECT_TRUE(Visible(first));
    EXPECT_FALSE(Visible(other));
    EXPECT_TRUE(ActiveChild(View(first), "Discount"));
    EXPECT_EQ(TextOf(View(first), "LimiteTime/Text"), "02h:00m");
    // -1 means that the gift on offer has not been bought.
    EXPECT_EQ(prefs.LimitedGiftKeyBuy(), -1);
    ASSERT_EQ(Shop().limitedGiftItems.size(), 2u);

    // With one second left, the next tick chooses again (possibly the same row) for two hours.
    AdvanceClock(7199);
    // The clock that times the gift stands apart from the engine's running time: these frames let
    // the window tick once while the clock stays at 7199 of 7200 seconds, which leaves the "01s"
    // below.
    Seconds(1.05);
    EXPECT_EQ(TextOf(View(first), "LimiteTime/Text"), "01s");
    AdvanceClock(1);
    Seconds(1.0);
    // The key is read again because the new choice may fall on either row; the full two hours in
    // the text show that a new period has begun.
    const int next = prefs.LimitedGiftKey();
    EXPECT_TRUE(Visible(next));
    EXPECT_EQ(TextOf(View(next), "LimiteTime/Text"), "02h:00m");

    // Its purchase granted, it hides within a second and stays hidden until the change.
    const std::string product = next == 1 ? "test.limited.a" : "test.limited.b";
    // Row 1 sells purchase 4 and row 2 purchase 5, so the product has to follow the choice. It is
    // granted directly, without a tap on the row.
    App::InAppPurchaseMgr::Instance().GiveUserPurchaseReward(product, 1);
    Seconds(1.0);
    EXPECT_FALSE(Visible(next));
    // One hour is half the period: the bought gift stays away and the other isn't put in its
    // place.
    AdvanceClock(3600);
    Seconds(1.0);
    EXPECT_FALSE(Visible(next));
    EXPECT_FALSE(Visible(next == 1 ? 2 : 1));
}

TEST_F(UIShopTest, LimitedGiftIsNotOfferedPastItsDailyLimit) {
    UseRows({Row(1, 0, 4, 3, false, 1, 0)});
    GamePrefs::Instance().EveryDayShopBuyCount(1, true, 1);
    Shop().Open();
    Seconds(1.0);
    // As the one limited row it is still chosen, but its spent limit keeps it from being shown:
    // choosing and showing are decided separately.
    EXPECT_EQ(GamePrefs::Instance().LimitedGiftKey(), 1);
    EXPECT_FALSE(Visible(1));
}

TEST_F(UIShopTest, ShopWithoutLimitedRowsChoosesNone) {
    UseRows({Row(1, 0, 1, 1, true, 9, 0)});
    Shop().Open();
    Seconds(1.0);
    // The window has ticked for a second with nothing to choose from, and the key stays 0, which
    // is no row's key.
    EXPECT_EQ(GamePrefs::Instance().LimitedGiftKey(), 0);
    EXPECT_TRUE(Shop().limitedGiftItems.empty());
}

TEST_F(UIShopTest, StorePurchaseCountsOnlyWhenItsOwnProductIsGranted) {
    UseRows({Row(1, 0, 1, 2, true, 9, 0), Row(2, 0, 2, 1, true, 9, 0)});
    Shop().Open();
    // Both purchases are left open together, so a grant has to find its own row by product and not
    // by which was tapped last.
    Buy(1);
    Buy(2);
    EXPECT_TRUE(App::InAppPurchaseMgr::Instance().HasPendingAction("test.coin"));
    EXPECT_EQ(BoughtToday(1), 0);
    // Read after the taps and before any grant, so the sum below holds nothing but what the two
    // products pay.
    const int64_t coins = GamePrefs::Instance().Coin();

    App::InAppPurchaseMgr::Instance().GiveUserPurchaseReward("test.gift", 1);
    EXPECT_EQ(BoughtToday(2), 1);
    EXPECT_EQ(BoughtToday(1), 0);
    EXPECT_TRUE(App::InAppPurchaseMgr::Instance().HasPendingAction("test.coin"));

    App::InAppPurchaseMgr::Instance().GiveUserPurchaseReward("test.coin", 1);
    EXPECT_EQ(BoughtToday(1), 1);
    // 1000 from the gift and 5000 from the coin pack, both unscaled because no progress was set.
    EXPECT_EQ(GamePrefs::Instance().Coin(), coins + 1000 + 5000);
    // A second report of the same product pays again but counts nothing more.
    App::InAppPurchaseMgr::Instance().GiveUserPurchaseReward("test.coin", 1);
    // The first grant used up the waiting action, so the second finds none to count.
    EXPECT_EQ(BoughtToday(1), 1);
}

TEST_F(UIShopTest, PurchaseKeyWithoutPurchaseRowActsAsNone) {
    // Neither 99 nor 98 is in the purchase table. The free row falls back on its other reward of
    // 20 diamonds, while the store row has nothing to sell and counts nothing when tapped.
    UseRows({Row(1, 2, 99, 2, true, 1, 0, 2, 20), Row(2, 0, 98, 1, true, 9, 0)});
    Shop().Open();
    EXPECT_EQ(TextOf(View(1), "Panel/GoodsText"), "20");
    Buy(1);
    EXPECT_EQ(GamePrefs::Instance().Diamond(), 20);
    Buy(2);
    EXPECT_FALSE(App::InAppPurchaseMgr::Instance().HasPendingAction(""));
    EXPECT_EQ(BoughtToday(2), 0);
}

TEST_F(UIShopTest, BalanceChangesShowAtOnce) {
    UseRows({Row(1, 0, 1, 1, true, 9, 0)});
    Shop().Open();
    EXPECT_EQ(TextOf(Shop().game(), "Root/Coin/UIText"), std::to_string(GamePrefs::Instance().Coin()));
    GamePrefs::Instance().SetCoin(4321);
    GamePrefs::Instance().SetDiamond(12);
    // The new balances were stored just above; this event is what makes the open window read them.
    App::GameModel::Instance().DataUpdate(GameModelEvent::GoodsValue);
    EXPECT_EQ(TextOf(Shop().game(), "Root/Coin/UIText"), "4321");
    EXPECT_EQ(TextOf(Shop().game(), "Root/Diamond/UIText"), "12");
    // Closed, it no longer listens.
    Shop().Close();
    // A window left registered would go on being called for each event after its close.
    EXPECT_FALSE(App::GameModel::Instance().IsRegistered(&Shop()));
}

TEST_F(UIShopTest, ScrollingWaitsForTheFirstFramesEvenAfterAnEarlyClose) {
    UseRows({Row(1, 0, 1, 1, true, 9, 0)});
    Shop().Open();
    ASSERT_TRUE(Shop().scrollRect);
    // Scrolling is held off on the first opening until the wait has run through.
    EXPECT_FALSE(Shop().scrollRect->enabled());
    Frames(1);
    Shop().Close();
    Frames(5);
    // Six frames have passed, but just one with the window open, so the early close has left the
    // wait unfinished. Reopening takes it up again, and four frames are enough to end it.
    EXPECT_FALSE(Shop().FirstWaitDone());
    Shop().Open();
    EXPECT_FALSE(Shop().scrollRect->enabled());
    Frames(4);
    EXPECT_TRUE(Shop().FirstWaitDone());
    EXPECT_TRUE(Shop().scrollRect->enabled());
    Shop().Close();
    Shop().Open();
    // Once finished, the wait isn't repeated: scrolling works as soon as the window opens again.
    EXPECT_TRUE(Shop().scrollRect->enabled());
}

TEST_F(UIShopTest, CardTableShortOfCoinsOpensTheShop) {
    UseRows({Row(1, 0, 1, 1, true, 9, 0)});
    App::InstallCardTableHooks();
    // Installing the hooks fills in this callback; it has to be set before it can be called.
    ASSERT_TRUE(Game::GameControl::windows().openShop);
    Game::GameControl::windows().openShop();
    EXPECT_TRUE(Shop().IsShow());
}

}  // namespace
