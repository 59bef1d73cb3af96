#include "engine/render/MaterialEffects.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace engine::effects;

namespace {

ImageData Fill(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    ImageData img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = r;
        img.rgba[i + 1] = g;
        img.rgba[i + 2] = b;
        img.rgba[i + 3] = a;
    }
    return img;
}

const uint8_t* Px(const ImageData& img, int x, int y) {
    return &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
}

TEST(MaterialEffectsTest, GreyUsesLuminanceAndKeepsAlpha) {
    struct Case {
        uint8_t r, g, b, a, grey;
    } cases[] = {{255, 0, 0, 255, 76}, {0, 255, 0, 10, 150}, {0, 0, 255, 0, 29}, {255, 255, 255, 128, 255}};
    for (const Case& c : cases) {
        const ImageData out = Greyscale(Fill(2, 2, c.r, c.g, c.b, c.a));
        EXPECT_EQ(Px(out, 1, 1)[0], c.grey);
        EXPECT_EQ(Px(out, 1, 1)[1], c.grey);
        EXPECT_EQ(Px(out, 1, 1)[2], c.grey);
        EXPECT_EQ(Px(out, 1, 1)[3], c.a);
    }
}

TEST(MaterialEffectsTest, BlurSpreadsAnEdgeAndKeepsFlatAreas) {
    // Left half black, right half white, 100 px wide.
    ImageData img = Fill(100, 10, 0, 0, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 50; x < 100; ++x)
            std::fill_n(&img.rgba[(static_cast<size_t>(y) * 100 + x) * 4], 3, uint8_t{255});
    const ImageData sharp = Blur(img, {0, 0, 1, 1}, 0.0f);
    EXPECT_EQ(Px(sharp, 49, 5)[0], 0);
    EXPECT_EQ(Px(sharp, 50, 5)[0], 255);
    const ImageData soft = Blur(img, {0, 0, 1, 1}, 20.0f);
    ASSERT_EQ(soft.width, 100);
    EXPECT_GT(Px(soft, 47, 5)[0], 40);
    EXPECT_LT(Px(soft, 52, 5)[0], 215);
    EXPECT_EQ(Px(soft, 2, 5)[0], 0);
    EXPECT_EQ(Px(soft, 97, 5)[0], 255);
    EXPECT_EQ(Px(soft, 47, 5)[3], 255);
    // A part of the picture is blurred alone (a sprite of an atlas doesn't take its neighbours).
    const ImageData part = Blur(img, {0.0f, 0.0f, 0.4f, 1.0f}, 20.0f);
    EXPECT_EQ(part.width, 40);
    EXPECT_EQ(Px(part, 39, 5)[0], 0);
}

TEST(MaterialEffectsTest, BlurOfBigPicturesWorksOnASmallCopy) {
    const ImageData big = Fill(1080, 1920, 10, 20, 30);
    const ImageData out = Blur(big, {0, 0, 1, 1}, 5.0f);
    EXPECT_EQ(out.width, 2 * kBlurWorkWidth);
    EXPECT_EQ(out.height, 960);
    EXPECT_EQ(Px(out, 100, 100)[2], 30);
}

TEST(MaterialEffectsTest, GuideMaskIsClearInsideAndDarkOutside) {
    // Centre at (0.25, 0.5) from the lower-left, radius 0.2, 70 % outside.
    const ImageData m = GuideMask(100, 50, nullptr, {0, 0, 1, 1}, {0.25f, 0.5f}, 0.2f, 0.02f, 0.7f);
    EXPECT_EQ(Px(m, 25, 25)[3], 0);     // the centre
    EXPECT_EQ(Px(m, 90, 25)[3], 179);   // far outside: 0.7
    EXPECT_EQ(Px(m, 40, 25)[3], 0);     // 0.155 to the right: inside
    EXPECT_EQ(Px(m, 50, 25)[3], 179);   // 0.255: beyond the soft edge
    const int edge = Px(m, 45, 25)[3];  // 0.205: on the soft edge
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 179);
    // The circle is in normalised units on both axes, so it is an ellipse in pixels: a point
    // 0.3 of the height above the centre is outside.
    EXPECT_EQ(Px(m, 25, 10)[3], 179);
    // With a picture, its colour shows and its alpha scales the mask.
    const ImageData pic = Fill(4, 4, 200, 100, 50, 128);
    const ImageData mp = GuideMask(10, 10, &pic, {0, 0, 1, 1}, {0.5f, 0.5f}, 0.1f, 0.0f, 1.0f);
    EXPECT_EQ(Px(mp, 0, 0)[0], 200);
    EXPECT_EQ(Px(mp, 0, 0)[3], 128);
}

