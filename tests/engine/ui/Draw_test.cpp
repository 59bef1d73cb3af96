/*
 * Checks what the UI writes into a DrawList: positions, colours, order, clipping and textures, and
 * in a few tests the pixels that come out of a software backend. Most tests build graphics under
 * the fixture's 1080 x 1920 canvas, call Draw() and read the commands back in drawing order. The
 * others install a backend, run a frame and read lastFrame() or a captured image, so the whole
 * pipeline takes part. Canvas positions count from the centre with y up, while the expected
 * rectangles count from the top left with y down.
 */
#include <vector>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class DrawTest : public test::UiTest {
protected:
    // Collects straight from UiSystem, with no frame and no backend involved. Each call fills a
    // new list, so commands from an earlier call never mix in.
    DrawList Draw() {
        DrawList list;
        UiSystem::Draw(list);
        return list;
    }
    // The box around a command's vertices. The extremes start inverted so that the first vertex
    // replaces all four; the command must therefore have at least one vertex.
    static Rect Bounds(const DrawCommand& cmd) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vertex& v : cmd.vertices) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        return Rect::MinMax(x0, y0, x1, y1);
    }
};

TEST_F(DrawTest, CanvasUnitsBecomeScreenPixelsFromTheTopLeft) {
    MakeImage("A", nullptr, {0, 0}, {100, 100})->SetColor(Color::red());
    DrawList list = Draw();
    ASSERT_EQ(list.size(), 1u);
    // The canvas centre is pixel (540, 960), and half of 100 on each side gives 490 to 590 across
    // and 910 to 1010 down.
    EXPECT_EQ(Bounds(list.commands()[0]), Rect::MinMax(490, 910, 590, 1010));
    EXPECT_EQ(list.commands()[0].vertices[0].color, Color::red());

    // A half-size screen halves the canvas scale (matching width).
    Screen::SetSize(540, 960);
    // On the 540 x 960 screen the centre is (270, 480). The offset (100, 300) halves to (50, 150),
    // so B's centre is x 320 and, as y points up, 480 - 150 = 330 from the top. Its 50 pixel size
    // then gives 295 to 345 and 305 to 355.
    auto* b = MakeImage("B", nullptr, {100, 300}, {100, 100});
    // No frame runs between the resize and this call, so drawing has to pick up the new screen
    // size by itself.
    list = Draw();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(Bounds(list.commands()[1]), Rect::MinMax(295, 305, 345, 355));
    EXPECT_EQ(b->canvas(), canvas);
}

TEST_F(DrawTest, ScalerMatchesWidthOrHeight) {
    struct Case {
        int w, h;
        float match;
        float factor;
    };
    // Match 0 takes the width ratio to 1080 and match 1 the height ratio to 1920, so 2400 / 1920 =
    // 1.25. In between, the ratios blend geometrically: 2160 x 1920 has ratios 2 and 1, and
    // halfway is the square root of 2, not 1.5.
    const std::vector<Case> cases = {{1080, 1920, 0, 1},
                                     {540, 960, 0, 0.5f},
                                     {1080, 2400, 0, 1},
                                     {1080, 2400, 1, 1.25f},
                                     {2160, 1920, 0.5f, 1.41421354f}};
    for (const Case& c : cases) {
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler->ComputeScaleFactor(static_cast<float>(c.w), static_cast<float>(c.h)), c.factor,
                    1e-5f)
            << c.w << "x" << c.h << " match " << c.match;
    }
    scaler->matchWidthOrHeight = 0;
    Screen::SetSize(1080, 2400);
    UiSystem::PerformUpdate();
    // Matching width gives scale 1 here, so the canvas keeps 1080 units across and grows to 2400
    // units in height.
    EXPECT_EQ(canvasGo->rectTransform()->rect().size(), (Vector2{1080, 2400}));
}

