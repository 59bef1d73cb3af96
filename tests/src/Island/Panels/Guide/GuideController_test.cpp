// The tutorial's spotlight on the shipped window manager's canvas: its own material copy, the
// shrink onto a button, taps only inside the settled circle, the open-up, and the radius rule.

#include "src/Island/Panels/Guide/GuideController.h"

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/ui/EventData.h"
#include "src/Island/Panels/Guide/GuideMaskController.h"
#include "src/Island/Panels/Windows/IslandWindowFixture.h"

namespace {

using Island::GuideController;
using VelkResFrame::UIMgr;

// Builds a full-screen mask and a button of 200 × 100 in the middle of the guide layer, then lets
// time pass and reads the circle back from the mask's material.
class GuideControllerTest : public island_test::IslandWindowTest {
protected:
    void SetUp() override {
        IslandWindowTest::SetUp();
        // After a skip in the base there is no window manager to take the layer from, so nothing
        // more may run here.
        if (IsSkipped()) return;
        engine::Transform* layer = UIMgr::Instance()->GetLayer(VelkResFrame::UILayer::Guide);
        engine::GameObject* mask = engine::GameObject::Create("Mask", layer, true);
        Stretch(mask->rectTransform());
        auto* image = mask->AddComponent<engine::Image>();
        image->SetColor(engine::Color::black());
        shared = engine::Resources::Load<engine::Material>("UIIsland/Mat/GuideMask");
        // A fatal failure in SetUp also keeps the test body from running, so no test goes on with
        // a missing material.
        ASSERT_NE(shared, nullptr);
        // The material must be on the image before Init, which makes its own copy from it.
        image->SetMaterial(shared);
        guide = mask->AddComponent<GuideController>();
        guide->Init();

        engine::GameObject* bt = engine::GameObject::Create("Bt", layer, true);
        target = bt->rectTransform();
        target->SetAnchorMin({0.5f, 0.5f});
        target->SetAnchorMax({0.5f, 0.5f});
        target->SetSizeDelta({200.0f, 100.0f});
        Frames(1);
    }
    // Anchors at the corners with zero offsets make the rectangle fill its parent, so mask units
    // from 0 to 1 span the whole screen.
    static void Stretch(engine::RectTransform* rect) {
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetOffsetMin({0.0f, 0.0f});
        rect->SetOffsetMax({0.0f, 0.0f});
    }
    // Calls the handler directly with a screen position, so the tests measure the circle's own
    // rule and not the hit test of the event system.
    void Click(engine::Vector2 screen) {
        engine::PointerEventData ev;
        ev.position = screen;
        guide->OnPointerClick(ev);
    }
    [[nodiscard]] float Radius() const {
        return guide->MaterialInstance()->GetFloat(GuideController::kCircleRadius);
    }
    // The button's position serves as a click position unchanged, as the canvas is measured in
    // screen pixels.
    [[nodiscard]] engine::Vector2 Centre() const {
        const engine::Vector3 p = target->position();
        return {p.x, p.y};
    }
    void Start() {
        guide->StartGuideWithTarget(target, [this] { ++completed; });
    }

