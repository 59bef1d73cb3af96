// Purchases: the goods of a purchase row at the player's progress, granted directly in the
// start scene, the limited gift's record, the per-product callback, the shop's own grants, and
// the price cache.

#include "src/App/InAppPurchaseMgr.h"

#include <unistd.h>

#include <filesystem>

#include "ShellFixture.h"
#include "engine/core/Log.h"
#include "engine/storage/KillAtWrite.h"
#include "engine/storage/PrefStore.h"
#include "src/App/GamePrefs.h"
#include "src/App/GameToPlatform.h"
#include "src/App/TBL_Purchase.h"
#include "src/App/Transition.h"

namespace {

using App::AllPropsType;
using App::GamePrefs;
using App::InAppPurchaseMgr;
using Game::PregamePropsType;

// Reward1 to Reward5 stand for coins, diamonds and the three pregame props. Rows 3 and 4 share a
// product on purpose, row 5 is the one with a gift type, and row 6 is what the shop test grants.
constexpr const char* kPurchases = R"([
  {"Key": 1, "Reward1": 500, "Product": "coins", "Price": "$0.99"},
  {"Key": 2, "Reward5": 3, "Product": "tornado", "Price": "$0.99"},
  {"Key": 3, "Reward1": 100, "Product": "twin", "Price": "$0.99"},
  {"Key": 4, "Reward2": 7, "Product": "twin", "Price": "$0.99"},
  {"Key": 5, "Reward1": 1000, "Reward2": 10, "Reward3": 1, "Reward4": 2, "Reward5": 3, "GiftType": 3,
   "Product": "limited", "Price": "$2.99"},
  {"Key": 6, "Reward3": 1, "Product": "shop.free", "Price": ""}
])";

class InAppPurchaseMgrTest : public shell_test::ShellTest {
protected:
    // The base fixture is set up before the table is replaced. Coins start at zero, so a balance
    // read later equals what was granted.
    void SetUp() override {
        shell_test::ShellTest::SetUp();
        WriteTable("TBL_Purchase", kPurchases);
        GamePrefs::Instance().SetCoin(0);
    }
    static InAppPurchaseMgr& Mgr() { return InAppPurchaseMgr::Instance(); }
    static int Props(PregamePropsType type) { return GamePrefs::Instance().PregameProps(type); }
};

// Row 5 bought twice at rate 1.5 gives 1000 × 1.5 × 2 = 3000 coins. The other goods follow the
// quantity alone: 10 diamonds become 20 and 3 props become 6.
TEST_F(InAppPurchaseMgrTest, CoinsScaleWithProgressOthersDoNot) {
    GamePrefs::Instance().SetPassLevel(4);  // rate 1.5
    auto row = App::TBL_Purchase::Instance().GetData(5);
    ASSERT_TRUE(row);
    const App::RewardDic dic = App::TBL_Purchase::GetRewardDic(*row, 2);
    const App::RewardDic expected = {{AllPropsType::Coin, 3000},
                                     {AllPropsType::Diamond, 20},
                                     {AllPropsType::PregameProps_0, 2},
                                     {AllPropsType::PregameProps_1, 4},
                                     {AllPropsType::PregameProps_2, 6}};
    EXPECT_EQ(dic, expected);
    // Only the kinds a row gives.
    EXPECT_EQ(App::TBL_Purchase::GetRewardDic(*App::TBL_Purchase::Instance().GetData(2), 1),
              (App::RewardDic{{AllPropsType::PregameProps_2, 3}}));
}

// 500 coins times the largest int is far beyond what an int holds. The result stays at that
// maximum, where a wrapped product could turn small or negative.
TEST_F(InAppPurchaseMgrTest, AHugeQuantitySaturatesInsteadOfOverflowing) {
    auto row = App::TBL_Purchase::Instance().GetData(1);
    const App::RewardDic dic = App::TBL_Purchase::GetRewardDic(*row, 2147483647);
    EXPECT_EQ(dic.at(AllPropsType::Coin), 2147483647);
}

