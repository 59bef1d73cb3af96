// The decoration shop with the shipped template and tables: the tab it opens on, buying and
// choosing vehicles and backgrounds, the bonus texts, and the shop opened when coins run short.

#include "src/App/UIAdorn.h"

#include <memory>
#include <string>
#include <vector>

#include "ShopWindowFixture.h"
#include "src/App/GamePrefs.h"
#include "src/App/UIShop.h"

namespace {

using App::GameModelEvent;
using App::GamePrefs;
using VelkResFrame::UIMgr;

// Looks shop items up by their table key rather than by position, so the tests don't depend on the
// order of the rows. The window keeps ownership of the items; the pointers returned here are
// borrowed.
class UIAdornTest : public shop_test::ShopWindowTest {
protected:
    static App::UIAdorn& Adorn() { return UIMgr::GetUI<App::UIAdorn>(); }
    template <class Item>
    static Item* Find(std::vector<std::unique_ptr<Item>>& items, int key) {
        for (auto& item : items)
            if (item->data.Key == key) return item.get();
        // A key without an item gives null, so a test should assert the result before using it.
        return nullptr;
    }
    static App::UIAdorn_VehicleItem* Vehicle(int key) { return Find(Adorn().uIAdorn_Vehicle.items, key); }
    static App::UIAdorn_BackgroundItem* Background(int key) {
        return Find(Adorn().uIAdorn_Background.items, key);
    }
};

// num is 2 on the backgrounds tab. The window is closed while vehicles are showing and then opened
// again, which proves that the tab is reset on opening rather than remembered.
TEST_F(UIAdornTest, OpensOnTheBackgroundsTabEveryTime) {
    Adorn().Open();
    EXPECT_EQ(Adorn().num, 2);
    EXPECT_TRUE(Adorn().uIAdorn_Background.gameObject->activeSelf());
    EXPECT_FALSE(Adorn().uIAdorn_Vehicle.gameObject->activeSelf());
    EXPECT_EQ(SpriteOf(Adorn().game(), "Root/Panel/Top/BackgroundBt"), "UIAdorn_Top_Yes");
    Tap(Adorn().game(), "Root/Panel/Top/VehicleBt");
    EXPECT_TRUE(Adorn().uIAdorn_Vehicle.gameObject->activeSelf());
    EXPECT_EQ(SpriteOf(Adorn().game(), "Root/Panel/Top/VehicleBt"), "UIAdorn_Top_Yes");
    Adorn().Close();
    Adorn().Open();
    EXPECT_EQ(Adorn().num, 2);
    EXPECT_FALSE(Adorn().uIAdorn_Vehicle.gameObject->activeSelf());
}

// The balance equals the price, the lowest amount that still buys, so a comparison that demanded
// more than the price would fail here. The purchase also puts the vehicle on, which takes the mark
// from vehicle 1 without a separate choice.
TEST_F(UIAdornTest, BuyingWithExactCoinsPutsTheVehicleOn) {
    Adorn().Open();
    Adorn().ClickVehicle();
    App::UIAdorn_VehicleItem* bought = Vehicle(2);
    ASSERT_NE(bought, nullptr);
    GamePrefs& prefs = GamePrefs::Instance();
    // The form with true as its second argument stores the ownership; the form with the key alone,
    // used below, reads it.
    prefs.VehicleUnlock(1, true, true);
    prefs.SetCurVehicleKey(1);
    prefs.SetCoin(bought->data.NeedCoin);
    // The preferences were changed behind the open window, so the refresh event is sent by hand to
    // make the items show the new state before they are checked.
    App::GameModel::Instance().DataUpdate(GameModelEvent::RefreshVehicle);
    EXPECT_TRUE(bought->coinBt->gameObject()->activeSelf());
    EXPECT_FALSE(bought->selectedBt->gameObject()->activeSelf());

    bought->coinBt->onClick.Invoke();
    EXPECT_EQ(prefs.Coin(), 0);
    EXPECT_TRUE(prefs.VehicleUnlock(2));
    EXPECT_EQ(prefs.CurVehicleKey(), 2);
    EXPECT_FALSE(bought->coinBt->gameObject()->activeSelf());
    EXPECT_TRUE(bought->selectedBt->gameObject()->activeSelf());
    EXPECT_TRUE(bought->yes->activeSelf());
    // The former vehicle must be redrawn as well, or two items would appear chosen at once.
    EXPECT_FALSE(Vehicle(1)->yes->activeSelf());
    EXPECT_TRUE(Vehicle(1)->no->activeSelf());
    EXPECT_FALSE(bought->upBt->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(Adorn().game(), "Root/Coin/UIText"), "0");
    // Earlier steps have already recorded events, so just the last two are compared. The size has
    // to be asserted first: it is unsigned, and size() - 2 on a shorter list would wrap round to a
    // huge index.
    ASSERT_GE(events.codes.size(), 2u);
    // The vehicle refresh must come before the coin update.
    EXPECT_EQ(events.codes[events.codes.size() - 2], static_cast<int>(GameModelEvent::RefreshVehicle));
    EXPECT_EQ(events.codes.back(), static_cast<int>(GameModelEvent::GoodsValue));
}

// Checks each item against its own table row, so it keeps holding when the shipped numbers change.
TEST_F(UIAdornTest, VehicleBonusTextAndPrices) {
    Adorn().Open();
    for (auto& item : Adorn().uIAdorn_Vehicle.items) {
        const std::string text = TextOf(item->gameObject.Get(), "ContentText");
        // A vehicle without a bonus shows an empty text, not "0%". A CoinGrow of 20, for example,
        // has to appear as "20%".
        if (item->data.CoinGrow == 0)
            EXPECT_EQ(text, "") << item->data.Key;
        else
            EXPECT_NE(text.find(std::to_string(item->data.CoinGrow) + "%"), std::string::npos) << text;
        EXPECT_EQ(TextOf(item->gameObject.Get(), "CoinBt/Text"), std::to_string(item->data.NeedCoin));
        EXPECT_EQ(SpriteOf(item->gameObject.Get(), "Icon"), item->data.Name);
    }
}

// Both backgrounds are owned, so the choice goes through selectedBt and not the coin button, and
// the 77 coins must be untouched afterwards.
TEST_F(UIAdornTest, ChoosingAnOwnedBackgroundCostsNothing) {
    GamePrefs& prefs = GamePrefs::Instance();
    prefs.GameBgUnlock(1, true, true);
    prefs.GameBgUnlock(2, true, true);
    prefs.SetCurGameBgKey(1);
    prefs.SetCoin(77);
    Adorn().Open();
    ASSERT_NE(Background(2), nullptr);
    Background(2)->selectedBt->onClick.Invoke();
    EXPECT_EQ(prefs.CurGameBgKey(), 2);
    EXPECT_EQ(prefs.Coin(), 77);
    EXPECT_EQ(events.Count(GameModelEvent::RefreshBackground), 1);
    EXPECT_TRUE(Background(2)->yes->activeSelf());
    EXPECT_TRUE(Background(1)->no->activeSelf());
    // Choosing the current one again still announces it.
    Background(2)->selectedBt->onClick.Invoke();
    // The count runs over the whole test, so 2 means one announcement for each click, including
    // the one that changed nothing.
    EXPECT_EQ(events.Count(GameModelEvent::RefreshBackground), 2);
}

// A failed purchase leaves both the balance and the ownership as they were and opens the shop in
// place of an error.
TEST_F(UIAdornTest, TooFewCoinsOpensTheShopInstead) {
    GamePrefs::Instance().SetCoin(1);
    Adorn().Open();
    App::UIAdorn_BackgroundItem* item = Background(2);
    ASSERT_NE(item, nullptr);
    // Guards the set-up: if background 2 cost 1 coin or less, the purchase would succeed and the
    // test would no longer cover a short balance.
    ASSERT_GT(item->data.NeedCoin, 1);
    item->coinBt->onClick.Invoke();
    EXPECT_EQ(GamePrefs::Instance().Coin(), 1);
    EXPECT_FALSE(GamePrefs::Instance().GameBgUnlock(2));
    EXPECT_TRUE(UIMgr::GetUI<App::UIShop>().IsShow());
}

}  // namespace