    std::shared_ptr<engine::Material> shared;
    GuideController* guide = nullptr;
    engine::RectTransform* target = nullptr;
    int completed = 0;
};

TEST_F(GuideControllerTest, InitGivesTheMaskItsOwnOpenMaterialAndHidesIt) {
    auto* image = guide->GetComponent<engine::Image>();
    ASSERT_NE(guide->MaterialInstance(), nullptr);
    // The guide must animate a copy: a radius written to the shared material would show up
    // wherever else that asset is used.
    EXPECT_NE(guide->MaterialInstance(), shared);
    EXPECT_EQ(image->material(), guide->MaterialInstance());
    EXPECT_EQ(guide->MaterialInstance()->shader, "UI/GuideMask");
    // A radius of 1 is the open state, from which the circle shrinks and to which it returns.
    EXPECT_EQ(Radius(), 1.0f);
    EXPECT_FLOAT_EQ(guide->MaterialInstance()->GetFloat(GuideController::kFeather), 0.005f);
    EXPECT_FLOAT_EQ(guide->MaterialInstance()->GetFloat(GuideController::kBackgroundOpacity), 0.7f);
    EXPECT_FALSE(guide->gameObject()->activeSelf());
    // The shared asset is never animated.
    Start();
    Seconds(1.0);
    EXPECT_EQ(shared->GetFloat(GuideController::kCircleRadius), 1.0f);
}

TEST_F(GuideControllerTest, StartingWithoutATargetIsAnErrorAndLeavesTheMaskHidden) {
    // Captures the log so that the expected error can be checked by its text.
    engine::LogCapture log;
    guide->StartGuide();
    EXPECT_TRUE(log.Contains("目标RectTransform未设置！"));
    EXPECT_FALSE(guide->gameObject()->activeSelf());
}

TEST_F(GuideControllerTest, TheCircleShrinksOntoTheButtonAndIgnoresTapsUntilItSettles) {
    Start();
    EXPECT_TRUE(guide->gameObject()->activeSelf());
    const engine::Vector4 c = guide->MaterialInstance()->GetVector(GuideController::kCircleCenter);
    // The button is in the middle of the screen, so the centre is (0.5, 0.5) in mask units, not in
    // pixels.
    EXPECT_NEAR(c.x, 0.5f, 1e-3f);
    EXPECT_NEAR(c.y, 0.5f, 1e-3f);
    EXPECT_NEAR(guide->TargetRadius(), 0.0672f, 1e-5f);  // 1.2 × 200 / 100 × 0.028
    Seconds(0.4);
    // Halfway through the shrink the radius is about 1 - 0.9328 × 0.5 = 0.53. The wide tolerance
    // allows for the frame on which the time is sampled.
    EXPECT_NEAR(Radius(), 1.0f + (0.0672f - 1.0f) * 0.5f, 0.05f);
    EXPECT_FALSE(guide->IsClickable());
    // Even a tap in the exact centre must not count while the circle is still moving.
    Click(Centre());
    EXPECT_EQ(completed, 0);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Radius(), guide->TargetRadius());
    EXPECT_TRUE(guide->IsClickable());
}

TEST_F(GuideControllerTest, OnlyATapInsideTheCircleCompletesAndTheCircleOpensUpAgain) {
    Start();
    Seconds(1.0);
    ASSERT_TRUE(guide->IsClickable());
    // The circle is round in mask units: on a tall screen it reaches further up than across.
    const float r = guide->TargetRadius();
    const float w = 1080.0f, h = 1920.0f;
    // With r = 0.0672 the circle reaches 72.6 pixels across and 129 up or down. The taps are at
    // about 80 to the right, 142 below and 116 above, so only the last is inside.
    Click(Centre() + engine::Vector2{r * w * 1.1f, 0.0f});
    EXPECT_EQ(completed, 0);
    Click(Centre() + engine::Vector2{0.0f, -r * h * 1.1f});
    EXPECT_EQ(completed, 0);
    Click(Centre() + engine::Vector2{0.0f, r * h * 0.9f});  // farther in pixels than the miss across
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(guide->IsClickable());
    // The same circle can't complete twice: once it has been tapped, it takes no more taps while
    // it opens up.
    Click(Centre());
    EXPECT_EQ(completed, 1);
    Seconds(0.5);
    // The mask is hidden only when the circle is open again, so both are checked after the same
    // wait.
    EXPECT_EQ(Radius(), 1.0f);
    EXPECT_FALSE(guide->gameObject()->activeSelf());
}

