/*
 * Draws small lists through the SDL backend, in a window or on a software surface, and compares
 * single pixels read back with the colours that blending should give. A test builds a DrawList,
 * may hand it to Present, and then gets the picture from ReadPixels; one test goes through the
 * render pipeline and a screenshot instead. With the software surface, drawing normally waits for
 * the read, so the order of Present and ReadPixels decides which list ends up in the picture. The
 * last test drives SdlDrawer directly on its own SDL renderer to watch how many textures stay
 * uploaded.
 */
#include "engine/render/SdlBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "RenderFixture.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlDrawer.h"

using namespace engine;

namespace {

class SdlBackendTest : public test::RenderTest {
protected:
    // The driver has to be chosen before a test opens its first window, since SDL reads the
    // variable when video starts. The last argument, 0, keeps a driver that the environment
    // already names.
    void SetUp() override {
        RenderTest::SetUp();
        // No display here: SDL's dummy driver still gives windows and a software renderer.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
    }
};

TEST_F(SdlBackendTest, AWindowFrameCanBeReadBack) {
    auto backend = SdlBackend::CreateWindowed("cove test", 36, 64, true, false);
    // A machine without any video driver gives a null backend; that skips the test rather than
    // failing it.
    if (!backend) GTEST_SKIP() << "no video driver";
    EXPECT_TRUE(backend->isWindowed());
    EXPECT_NE(backend->window(), nullptr);
    EXPECT_EQ(backend->size(), (Vector2Int{36, 64}));
    auto& pipeline = RenderPipeline::Instance();
    // Ownership moves to the pipeline here, so the checks on the local pointer have to stand above
    // this line.
    pipeline.SetBackend(std::move(backend));
    OrthoCamera(2.0f, Color::FromRGBA8(58, 167, 224));
    AddSprite("card", Color::red(), {0, 0, 0});
    pipeline.RenderFrame();
    // The screen took the window's size.
    EXPECT_EQ(Screen::width(), 36);
    EXPECT_EQ(Screen::height(), 64);
    auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot.has_value());
    ASSERT_EQ(shot->width, 36);
    // (18, 32) is the centre of the 36x64 picture, where the sprite at the origin lands; (2, 2) is
    // in a corner the sprite doesn't reach, so the camera's clear colour shows.
    ExpectNear(At(*shot, 18, 32), {255, 0, 0, 255}, 2, "sprite in the middle");
    ExpectNear(At(*shot, 2, 2), {58, 167, 224, 255}, 2, "background");
}

// The viewport is the largest centred 9:16 area in whole pixels. For 64x36 the height limits it:
// 36 * 9 / 16 = 20.25, so 20 wide, with (64 - 20) / 2 = 22 on each side. For 36x100 the width
// limits it: 36 * 16 / 9 = 64 high, with 18 above and below.
TEST_F(SdlBackendTest, AWindowOfAnotherShapeDrawsTheGameLetterboxed) {
    auto wide = SdlBackend::CreateWindowed("cove test", 64, 36, true, false);
    if (!wide) GTEST_SKIP() << "no video driver";
    // Portrait 9:16 in the middle, bars left and right.
    EXPECT_EQ(wide->viewport(), (RectInt{22, 0, 20, 36}));
    // The size reported is that of the viewport, not of the whole window, so the game never sees
    // the bars.
    EXPECT_EQ(wide->size(), (Vector2Int{20, 36}));
    wide.reset();
    auto tall = SdlBackend::CreateWindowed("cove test", 36, 100, true, false);
    // An assertion, not a skip: the first window has already shown that a driver exists.
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->viewport(), (RectInt{0, 18, 36, 64}));
}

