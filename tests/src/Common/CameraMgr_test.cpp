/*
 * Checks that CameraMgr sizes a camera to a box on a portrait screen, and that Cam_BoundsAnchors
 * pins objects to points of that box. A test builds a camera and a fitter, fills in the fitter's
 * fields, then runs one frame, which makes the first fit; later calls to the bounds setters refit
 * without another frame. A height needs an orthographic size of half itself, a width needs its
 * half times 1920 / 1080. With isIn the larger of the two wins, so the whole box is visible;
 * otherwise the smaller wins, so the box fills the view.
 */
#include "src/Common/CameraMgr.h"

#include <gtest/gtest.h>

#include <cmath>

#include "CommonFixture.h"
#include "engine/app/Screen.h"
#include "engine/assets/Template.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/render/RenderComponents.h"
#include "src/Common/Cam_BoundsAnchors.h"
#include "src/Common/RegisterCommon.h"

namespace {

using Common::Cam_BoundsAnchors;
using Common::CameraMgr;
using engine::Vector2;
using engine::Vector3;

float Degrees(double radians) {
    return static_cast<float>(radians * 180.0 / 3.14159265358979);
}

// Fixes the screen at 1080 x 1920, the ratio the expected sizes are worked out from. The screen is
// static state, so TearDown resets it to keep later tests from inheriting this size.
class CameraMgrTest : public common_test::CommonTest {
protected:
    void SetUp() override {
        CommonTest::SetUp();
        engine::Screen::SetSize(1080, 1920);
    }
    void TearDown() override {
        CommonTest::TearDown();
        engine::Screen::Reset();
    }
    // The default euler angles leave the camera looking along z, at the XY plane; {90, 0, 0} turns
    // it to look down at XZ.
    static engine::Camera* MakeCamera(Vector3 position, Vector3 euler = {}, bool orthographic = true) {
        auto* go = engine::GameObject::Create("Camera");
        go->transform()->SetPosition(position);
        go->transform()->SetLocalEulerAngles(euler);
        auto* camera = go->AddComponent<engine::Camera>();
        camera->SetOrthographic(orthographic);
        return camera;
    }
    // Fields are assigned after AddComponent, so the fit can be read only once a frame has run. A
    // null camera is accepted, and isY picks the plane: true fits x and y, false fits x and z.
    static CameraMgr* MakeFitter(engine::Camera* camera, Vector3 size, bool isIn, bool isY = true) {
        auto* mgr = engine::GameObject::Create("CameraMgr")->AddComponent<CameraMgr>();
        mgr->cam = camera;
        mgr->bounds.SetSize(size);
        mgr->isIn = isIn;
        mgr->isY = isY;
        return mgr;
    }
};

TEST_F(CameraMgrTest, OrthographicFitOfTheXYPlane) {
    struct Case {
        Vector3 size;
        bool isIn;
        float orthographicSize;
    };
    // For 20 x 20 the width needs 10 * 1920 / 1080 = 17.78 and the height 10, so isIn gives 17.78
    // and covering gives 10. For 10 x 30 the width needs 8.89 and the height 15, so the choice
    // flips: isIn gives 15 and covering 8.89.
    const Case cases[] = {
        {{20, 20, 10}, true, 10.0f * 1920 / 1080},  // relatively wider than the screen: the width fits
        {{20, 20, 10}, false, 10.0f},               // covering: the height decides
        {{10, 30, 10}, true, 15.0f},                // relatively taller: the height fits
        {{10, 30, 10}, false, 5.0f * 1920 / 1080},
    };
    // The camera-relative corner makes a scrolled camera fit as a centred one does.
    for (Vector3 cameraAt : {Vector3{0, 0, -10}, Vector3{37, -12, -10}}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y << (c.isIn ? " in" : " cover")
                                            << " at " << cameraAt.x);
            // Drops the camera and fitter of the previous case, so CameraMgr::Instance() and the
            // loaded scenes hold one fitter at a time.
            engine::Engine::Instance().Reset();
            engine::Camera* camera = MakeCamera(cameraAt);
            CameraMgr* mgr = MakeFitter(camera, c.size, c.isIn);
            Frames(1);
            EXPECT_NEAR(camera->orthographicSize(), c.orthographicSize, 1e-3f);
            EXPECT_NEAR(mgr->GetOrthographicSize(), c.orthographicSize, 1e-3f);
        }
    }
}

