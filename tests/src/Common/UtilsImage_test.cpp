// Utils: images, colours, numbers, world and screen points.
#include <gtest/gtest.h>

#include "CommonFixture.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "src/Common/Utils.h"

namespace {

using Common::Utils;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

using UtilsImageTest = common_test::CommonTest;

// The prefix may be "#", "0x", both or absent, and letters may be of either case. Six digits give
// full alpha, and eight take alpha from the last pair: 80 is 128. With seven, the lone last digit
// is ignored and alpha stays 255.
TEST_F(UtilsImageTest, HexToColor) {
    struct Case {
        const char* text;
        int r, g, b, a;
    };
    const Case cases[] = {
        {"#FF000080", 255, 0, 0, 128},    {"0x00FF00", 0, 255, 0, 255},  {"3dc7ff", 61, 199, 255, 255},
        {"#8A5A2B", 138, 90, 43, 255},    {"#11223344", 17, 34, 51, 68}, {"#1122334", 17, 34, 51, 255},
        {"0x#FFC83D", 255, 200, 61, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Color color = Utils::HexToColor(c.text);
        EXPECT_FLOAT_EQ(color.r, c.r / 255.0f);
        EXPECT_FLOAT_EQ(color.g, c.g / 255.0f);
        EXPECT_FLOAT_EQ(color.b, c.b / 255.0f);
        EXPECT_FLOAT_EQ(color.a, c.a / 255.0f);
    }
}

// Fewer than six digits, or a character that is not hexadecimal, gives white rather than a
// half-read colour.
TEST_F(UtilsImageTest, MalformedHexGivesWhiteWithAWarning) {
    for (const char* text : {"", "#FFF", "#GG0000", "zz", "#FF00"}) {
        SCOPED_TRACE(text);
        // A new capture for each text keeps the count at one warning per call instead of a running
        // total.
        engine::LogCapture log;
        EXPECT_EQ(Utils::HexToColor(text), Color::white());
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    }
}

TEST_F(UtilsImageTest, NumberHelpers) {
    EXPECT_EQ(Utils::SetTextHexColor("12", "#FF3939"), "<color=#FF3939>12</color>");
    EXPECT_EQ(Utils::SetTextHexColor(7, "#FF3939"), "<color=#FF3939>7</color>");
    // The colour is put into the tag as given, so a name such as "red" works as well as a hex
    // code.
    EXPECT_EQ(Utils::SetTextHexColor(0.5f, "red"), "<color=red>0.5</color>");
    EXPECT_FLOAT_EQ(Utils::GetMathfDis(-1.5f, 2.0f), 3.5f);
    // The result is width * (fill - 1): 200 * (0.25 - 1) = -150. A fill of 1.5 would give +100,
    // which is why the next case is held at 0.
    EXPECT_FLOAT_EQ(Utils::GetFillX(200.0f, 0.25f), -150.0f);
    EXPECT_FLOAT_EQ(Utils::GetFillX(200.0f, 1.5f), 0.0f) << "limited to 0";
    EXPECT_EQ(Utils::ToInt("42"), 42);
    // The whole text has to be a number; leading digits alone do not count.
    EXPECT_EQ(Utils::ToInt("4x"), std::nullopt);
    EXPECT_EQ(Utils::ToFloat("1.25"), 1.25f);
    EXPECT_EQ(Utils::ToFloat(""), std::nullopt);
    EXPECT_EQ(Utils::Tolong("9000000000"), 9000000000LL);
    EXPECT_EQ(Utils::ToBigInt(-5), engine::BigInt(-5));
}

TEST_F(UtilsImageTest, TexturesRoundTripThroughBase64) {
    auto texture = engine::Texture2D::Create("t", 3, 2, Color::clear());
    texture->SetPixel(0, 0, Color::red());
    texture->SetPixel(2, 1, Color(0, 0, 1, 0.5f));
    texture->Apply();
    const std::string png = Utils::Texture2DToBase64(texture.get());
    auto back = Utils::Base64ToTexture2D(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    EXPECT_EQ(back->GetPixel(0, 0), Color::red());
    // Alpha is stored in steps of 1/255, so 0.5 comes back slightly off and needs a tolerance,
    // while the pure red above is exact.
    EXPECT_NEAR(back->GetPixel(2, 1).a, 0.5f, 0.01f);

    // JPEG is lossy and has no alpha channel, so only the decoded size is compared, not the
    // pixels.
    auto jpg = Utils::Base64ToTexture2D(Utils::Texture2DToBase64_JPG(texture.get()));
    ASSERT_TRUE(jpg);
    EXPECT_EQ(jpg->width(), 3);

    auto sprite = Utils::Texture2DToSprite(back);
    ASSERT_TRUE(sprite);
    // The sprite refers to the very texture passed in rather than to a copy.
    EXPECT_EQ(sprite->texture, back);
    EXPECT_EQ(sprite->pivot, Vector2(0.5f, 0.5f));
    EXPECT_EQ(sprite->rect.width, 3.0f);
    EXPECT_EQ(Utils::Texture2DToSprite(nullptr), nullptr);
    EXPECT_EQ(Utils::Texture2DToBase64(nullptr), "");
}

TEST_F(UtilsImageTest, BadImageTextGivesNothing) {
    for (const char* text : {"not base64!", "aGVsbG8=", ""}) {
        SCOPED_TRACE(text);
        engine::LogCapture log;
        // Text that is not base64, bytes that are not an image and an empty text all end in null,
        // with at least one error logged.
        EXPECT_EQ(Utils::Base64ToTexture2D(text), nullptr);
        EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
    }
}

TEST_F(UtilsImageTest, SpritePixelsAndWorldOffsets) {
    auto* go = engine::GameObject::Create("Sprite");
    // Moving the object away from the origin shows that the results are offsets from the sprite's
    // centre, not world positions.
    go->transform()->SetPosition({5, 5, 0});
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(engine::Sprite::FromTexture(engine::Texture2D::Create("s", 200, 100), 100.0f));
    struct Case {
        Vector2 pixel, offset;
    };
    // At 100 pixels per unit, 200 x 100 pixels cover 2 x 1 units. Pixel (150, 25) is 50 right of
    // and 25 below the centre (100, 50), which gives (0.5, -0.25).
    const Case cases[] = {{{0, 0}, {-1.0f, -0.5f}},
                          {{200, 100}, {1.0f, 0.5f}},
                          {{100, 50}, {0, 0}},
                          {{150, 25}, {0.5f, -0.25f}}};
    for (const auto& c : cases) {
        const Vector2 offset = Utils::GetPxToWorldPos(renderer, c.pixel);
        EXPECT_NEAR(offset.x, c.offset.x, 1e-5f);
        EXPECT_NEAR(offset.y, c.offset.y, 1e-5f);
        const Vector2 pixel = Utils::GetWorldToPxPos(renderer, c.offset);
        // Going back multiplies by 100 pixels per unit, which also magnifies rounding errors,
        // hence the wider tolerance.
        EXPECT_NEAR(pixel.x, c.pixel.x, 1e-3f);
        EXPECT_NEAR(pixel.y, c.pixel.y, 1e-3f);
    }
    engine::LogCapture log;
    EXPECT_EQ(Utils::GetPxToWorldPos(nullptr, {1, 1}), Vector2());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(UtilsImageTest, ScreenToWorldPointUsesTheCamera) {
    auto* go = engine::GameObject::Create("Camera");
    go->transform()->SetPosition({3, 4, -10});
    auto* camera = go->AddComponent<engine::Camera>();
    const Vector3 screen{540, 960, 10};
    EXPECT_EQ(Utils::ScreenToWorldPoint(screen, camera), camera->ScreenToWorldPoint(screen));
    engine::LogCapture log;
    // Without a camera the screen point comes back unchanged, along with one error.
    EXPECT_EQ(Utils::ScreenToWorldPoint(screen, nullptr), screen);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
