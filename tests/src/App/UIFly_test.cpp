/*
 * Checks the icons that fly from one point to another and the action that follows them. Open
 * copies a named icon below Root, moves it in simulated time, either directly or in a burst that
 * first spreads out, then removes it and runs the action once. The tests step through these stages
 * and compare positions in pixels. The action must also run when there is nothing to fly, because
 * callers rely on it to go on.
 */
#include "src/App/UIFly.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Image.h"
#include "src/App/Game/ResGameMgr.h"
#include "src/App/WindowFixture.h"

namespace {

using App::UIFly;
using VelkResFrame::UIMgr;

class UIFlyTest : public app_test::WindowTest {
protected:
    static engine::Transform* Root() {
        engine::GameObject* view = UIMgr::GetUI<UIFly>().game();
        return view ? view->transform()->Find("Root") : nullptr;
    }
};

// The icon arrives by 0.52 s, is shrinking at 0.72 s with the action still to come, and the action
// has run by 0.84 s. The last wait shows that the icon is gone and the action isn't repeated.
TEST_F(UIFlyTest, OneIconFliesShrinksAndTheActionFollows) {
    int calls = 0;
    UIMgr::GetUI<UIFly>().Open("Coin", {-3.0f, -4.0f, 0.0f}, {2.0f, 6.0f, 0.0f}, [&] { ++calls; });
    auto copies = Active(Root(), "Coin(Clone)");
    ASSERT_EQ(copies.size(), 1u);
    // The icon is destroyed before the test ends, so it is held by a handle that can be tested
    // afterwards.
    engine::Handle<engine::GameObject> icon = copies[0];
    ExpectAt(icon.Get(), Pixel(-3.0f, -4.0f));
    EXPECT_EQ(UIMgr::GetUI<UIFly>().UILayer(), VelkResFrame::UILayer::Other);

    Seconds(0.52);
    ExpectAt(icon.Get(), Pixel(2.0f, 6.0f));
    Seconds(0.2);
    EXPECT_LT(icon->transform()->localScale().x, 1.0f);
    EXPECT_EQ(calls, 0);
    Seconds(0.12);
    EXPECT_EQ(calls, 1);
    Seconds(0.2);
    EXPECT_FALSE(icon);
    EXPECT_EQ(calls, 1);
}

// Six icons share one action, which must run once and not six times. Near the end of the spread
// each icon has left the start by at least 5 pixels and at most 90, and by 1.09 s all have
// gathered and vanished.
TEST_F(UIFlyTest, ABurstSpreadsThenGathersAtTheEnd) {
    int calls = 0;
    const engine::Vector3 start{1.0f, 1.0f, 0.0f};
    UIMgr::GetUI<UIFly>().Open("Diamond", start, {0.0f, 8.0f, 0.0f}, 6, [&] { ++calls; });
    auto copies = Active(Root(), "Diamond(Clone)");
    ASSERT_EQ(copies.size(), 6u);
    std::vector<engine::Handle<engine::GameObject>> icons(copies.begin(), copies.end());
    Seconds(0.49);
    for (auto& icon : icons) {
        ASSERT_TRUE(icon);
        const engine::Vector3 p = icon->transform()->position();
        // Positions are in pixels, so the start is converted before the distance is taken. At 100
        // pixels to the unit, 0.9 units are 90; the extra 0.05 allows for rounding.
        const float d = std::hypot(p.x - Pixel(start.x, start.y).x, p.y - Pixel(start.x, start.y).y);
        EXPECT_LE(d, 90.0f + 0.05f);  // 0.9 units at most
        EXPECT_GE(d, 5.0f);
    }
    Seconds(0.6);
    for (auto& icon : icons) EXPECT_FALSE(icon);
    EXPECT_EQ(calls, 1);
}

// With a count of 0 no icon is made, yet the action keeps its usual delay: not yet at 0.75 s, done
// by 0.85 s. It must not run inside Open.
TEST_F(UIFlyTest, AnEmptyBurstStillRunsTheAction) {
    int calls = 0;
    UIMgr::GetUI<UIFly>().Open("Coin", {0, 0, 0}, {1, 1, 0}, 0, [&] { ++calls; });
    EXPECT_TRUE(Active(Root(), "Coin(Clone)").empty());
    Seconds(0.75);
    EXPECT_EQ(calls, 0);
    Seconds(0.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(UIFlyTest, TheIconCanTakeASpriteFirst) {
    auto sprite = Game::ResGameMgr::LoadSpriteWithAtlas("Props", "PregameProps_2");
    ASSERT_NE(sprite, nullptr);
    UIMgr::GetUI<UIFly>().Open("Props", "Root/Props", sprite, {0, 0, 0}, {1, 1, 0}, nullptr, 0.3f);
    auto copies = Active(Root(), "Props(Clone)");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->GetComponent<engine::Image>()->sprite(), sprite);
    Seconds(0.32);
    ExpectAt(copies[0], Pixel(1.0f, 1.0f));
}

// Covers both the burst and the single flight with an unknown icon name. Each runs its action
// once, which makes 2; the burst's count of 3 doesn't multiply it.
TEST_F(UIFlyTest, AMissingIconFliesNothingButTheActionRuns) {
    int calls = 0;
    UIMgr::GetUI<UIFly>().Open("Nothing", {0, 0, 0}, {1, 1, 0}, 3, [&] { ++calls; });
    UIMgr::GetUI<UIFly>().Open("Nothing", {0, 0, 0}, {1, 1, 0}, [&] { ++calls; });
    Seconds(0.85);
    EXPECT_EQ(calls, 2);
}

}  // namespace
