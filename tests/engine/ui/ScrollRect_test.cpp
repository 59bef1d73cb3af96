/*
 * Drives a ScrollRect with injected pointer and wheel input and checks how its content moves. The
 * view is 400 high and the content 1200, which leaves 800 units of travel. The content's anchored
 * y is 0 when its top is in view and 800 at the bottom, so dragging up increases it. Input is
 * injected first and takes effect in the frame that follows, so the tests alternate between
 * injecting and running frames.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

class ScrollRectTest : public test::UiTest {
protected:
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* button = nullptr;
    int clicks = 0;

    void SetUp() override {
        UiTest::SetUp();
        auto* view = MakeRect("Scroll", canvasGo->transform(), {0, 0}, {400, 400});
        view->gameObject()->AddComponent<Image>()->SetColor(Color::gray());
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = MakeRect("Content", view, {0, 0}, {0, 1200});
        // Anchoring to both top corners makes the width delta of 0 mean the full width of the
        // view. The anchored position is set last because it is measured between the anchors and
        // the pivot.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        // 100 below the content's top: at canvas y 100 while the content is at rest.
        auto* img = MakeImage("Item", content, {0, 500}, {300, 100});
        button = img->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        Frames(1);
    }

    // A drag from `from` by `dy` pixels in `steps` frames, then the release.
    static void Drag(Vector2 from, float dy, int steps) {
        // The press and each move get a frame of their own, so the step count sets the drag speed.
        // A dy of 200 in 4 steps moves to 50, 100, 150 and 200, and the release adds no further
        // movement.
        InputSystem::InjectPointerDown(from.x, from.y);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            InputSystem::InjectPointerMove(from.x,
                                           from.y + dy * static_cast<float>(i) / static_cast<float>(steps));
            Frames(1);
        }
        InputSystem::InjectPointerUp(from.x, from.y + dy);
        Frames(1);
    }
};

TEST_F(ScrollRectTest, DragOnAChildMovesTheContentAndCancelsTheClick) {
    Vector2 p = ScreenOf({0, 100});
    InputSystem::InjectPointerDown(p.x, p.y);
    Frames(1);
    for (int i = 1; i <= 4; ++i) {
        InputSystem::InjectPointerMove(p.x, p.y + 50.0f * static_cast<float>(i));
        Frames(1);
    }
    // The drag starts where it crossed the threshold (after the first 50 px step).
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 150.0f);
    InputSystem::InjectPointerUp(p.x, p.y + 200);
    Frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(scroll->velocity().y, 0.0f);
}

TEST_F(ScrollRectTest, InertiaGlidesAndDecays) {
    Drag(ScreenOf({0, 0}), 200, 4);
    float y0 = content->anchoredPosition().y;
    float v0 = scroll->velocity().y;
    ASSERT_GT(v0, 100.0f);
    Frames(5);
    EXPECT_GT(content->anchoredPosition().y, y0);
    EXPECT_LT(scroll->velocity().y, v0);
    Frames(300);
    // The comparison is exact, so the decay has to end in a real stop and not just in a very small
    // speed.
    EXPECT_EQ(scroll->velocity().y, 0.0f);
    EXPECT_LE(content->anchoredPosition().y, 800.0f + 0.5f);
    EXPECT_GE(content->anchoredPosition().y, 0.0f);
}

TEST_F(ScrollRectTest, ElasticPullSpringsBackAndClampedNeverLeaves) {
    Drag(ScreenOf({0, 0}), -150, 3);
    EXPECT_LT(content->anchoredPosition().y, 0.0f);
    // The first of the three 50 px steps is used up crossing the drag threshold, which leaves 100
    // px of pull. Content that followed without resistance would reach -100.
    EXPECT_GT(content->anchoredPosition().y, -100.0f);  // pulled less than the finger moved
    Frames(120);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag(ScreenOf({0, 0}), -150, 3);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f);
}

// The value is 1 at the top and 0 at the bottom, so anchored y is (1 - value) * 800.
TEST_F(ScrollRectTest, NormalizedPositionRunsFromBottomToTop) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 800.0f, 0.01f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 400.0f, 0.01f);
    Vector2 seen{-1, -1};
    scroll->onValueChanged.AddListener([&](Vector2 v) { seen = v; });
    // The listener was added after the position was set, so the notification has to come out of
    // this frame. The start value of -1 cannot be mistaken for a result.
    Frames(1);
    EXPECT_NEAR(seen.y, 0.5f, 1e-4f);
}

TEST_F(ScrollRectTest, WheelScrolls) {
    scroll->scrollSensitivity = 40;
    Vector2 p = ScreenOf({0, 0});
    // The pointer has to be over the view for the wheel to reach it.
    InputSystem::InjectPointerMove(p.x, p.y);
    InputSystem::InjectScroll(0, -1);
    Frames(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 40.0f);
}

TEST_F(ScrollRectTest, DisabledScrollViewLeavesTheContentAndTheClickWorks) {
    scroll->SetEnabled(false);
    Drag(ScreenOf({0, 100}), 30, 3);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
    EXPECT_EQ(clicks, 1);  // released still over the button, and nothing took the drag
}

TEST_F(ScrollRectTest, StopMovementEndsTheGlide) {
    Drag(ScreenOf({0, 0}), 200, 4);
    scroll->StopMovement();
    float y = content->anchoredPosition().y;
    Frames(10);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, y);
}

}  // namespace
