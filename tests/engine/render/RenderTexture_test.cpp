/*
 * Renders cameras into off-screen textures and through the software backend, then compares real
 * pixels. A camera with a target is read back through the RenderTexture, while the screen's
 * picture comes from DrawFrame, which installs a software backend first. Screenshots are held
 * against that same frame byte for byte.
 */
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "RenderFixture.h"
#include "engine/render/Screenshot.h"

using namespace engine;

namespace {

class RenderTextureTest : public test::RenderTest {};

TEST_F(RenderTextureTest, ACameraWithATargetDrawsIntoItNotTheScreen) {
    auto rt = RenderTexture::Create(32, 16);
    auto* cam = OrthoCamera(2.0f, Color(0, 0, 0, 0));
    cam->SetTargetTexture(rt);
    AddSprite("red", Color::red(), {0, 0, 0});
    auto* screenCam = OrthoCamera(4.0f, Color::white());
    // With an empty mask this camera draws nothing but its clear, so red on the screen could only
    // leak from the first camera.
    screenCam->SetCullingMask(0);
    const ImageData screen = DrawFrame();
    // The screen shows only the second camera's white.
    ExpectNear(At(screen, 32, 32), {255, 255, 255, 255}, 0, "screen centre");
    // The target has the sprite in the middle of a transparent background (it keeps alpha).
    auto img = rt->ReadImage();
    ASSERT_TRUE(img.has_value());
    ASSERT_EQ(img->width, 32);
    // Four units over 16 pixels make 4 pixels per unit, so the one-unit sprite covers x 14 to 18
    // and y 6 to 10.
    ExpectNear(At(*img, 16, 8), {255, 0, 0, 255}, 0, "target centre");
    EXPECT_EQ(At(*img, 1, 1).a, 0);
    // Its texture can be drawn like any other.
    EXPECT_EQ(rt->texture()->GetPixel(16, 8), Color::red());
}

TEST_F(RenderTextureTest, ReleaseEmptiesAndANewRenderRefills) {
    auto rt = RenderTexture::GetTemporary(8, 8);
    auto* cam = OrthoCamera(1.0f, Color::green());
    cam->SetTargetTexture(rt);
    cam->Render();
    EXPECT_EQ(rt->texture()->GetPixel(4, 4), Color::green());
    RenderTexture::ReleaseTemporary(rt);
    // The handle stays usable after the release; only the picture is gone.
    EXPECT_EQ(rt->texture()->GetPixel(4, 4), Color::clear());
    cam->Render();
    EXPECT_EQ(rt->texture()->GetPixel(4, 4), Color::green());
    // Without a target, Render only warns.
    cam->SetTargetTexture(nullptr);
    LogCapture log;
    cam->Render();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(RenderTextureTest, ScreenshotsComeFromTheSoftwareSurface) {
    OrthoCamera(4.0f, Color::FromRGBA8(30, 107, 71));
    const ImageData frame = DrawFrame();
    auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->rgba, frame.rgba);
    ExpectNear(At(*shot, 10, 10), {30, 107, 71, 255}, 0, "background");

    // The process ID keeps test runs side by side out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("cove_render_" + std::to_string(::getpid()));
    const std::string path = (dir / "sub" / "shot.png").string();
    // Neither directory level exists yet, so saving has to create both.
    ASSERT_TRUE(Screenshot::SavePng(path));
    auto back = Texture2D::LoadFile(path);
    ASSERT_NE(back, nullptr);
    // PNG is lossless, so the bytes survive the round trip.
    EXPECT_EQ(back->image().rgba, frame.rgba);
    std::filesystem::remove_all(dir);

    // The null backend keeps no pictures.
    RenderPipeline::Instance().SetBackend(nullptr);
    RenderPipeline::Instance().RenderFrame();
    LogCapture log;
    EXPECT_FALSE(Screenshot::Capture().has_value());
    EXPECT_FALSE(Screenshot::SavePng(path));
    // The earlier file went with its directory, so one found here would come from the failed save.
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
