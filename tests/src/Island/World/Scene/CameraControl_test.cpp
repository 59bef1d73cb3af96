// The island camera: follow in the fixed step, bounds, zoom limits, the placement-mode drag, the
// two-finger point, a lifted finger without a jump and the gliding stop.

#include "src/Island/World/Scene/CameraControl.h"

#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiFixture.h"
#include "support/EngineFixture.h"

namespace {

using engine::InputSystem;
using Island::CameraControl;

// Holds a camera with the control on the same object and gives the tests a fixed scale between
// finger pixels and world units, on which their expected distances rest.
class CameraControlTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        // The height sets the scale: 1920 pixels show 2 x 9.6 = 19.2 units, which is 100 pixels a
        // unit.
        engine::Screen::SetSize(1080, 1920);
        auto* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera = go->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(9.6f);  // 100 pixels a unit
        control = go->AddComponent<CameraControl>();
        // One frame passes here, so the tests start with a control that has already been through a
        // frame.
        Frames(1);
    }
    // Fingers and screen size are static state shared between tests, so both are reset; a finger
    // left down would otherwise act in the next test.
    void TearDown() override {
        InputSystem::Reset();
        engine::Screen::Reset();
        test::EngineTest::TearDown();
    }
    [[nodiscard]] engine::Vector3 Pos() const { return camera->transform()->position(); }

    // Both components belong to the scene object; the fixture only points at them and does not
    // delete them.
    engine::Camera* camera = nullptr;
    CameraControl* control = nullptr;
};

TEST_F(CameraControlTest, BoundsKeepTheViewInsideTheSquare) {
    engine::Screen::SetSize(2000, 1000);
    camera->SetOrthographicSize(10.0f);
    // At size 10 and an aspect of 2 the view reaches 20 units sideways and 10 up and down. Within
    // bounds of 100 the centre is held to 100 - 20 = 80 and -(100 - 10) = -90.
    EXPECT_EQ(control->ApplyBounds(500.0f, -500.0f), (engine::Vector2{80.0f, -90.0f}));
    EXPECT_EQ(control->ApplyBounds(3.0f, 4.0f), (engine::Vector2{3.0f, 4.0f}));
    // A view wider than the bounds ends on the upper limit.
    engine::Screen::SetSize(20000, 1000);
    // The half width is now 200, so the lower limit, -100 + 200 = 100, lies above the upper one,
    // -100. The result is the upper one.
    EXPECT_FLOAT_EQ(control->ApplyBounds(-500.0f, 0.0f).x, 100.0f - 200.0f);
}

TEST_F(CameraControlTest, ZoomStopsAtItsLimits) {
    // A positive amount brings the view closer by making the size smaller; the large steps run
    // into the limits 5 and 20.
    control->zoom(100.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);
    control->zoom(-100.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 20.0f);
    control->zoom(3.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 17.0f);
}

TEST_F(CameraControlTest, FollowsItsTargetSmoothlyAndNotInPlacementMode) {
    auto* target = engine::GameObject::Create("Player");
    target->transform()->SetPosition({6.0f, 4.0f, 0.0f});
    control->targetObj = target;
    // A single frame covers only part of the way, which tells smooth following from a jump to the
    // target.
    Frames(1);
    const engine::Vector3 first = Pos();
    EXPECT_GT(first.x, 0.0f);
    EXPECT_LT(first.x, 6.0f);
    // The target stands at z 0, but only x and y are followed; the camera keeps its own depth.
    EXPECT_FLOAT_EQ(first.z, -10.0f);
    Frames(120);
    EXPECT_NEAR(Pos().x, 6.0f, 1e-2f);
    EXPECT_NEAR(Pos().y, 4.0f, 1e-2f);
    control->createIng = true;
    target->transform()->SetPosition({-6.0f, 0.0f, 0.0f});
    Frames(30);
    EXPECT_NEAR(Pos().x, 6.0f, 1e-2f);  // the character no longer leads
}

