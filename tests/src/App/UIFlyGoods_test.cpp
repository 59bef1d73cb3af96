/*
 * Checks the texts that rise from a payment and fade out. Each Open places one copy of the hidden
 * template, and simulated time then moves it up and makes it transparent until it is switched off
 * and returned to a pool. The tests see running texts as active copies below Root, and finished
 * ones through the window's idle count. The last test comes in through GameModel instead, to show
 * that a scored payment opens the text by itself.
 */
#include "src/App/UIFlyGoods.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/App/GameModel.h"
#include "src/App/WindowFixture.h"

namespace {

using App::UIFlyGoods;
using VelkResFrame::UIMgr;

class UIFlyGoodsTest : public app_test::WindowTest {
protected:
    static engine::Transform* Root() {
        engine::GameObject* view = UIMgr::GetUI<UIFlyGoods>().game();
        return view ? view->transform()->Find("Root") : nullptr;
    }
    // Counts active copies only, so a text that has gone back to the pool drops out although its
    // object still exists.
    static std::vector<engine::GameObject*> Texts() { return Active(Root(), "CoinPoint(Clone)"); }
};

// The payment is at y = 3, so the text starts at 4 and ends at 4.3. At half time out-quad has
// covered 0.75 of the way, 4 + 0.3 x 0.75 = 4.225, while in-expo has taken about 0.03 off the
// alpha.
TEST_F(UIFlyGoodsTest, ATextRisesFromOneUnitAboveThePaymentAndFades) {
    UIFlyGoods& window = UIMgr::GetUI<UIFlyGoods>();
    window.Open(12, {2.0f, 3.0f, 0.0f});
    EXPECT_TRUE(window.IsShow());
    ASSERT_EQ(Texts().size(), 1u);
    engine::GameObject* text = Texts()[0];
    EXPECT_EQ(text->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->text(), "+12");
    ExpectAt(text, Pixel(2.0f, 4.0f));
    auto* group = text->GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    // The template itself stays hidden.
    EXPECT_FALSE(window.coinPrefab->activeSelf());

    Seconds(0.3);
    const float y = text->transform()->position().y;
    EXPECT_GT(y, Pixel(0, 4.15f).y);  // out-quad: past half way at half time
    EXPECT_LT(y, Pixel(0, 4.3f).y);
    EXPECT_GT(group->alpha(), 0.9f);  // in-expo: still nearly opaque
    EXPECT_LT(group->alpha(), 1.0f);

    Seconds(0.35);
    // The pointers stay valid here because the finished item is switched off and pooled, not
    // destroyed.
    ExpectAt(text, Pixel(2.0f, 4.3f));
    EXPECT_NEAR(group->alpha(), 0.0f, 1e-3f);
    EXPECT_FALSE(text->activeSelf());
    EXPECT_EQ(window.IdleCount(), 1u);
}

// The openings are 0.05 s apart, so no text has ended when the next starts and three items are
// needed. The fourth text comes after all have finished: it takes one from the pool, leaving 3
// items in total and 2 idle.
TEST_F(UIFlyGoodsTest, TextsRunTogetherAndTheirItemsAreReused) {
    UIFlyGoods& window = UIMgr::GetUI<UIFlyGoods>();
    for (int i = 0; i < 3; ++i) {
        window.Open(5 + i, {static_cast<float>(i), 0.0f, 0.0f});
        Seconds(0.05);
    }
    EXPECT_EQ(Texts().size(), 3u);
    EXPECT_EQ(window.ItemCount(), 3u);
    Seconds(0.7);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(window.IdleCount(), 3u);

    window.Open(9, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(window.ItemCount(), 3u);
    EXPECT_EQ(window.IdleCount(), 2u);
    EXPECT_EQ(Texts().size(), 1u);
    // A second recovery of the same item doesn't put it in the pool twice.
    App::UIFlyGoodsCoin* item = window.GetFlyItem();
    // Taking the item lowered the idle count to 1. The first recovery makes it 2 and the second
    // must be ignored, or one item could later be handed to two texts.
    window.RecoveryFlyItem(item);
    window.RecoveryFlyItem(item);
    EXPECT_EQ(window.IdleCount(), 2u);
}

TEST_F(UIFlyGoodsTest, EveryCoinFlightOfTheModelShowsItsPayment) {
    auto& model = App::GameModel::Instance();
    model.rewardRate = 2.0f;
    model.AddUpScore({1.0f, -1.0f});
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0]->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->text(),
              "+12");
    // The score was made at (1, -1), and the text starts one unit higher.
    ExpectAt(Texts()[0], Pixel(1.0f, 0.0f));
}

}  // namespace
