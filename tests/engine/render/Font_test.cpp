#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

using namespace engine;

namespace {

int CoveredPixels(const Texture2D& t) {
    int n = 0;
    const auto& px = t.image().rgba;
    for (size_t i = 3; i < px.size(); i += 4) n += px[i] > 128;
    return n;
}

TEST(FontTest, ChineseTextRasterisesWhiteOnClear) {
    auto font = Font::Default();
    ASSERT_NE(font, nullptr);
    auto tex = font->Rasterize("你好，世界", 32);
    ASSERT_NE(tex, nullptr);
    EXPECT_GT(tex->width(), 5 * 20);  // five wide glyphs
    EXPECT_GE(tex->height(), 32);
    EXPECT_GT(CoveredPixels(*tex), 200);
    // Coverage is in alpha; colour is white everywhere, so tinting gives clean edges.
    const auto& px = tex->image().rgba;
    for (size_t i = 0; i < px.size(); i += 4) ASSERT_EQ(px[i] + px[i + 1] + px[i + 2], 3 * 255);
    // Corners of the run are background.
    EXPECT_EQ(tex->GetPixel(0, 0).a, 0.0f);
}

TEST(FontTest, MeasuresAndScalesWithSize) {
    auto font = Font::Default();
    const float w20 = font->MeasureWidth("Coins 1234", 20);
    const float w40 = font->MeasureWidth("Coins 1234", 40);
    EXPECT_GT(w20, 40.0f);
    EXPECT_NEAR(w40 / w20, 2.0f, 0.15f);
    EXPECT_GT(font->LineHeight(40), 40.0f * 0.9f);
    EXPECT_GT(font->Ascent(40), 20.0f);
    EXPECT_LT(font->Ascent(40), font->LineHeight(40));
    EXPECT_GT(font->MeasureWidth("金币", 40), font->MeasureWidth("金", 40));
    // The rasterised run is as wide as measured.
    EXPECT_NEAR(static_cast<float>(font->Rasterize("Coins 1234", 40)->width()), w40, 2.0f);
    EXPECT_GT(font->MeasureWidth("Bold", 40, FontStyle::Bold), font->MeasureWidth("Bold", 40));
}

TEST(FontTest, RunsAreCachedBySizeTextAndStyle) {
    auto font = Font::Default();
    auto a = font->Rasterize("缓存", 24);
    EXPECT_EQ(font->Rasterize("缓存", 24), a);
    EXPECT_NE(font->Rasterize("缓存", 25), a);
    EXPECT_NE(font->Rasterize("缓存", 24, FontStyle::Bold), a);
    // The cache is bounded: after many other runs an old one is made again, not kept for ever.
    for (int i = 0; i < 2100; ++i) (void)font->Rasterize(std::to_string(i), 12);
    EXPECT_NE(font->Rasterize("缓存", 24), a);
}

TEST(FontTest, BadInputIsHandled) {
    auto font = Font::Default();
    EXPECT_EQ(font->Rasterize("", 20), nullptr);
    EXPECT_EQ(font->MeasureWidth("", 20), 0.0f);
    // Broken UTF-8 and a NUL draw as replacement characters and a space, not a crash.
    EXPECT_NE(font->Rasterize(std::string("ab\xff\xfe", 4), 20), nullptr);
    EXPECT_NE(font->Rasterize(std::string("a\0b", 3), 20), nullptr);
    // Sizes outside the usable range are clamped.
    EXPECT_NE(font->Rasterize("x", -5), nullptr);
    EXPECT_LE(font->Rasterize("x", 100000)->height(), 1024);
    // A missing font file is refused with a log line.
    LogCapture log;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(log.Contains("/nonexistent/font.ttf"));
}

}  // namespace
