// The booster purchase with the shipped template: the 1-10 counter and its total at the progress
// rate, the purchase and its events, a short balance, and boosters without a price.

#include "src/App/UIBuyProps.h"

#include <memory>
#include <string>
#include <vector>

#include "ShopWindowFixture.h"
#include "src/App/GamePrefs.h"
#include "src/App/TBL_AllProps.h"
#include "src/App/UIShop.h"

namespace {

using App::GameModelEvent;
using App::GamePrefs;
using VelkResFrame::UIMgr;

// Works on a small table of its own, so the prices don't depend on the shipped data. It covers
// three cases: PregameProps_0 costs 100, PregameProps_1 costs 0 and PregameProps_2 has no row.
class UIBuyPropsTest : public shop_test::ShopWindowTest {
protected:
    void SetUp() override {
        shop_test::ShopWindowTest::SetUp();
        if (IsSkipped()) return;
        App::TBL_AllProps::Instance().RestartLoadData(R"([
          {"Key": 1, "AtlasName": "Goods", "SpriteName": "CoinIcon", "NeedCoin": 0},
          {"Key": 3, "AtlasName": "Props", "SpriteName": "PregameProps_0", "NeedCoin": 100},
          {"Key": 4, "AtlasName": "Props", "SpriteName": "PregameProps_1", "NeedCoin": 0}])");
        // The rate turns the table price of 100 into the unit price of 150 that the tests below
        // expect.
        GamePrefs::Instance().SetPassLevel(4);  // rate 1.5
    }
    static App::UIBuyProps& Buy() { return UIMgr::GetUI<App::UIBuyProps>(); }
    static std::string Count() { return TextOf(Buy().game(), "Root/Panel/Count/Text"); }
    static std::string Total() { return TextOf(Buy().game(), "Root/Panel/Bt_Buy/Text"); }
};

// Twelve taps go past both ends. From 1, nine taps reach 10 and the other three are ignored, for a
// total of 10 x 150 = 1500; going down, nine taps reach 1 and three are ignored again.
TEST_F(UIBuyPropsTest, CounterStaysBetweenOneAndTen) {
    Buy().Open(Game::PregamePropsType::PregameProps_0);
    ASSERT_TRUE(Buy().IsShow());
    EXPECT_EQ(Buy().needCoin, 150);
    EXPECT_EQ(Count(), "1");
    EXPECT_EQ(Total(), "150");
    EXPECT_EQ(SpriteOf(Buy().game(), "Root/Panel/Icon"), "PregameProps_0");
    for (int i = 0; i < 12; ++i) Tap(Buy().game(), "Root/Panel/Count/Bt_Add");
    EXPECT_EQ(Count(), "10");
    EXPECT_EQ(Total(), "1500");
    for (int i = 0; i < 12; ++i) Tap(Buy().game(), "Root/Panel/Count/Bt_Sub");
    EXPECT_EQ(Count(), "1");
    EXPECT_EQ(Total(), "150");
}

// Two additions raise the counter from 1 to 3, and 3 x 150 is exactly the 450 coins held, so the
// balance ends at 0.
TEST_F(UIBuyPropsTest, ExactCoinsBuyAnnounceAndClose) {
    GamePrefs& prefs = GamePrefs::Instance();
    prefs.SetCoin(450);
    Buy().Open(Game::PregamePropsType::PregameProps_0);
    EXPECT_EQ(TextOf(Buy().game(), "Root/Top/Coin/UIText"), "450");
    Buy().Click_Add();
    Buy().Click_Add();
    // The whole list is compared below, so anything recorded while the window opened has to go
    // first.
    events.codes.clear();
    Tap(Buy().game(), "Root/Panel/Bt_Buy");
    EXPECT_EQ(prefs.Coin(), 0);
    EXPECT_EQ(prefs.PregameProps(Game::PregamePropsType::PregameProps_0), 3);
    // The order counts as well as the content: both booster refreshes are announced before the
    // coin value.
    const std::vector<int> order = {static_cast<int>(GameModelEvent::RefreshLivesProps),
                                    static_cast<int>(GameModelEvent::RefreshPregameProps),
                                    static_cast<int>(GameModelEvent::GoodsValue)};
    EXPECT_EQ(events.codes, order);
    EXPECT_FALSE(Buy().IsShow());
    Seconds(0.5);
    Buy().Open(Game::PregamePropsType::PregameProps_0);
    // The counter starts again at 1; the 3 from the last purchase must not carry over.
    EXPECT_EQ(Count(), "1");
}

// One coin short of the price of 150. Nothing is taken, and the purchase window stays open under
// the shop so the player can go on from there.
TEST_F(UIBuyPropsTest, ShortBalanceOpensTheShopOnTop) {
    GamePrefs::Instance().SetCoin(149);
    Buy().Open(Game::PregamePropsType::PregameProps_0);
    Tap(Buy().game(), "Root/Panel/Bt_Buy");
    EXPECT_EQ(GamePrefs::Instance().Coin(), 149);
    EXPECT_TRUE(Buy().IsShow());
    EXPECT_TRUE(UIMgr::GetUI<App::UIShop>().IsShow());
}

// A price of 0 means not for sale, not free, and a missing row is treated the same way: Open
// leaves the window closed.
TEST_F(UIBuyPropsTest, BoosterWithoutPriceIsNotOffered) {
    for (auto type : {Game::PregamePropsType::PregameProps_1, Game::PregamePropsType::PregameProps_2}) {
        Buy().Open(type);
        EXPECT_FALSE(Buy().IsShow()) << Game::MemberName(type);
    }
}

}  // namespace