TEST_F(CameraMgrTest, OrthographicFitOfTheXZPlaneFromAbove) {
    struct Case {
        Vector3 size;
        bool isIn;
        float orthographicSize;
    };
    // The depth z takes the place of the height here: 10 x 30 in x and z needs 15, as 10 x 30 did
    // in x and y. The y size of 5 must not affect the result.
    const Case cases[] = {
        {{20, 5, 20}, true, 10.0f * 1920 / 1080},
        {{20, 5, 20}, false, 10.0f},
        {{10, 5, 30}, true, 15.0f},
    };
    // The second position is off centre in both x and z, the two axes the view spans, so an offset
    // along either must leave the size alone.
    for (Vector3 cameraAt : {Vector3{0, 10, 0}, Vector3{5, 10, 7}}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.z << (c.isIn ? " in" : " cover"));
            engine::Engine::Instance().Reset();
            engine::Camera* camera = MakeCamera(cameraAt, {90, 0, 0});
            MakeFitter(camera, c.size, c.isIn, false);
            Frames(1);
            EXPECT_NEAR(camera->orthographicSize(), c.orthographicSize, 1e-3f);
        }
    }
}

// In perspective the fitted value is the vertical field of view, worked out from the half extents
// at distance dis.
TEST_F(CameraMgrTest, PerspectiveFitAtTheDistance) {
    // Half of 20 at distance 10 is a horizontal half angle of 45 degrees. The screen ratio turns
    // its tangent of 1 into 1.778 vertically, so the full vertical angle is 2 * atan(1.778), about
    // 121.3 degrees.
    const float fitWidth =
        2.0f * Degrees(std::atan(std::tan(45.0 * 3.14159265358979 / 180.0) * 1920.0 / 1080.0));
    struct Case {
        Vector3 size;
        bool isIn;
        float fov;
    };
    // Covering 20 x 20 uses the height: 10 / 10 gives 45 degrees each way, so 90. For 10 x 40 the
    // height gives a tangent of 20 / 10 = 2, about 126.9 degrees in full, which beats the width's
    // 0.5 * 1.778 = 0.889.
    const Case cases[] = {
        {{20, 20, 10}, true, fitWidth},
        {{20, 20, 10}, false, 90.0f},
        {{10, 40, 10}, true, 2.0f * Degrees(std::atan(2.0))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y << (c.isIn ? " in" : " cover"));
        engine::Engine::Instance().Reset();
        engine::Camera* camera = MakeCamera({3, 4, -10}, {}, false);
        CameraMgr* mgr = MakeFitter(camera, c.size, c.isIn);
        // The expected angles assume this distance; it must be set before the frame that makes the
        // fit.
        mgr->dis = 10.0f;
        Frames(1);
        EXPECT_NEAR(camera->fieldOfView(), c.fov, 1e-2f);
    }
}

TEST_F(CameraMgrTest, ExtraCamerasGetTheSameSize) {
    engine::Camera* camera = MakeCamera({0, 0, -10});
    CameraMgr* mgr = MakeFitter(camera, {20, 20, 10}, false);
    engine::Camera* a = MakeCamera({0, 0, -20});
    engine::Camera* b = MakeCamera({0, 0, -30});
    mgr->AddCamera(a);
    mgr->AddCamera(b);
    // A camera already in the list and a null are both ignored, so the list stays at two. The main
    // camera isn't counted in cams.
    mgr->AddCamera(a);
    mgr->AddCamera(nullptr);
    EXPECT_EQ(mgr->cams.size(), 2u);
    Frames(1);
    EXPECT_FLOAT_EQ(a->orthographicSize(), 10.0f);
    EXPECT_FLOAT_EQ(b->orthographicSize(), 10.0f);
    EXPECT_EQ(CameraMgr::Instance(), mgr);
    EXPECT_EQ(mgr->GetCamera(), camera);
}