TEST_F(InAppPurchaseMgrTest, InTheStartSceneGoodsAreGrantedAtOnce) {
    // The immediate grant belongs to the start scene, so the test stops here if another scene is
    // current.
    ASSERT_EQ(App::Transition::curSceneType, App::SceneType::Load);
    GamePrefs::Instance().SetPassLevel(4);
    Mgr().GiveUserPurchaseReward("coins", 2);
    // Row 1 gives 500 × 1.5 × 2 = 1500 coins at this progress.
    EXPECT_EQ(GamePrefs::Instance().Coin(), 1500);
    Mgr().GiveUserPurchaseReward("tornado", 1);
    EXPECT_EQ(Props(PregamePropsType::PregameProps_2), 3);
    // A purchase also turns the ads off, whatever goods it contains.
    EXPECT_TRUE(GamePrefs::Instance().IsNoAds());
}

// Rows 3 and 4 both sell this product, one for coins and one for diamonds. A lookup that stopped
// at the first match would leave the diamonds at zero.
TEST_F(InAppPurchaseMgrTest, EveryRowOfTheProductIsGranted) {
    Mgr().GiveUserPurchaseReward("twin", 1);
    EXPECT_EQ(GamePrefs::Instance().Coin(), 100);
    EXPECT_EQ(GamePrefs::Instance().Diamond(), 7);
}

TEST_F(InAppPurchaseMgrTest, ALimitedGiftIsRecordedAsBought) {
    // The value -1 matches no row key, so it shows whether the record was touched. The coins row
    // has no gift type and leaves it; the limited row stores its own key, 5, not its gift type, 3.
    GamePrefs::Instance().SetLimitedGiftKeyBuy(-1);
    Mgr().GiveUserPurchaseReward("coins", 1);
    EXPECT_EQ(GamePrefs::Instance().LimitedGiftKeyBuy(), -1);
    Mgr().GiveUserPurchaseReward("limited", 1);
    EXPECT_EQ(GamePrefs::Instance().LimitedGiftKeyBuy(), 5);
}

TEST_F(InAppPurchaseMgrTest, NoQuantityAndNoRowGrantNothing) {
    engine::LogCapture log;
    Mgr().GiveUserPurchaseReward("coins", 0);
    Mgr().GiveUserPurchaseReward("coins", -3);
    EXPECT_EQ(GamePrefs::Instance().Coin(), 0);
    // A refused quantity must leave the ads on too, not just the goods ungranted.
    EXPECT_FALSE(GamePrefs::Instance().IsNoAds());
    Mgr().GiveUserPurchaseReward("unknown", 1);
    EXPECT_EQ(GamePrefs::Instance().Coin(), 0);
    // Two warnings are expected over the three calls, so an extra or a lost one fails the test.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains("no purchase row sells unknown"));
}

// Callbacks are kept by product name, so two purchases can wait at the same time and a grant wakes
// the one that belongs to it.
TEST_F(InAppPurchaseMgrTest, ACallbackRunsOnceForTheGrantOfItsOwnProduct) {
    int coinsDone = 0, twinDone = 0;
    Mgr().LaunchPurchaseFlow("coins", [&] { ++coinsDone; });
    Mgr().LaunchPurchaseFlow("twin", [&] { ++twinDone; });

    // This product has two rows, yet its callback runs once: it follows the grant as a whole, not
    // the single rows.
    Mgr().GiveUserPurchaseReward("twin", 1);
    EXPECT_EQ(twinDone, 1);
    EXPECT_EQ(coinsDone, 0);

    // A grant of nothing keeps the callback waiting.
    Mgr().GiveUserPurchaseReward("coins", 0);
    EXPECT_EQ(coinsDone, 0);
    EXPECT_TRUE(Mgr().HasPendingAction("coins"));

    // The first grant uses up the callback. The repeated grants still give goods but find nothing
    // left to call.
    Mgr().GiveUserPurchaseReward("coins", 1);
    Mgr().GiveUserPurchaseReward("coins", 1);
    Mgr().GiveUserPurchaseReward("twin", 1);
    EXPECT_EQ(coinsDone, 1);
    EXPECT_EQ(twinDone, 1);
    EXPECT_FALSE(Mgr().HasPendingAction("coins"));
}