TEST_F(SdlBackendTest, TheSoftwareSurfaceCanBeResized) {
    auto backend = SdlBackend::CreateSoftware(20, 10);
    ASSERT_NE(backend, nullptr);
    EXPECT_FALSE(backend->isWindowed());
    backend->ResizeSoftware(30, 40);
    EXPECT_EQ(backend->size(), (Vector2Int{30, 40}));
    DrawList list;
    list.AddRect({0, 0, 15, 40}, Color::green());
    // Overlaps the green from x 10 to 15. Half-transparent red over it gives about 128 in both red
    // and green, while x = 25 lies outside both rectangles and shows the clear colour.
    list.AddRect({10, 0, 10, 10}, Color(1, 0, 0, 0.5f));
    backend->Present(list);
    auto img = backend->ReadPixels(list);
    ASSERT_TRUE(img.has_value());
    ExpectNear(At(*img, 5, 20), {0, 255, 0, 255}, 0, "green");
    ExpectNear(At(*img, 12, 5), {128, 128, 0, 255}, 2, "red over green");
    ExpectNear(At(*img, 25, 20), {0, 0, 0, 255}, 0, "cleared to black");
}

TEST_F(SdlBackendTest, TheSoftwareSurfaceDrawsWhenReadUnlessToldOtherwise) {
    auto backend = SdlBackend::CreateSoftware(4, 4);
    DrawList green, red;
    green.AddRect({0, 0, 4, 4}, Color::green());
    red.AddRect({0, 0, 4, 4}, Color::red());
    // On demand: what is read is the list handed in, drawn once.
    backend->Present(green);
    ExpectNear(At(*backend->ReadPixels(green), 1, 1), {0, 255, 0, 255}, 0, "drawn when read");
    // Handing in red and still getting green shows that a second read returns the finished surface
    // and ignores its list until something is presented again.
    ExpectNear(At(*backend->ReadPixels(red), 1, 1), {0, 255, 0, 255}, 0, "not drawn twice");
    // Every frame: the surface already holds what was presented.
    backend->SetDrawEveryFrame(true);
    backend->Present(red);
    // The lists are crossed on purpose: red can only come from Present, because the read is given
    // green.
    ExpectNear(At(*backend->ReadPixels(green), 1, 1), {255, 0, 0, 255}, 0, "drawn at present");
}

TEST_F(SdlBackendTest, MaterialsApplyTheirEffectAndColourWhenDrawn) {
    auto backend = SdlBackend::CreateSoftware(64, 16);
    DrawList list;
    // Left half black, right half white: something for a backdrop blur to soften.
    list.AddRect({0, 0, 32, 16}, Color::black());
    list.AddRect({32, 0, 32, 16}, Color::white());
    // Has to follow the black and white halves in the list, because the blur works on what is
    // already drawn beneath it.
    auto frosted = std::make_shared<Material>(shaders::kBlur);
    frosted->SetFloat("_Radius", 20.0f);
    list.AddRect({0, 0, 64, 8}, Color::white()).material = frosted;  // top half, no texture
    // An unknown shader draws as the default, tinted by the material's colour.
    auto odd = std::make_shared<Material>("Custom/NoSuchShader");
    odd->color = Color(1, 0, 0, 1);
    const Vector2 corners[4] = {{0, 8}, {8, 8}, {8, 16}, {0, 16}};
    list.AddQuad(Solid(Color::white(), 4, 4), corners, {0, 0, 1, 1}, Color::white()).material = odd;
    // Grey applies to the vertex colour too.
    auto grey = std::make_shared<Material>(shaders::kGrey);
    // Pure green turns into about 150 in all three channels: 0.587, the usual luma weight of
    // green, times 255.
    const Vector2 corners2[4] = {{56, 8}, {64, 8}, {64, 16}, {56, 16}};
    list.AddQuad(Solid(Color::white(), 4, 4), corners2, {0, 0, 1, 1}, Color::green()).material = grey;
    auto img = backend->ReadPixels(list);
    ASSERT_TRUE(img.has_value());
    // Two pixels to either side of the edge at x = 32. Without blur these would read 0 and 255, so
    // the bounds 20 and 235 ask for a visible mix, and the last comparison asks that dark still
    // lies left of light.
    const int edgeLeft = At(*img, 30, 4).r, edgeRight = At(*img, 34, 4).r;
    EXPECT_GT(edgeLeft, 20) << "blurred backdrop left of the edge";
    EXPECT_LT(edgeRight, 235) << "blurred backdrop right of the edge";
    EXPECT_LT(edgeLeft, edgeRight);
    ExpectNear(At(*img, 30, 12), {0, 0, 0, 255}, 0, "below the frosted part: sharp");
    ExpectNear(At(*img, 4, 12), {255, 0, 0, 255}, 0, "unknown shader, tinted");
    ExpectNear(At(*img, 60, 12), {150, 150, 150, 255}, 2, "grey of green");
}

