/*
 * Checks the camera's conversions between world, screen, viewport and ray space against positions
 * worked out by hand, then how it picks the main camera and treats bad settings. The tests build
 * their cameras through one shared maker on a 1080 × 1920 screen, which is set first because the
 * aspect and the expected pixels depend on it. Conversions can run both ways because a screen
 * point carries its depth in z.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"

using namespace engine;

namespace {

// One absolute tolerance serves both pixels and world units. Near 1920 neighbouring floats lie
// about 0.00012 apart, so it leaves room for only a few rounding steps.
constexpr float kTol = 1e-3f;

void ExpectVec(Vector3 got, Vector3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, kTol) << what;
    EXPECT_NEAR(got.y, want.y, kTol) << what;
    EXPECT_NEAR(got.z, want.z, kTol) << what;
}

class CameraTest : public test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Screen::SetSize(1080, 1920);
    }
    // Size and field of view are both set whichever projection is chosen; BadValuesAreRefused
    // relies on the size of 10 on a perspective camera.
    Camera* Make(Vector3 pos, Vector3 euler, bool ortho) {
        auto* go = GameObject::Create("Cam");
        go->transform()->SetPosition(pos);
        go->transform()->SetLocalEulerAngles(euler);
        auto* cam = go->AddComponent<Camera>();
        cam->SetOrthographic(ortho);
        cam->SetOrthographicSize(10.0f);
        cam->SetFieldOfView(60.0f);
        return cam;
    }
};

struct ConversionCase {
    const char* name;
    bool ortho;
    Vector3 camPos;
    Vector3 camEuler;
    Vector3 world;
    Vector3 screen;  // pixels from the bottom-left, z = depth
};

TEST_F(CameraTest, WorldAndScreenPointsConvertBothWays) {
    // 1080 × 1920: aspect 0.5625; orthographic size 10 shows 11.25 × 20 around the camera.
    const float t = std::tan(30.0f * 3.14159265f / 180.0f);  // perspective, fov 60
    // In the orthographic cases the half height of 10 gives a half width of 10 × 0.5625 = 5.625.
    // In perspective the half height grows with depth: 10 × tan 30° ≈ 5.77 at depth 10, twice that
    // at depth 20. The camera pitched by 90° looks along -y with +z up the screen, so z = 10 lands
    // on the top edge.
    const ConversionCase cases[] = {
        {"ortho centre", true, {0, 0, -10}, {}, {0, 0, 0}, {540, 960, 10}},
        {"ortho top right", true, {0, 0, -10}, {}, {5.625f, 10, 0}, {1080, 1920, 10}},
        {"ortho bottom left, behind", true, {0, 0, -10}, {}, {-5.625f, -10, 5}, {0, 0, 15}},
        {"ortho moved camera", true, {3, -2, -10}, {}, {3, -2, 0}, {540, 960, 10}},
        {"ortho looking down onto x-z", true, {0, 10, 0}, {90, 0, 0}, {5.625f, 0, 10}, {1080, 1920, 10}},
        {"perspective centre", false, {0, 0, -10}, {}, {0, 0, 0}, {540, 960, 10}},
        {"perspective top edge", false, {0, 0, -10}, {}, {0, 10 * t, 0}, {540, 1920, 10}},
        {"perspective right edge, farther",
         false,
         {0, 0, -10},
         {},
         {20 * t * 0.5625f, 0, 10},
         {1080, 960, 20}},
    };
    for (const auto& c : cases) {
        Camera* cam = Make(c.camPos, c.camEuler, c.ortho);
        ExpectVec(cam->WorldToScreenPoint(c.world), c.screen, std::string(c.name) + " world→screen");
        ExpectVec(cam->ScreenToWorldPoint(c.screen), c.world, std::string(c.name) + " screen→world");
        const Vector3 vp = cam->WorldToViewportPoint(c.world);
        ExpectVec(vp, {c.screen.x / 1080.0f, c.screen.y / 1920.0f, c.screen.z},
                  std::string(c.name) + " viewport");
        ExpectVec(cam->ViewportToWorldPoint(vp), c.world, std::string(c.name) + " viewport→world");
        // Removed at once so that cameras of earlier cases don't pile up in the scene.
        DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, ViewportRectScalesPixelsAndAspect) {
    Camera* cam = Make({0, 0, -10}, {}, true);
    // Halving both sides leaves the aspect as it was: 540 / 960 = 0.5625.
    cam->SetRect({0.5f, 0.0f, 0.5f, 0.5f});
    EXPECT_EQ(cam->pixelRect(), Rect(540, 0, 540, 960));
    EXPECT_NEAR(cam->aspect(), 0.5625f, 1e-5f);
    // The centre of the world view is the centre of the lower-right quarter.
    ExpectVec(cam->WorldToScreenPoint({0, 0, 0}), {810, 480, 10}, "quarter viewport");
    cam->SetRect({-1.0f, 0.5f, 5.0f, 5.0f});  // clamped to the screen
    EXPECT_EQ(cam->rect(), Rect(0.0f, 0.5f, 1.0f, 0.5f));
}

TEST_F(CameraTest, FitsBoundsTheWayTheCameraFitterComputesThem) {
    // The level map's fitter: P = world point of the top-right screen corner at depth 0, then
    // orthographic size = d / W × H. A 20 × 20 box on a portrait screen fits by its width.
    Camera* cam = Make({0, 0, -10}, {}, true);
    const Vector3 p = cam->ScreenToWorldPoint({1080, 1920, 0});
    const float r = p.y / p.x;
    EXPECT_NEAR(r, 1920.0f / 1080.0f, 1e-4f);
    const float hx = 10, hy = 10;
    // 1 - 1.7778 is negative, so the width decides and d = 10, which gives 10 / 1080 × 1920 =
    // 17.78.
    const float d = (hy / hx - r > 0) ? hy / r : hx;
    EXPECT_NEAR(d / 1080.0f * 1920.0f, 17.7778f, 1e-3f);

    // Looking down onto x-z, the bottom-right edge point has negative z over x.
    Camera* down = Make({0, 10, 0}, {90, 0, 0}, true);
    // The third value is a depth, so the point lies 1920 units below the camera, and y gets a
    // wider tolerance.
    const Vector3 q = down->ScreenToWorldPoint({1080, 0, 1920});
    EXPECT_LT(q.z / q.x, 0.0f);
    EXPECT_NEAR(q.y, 10.0f - 1920.0f, 1e-2f);
}

TEST_F(CameraTest, RaysStartOnTheNearPlane) {
    Camera* ortho = Make({1, 2, -10}, {}, true);
    Ray r = ortho->ScreenPointToRay({540, 960, 0});
    ExpectVec(r.origin, {1, 2, -10 + ortho->nearClipPlane()}, "ortho origin");
    ExpectVec(r.direction, {0, 0, 1}, "ortho direction");
    // Off-centre orthographic rays stay parallel.
    ExpectVec(ortho->ScreenPointToRay({0, 0, 0}).direction, {0, 0, 1}, "ortho corner direction");

    Camera* persp = Make({0, 0, -10}, {}, false);
    Ray centre = persp->ScreenPointToRay({540, 960, 0});
    ExpectVec(centre.direction, {0, 0, 1}, "perspective centre");
    Ray top = persp->ScreenPointToRay({540, 1920, 0});
    EXPECT_NEAR(std::atan2(top.direction.y, top.direction.z) * 180.0f / 3.14159265f, 30.0f, 1e-2f);
    // The ray through a screen point passes through the world point drawn there.
    const Vector3 w = persp->ScreenToWorldPoint({200, 300, 25});
    const Ray through = persp->ScreenPointToRay({200, 300, 0});
    // Walks as far along the ray as w is from its origin; that lands on w only if the ray points
    // straight at it.
    const Vector3 onRay = through.GetPoint(Vector3::Distance(through.origin, w));
    ExpectVec(onRay, w, "ray through a point");
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Created first and left untagged, so being the oldest camera isn't enough to become main.
    Camera* untagged = Make({}, {}, true);
    Camera* first = Make({}, {}, true);
    Camera* second = Make({}, {}, true);
    first->gameObject()->SetTag("MainCamera");
    second->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{untagged});
    DestroyImmediate(untagged->gameObject());
    EXPECT_EQ(Camera::allCamerasCount(), 0);
}

TEST_F(CameraTest, BoundsProjectToAScreenRectangle) {
    Camera* cam = Make({0, 0, -10}, {}, true);
    // 1920 px over 20 units make 96 px per unit, so the 2 × 4 box covers 192 × 384 px.
    const Rect r = cam->BoundsToScreenRect(Bounds({0, 0, 0}, {2, 4, 0}));
    EXPECT_NEAR(r.x, 540 - 96, 0.1f);
    EXPECT_NEAR(r.width, 192, 0.1f);
    EXPECT_NEAR(r.y, 960 - 192, 0.1f);
    EXPECT_NEAR(r.height, 384, 0.1f);
    Camera* persp = Make({0, 0, -10}, {}, false);
    // The box lies wholly behind the camera, which looks along +z from z = -10.
    EXPECT_EQ(persp->BoundsToScreenRect(Bounds({0, 0, -20}, {1, 1, 1})), Rect());
}

TEST_F(CameraTest, BadValuesAreRefused) {
    Camera* cam = Make({}, {}, false);
    cam->SetFieldOfView(500.0f);
    EXPECT_EQ(cam->fieldOfView(), 179.0f);
    // Non-finite values leave the last good setting in place: 179 from the clamp above, and 10
    // from Make.
    cam->SetFieldOfView(NAN);
    EXPECT_EQ(cam->fieldOfView(), 179.0f);
    cam->SetOrthographicSize(INFINITY);
    EXPECT_EQ(cam->orthographicSize(), 10.0f);
}

}  // namespace
