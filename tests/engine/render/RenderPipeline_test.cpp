#include "engine/render/RenderPipeline.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Layers.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderView.h"
#include "engine/render/SortingLayer.h"

using namespace engine;

namespace {

class RenderPipelineTest : public test::RenderTest {
protected:
    /// A frame whose list is read (with the null backend the list is built only then).
    static const DrawList& Render() {
        auto& pipeline = RenderPipeline::Instance();
        pipeline.RenderFrame();
        return pipeline.lastFrame();
    }
    /// Names of the objects whose sprites were drawn, in drawing order.
    static std::vector<std::string> DrawOrder() {
        auto& pipeline = RenderPipeline::Instance();
        pipeline.RenderFrame();
        std::vector<std::string> names;
        for (const auto& cmd : pipeline.lastFrame().commands())
            if (cmd.texture) names.push_back(cmd.texture->name);
        return names;
    }
    static SpriteRenderer* Named(const std::string& name, Vector3 pos, int order = 0,
                                 const char* layer = "Default") {
        auto* sr = AddSprite(name, Color::white(), pos, order);
        sr->sprite()->texture->name = name;
        sr->SetSortingLayerName(layer);
        return sr;
    }
};

TEST_F(RenderPipelineTest, SortsByLayerThenOrderThenDistance) {
    SortingLayer::SetOrder({"Bg", "Default", "Top"});
    OrthoCamera();
    // Layer outranks order: -100 does not pull this sprite below the other layers, nor does 50
    // lift "bg" above them.
    Named("top", {0, 0, 5}, -100, "Top");
    // This and the next tie on layer and order, so distance decides: 13 units from the camera
    // against 7, and the farther one is drawn first.
    Named("farDefault", {0, 0, 3});
    Named("nearDefault", {0, 0, -3});
    // At 19 units this is the farthest in its layer, yet order 2 puts it after both sprites of
    // order 0.
    Named("orderedDefault", {0, 0, 9}, 2);
    Named("bg", {0, 0, -9}, 50, "Bg");
    EXPECT_EQ(DrawOrder(),
              (std::vector<std::string>{"bg", "farDefault", "nearDefault", "orderedDefault", "top"}));

    // Moving a layer changes the order at once; a renderer keeps its layer by name.
    SortingLayer::SetOrder({"Top", "Bg", "Default"});
    EXPECT_EQ(DrawOrder(),
              (std::vector<std::string>{"top", "bg", "farDefault", "nearDefault", "orderedDefault"}));
}

TEST_F(RenderPipelineTest, EqualKeysKeepCreationOrder) {
    // Layer, order and distance all tie below, so only a stable result keeps overlapping sprites
    // from swapping places.
    OrthoCamera();
    Named("a", {0, 0, 0});
    Named("b", {0, 0, 0});
    Named("c", {0, 0, 0});
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(RenderPipelineTest, SkipsWhatTheCameraShouldNotDraw) {
    Layers::Define(8, "Hidden");
    Camera* cam = OrthoCamera();
    // Every bit except 8, the layer given to "masked".
    cam->SetCullingMask(~(1u << 8));
    Named("shown", {0, 0, 0});
    Named("masked", {0, 0, 0})->gameObject()->SetLayer(8);
    Named("disabled", {0, 0, 0})->SetEnabled(false);
    Named("inactive", {0, 0, 0})->gameObject()->SetActive(false);
    // A half height of 4 on a square screen shows x from -4 to 4.
    Named("offscreen", {100, 0, 0});
    // The camera stands at z = -10 and looks along +z, so this is 10 units behind it.
    Named("behind", {0, 0, -20});
    Named("hidden", {0, 0, 0})->SetForceHidden(true);
    // A renderer that never got a sprite must add no name and do no harm to the frame.
    auto* empty = GameObject::Create("empty")->AddComponent<SpriteRenderer>();
    (void)empty;
    EXPECT_EQ(DrawOrder(), std::vector<std::string>{"shown"});
    Layers::Reset();
}

TEST_F(RenderPipelineTest, CamerasDrawByDepthAndClearTheirViewport) {
    // The camera of higher depth is created first, so creation order alone could not give the
    // expected result.
    Camera* top = OrthoCamera(4.0f, Color::red());
    top->SetDepth(5);
    top->SetRect({0.5f, 0.5f, 0.5f, 0.5f});
    Camera* base = OrthoCamera(4.0f, Color::blue());
    base->SetDepth(-1);
    auto& pipeline = RenderPipeline::Instance();
    pipeline.RenderFrame();
    const auto& cmds = pipeline.lastFrame().commands();
    // There are no sprites, so each camera contributes just its clear.
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].vertices[0].color, Color::blue());
    EXPECT_EQ(cmds[0].blend, BlendMode::Replace);
    EXPECT_FALSE(cmds[0].clipped);
    EXPECT_EQ(cmds[1].vertices[0].color, Color::red());
    // The top-right quarter, in draw-list pixels (y down); commands of a partial viewport are clipped.
    EXPECT_TRUE(cmds[1].clipped);
    // The camera's rect counts y from the bottom, the draw list from the top. On 64 × 64 the upper
    // half therefore starts at y = 0, while x = 0.5 becomes 32.
    EXPECT_EQ(cmds[1].clip, Rect(32, 0, 32, 32));
}

