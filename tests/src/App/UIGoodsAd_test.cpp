// The goods-for-ad offer with the shipped template: amounts at the progress rate, the daily count
// per currency and ads that don't complete.

#include "src/App/UIGoodsAd.h"

#include <memory>
#include <string>
#include <vector>

#include "ShopWindowFixture.h"
#include "src/App/GamePrefs.h"

namespace {

using App::GameModelEvent;
using App::GamePrefs;
using VelkResFrame::UIMgr;

// Reads the offer through its own view, so the tests check what the player sees: the amount as
// text, and whether the ad button is showing.
class UIGoodsAdTest : public shop_test::ShopWindowTest {
protected:
    static App::UIGoodsAd& Offer() { return UIMgr::GetUI<App::UIGoodsAd>(); }
    static std::string Amount() { return TextOf(Offer().game(), "Root/Bg/ContentText1"); }
    static bool AdButton() { return ActiveChild(Offer().game(), "Root/Bg/AdBt"); }
};

// Level 0 gives the base amounts, and level 4 multiplies them by 1.5: 2000 coins become 3000 and
// 100 diamonds become 150. The diamond amount is also read from GameModel, because the text and
// the reward kept there have to agree.
TEST_F(UIGoodsAdTest, AmountsGrowWithProgress) {
    struct Case {
        int passLevel;
        int coins;
        int diamonds;
    };
    const Case cases[] = {{0, 2000, 100}, {4, 3000, 150}};
    for (const Case& c : cases) {
        GamePrefs::Instance().SetPassLevel(c.passLevel);
        Offer().Open(Game::GoodsType::Coin);
        EXPECT_NE(Amount().find(std::to_string(c.coins)), std::string::npos) << Amount();
        EXPECT_EQ(TextOf(Offer().game(), "Root/Bg/TitleText"), "免费金币");
        Offer().Close();
        // Lets the closing finish before the same window is opened for the other currency.
        Seconds(0.5);
        Offer().Open(Game::GoodsType::Diamond);
        EXPECT_NE(Amount().find(std::to_string(c.diamonds)), std::string::npos) << Amount();
        EXPECT_EQ(App::GameModel::Instance().EveryAdDiamondReward, c.diamonds);
        Offer().Close();
        Seconds(0.5);
    }
}

// Three completed ads pay 3 x 2000 = 6000 coins, and each one closes the offer and raises the coin
// count. An ad that fails does neither.
TEST_F(UIGoodsAdTest, TenAdsADayPerCurrency) {
    GamePrefs& prefs = GamePrefs::Instance();
    prefs.SetCoin(0);
    for (int i = 0; i < 3; ++i) {
        Offer().Open(Game::GoodsType::Coin);
        Seconds(0.3);
        Tap(Offer().game(), "Root/Bg/AdBt");
        Seconds(0.5);
        EXPECT_FALSE(Offer().IsShow());
    }
    EXPECT_EQ(prefs.AdCoinCount(), 3);
    EXPECT_EQ(adTypes, std::vector<int>({5, 5, 5}));  // Goods_Coin
    // The balance is read after a pause, because the payment need not be complete when the offer
    // closes.
    Seconds(3.0);
    EXPECT_EQ(prefs.Coin(), 6000);
    Offer().Open(Game::GoodsType::Coin);
    EXPECT_EQ(TextOf(Offer().game(), "Root/Bg/ContentText2"), "每日 10 次，今日已看 3 次");

    // An ad that isn't completed counts nothing and the offer stays.
    adOk = false;
    Tap(Offer().game(), "Root/Bg/AdBt");
    EXPECT_EQ(prefs.AdCoinCount(), 3);
    EXPECT_TRUE(Offer().IsShow());
    Offer().Close();
    Seconds(0.5);

    // Sets the count straight to the daily limit instead of watching seven more ads. The coin
    // offer then hides its button, while the diamond offer keeps its own count and still shows
    // one.
    prefs.SetAdCoinCount(10);
    Offer().Open(Game::GoodsType::Coin);
    EXPECT_FALSE(AdButton());
    Offer().Close();
    Seconds(0.5);
    Offer().Open(Game::GoodsType::Diamond);
    EXPECT_TRUE(AdButton());
}

}  // namespace