TEST_F(GuideControllerTest, ANewCallbackReplacesTheListenersAndForceCompleteRaisesNothing) {
    int old = 0;
    // Added before Start, whose callback takes the place of all earlier listeners; old must
    // therefore stay 0.
    guide->onGuideComplete.AddListener([&] { ++old; });
    Start();
    Seconds(1.0);
    Click(Centre());
    EXPECT_EQ(old, 0);
    EXPECT_EQ(completed, 1);

    Start();
    Seconds(1.0);
    // Closes the spotlight from code: the circle opens and the mask hides as after a tap, but
    // completed stays at the 1 from the first round.
    guide->ForceComplete();
    Seconds(0.5);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(guide->gameObject()->activeSelf());
}

TEST_F(GuideControllerTest, TheRadiusIsKeptBetweenOneHundredthAndEightTenths) {
    struct Case {
        engine::Vector2 size;
        float radius;
    };
    // The first is 1.2 × 200 / 100 × 0.028 = 0.0672. By the same formula a width of 10 gives
    // 0.00336, raised to 0.01, and 5000 gives 1.68, cut to 0.8.
    const Case cases[] = {{{200.0f, 100.0f}, 0.0672f}, {{10.0f, 10.0f}, 0.01f}, {{5000.0f, 100.0f}, 0.8f}};
    guide->targetRect = target;
    for (const Case& c : cases) {
        target->SetSizeDelta(c.size);
        EXPECT_NEAR(guide->CalculateTargetRadius(), c.radius, 1e-5f) << c.size.x;
    }
    // With no target there is no size to work from, and a fixed radius of 0.2 is used.
    guide->targetRect = {};
    EXPECT_FLOAT_EQ(guide->CalculateTargetRadius(), 0.2f);
}

TEST_F(GuideControllerTest, TheHoleMaskShrinksOntoItsTargetAndPressesItOnlyFromInside) {
    engine::Transform* layer = UIMgr::Instance()->GetLayer(VelkResFrame::UILayer::Guide);
    engine::GameObject* go = engine::GameObject::Create("HoleMask", layer, true);
    Stretch(go->rectTransform());
    auto* mask = go->AddComponent<engine::Image>();
    engine::GameObject* hole = engine::GameObject::Create("Hole", go->transform(), true);
    auto* holeMask = go->AddComponent<Island::GuideMaskController>();
    // Both fields are set before Init, which already writes the mask's alpha of 0.7 to the image.
    holeMask->maskImage = mask;
    holeMask->holeTransform = hole->rectTransform();
    holeMask->Init();
    EXPECT_FLOAT_EQ(mask->color().a, 0.7f);

    auto* bt = target->gameObject()->AddComponent<engine::Button>();
    int pressed = 0, inside = 0, outside = 0;
    bt->onClick.AddListener([&] { ++pressed; });
    holeMask->OnClickInsideHole.AddListener([&] { ++inside; });
    holeMask->OnClickOutsideHole.AddListener([&] { ++outside; });
    holeMask->ShowGuide(target, bt);
    Frames(1);
    // After one frame the hole is still more than 1000 pixels wide, so it starts large and closes
    // in on the button.
    EXPECT_GT(holeMask->GetRectSizeInScreenSpace(hole->rectTransform()).x, 1000.0f);
    Seconds(0.6);
    // 200 × 100 on screen: a hole of radius 120 centred on it.
    EXPECT_NEAR(holeMask->GetRectSizeInScreenSpace(hole->rectTransform()).x, 240.0f, 0.5f);
    // 130 is outside the radius of 120, so only the outside event is raised and the button isn't
    // pressed.
    holeMask->OnMaskClicked(Centre() + engine::Vector2{0.0f, 130.0f});
    EXPECT_EQ(outside, 1);
    EXPECT_EQ(pressed, 0);
    // 110 is beyond the button's own half width of 100 but inside the hole. The press follows the
    // hole and not the button's rectangle.
    holeMask->OnMaskClicked(Centre() + engine::Vector2{110.0f, 0.0f});
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(pressed, 1);
    holeMask->HideGuide();
    EXPECT_FALSE(go->activeSelf());

    engine::LogCapture log;
    holeMask->ShowGuide(nullptr);
    EXPECT_TRUE(log.Contains("目标RectTransform不能为空!"));
}

}  // namespace