// The callback registers itself again while it is running. The waiting entry therefore has to be
// taken out before the call; removing it afterwards would delete the new registration.
TEST_F(InAppPurchaseMgrTest, ACallbackMayStartTheNextPurchaseOfItsProduct) {
    int done = 0;
    std::function<void()> again = [&] {
        ++done;
        // The limit ends the chain: the first grant registers again, the second does not, and the
        // third finds no callback, which leaves the count at two.
        if (done < 2) Mgr().LaunchPurchaseFlow("coins", again);
    };
    Mgr().LaunchPurchaseFlow("coins", again);
    Mgr().GiveUserPurchaseReward("coins", 1);
    EXPECT_TRUE(Mgr().HasPendingAction("coins"));
    Mgr().GiveUserPurchaseReward("coins", 1);
    Mgr().GiveUserPurchaseReward("coins", 1);
    EXPECT_EQ(done, 2);
}

// The shop path shares the reward rows but none of the side effects of a purchase: the waiting
// callback stays unused and the ads stay on. A quantity of zero grants nothing here either.
TEST_F(InAppPurchaseMgrTest, AShopGrantRunsNoCallbackAndKeepsTheAds) {
    int done = 0;
    Mgr().LaunchPurchaseFlow("shop.free", [&] { ++done; });
    Mgr().GiveShopReward("shop.free", 1);
    EXPECT_EQ(Props(PregamePropsType::PregameProps_0), 1);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(GamePrefs::Instance().IsNoAds());
    Mgr().GiveShopReward("shop.free", 0);
    EXPECT_EQ(Props(PregamePropsType::PregameProps_0), 1);
}

// The platform reports a purchase once: killed at any write of its grant, the store holds all
// of it (ads off, every good, the gift record) or none of it.
TEST_F(InAppPurchaseMgrTest, AKilledPurchaseIsKeptWholeOrNotAtAll) {
    // The folder name carries the process id and a text of its own, so neither a parallel run nor
    // the win window's kill test uses the same store.
    const auto folder =
        std::filesystem::temp_directory_path() / ("cove-purchase-kill-" + std::to_string(::getpid()));
    const auto reopen = [&] {
        engine::PlayerPrefs::Open(folder);
        // Cached values would hide what the store really holds, so they are dropped each time it
        // is opened.
        GamePrefs::Instance().ClearCache();
    };
    int none = 0, all = 0;
    const int points = engine::test::KillAtEveryWrite(
        [&] {
            std::filesystem::remove_all(folder);
            reopen();
            // A starting balance other than zero also shows a grant that overwrites the coins
            // instead of adding to them: 7 becomes 1007, not 1000.
            GamePrefs::Instance().SetCoin(7);
            engine::PlayerPrefs::Close();
        },
        [&] {
            engine::Log::SetEnabled(false);
            reopen();
        },
        [] { Mgr().GiveUserPurchaseReward("limited", 1); },
        [&](int killedAt) {
            SCOPED_TRACE("killed at write " + std::to_string(killedAt));
            reopen();
            GamePrefs& prefs = GamePrefs::Instance();
            // The ads flag tells whether the grant was stored. The goods and the gift record are
            // then compared with it, so a mixture of old and new values fails.
            const bool granted = prefs.IsNoAds();
            (granted ? all : none) += 1;
            EXPECT_EQ(prefs.Coin(), granted ? 1007 : 7);
            EXPECT_EQ(prefs.Diamond(), granted ? 10 : 0);
            EXPECT_EQ(Props(PregamePropsType::PregameProps_0), granted ? 1 : 0);
            EXPECT_EQ(Props(PregamePropsType::PregameProps_1), granted ? 2 : 0);
            EXPECT_EQ(Props(PregamePropsType::PregameProps_2), granted ? 3 : 0);
            // In this fresh store the gift record reads 0 until a limited gift is bought, unlike
            // the -1 set by hand in the test above.
            EXPECT_EQ(prefs.LimitedGiftKeyBuy(), granted ? 5 : 0);
            engine::PlayerPrefs::Close();
        });
    std::filesystem::remove_all(folder);
    // With fewer than two writes, or with one outcome alone, the comparison above would prove
    // little.
    EXPECT_GE(points, 2);
    EXPECT_GE(none, 1);
    EXPECT_GE(all, 1);
}