TEST_F(DrawTest, SkipsWhatIsHiddenAndFadesWithGroups) {
    auto* a = MakeImage("A", nullptr, {0, 0}, {100, 100});
    auto* b = MakeImage("B", nullptr, {0, 0}, {100, 100});
    auto* c = MakeImage("C", nullptr, {0, 0}, {100, 100});
    // Two ways to hide a graphic: B through its inactive object, C through its disabled component.
    // Only A is left to draw.
    b->gameObject()->SetActive(false);
    c->SetEnabled(false);
    ASSERT_EQ(Draw().size(), 1u);

    auto* group = canvasGo->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    a->SetColor({1, 1, 1, 0.8f});
    DrawList list = Draw();
    ASSERT_EQ(list.size(), 1u);
    // The group's alpha multiplies the graphic's own: 0.5 x 0.8 = 0.4.
    EXPECT_FLOAT_EQ(list.commands()[0].vertices[0].color.a, 0.4f);
    group->SetAlpha(0.0f);
    // At alpha zero the command is left out altogether, not emitted with transparent vertices.
    EXPECT_EQ(Draw().size(), 0u);
    // Back to 1, so that the alphas below come from A's own 0.8 and its cross-fade alone.
    group->SetAlpha(1.0f);

    // A zero duration takes effect at once, without a frame in between.
    a->CrossFadeAlpha(0.0f, 0.0f, true);
    EXPECT_EQ(Draw().size(), 0u);
    a->CrossFadeAlpha(1.0f, 0.5f, true);
    // Fifteen frames bring the 0.5 second fade to about its middle, so 0.8 x 0.5 = 0.4. The thirty
    // after that run past its end, where the alpha must rest at exactly 0.8.
    Frames(15);
    list = Draw();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NEAR(list.commands()[0].vertices[0].color.a, 0.4f, 0.02f);
    Frames(30);
    EXPECT_FLOAT_EQ(Draw().commands()[0].vertices[0].color.a, 0.8f);
}

// Each canvas holds one image of its own colour, so the first vertex of a command tells which
// canvas it came from.
TEST_F(DrawTest, CanvasesDrawBySortingOrderThenHierarchy) {
    MakeImage("Base", nullptr, {0, 0}, {10, 10})->SetColor(Color::red());
    auto* under = GameObject::Create("Under", nullptr, true);
    under->AddComponent<Canvas>()->SetSortingOrder(-1);
    MakeImage("U", under->transform(), {0, 0}, {10, 10})->SetColor(Color::blue());
    // A nested canvas with its own sorting draws among the roots.
    auto* nested = MakeRect("Nested", canvasGo->transform(), {0, 0}, {10, 10})->gameObject();
    auto* nc = nested->AddComponent<Canvas>();
    nc->SetOverrideSorting(true);
    nc->SetSortingOrder(5);
    MakeImage("N", nested->transform(), {0, 0}, {10, 10})->SetColor(Color::green());
    auto* later = GameObject::Create("Later", nullptr, true);
    later->AddComponent<Canvas>();
    MakeImage("L", later->transform(), {0, 0}, {10, 10})->SetColor(Color::yellow());

    DrawList list = Draw();
    std::vector<Color> colors;
    for (const auto& cmd : list.commands()) colors.push_back(cmd.vertices[0].color);
    // The orders are -1 blue, 0 red, 0 yellow and 5 green. Red and yellow tie, and the canvas that
    // comes first in the hierarchy draws first.
    EXPECT_EQ(colors, (std::vector<Color>{Color::blue(), Color::red(), Color::yellow(), Color::green()}));
}

TEST_F(DrawTest, MasksClipTheirChildren) {
    auto* maskRt = MakeRect("Mask", canvasGo->transform(), {0, 0}, {100, 100});
    auto* own = maskRt->gameObject()->AddComponent<Image>();
    maskRt->gameObject()->AddComponent<RectMask2D>();
    MakeImage("Inside", maskRt, {0, 0}, {300, 50});
    // The mask reaches 50 units from the centre, and this image spans 375 to 425 above it, so
    // nothing of it could show. "Inside" is wider than the mask and has to be cut instead.
    MakeImage("FarAway", maskRt, {0, 400}, {50, 50});
    DrawList list = Draw();
    ASSERT_EQ(list.size(), 2u);  // the far one is culled
    EXPECT_FALSE(list.commands()[0].clipped);
    EXPECT_TRUE(list.commands()[1].clipped);
    // This constructor takes x, y, width and height, unlike MinMax: the mask's own square, in
    // pixels from the top left.
    EXPECT_EQ(list.commands()[1].clip, Rect(490, 910, 100, 100));

    // A Mask that hides its own graphic.
    DestroyImmediate(maskRt->gameObject()->GetComponent<RectMask2D>());
    maskRt->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    list = Draw();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list.commands()[0].clipped);
    EXPECT_GE(own->depth(), 0);  // still in the draw order for hits
}