TEST_F(RenderPipelineTest, OverlayPassesRunInOrderAfterCameras) {
    OrthoCamera();
    auto& pipeline = RenderPipeline::Instance();
    std::vector<int> ran;
    RenderPipeline::PassId late = 0;
    pipeline.AddOverlayPass(20, [&](DrawList&) { ran.push_back(20); });
    late = pipeline.AddOverlayPass(30, [&](DrawList&) { ran.push_back(30); });
    pipeline.AddOverlayPass(10, [&](DrawList& list) {
        ran.push_back(10);
        // A camera's clear is already in the list.
        EXPECT_EQ(list.size(), 1u);
        // Removing a pass from inside a pass takes effect next frame.
        pipeline.RemoveOverlayPass(late);
    });
    pipeline.AddOverlayPass(20, [&](DrawList&) { ran.push_back(21); });
    Render();
    EXPECT_EQ(ran, (std::vector<int>{10, 20, 21, 30}));
    ran.clear();
    Render();
    EXPECT_EQ(ran, (std::vector<int>{10, 20, 21}));
}

TEST_F(RenderPipelineTest, BackdropPassesDrawBetweenEachScreenCamerasClearAndItsWorld) {
    Camera* screen = OrthoCamera(4.0f, Color::blue());
    Named("card", {0, 0, 0});
    std::vector<const Camera*> asked;
    auto& pipeline = RenderPipeline::Instance();
    pipeline.AddBackdropPass([&](const Camera& camera, DrawList& list) {
        asked.push_back(&camera);
        EXPECT_EQ(list.size(), 1u);  // the clear only
        auto bg = Texture2D::Create("backdrop", 1, 1, Color::green());
        // A bare command with a texture is enough for DrawOrder to show where the backdrop falls.
        list.Add().texture = bg;
    });
    auto target = RenderTexture::Create(8, 8);
    Camera* offscreen = OrthoCamera();
    offscreen->SetTargetTexture(target);
    // The second camera draws the card too, but into its own target, so "card" appears once.
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"backdrop", "card"}));
    // A render texture's view has no screen pixels to lay a backdrop on.
    EXPECT_EQ(asked, (std::vector<const Camera*>{screen}));
}

TEST_F(RenderPipelineTest, APassThatThrowsIsLoggedAndTheFrameGoesOn) {
    auto& pipeline = RenderPipeline::Instance();
    bool after = false;
    pipeline.AddOverlayPass(1, [](DrawList&) { throw std::runtime_error("boom"); });
    pipeline.AddOverlayPass(2, [&](DrawList&) { after = true; });
    LogCapture log;
    Render();
    EXPECT_TRUE(after);
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(RenderPipelineTest, WithoutPicturesTheListIsBuiltOnlyWhenRead) {
    OrthoCamera();
    Named("card", {0, 0, 0});
    auto& pipeline = RenderPipeline::Instance();
    int built = 0;
    pipeline.AddOverlayPass(1, [&](DrawList&) { ++built; });
    Frames(5);
    EXPECT_EQ(built, 0);
    EXPECT_EQ(pipeline.frameCount(), 5);
    // Read, it is built once from the state of now; read again, it is not built again.
    Named("late", {0, 0, 0});
    const auto names = [&] {
        std::vector<std::string> out;
        for (const auto& cmd : pipeline.lastFrame().commands())
            if (cmd.texture) out.push_back(cmd.texture->name);
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"card", "late"}));
    EXPECT_EQ(names().size(), 2u);
    EXPECT_EQ(built, 1);
    // The software surface draws on reading too; a backend that draws every frame builds every frame.
    auto software = SdlBackend::CreateSoftware(16, 16);
    software->SetDrawEveryFrame(true);
    pipeline.SetBackend(std::move(software));
    Frames(3);
    EXPECT_EQ(built, 4);
}

TEST_F(RenderPipelineTest, RunsInTheFrameLoopAndFollowsTheBackendSize) {
    auto& pipeline = RenderPipeline::Instance();
    pipeline.SetBackend(SdlBackend::CreateSoftware(40, 30));
    Frames(3);
    EXPECT_EQ(pipeline.frameCount(), 3);
    // The backend's size has replaced the 64 × 64 set by the fixture.
    EXPECT_EQ(Screen::width(), 40);
    EXPECT_EQ(Screen::height(), 30);
    // The null backend has no size and leaves the screen alone.
    pipeline.SetBackend(nullptr);
    Screen::SetSize(100, 200);
    Frames(1);
    EXPECT_EQ(Screen::width(), 100);
    EXPECT_FALSE(pipeline.CaptureLastFrame().has_value());
}

TEST_F(RenderPipelineTest, SortingLayerNamesResolveLate) {
    OrthoCamera();
    // A template may name a layer before the game defines it.
    auto* early = Named("early", {0, 0, 0}, 0, "Late");
    Named("plain", {0, 0, 0}, 5);
    {
        LogCapture log;
        // An unknown layer counts as ID 0 for now, and the log names it.
        EXPECT_EQ(early->sortingLayerID(), 0);
        EXPECT_TRUE(log.Contains("Late"));
    }
    // While "Late" is unknown both sprites sort as in the default layer, where order 0 comes
    // before 5.
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"early", "plain"}));
    SortingLayer::Define("Late");
    EXPECT_EQ(early->sortingLayerName(), "Late");
    // "Late" was added after "Default", so its sprite is now drawn last despite the lower order.
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"plain", "early"}));
    EXPECT_EQ(SortingLayer::layers(), (std::vector<std::string>{"Default", "Late"}));
    EXPECT_EQ(SortingLayer::IDToName(early->sortingLayerID()), "Late");
}

}  // namespace
