/*
 * Feeds scripted fingers to the map camera, runs single frames and checks where the camera ends
 * up. The fixture gives a scale of 100 pixels a unit, switches sideways movement off and leaves
 * long bounds along y, so finger pixels turn directly into vertical camera units. Each step feeds
 * its events first and then runs a frame, since the camera reacts only while frames run. Screen
 * and input state are shared between tests and are reset after each one.
 */
#include "src/App/LevelMap/MyCameraMove.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

namespace {

using engine::InputSystem;
using LevelMap::MyCameraMove;

// A portrait screen and a camera 19.2 units high: 100 pixels a unit.
class MyCameraMoveTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        engine::Screen::SetSize(1080, 1920);
        auto* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera = go->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        // The size is half the view's height: 1920 pixels over 19.2 units. The width is then 1080
        // / 100 = 10.8 units, the same as the bounds set below.
        camera->SetOrthographicSize(9.6f);
        move = go->AddComponent<MyCameraMove>();
        move->cam = camera;
        move->xMove = false;
        // Takes centre and size, so y runs from -200 to 200 and none of the short drags comes near
        // a limit.
        move->SetBounds({0.0f, 0.0f}, {10.8f, 400.0f});
        Frames(1);
    }
    void TearDown() override {
        InputSystem::Reset();
        engine::Screen::Reset();
        test::EngineTest::TearDown();
    }
    [[nodiscard]] float CamY() const { return camera->transform()->position().y; }

    engine::Camera* camera = nullptr;
    MyCameraMove* move = nullptr;
};

TEST_F(MyCameraMoveTest, OneFingerDragMovesTheMapWithTheFinger) {
    InputSystem::FeedFinger(1, InputSystem::kFingerDown, {500.0f, 1000.0f});
    Frames(1);
    InputSystem::FeedFinger(1, InputSystem::kFingerMove, {500.0f, 955.0f});
    Frames(1);
    // The finger went 45 pixels down: the camera goes 0.45 units up, so the map follows it.
    EXPECT_NEAR(CamY(), 0.45f, 1e-4f);
    // DeltaV is in pixels, and positive when the finger goes down and the camera up.
    EXPECT_NEAR(move->DeltaV().y, 45.0f, 1e-4f);
}

TEST_F(MyCameraMoveTest, AFlickGlidesOnAndSlowsDown) {
    InputSystem::FeedFinger(1, InputSystem::kFingerDown, {500.0f, 1000.0f});
    Frames(1);
    InputSystem::FeedFinger(1, InputSystem::kFingerMove, {500.0f, 960.0f});
    Frames(1);
    // Lifted exactly where the last move ended, so the release adds no distance of its own.
    InputSystem::FeedFinger(1, InputSystem::kFingerUp, {500.0f, 960.0f});
    Frames(1);
    // Up to here the camera moved with the finger alone.
    const float released = CamY();
    EXPECT_NEAR(released, 0.40f, 1e-3f);
    Frames(1);
    // The speed loses ten times the frame time each frame: at 1/60 s a factor of about 0.833 is
    // kept.
    const float keep = 1.0f - 10.0f * engine::Time::deltaTime;
    const float first = CamY() - released;
    // The glide divides by 50 where a drag divides by 100: 40 * 0.833 / 50 is about 0.67 units,
    // and the next frame covers about 0.56.
    EXPECT_NEAR(first, 40.0f * keep / 50.0f, 1e-3f);
    const float before = CamY();
    Frames(1);
    EXPECT_NEAR(CamY() - before, first * keep, 1e-3f);
}

TEST_F(MyCameraMoveTest, TwoFingersDragByTheFirstPlusHalfTheSecond) {
    struct Case {
        float d0, d1, cameraMove;
    };
    // Both fingers 30 px: like one finger moving 45 px; only the second: like 15 px.
    for (const Case& c : {Case{30.0f, 30.0f, 0.45f}, Case{0.0f, 30.0f, 0.15f}}) {
        move->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        InputSystem::FeedFinger(1, InputSystem::kFingerDown, {400.0f, 1000.0f});
        InputSystem::FeedFinger(2, InputSystem::kFingerDown, {600.0f, 1000.0f});
        Frames(1);
        // Measured after the press frame, so what is left of the previous case's glide isn't
        // counted.
        const float start = CamY();
        InputSystem::FeedFinger(1, InputSystem::kFingerMove, {400.0f, 1000.0f - c.d0});
        InputSystem::FeedFinger(2, InputSystem::kFingerMove, {600.0f, 1000.0f - c.d1});
        Frames(1);
        EXPECT_NEAR(CamY() - start, c.cameraMove, 1e-3f) << c.d0 << " and " << c.d1;
        InputSystem::FeedFinger(1, InputSystem::kFingerUp, {400.0f, 1000.0f});
        InputSystem::FeedFinger(2, InputSystem::kFingerUp, {600.0f, 1000.0f});
        Frames(1);
    }
}

TEST_F(MyCameraMoveTest, BoundsKeepTheViewInsideAndPinDisabledAxes) {
    move->xMove = true;
    // Bounds 6 units wide are narrower than the 10.8 of the view: the view's left edge sits
    // on the bounds' left edge.
    move->SetBounds({0.0f, 0.0f}, {6.0f, 40.0f});
    // The left limit for the centre is -3 + 5.4 = 2.4 and the right one 3 - 5.4 = -2.4. They
    // cross, and the left one wins from either side.
    EXPECT_NEAR(move->ApplyBounds(-50.0f, 0.0f).x, -3.0f + 5.4f, 1e-4f);
    EXPECT_NEAR(move->ApplyBounds(50.0f, 0.0f).x, -3.0f + 5.4f, 1e-4f);
    // Along y the view's 9.6 half height stays inside ±20.
    EXPECT_NEAR(move->ApplyBounds(0.0f, 100.0f).y, 20.0f - 9.6f, 1e-4f);
    EXPECT_NEAR(move->ApplyBounds(0.0f, -100.0f).y, -20.0f + 9.6f, 1e-4f);
    EXPECT_NEAR(move->ApplyBounds(0.0f, 3.0f).y, 3.0f, 1e-4f);

    move->xMove = false;
    move->yMove = false;
    // With both axes off the 2 and the 7 are dropped, while z keeps the camera in front of the
    // map.
    move->SetPosition(2.0f, 7.0f);
    EXPECT_EQ(move->transform()->position().x, 0.0f);
    EXPECT_EQ(move->transform()->position().y, 0.0f);
    EXPECT_EQ(move->transform()->position().z, -10.0f);
}

TEST_F(MyCameraMoveTest, TweensAndGlidesAreClampedAfterTheFrame) {
    move->SetBounds({0.0f, 0.0f}, {10.8f, 30.0f});
    // Written straight to the transform, past SetPosition, as a tween would do. The next frame
    // still brings it back to 15 - 9.6 = 5.4.
    move->transform()->SetPosition({0.0f, 50.0f, -10.0f});
    Frames(1);
    EXPECT_NEAR(CamY(), 15.0f - 9.6f, 1e-4f);
}

}  // namespace