TEST_F(SdlBackendTest, BadCommandsAreSkippedNotDrawn) {
    auto backend = SdlBackend::CreateSoftware(16, 16);
    DrawList list;
    // The three faulty commands are white and cover the whole surface, so if one were drawn, white
    // would show at (12, 12), where the valid blue command is clipped away.
    DrawCommand& bad = list.AddRect({0, 0, 16, 16}, Color::white());
    bad.indices.push_back(99);  // points past its vertices
    DrawCommand& nan = list.AddRect({0, 0, 16, 16}, Color::white());
    nan.vertices[0].position.x = NAN;
    DrawCommand& emptyClip = list.AddRect({0, 0, 16, 16}, Color::white());
    emptyClip.clipped = true;
    emptyClip.clip = {4, 4, 0, 0};
    DrawCommand& clipped = list.AddRect({0, 0, 16, 16}, Color::blue());
    clipped.clipped = true;
    clipped.clip = {0, 0, 8, 8};
    // Starts before Present and ReadPixels so that the message is caught whichever of them does
    // the drawing.
    LogCapture log;
    backend->Present(list);
    auto img = backend->ReadPixels(list);
    ExpectNear(At(*img, 2, 2), {0, 0, 255, 255}, 0, "inside the clip");
    ExpectNear(At(*img, 12, 12), {0, 0, 0, 255}, 0, "outside the clip, nothing else drawn");
    EXPECT_TRUE(log.Contains("index outside"));
}

TEST_F(SdlBackendTest, UploadsFollowTextureVersions) {
    auto backend = SdlBackend::CreateSoftware(8, 8);
    auto tex = Solid(Color::red(), 4, 4);
    DrawList list;
    const Vector2 corners[4] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
    list.AddQuad(tex, corners, {0, 0, 1, 1}, Color::white());
    backend->Present(list);
    ExpectNear(At(*backend->ReadPixels(list), 4, 4), {255, 0, 0, 255}, 0, "first upload");
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) tex->SetPixel(x, y, Color::green());
    // Presenting again is needed before each read; otherwise the read would return the earlier
    // picture and prove nothing about the texture. Pixel writes alone leave the upload as it was,
    // and Apply is what makes the next draw take the new pixels.
    backend->Present(list);
    ExpectNear(At(*backend->ReadPixels(list), 4, 4), {255, 0, 0, 255}, 0, "changed but not applied");
    tex->Apply();
    backend->Present(list);
    ExpectNear(At(*backend->ReadPixels(list), 4, 4), {0, 255, 0, 255}, 0, "applied");
}