TEST(MaterialEffectsTest, ClipCutsAlongTheLineAndKeepsTheChosenSide) {
    // A quad over the whole picture, 100 px tall: top at y 0, bottom at 100 (v down).
    auto quad = [] {
        return std::vector<Vertex>{{{0, 0}, {0, 0}, Color::white()},
                                   {{10, 0}, {1, 0}, Color::white()},
                                   {{10, 100}, {1, 1}, Color::white()},
                                   {{0, 100}, {0, 1}, Color::white()}};
    };
    struct Case {
        float rate;
        bool overturn;
        float keptTop, keptBottom;  // pixel rows kept
    } cases[] = {
        {0.0f, false, 0, 50},       {0.0f, true, 50, 100},
        {0.135f, false, 0, 36.5f},  {0.135f, true, 36.5f, 100},
        {-0.135f, false, 0, 63.5f}, {0.6f, false, 0, 0},  // the line is above the picture: nothing left
    };
    for (const Case& c : cases) {
        std::vector<Vertex> v = quad();
        std::vector<int> idx{0, 1, 2, 0, 2, 3};
        ClipAlongLine(v, idx, c.rate, 1.0f, c.overturn);
        if (c.keptBottom == c.keptTop) {
            EXPECT_TRUE(idx.empty()) << c.rate;
            continue;
        }
        ASSERT_FALSE(idx.empty()) << c.rate;
        float top = 1e9f, bottom = -1e9f, area = 0;
        for (const Vertex& x : v) {
            top = std::min(top, x.position.y);
            bottom = std::max(bottom, x.position.y);
        }
        for (size_t t = 0; t < idx.size(); t += 3) {
            const Vector2 a = v[idx[t]].position, b = v[idx[t + 1]].position, d = v[idx[t + 2]].position;
            area += std::fabs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) * 0.5f;
        }
        EXPECT_NEAR(top, c.keptTop, 1e-3f) << c.rate << " " << c.overturn;
        EXPECT_NEAR(bottom, c.keptBottom, 1e-3f) << c.rate << " " << c.overturn;
        EXPECT_NEAR(area, 10.0f * (c.keptBottom - c.keptTop), 1e-2f);
    }
}

TEST(MaterialEffectsTest, CacheRedoesOnlyWhenTheSourceChanges) {
    EffectCache cache;
    auto tex = Texture2D::Create("t", 4, 4, Color::red());
    auto grey = cache.Grey(tex);
    EXPECT_EQ(cache.Grey(tex), grey);
    tex->SetPixel(0, 0, Color::white());
    tex->Apply();
    auto regrey = cache.Grey(tex);
    EXPECT_NE(regrey, grey);
    EXPECT_EQ(regrey->GetPixel(0, 0), Color::white());
    EXPECT_EQ(cache.size(), 1u);

    // An animated radius keeps only the last few results.
    for (int i = 1; i <= 10; ++i) (void)cache.Blur(tex, {0, 0, 1, 1}, static_cast<float>(i));
    EXPECT_LE(cache.size(), 1u + 4u);
    // Results of a texture that died go at the end of the frame.
    tex.reset();
    cache.EndFrame();
    EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