TEST_F(DrawTest, TextDrawsItsRunsAsTextures) {
    auto* t = MakeRect("T", canvasGo->transform(), {0, 0}, {400, 100})->gameObject()->AddComponent<Text>();
    t->SetFont(font);
    t->SetFontSize(40);
    t->SetText("<color=#FF3939>12</color>/30");
    DrawList list = Draw();
    // The colour tag splits the string into two runs, "12" and "/30", and each becomes a command
    // with its own texture.
    ASSERT_EQ(list.size(), 2u);
    ASSERT_NE(list.commands()[0].texture, nullptr);
    EXPECT_EQ(list.commands()[0].vertices[0].color, Color::FromRGBA8(0xFF, 0x39, 0x39));
    // FakeFont counts its Rasterize calls. The count is taken after the first draw, so the second
    // must add nothing to it.
    int rasterized = font->rasterized;
    Draw();
    EXPECT_EQ(font->rasterized, rasterized);  // an unchanged text keeps its mesh
}

TEST_F(DrawTest, ThePipelineRunsTheUiPass) {
    RenderPipeline::Instance().SetBackend(SdlBackend::CreateSoftware(108, 192));
    // At a scale of 0.1 this covers 200 x 400 pixels, more than the whole 108 x 192 target.
    MakeImage("Red", nullptr, {0, 0}, {2000, 4000})->SetColor(Color::red());
    Frames(1);
    // 108 / 1080: the canvas follows the backend's size, as the test sets no screen size itself.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.1f);
    ASSERT_GE(RenderPipeline::Instance().lastFrame().size(), 1u);
    auto pixels = RenderPipeline::Instance().CaptureLastFrame();
    ASSERT_TRUE(pixels.has_value());
    // Four bytes per pixel, in rows of 108: row 96, column 54 starts at byte (96 x 108 + 54) x 4 =
    // 41688.
    size_t centre = (static_cast<size_t>(96) * 108 + 54) * 4;
    EXPECT_EQ(pixels->rgba[centre], 255);
    EXPECT_EQ(pixels->rgba[centre + 1], 0);
}

TEST_F(DrawTest, NoDrawingWithoutPictures) {
    MakeImage("Red", nullptr, {0, 0}, {100, 100});
    RenderPipeline::Instance().SetBackend(nullptr);
    Frames(1);
    // With no backend the frame's list stays empty, even though a visible image exists.
    EXPECT_EQ(RenderPipeline::Instance().lastFrame().size(), 0u);
}

}  // namespace

namespace {

TEST_F(DrawTest, ACameraCanvasBelowOrderZeroLiesBehindItsCamerasWorld) {
    RenderPipeline::Instance().SetBackend(SdlBackend::CreateSoftware(108, 192));
    auto* camGo = GameObject::Create("Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color::blue());
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    canvas->SetSortingOrder(-1);
    MakeImage("Backdrop", nullptr, {0, 0}, {2000, 4000})->SetColor(Color::green());
    // A world quad over the centre.
    auto* quad = GameObject::Create("Quad");
    // Four texels at 4 pixels per unit make a quad one world unit wide, centred on the origin by
    // its pivot and so in the middle of the camera's view.
    quad->AddComponent<SpriteRenderer>()->SetSprite(
        Sprite::Create(Texture2D::Create("red", 4, 4, Color::red()), {0, 0, 4, 4}, {0.5f, 0.5f}, 4.0f));
    Frames(1);
    auto pixels = RenderPipeline::Instance().CaptureLastFrame();
    ASSERT_TRUE(pixels.has_value());
    // Captures pixels by reference, so after the second capture is assigned below it reads the new
    // image.
    auto at = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * 108 + static_cast<size_t>(x)) * 4;
        return Color::FromRGBA8(pixels->rgba[i], pixels->rgba[i + 1], pixels->rgba[i + 2]);
    };
    EXPECT_EQ(at(54, 96), Color::red());  // the world over the backdrop
    EXPECT_EQ(at(2, 2), Color::green());  // the backdrop over the camera's clear
    // The camera has already drawn this canvas beneath its world, so the overlay pass must leave
    // it out or it would cover the quad.
    EXPECT_EQ(Draw().size(), 0u);         // and not again above the world

    canvas->SetSortingOrder(0);  // an ordinary camera canvas draws over the world
    Frames(1);
    pixels = RenderPipeline::Instance().CaptureLastFrame();
    EXPECT_EQ(at(54, 96), Color::green());
}

}  // namespace