// A report of an absurd quantity is refused instead of granted; counts that would overflow
// saturate instead of wrapping.
TEST_F(InAppPurchaseMgrTest, AnAbsurdQuantityIsRefusedAndCountsSaturate) {
    engine::LogCapture log;
    // The limit itself is still accepted, at three props for each unit. Purchases and shop grants
    // above it are refused outright, not cut down to the limit.
    Mgr().GiveUserPurchaseReward("tornado", InAppPurchaseMgr::kMaxQuantity);
    EXPECT_EQ(Props(PregamePropsType::PregameProps_2), 3 * InAppPurchaseMgr::kMaxQuantity);
    Mgr().GiveUserPurchaseReward("tornado", 2147483647);
    Mgr().GiveShopReward("shop.free", InAppPurchaseMgr::kMaxQuantity + 1);
    EXPECT_EQ(Props(PregamePropsType::PregameProps_2), 3 * InAppPurchaseMgr::kMaxQuantity);
    EXPECT_EQ(Props(PregamePropsType::PregameProps_0), 0);
    EXPECT_TRUE(log.Contains("refused"));

    GamePrefs& prefs = GamePrefs::Instance();
    // Only 647 more fit into an int from here, so the large addition stops at the maximum.
    prefs.PregameProps(PregamePropsType::PregameProps_1, true, 2147483000);
    EXPECT_EQ(prefs.PregamePropsAdd(PregamePropsType::PregameProps_1, true, 2147483647), 2147483647);
    // Adding the smallest int to the largest gives exactly -1. The sum fits, so it is neither
    // saturated nor held at zero.
    EXPECT_EQ(prefs.PregamePropsAdd(PregamePropsType::PregameProps_1, true, -2147483647 - 1), -1);
    // Coins and diamonds are 64-bit counts. This start leaves room for 807 more, and the diamonds
    // below start 808 above the minimum, so both additions run into their limits.
    prefs.SetCoin(9223372036854775000);
    EXPECT_EQ(prefs.AddCoin(2147483647), 9223372036854775807);
    prefs.SetDiamond(-9223372036854775000);
    EXPECT_EQ(prefs.AddDiamond(-2147483647), -9223372036854775807 - 1);
}

TEST_F(InAppPurchaseMgrTest, LaunchingAPurchaseSendsNothing) {
    (void)App::GameToPlatform::Instance();  // takes the platform object
    // Cleared once the platform object exists, so calls made while it is created are not blamed on
    // the purchase.
    engine::DesktopPlatform::ClearCalls();
    // An empty callback is accepted. Launching neither reaches the platform nor grants goods;
    // those arrive with the later reward call.
    Mgr().LaunchPurchaseFlow("coins", {});
    EXPECT_TRUE(engine::DesktopPlatform::Calls().empty());
    EXPECT_EQ(GamePrefs::Instance().Coin(), 0);
}

// The same method reads and writes: with true it stores the text and returns it. The preference
// key is InAppPrice_ followed by the product, and a product without an entry reads as empty text.
TEST_F(InAppPurchaseMgrTest, PricesAreCachedInPlainPreferences) {
    EXPECT_EQ(Mgr().InAppPrice("coins"), "");
    EXPECT_EQ(Mgr().InAppPrice("coins", true, "¥6.00"), "¥6.00");
    EXPECT_EQ(engine::PlayerPrefs::GetString("InAppPrice_coins"), "¥6.00");
    // The platform's price text is empty here: a refresh changes nothing.
    Mgr().RefreshInAppPrices();
    EXPECT_EQ(Mgr().InAppPrice("coins"), "¥6.00");
}

}  // namespace