TEST_F(CameraControlTest, OneFingerDragsOnlyInPlacementMode) {
    // Placement mode is still off here, so the same 50-pixel drag that pans further down has no
    // effect.
    InputSystem::FeedFinger(1, InputSystem::kFingerDown, {500.0f, 1000.0f});
    Frames(1);
    InputSystem::FeedFinger(1, InputSystem::kFingerMove, {450.0f, 1000.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(Pos().x, 0.0f);
    // The finger is lifted before the mode changes, so the next drag starts from a fresh touch.
    InputSystem::FeedFinger(1, InputSystem::kFingerUp, {450.0f, 1000.0f});
    Frames(1);

    control->createIng = true;
    InputSystem::FeedFinger(2, InputSystem::kFingerDown, {500.0f, 1000.0f});
    Frames(1);
    InputSystem::FeedFinger(2, InputSystem::kFingerMove, {450.0f, 1000.0f});
    Frames(1);
    // The finger goes 50 pixels left, so the camera goes 50 / 100 = 0.5 units right.
    EXPECT_NEAR(Pos().x, 0.5f, 1e-3f);  // the ground follows the finger
    // Dragging the placement tiles pans nothing.
    control->isClickCheckTile = true;
    // Without the tile flag this further 100 pixels would bring the camera to 1.5.
    InputSystem::FeedFinger(2, InputSystem::kFingerMove, {350.0f, 1000.0f});
    Frames(1);
    EXPECT_NEAR(Pos().x, 0.5f, 1e-3f);
}

TEST_F(CameraControlTest, LiftingOneOfTwoFingersDoesNotJump) {
    control->createIng = true;
    InputSystem::FeedFinger(1, InputSystem::kFingerDown, {500.0f, 1000.0f});
    InputSystem::FeedFinger(2, InputSystem::kFingerDown, {300.0f, 1000.0f});
    Frames(1);
    InputSystem::FeedFinger(1, InputSystem::kFingerMove, {480.0f, 1000.0f});
    InputSystem::FeedFinger(2, InputSystem::kFingerMove, {280.0f, 1000.0f});
    Frames(1);
    // The drag point is the first touch plus half the second: it moved 20 + 10 pixels.
    const float afterPinch = Pos().x;
    // Both fingers move alike, so their distance stays 200. The expected value still uses the
    // current size, so a small change of zoom would not upset it.
    EXPECT_NEAR(afterPinch, 0.3f * camera->orthographicSize() / 9.6f, 2e-2f);
    // The drag point falls from 480 + 280 / 2 = 620 to 480 when the second finger goes. Compared
    // with the old point, that would read as a drag of 140 pixels, or about 1.4 units.
    InputSystem::FeedFinger(2, InputSystem::kFingerUp, {280.0f, 1000.0f});
    // Two frames are run, since a jump could appear in the frame of the lift or in the one after
    // it.
    Frames(1);
    Frames(1);
    EXPECT_NEAR(Pos().x, afterPinch, 1e-4f);
}

TEST_F(CameraControlTest, TheGlideSlowsByTenTimesTheFrameTimeAndNeverTurns) {
    control->createIng = true;
    InputSystem::FeedFinger(1, InputSystem::kFingerDown, {500.0f, 1000.0f});
    Frames(1);
    InputSystem::FeedFinger(1, InputSystem::kFingerMove, {470.0f, 1000.0f});
    Frames(1);
    InputSystem::FeedFinger(1, InputSystem::kFingerUp, {470.0f, 1000.0f});
    Frames(1);
    // The glide starts from the last drag step, 500 - 470 = 30.
    ASSERT_NEAR(control->DeltaV().x, 30.0f, 1e-3f);
    const float before = Pos().x;
    // The frame time is given explicitly because the figures depend on it: 30 x (1 - 10 / 60) =
    // 25.
    engine::Engine::Instance().RunFrame(1.0 / 60.0);
    EXPECT_NEAR(control->DeltaV().x, 25.0f, 1e-3f);
    // The camera moves with the speed from before the slowing: 30 / 60 = 0.5, where 25 / 60 would
    // give about 0.42.
    EXPECT_NEAR(Pos().x - before, 0.5f, 1e-3f);
    // A long frame stops the glide instead of turning it around.
    engine::Engine::Instance().RunFrame(0.2);
    // At 0.2 seconds the factor would be 1 - 2 = -1 and the speed -25, so it is held at zero.
    EXPECT_FLOAT_EQ(control->DeltaV().x, 0.0f);
    const float stopped = Pos().x;
    Frames(5);
    EXPECT_FLOAT_EQ(Pos().x, stopped);
}

// A window over the island: a drag that begins on it leaves the camera where it is.
class CameraOverWindowTest : public test::UiTest {
protected:
    void SetUp() override {
        test::UiTest::SetUp();
        auto* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera = go->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(9.6f);
        control = go->AddComponent<CameraControl>();
        // Placement mode is on from the start, so only the window can keep a one-finger drag from
        // panning.
        control->createIng = true;
        MakeImage("Panel", nullptr, {0.0f, -700.0f}, {1080.0f, 400.0f});
        Frames(1);
        // Brings the UI up to date once the panel exists, before a test touches it.
        engine::UiSystem::PerformUpdate();
    }
    void TearDown() override {
        InputSystem::Reset();
        test::UiTest::TearDown();
    }
    engine::Camera* camera = nullptr;
    CameraControl* control = nullptr;
};

TEST_F(CameraOverWindowTest, ADragThatBeginsOnAWindowDoesNotMoveTheCamera) {
    const engine::Vector2 onPanel = ScreenOf({0.0f, -700.0f});
    InputSystem::FeedFinger(1, InputSystem::kFingerDown, onPanel);
    Frames(1);
    EXPECT_TRUE(control->IsClickUI());
    // The finger travels 600 pixels up from the middle of the panel, yet the drag stays ignored:
    // where it began decides, not where it is now.
    InputSystem::FeedFinger(1, InputSystem::kFingerMove, {onPanel.x - 200.0f, onPanel.y + 600.0f});
    Frames(2);
    EXPECT_FLOAT_EQ(camera->transform()->position().x, 0.0f);
    EXPECT_FLOAT_EQ(camera->transform()->position().y, 0.0f);
    InputSystem::FeedFinger(1, InputSystem::kFingerUp, {onPanel.x - 200.0f, onPanel.y + 600.0f});
    Frames(1);
    // The next drag on the open island moves it.
    InputSystem::FeedFinger(2, InputSystem::kFingerDown, {540.0f, 1200.0f});
    Frames(1);
    // The mark from the earlier drag does not stick; a new touch is judged by its own starting
    // point.
    EXPECT_FALSE(control->IsClickUI());
    InputSystem::FeedFinger(2, InputSystem::kFingerMove, {490.0f, 1200.0f});
    Frames(1);
    EXPECT_NEAR(camera->transform()->position().x, 0.5f, 1e-3f);
}

}  // namespace