// A picture from a texture half the screen's size, stretched over the whole screen, reaches the
// software renderer's triangle blitter, whose fixed-point sums overflowed on big screens: the
// read went far outside the texture (a crash, or rows from elsewhere).
TEST_F(SdlBackendTest, AScreenSizedPictureFromASmallerTextureDrawsInSoftware) {
    struct Case {
        int w, h;
        bool spriteOrder;  // corners from the bottom left, as sprites and images give them
        BlendMode blend;
        float skew;  // pixels the top right corner leans out: no longer a rectangle
    };
    const Case cases[] = {
        {720, 1280, true, BlendMode::Alpha, 0.0f},     {1080, 1920, true, BlendMode::Alpha, 0.0f},
        {720, 1280, false, BlendMode::Alpha, 0.0f},    {1080, 1920, false, BlendMode::Alpha, 0.0f},
        {1080, 1920, true, BlendMode::Additive, 0.5f},
    };
    for (const Case& c : cases) {
        const std::string where = std::to_string(c.w) + "x" + std::to_string(c.h) +
                                  (c.spriteOrder ? " sprite order" : " quad order") +
                                  (c.blend == BlendMode::Additive ? " additive" : "");
        // Top half red, bottom half blue: a read from the wrong rows shows.
        auto tex = Texture2D::Create("half", c.w / 2, c.h / 2, Color::red());
        ImageData& img = tex->mutableImage();
        // Rows run from the top, four bytes a pixel, so the middle of the array is the start of
        // the lower half. For 720x1280 the texture is 360x640, or 921600 bytes, and blue starts at
        // byte 460800, which is row 320. Alpha stays untouched.
        for (size_t i = img.rgba.size() / 2; i < img.rgba.size(); i += 4) {
            img.rgba[i] = 0;
            img.rgba[i + 2] = 255;
        }
        tex->Apply();
        const float w = static_cast<float>(c.w), h = static_cast<float>(c.h);
        DrawList list;
        // A grey of 64 under the picture makes a pixel blended twice, or not at all, differ from
        // the expected colour.
        list.AddRect({0, 0, w, h}, Color(0.25f, 0.25f, 0.25f, 1.0f));
        const Color half(1, 1, 1, 0.5f);
        if (c.spriteOrder) {
            DrawCommand& cmd = list.Add();
            cmd.texture = tex;
            // Bottom left, top left, top right, bottom right, with v = 1 at the bottom. The two
            // triangles share the diagonal from bottom left to top right, and that is where a seam
            // could appear.
            cmd.vertices = {{{0, h}, {0, 1}, half},
                            {{0, 0}, {0, 0}, half},
                            {{w + c.skew, 0}, {1, 0}, half},
                            {{w, h}, {1, 1}, half}};
            cmd.indices = {0, 1, 2, 2, 3, 0};
            cmd.blend = c.blend;
        } else {
            const Vector2 corners[4] = {{0, 0}, {w + c.skew, 0}, {w, h}, {0, h}};
            list.AddQuad(tex, corners, {0, 0, 1, 1}, half).blend = c.blend;
        }
        auto backend = SdlBackend::CreateSoftware(c.w, c.h);
        auto shot = backend->ReadPixels(list);
        ASSERT_TRUE(shot.has_value()) << where;
        // The picture has alpha 0.5 over grey 64. Alpha blending gives 128 + 32 = 160 in the
        // picture's own channel and 32 in the others; additive keeps the grey whole, giving 64 +
        // 128 = 192 and 64.
        const Px top = c.blend == BlendMode::Additive ? Px{192, 64, 64, 255} : Px{160, 32, 32, 255};
        const Px bottom = c.blend == BlendMode::Additive ? Px{64, 64, 192, 255} : Px{32, 32, 160, 255};
        // Every pixel: a split that overlapped or left a gap would show along its seams.
        int wrong = 0;
        std::string first;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const Px got = At(*shot, x, y), want = y < c.h / 2 ? top : bottom;
                if (std::abs(got.r - want.r) <= 3 && std::abs(got.g - want.g) <= 3 &&
                    std::abs(got.b - want.b) <= 3 && got.a == want.a)
                    continue;
                // Counts the wrong pixels and describes just the first, since 1080x1920 has over
                // two million and an expectation for each could flood the log.
                if (wrong++ == 0)
                    first = std::to_string(x) + "," + std::to_string(y) + " is " + std::to_string(got.r) +
                            " " + std::to_string(got.g) + " " + std::to_string(got.b);
            }
        EXPECT_EQ(wrong, 0) << where << ", first at " << first;
    }
}

}  // namespace

namespace {

TEST(SdlDrawerTest, FreesTheUploadOfATextureThatDied) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        // The inner block ends the drawer before its renderer is destroyed, because SDL textures
        // belong to the renderer that made them.
        SdlDrawer drawer(renderer);
        auto keep = Texture2D::Create("keep", 4, 4, Color::red());
        {
            auto gone = Texture2D::Create("gone", 4, 4, Color::blue());
            // Lives in the same block as the texture: its commands share ownership, so a list that
            // outlived the block would keep the texture alive and its upload in place.
            DrawList list;
            const Vector2 corners[4] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
            list.AddQuad(keep, corners, {0, 0, 1, 1}, Color::white());
            list.AddQuad(gone, corners, {0, 0, 1, 1}, Color::white());
            drawer.Draw(list, {8, 8});
            EXPECT_EQ(drawer.uploadedTextures(), 2u);
        }
        // The texture has died by now, and the count is read after EndFrame: the upload of the
        // live texture stays, the other is gone.
        drawer.EndFrame();
        EXPECT_EQ(drawer.uploadedTextures(), 1u);
    }
    // The renderer goes first, as it draws into the surface.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
