/*
 * Checks textures and sprites on the processor's side: pixel access, PNG encoding and decoding,
 * sprite rectangles, and copying from the screen or a render texture. Pixel coordinates start at
 * the bottom left, while the bytes in memory start with the top row, and the tests look at both
 * sides of that flip.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {

class TextureTest : public test::RenderTest {};

TEST_F(TextureTest, PixelsAreCountedFromTheBottomRow) {
    auto t = Texture2D::Create("t", 3, 2, Color::clear());
    t->SetPixel(0, 0, Color::red());    // bottom-left
    t->SetPixel(2, 1, Color::blue());   // top-right
    t->SetPixel(5, 5, Color::green());  // outside: ignored
    t->Apply();
    EXPECT_EQ(t->GetPixel(0, 0), Color::red());
    EXPECT_EQ(t->GetPixel(2, 1), Color::blue());
    EXPECT_EQ(t->GetPixel(-1, 0), Color::clear());
    // In memory the first row is the top one.
    const auto& px = t->image().rgba;
    // The index is (row × width + column) × 4 + channel, with memory row = height − 1 − y. For y =
    // 0 of 2 rows that is row 1.
    EXPECT_EQ(px[(1 * 3 + 0) * 4 + 0], 255);  // row 1 (bottom), column 0: red
    EXPECT_EQ(px[(0 * 3 + 2) * 4 + 2], 255);  // row 0 (top), column 2: blue
}

TEST_F(TextureTest, EncodesDecodesAndRefusesJunk) {
    auto t = Texture2D::Create("t", 5, 4, Color::FromRGBA8(10, 20, 30, 40));
    const auto png = t->EncodeToPNG();
    auto back = Texture2D::FromEncoded("back", std::string(png.begin(), png.end()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->image().rgba, t->image().rgba);
    const uint64_t v = back->version();
    // A failed load must leave the old picture in place, hence the width of 5 right after it.
    EXPECT_FALSE(back->LoadImage("not a picture"));
    EXPECT_EQ(back->width(), 5);
    auto big = Texture2D::Create("big", 9, 7);
    EXPECT_TRUE(back->LoadImage([&] {
        const auto p = big->EncodeToPNG();
        return std::string(p.begin(), p.end());
    }()));
    EXPECT_EQ(back->width(), 9);
    EXPECT_GT(back->version(), v);
    EXPECT_EQ(Texture2D::FromEncoded("x", "junk"), nullptr);
    LogCapture log;
    EXPECT_EQ(Texture2D::LoadFile("/nonexistent/picture.png"), nullptr);
    EXPECT_TRUE(log.Contains("/nonexistent/picture.png"));
    // Sides are forced into the range 1 to kMaxImageSide instead of failing the call.
    auto clamped = Texture2D::Create("c", 0, 100000);
    EXPECT_EQ(clamped->width(), 1);
    EXPECT_EQ(clamped->height(), kMaxImageSide);
}

TEST_F(TextureTest, SpritesStayInsideTheirTexture) {
    auto t = Texture2D::Create("atlas", 64, 32);
    auto s = Sprite::Create(t, {16, 8, 16, 8}, {0.5f, 0.0f}, 16.0f);
    // 16 / 64 and 8 / 32 both give 0.25. The world size is pixels over pixels per unit: 16 / 16 =
    // 1 and 8 / 16 = 0.5.
    EXPECT_EQ(s->uvRect(), Rect(0.25f, 0.25f, 0.25f, 0.25f));
    EXPECT_EQ(s->worldSize(), Vector2(1.0f, 0.5f));
    LogCapture log;
    auto clipped = Sprite::Create(t, {60, -4, 10, 10}, {0.5f, 0.5f}, 0.0f);
    // From x = 60 only 4 of the 64 columns remain, and y from −4 to 6 is cut to 0 to 6. The
    // useless 0 pixels per unit is replaced by 100, and two warnings are logged.
    EXPECT_EQ(clipped->rect, Rect(60, 0, 4, 6));
    EXPECT_EQ(clipped->pixelsPerUnit, 100.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(Sprite::FromTexture(t)->rect, Rect(0, 0, 64, 32));
}

TEST_F(TextureTest, ReadPixelsCopiesFromTheActiveRenderTextureOrTheScreen) {
    OrthoCamera(4.0f, Color::blue());
    AddSprite("red", Color::red(), {-3.5f, -3.5f, 0});  // the bottom-left 8 × 8 pixels
    (void)DrawFrame();
    auto tex = Texture2D::Create("copy", 16, 16);
    tex->ReadPixels({0, 0, 16, 16}, 0, 0);  // the screen's bottom-left corner
    tex->Apply();
    EXPECT_EQ(tex->GetPixel(2, 2), Color::red());
    EXPECT_EQ(tex->GetPixel(12, 12), Color::blue());

    auto rt = RenderTexture::Create(16, 16);
    auto* cam = OrthoCamera(1.0f, Color::green());
    cam->SetTargetTexture(rt);
    cam->Render();
    // ReadPixels takes its source from this setting, not from the camera that rendered. Setting it
    // back to null makes the screen the source again.
    RenderTexture::SetActive(rt);
    tex->ReadPixels({0, 0, 8, 8}, 8, 8);  // into the top-right quarter, other pixels untouched
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(tex->GetPixel(12, 12), Color::green());
    EXPECT_EQ(tex->GetPixel(2, 2), Color::red());
    // Rectangles running off either picture copy what overlaps.
    tex->ReadPixels({-100, -100, 1000, 1000}, 0, 0);
}

}  // namespace