TEST_F(CameraMgrTest, OneAxisChangesKeepTheOthersAndRefit) {
    engine::Camera* camera = MakeCamera({0, 0, -10});
    CameraMgr* mgr = MakeFitter(camera, {20, 20, 10}, true);
    mgr->bounds.center = {1, 2, 3};
    Frames(1);
    // The setter replaces x alone and refits within the call: half of 40 times 1920 / 1080 is
    // 35.56, above the 10 needed by the height.
    mgr->SetBounds_x(40);
    EXPECT_EQ(mgr->GetSize(), Vector3(40, 20, 10));
    EXPECT_EQ(mgr->bounds.center, Vector3(1, 2, 3));
    EXPECT_NEAR(camera->orthographicSize(), 20.0f * 1920 / 1080, 1e-3f);
    // With y at 100 the height needs 50, which now beats the width's 35.56. The z change has no
    // say in an XY fit.
    mgr->SetBounds_y(100);
    mgr->SetBounds_z(4);
    EXPECT_EQ(mgr->GetSize(), Vector3(40, 100, 4));
    EXPECT_NEAR(camera->orthographicSize(), 50.0f, 1e-3f);
    mgr->SetBounds({10, 30, 10});
    EXPECT_NEAR(camera->orthographicSize(), 15.0f, 1e-3f);
}

// An anchor is a fraction of the box, (0, 0) its lowest corner and (1, 1) its highest, so the
// position is centre - size / 2 + anchor * size.
TEST_F(CameraMgrTest, AnchorsFollowEveryRefit) {
    engine::Camera* camera = MakeCamera({0, 0, -10});
    CameraMgr* mgr = MakeFitter(camera, {20, 20, 10}, true);
    mgr->bounds.center = {1, 2, 0};
    struct Case {
        Vector2 anchors;
        Vector2 at;
        Vector2 afterResize;  // bounds 40 x 10
    };
    // With centre (1, 2) and size 20 x 20, anchor (0, 0) lands at (1 - 10, 2 - 10) = (-9, -8).
    // After the resize to 40 x 10 it lands at (1 - 20, 2 - 5) = (-19, -3). Anchor (0.5, 0.5) stays
    // on the centre whatever the size.
    const Case cases[] = {
        {{0, 0}, {-9, -8}, {-19, -3}}, {{1, 1}, {11, 12}, {21, 7}}, {{0.5f, 0.5f}, {1, 2}, {1, 2}}};
    std::vector<Cam_BoundsAnchors*> anchors;
    for (const auto& c : cases) {
        auto* go = engine::GameObject::Create("Anchor");
        // A start far from the box, with z off zero, shows that all three coordinates are
        // overwritten.
        go->transform()->SetPosition({100, 100, 5});
        auto* anchor = go->AddComponent<Cam_BoundsAnchors>();
        anchor->cameraMgr = mgr;
        anchor->anchors = c.anchors;
        anchors.push_back(anchor);
    }
    Frames(1);
    for (size_t i = 0; i < anchors.size(); ++i) {
        EXPECT_EQ(anchors[i]->transform()->position(), Vector3(cases[i].at.x, cases[i].at.y, 0));
    }
    // No frame runs between this call and the checks: the anchors have to move during the refit
    // itself.
    mgr->SetBounds({40, 10, 10});
    for (size_t i = 0; i < anchors.size(); ++i) {
        EXPECT_EQ(anchors[i]->transform()->position(),
                  Vector3(cases[i].afterResize.x, cases[i].afterResize.y, 0));
    }

    // A destroyed anchor must give up its listener entry, or the Refresh below would reach an
    // object that is gone. The count is compared with its earlier value, as other listeners may
    // exist.
    const size_t listeners = Common::BaseGameModel::Instance().ListenerCount();
    engine::Destroy(anchors[0]->gameObject());
    Frames(1);
    EXPECT_EQ(Common::BaseGameModel::Instance().ListenerCount(), listeners - 1);
    mgr->Refresh();

    // Direct calls with another id or with an argument must leave the anchor at the corner of the
    // 40 x 10 box.
    anchors[1]->UpdateData(999);
    anchors[1]->UpdateData(1000, {"x"});
    EXPECT_EQ(anchors[1]->transform()->position(), Vector3(21, 7, 0));
}

