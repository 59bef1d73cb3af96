// Utils: image and colour conversions, number helpers, world and screen points.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/util/Crypto.h"
#include "engine/util/NumberText.h"
#include "src/Common/Utils.h"

namespace Common {
namespace {

// Each search resumes where the last erase happened, so the text is scanned once from left to
// right. `what` must not be empty: an empty match erases nothing and would be found at the same
// place forever.
std::string RemoveAll(std::string text, std::string_view what) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
    return text;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// The byte of the digit pair at `at`, or -1.
int HexPair(std::string_view digits, size_t at) {
    // Text too short for a whole pair counts as invalid instead of being read past its end: "FF8"
    // has a pair at 0 but none at 2.
    if (at + 2 > digits.size()) return -1;
    const int hi = HexDigit(digits[at]);
    const int lo = HexDigit(digits[at + 1]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

/// Extent of the renderer's world bounds and its texture's size; false without a sprite.
bool SpriteSizes(const engine::SpriteRenderer* renderer, engine::Vector2& size, engine::Vector2& texture) {
    if (!renderer || !renderer->sprite() || !renderer->sprite()->texture) {
        engine::Log::Error("Utils: no sprite to measure");
        return false;
    }
    const engine::Vector3 extent = renderer->bounds().size();
    size = {extent.x, extent.y};
    texture = {static_cast<float>(renderer->sprite()->texture->width()),
               static_cast<float>(renderer->sprite()->texture->height())};
    // A texture without width or height is refused because GetPxToWorldPos divides by both. The
    // two outputs are already written by then, so callers must look at the result before using
    // them.
    return texture.x > 0.0f && texture.y > 0.0f;
}

}  // namespace

// Decodes in two stages, each with its own log message, so the log tells broken Base64 from sound
// Base64 that holds no readable image. Both failures return nullptr.
std::shared_ptr<engine::Texture2D> Utils::Base64ToTexture2D(std::string_view text) {
    auto bytes = engine::Base64Decode(text);
    if (!bytes) {
        engine::Log::Error("Utils.Base64ToTexture2D: the text is not Base64");
        return nullptr;
    }
    auto texture = engine::Texture2D::FromEncoded("Base64Texture", engine::TextOf(*bytes));
    if (!texture) engine::Log::Error("Utils.Base64ToTexture2D: the data is not a PNG or JPG image");
    return texture;
}

std::shared_ptr<engine::Sprite> Utils::Texture2DToSprite(std::shared_ptr<engine::Texture2D> texture) {
    if (!texture) return nullptr;
    return engine::Sprite::FromTexture(std::move(texture));
}

std::string Utils::Texture2DToBase64(const engine::Texture2D* texture) {
    if (!texture) return {};
    return engine::Base64Encode(texture->EncodeToPNG());
}

std::string Utils::Texture2DToBase64_JPG(const engine::Texture2D* texture) {
    if (!texture) return {};
    return engine::Base64Encode(texture->EncodeToJPG());
}

// "0x" and "#" are dropped wherever they occur, then pairs are read from the left. "#FF8000"
// becomes "FF8000", which gives 255, 128, 0 and so (1, 0.502, 0) with alpha 1. One bad or missing
// pair turns the whole colour white.
engine::Color Utils::HexToColor(std::string_view text) {
    const std::string digits = RemoveAll(RemoveAll(std::string(text), "0x"), "#");
    const int r = HexPair(digits, 0), g = HexPair(digits, 2), b = HexPair(digits, 4);
    int a = 255;
    // Alpha is read only from exactly eight digits; at other lengths it stays opaque and whatever
    // follows the sixth digit is ignored.
    if (digits.size() == 8) a = HexPair(digits, 6);
    if (r < 0 || g < 0 || b < 0 || a < 0) {
        engine::Log::Warning("Utils.HexToColor: \"", text, "\" is not a hexadecimal colour; white instead");
        return engine::Color::white();
    }
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

// `hex` goes into the tag unchanged, so the caller supplies any "#": value "5" with hex "#FF0000"
// gives "<color=#FF0000>5</color>".
std::string Utils::SetTextHexColor(std::string_view value, std::string_view hex) {
    std::string out = "<color=";
    out += hex;
    out += '>';
    out += value;
    out += "</color>";
    return out;
}

std::string Utils::FloatText(float value) {
    return engine::FormatFloat(value);
}

std::string Utils::DoubleText(double value) {
    return engine::FormatDouble(value);
}

std::string Utils::IntegerText(int64_t value) {
    return std::to_string(value);
}

std::string Utils::UnsignedText(uint64_t value) {
    return std::to_string(value);
}

float Utils::GetMathfDis(float f1, float f2) {
    return std::fabs(f1 - f2);
}

// The offset that slides a bar of `width` left by its unfilled share: width 200 at f 0.25 gives
// -150, and f 1 gives 0. For a positive width, f above 1 is held at 0, so the bar can't overshoot
// to the right.
float Utils::GetFillX(float width, float f) {
    return std::min((f - 1.0f) * width, 0.0f);
}

std::optional<int> Utils::ToInt(std::string_view text) {
    return engine::ParseInt(text);
}

std::optional<float> Utils::ToFloat(std::string_view text) {
    return engine::ParseFloatInvariant(text);
}

std::optional<int64_t> Utils::Tolong(std::string_view text) {
    return engine::ParseLong(text);
}

engine::BigInt Utils::ToBigInt(int value) {
    return engine::BigInt(value);
}

engine::Vector3 Utils::ScreenToWorldPoint(engine::Vector3 position, const engine::Camera* camera) {
    // Without a camera the input comes back unconverted, still in screen units.
    if (!camera) {
        engine::Log::Error("Utils.ScreenToWorldPoint: no camera");
        return position;
    }
    return camera->ScreenToWorldPoint(position);
}

// Scales a pixel to the sprite's bounds and shifts it by half their size, so the result is an
// offset from the centre and the renderer's own position is not added. With bounds of 2 x 1 and a
// 200 x 100 texture, pixel (150, 50) gives (0.5, 0). A sprite that can't be measured gives (0, 0).
engine::Vector2 Utils::GetPxToWorldPos(const engine::SpriteRenderer* sprite, engine::Vector2 pixel) {
    engine::Vector2 size, texture;
    if (!SpriteSizes(sprite, size, texture)) return {};
    return {size.x * pixel.x / texture.x - size.x / 2.0f, size.y * pixel.y / texture.y - size.y / 2.0f};
}

engine::Vector2 Utils::GetWorldToPxPos(const engine::SpriteRenderer* sprite, engine::Vector2 offset) {
    engine::Vector2 size, texture;
    // The inverse of GetPxToWorldPos: with the same 2 x 1 bounds and 200 x 100 texture, offset
    // (0.5, 0) returns to pixel (150, 50). This direction divides by the bounds, which SpriteSizes
    // doesn't check, hence the extra tests for zero.
    if (!SpriteSizes(sprite, size, texture) || size.x == 0.0f || size.y == 0.0f) return {};
    return {(offset.x + size.x / 2.0f) / size.x * texture.x, (offset.y + size.y / 2.0f) / size.y * texture.y};
}

}  // namespace Common