// The box is still usable without a camera: the refresh event goes out and the anchor, which has
// no cameraMgr set, finds the fitter through Instance(). A 20 x 20 box about the origin puts
// anchor (1, 1) at (10, 10). Both size getters return 0 for want of a camera.
TEST_F(CameraMgrTest, WithoutACameraOnlyTheEventIsRaised) {
    CameraMgr* mgr = MakeFitter(nullptr, {20, 20, 10}, true);
    auto* anchor = engine::GameObject::Create("Anchor")->AddComponent<Cam_BoundsAnchors>();
    anchor->anchors = {1, 1};
    engine::LogCapture log;
    Frames(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(anchor->transform()->position(), Vector3(10, 10, 0)) << "follows CameraMgr::Instance()";
    EXPECT_FLOAT_EQ(mgr->GetOrthographicSize(), 0.0f);
    EXPECT_FLOAT_EQ(mgr->Adaptation_3D(), 0.0f);
}

TEST_F(CameraMgrTest, AFlatBoxChangesNothing) {
    engine::Camera* camera = MakeCamera({0, 0, -10});
    // A recognisable size set beforehand shows that the zero box leaves the camera untouched
    // instead of giving it a size of 0.
    camera->SetOrthographicSize(7.0f);
    MakeFitter(camera, {0, 0, 0}, true);
    engine::LogCapture log;
    Frames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 7.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(CameraMgrTest, FieldsFromAScene) {
    // The component types must be registered before the template is instantiated, since it names
    // them by string.
    engine::RegisterRenderComponents();
    Common::RegisterCommonComponents();
    auto tpl = engine::Template::Parse("Map", "test/Map", R"({
      "name": "Map",
      "children": [
        {"name": "Main Camera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera"}]},
        {"name": "Second", "components": [{"type": "Camera"}]},
        {"name": "Fitter", "components": [{"type": "CameraMgr", "bounds": {"center": [0, 5, 0], "size": [10, 30, 10]},
                                           "cam": "Main Camera", "cams": ["Second"], "isY": true, "isIn": true,
                                           "dis": 12}]},
        {"name": "Corner", "components": [{"type": "Cam_BoundsAnchors", "cameraMgr": "Fitter", "anchors": [0, 1]}]}
      ]})");
    ASSERT_TRUE(tpl);
    std::vector<std::string> problems;
    engine::GameObject* root = tpl->Instantiate(nullptr, &problems);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
    Frames(1);
    auto* mgr = root->transform()->Find("Fitter")->gameObject()->GetComponent<CameraMgr>();
    ASSERT_TRUE(mgr);
    EXPECT_EQ(mgr->GetSize(), Vector3(10, 30, 10));
    EXPECT_FLOAT_EQ(mgr->dis, 12.0f);
    ASSERT_EQ(mgr->cams.size(), 1u);
    ASSERT_TRUE(mgr->cams[0]);
    EXPECT_NEAR(mgr->cams[0]->orthographicSize(), 15.0f, 1e-3f);
    EXPECT_NEAR(mgr->GetOrthographicSize(), 15.0f, 1e-3f);
    // The box spans x from -5 to 5 and y from 5 - 15 to 5 + 15, so anchor (0, 1) is at (-5, 20).
    EXPECT_EQ(root->transform()->Find("Corner")->position(), Vector3(-5, 20, 0));

    // A copy refers to its own cameras.
    engine::GameObject* copy = engine::Instantiate(*root);
    auto* copied = copy->transform()->Find("Fitter")->gameObject()->GetComponent<CameraMgr>();
    // The reference has to be remapped to the camera inside the copied hierarchy; keeping the old
    // pointer would make the copy resize the original's camera.
    EXPECT_EQ(copied->GetCamera(),
              copy->transform()->Find("Main Camera")->gameObject()->GetComponent<engine::Camera>());
}

}  // namespace
