/*
 * Makes textures from files, encoded bytes or a fill colour, reads and writes their pixels, and
 * cuts sprites from them. Loading runs from LoadFile through FromEncoded to the decoder, with a
 * null pointer for failure. Pixel methods flip y, because rows are stored from the top and
 * coordinates count from the bottom. LoadImage and Reinitialize raise the version themselves,
 * while SetPixel and ReadPixels leave that to the caller's Apply, so many edits can share one
 * upload.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <span>

#include "engine/core/Log.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

uint8_t ToByte(float v) {
    if (!(v > 0.0f)) return 0;  // NaN too
    if (v >= 1.0f) return 255;
    // Adding 0.5 rounds to the nearest byte, so 0.5 becomes 128 rather than 127.
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

ImageData Blank(int width, int height, Color fill) {
    ImageData img;
    img.width = width;
    img.height = height;
    // The cast comes first so that the product is worked out in size_t, not in int.
    img.rgba.resize(static_cast<size_t>(width) * height * 4);
    const uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        std::copy(px, px + 4, img.rgba.begin() + static_cast<long>(i));
    return img;
}

int ClampSide(int side, const char* what) {
    if (side >= 1 && side <= kMaxImageSide) return side;
    Log::Warning("Texture2D: ", what, " ", side, " out of range, clamped");
    // A side of 0 becomes 1, so Create and Reinitialize don't produce an empty image.
    return std::clamp(side, 1, kMaxImageSide);
}

std::string FileStem(const std::string& path) {
    // Both separators count, and only the last extension goes: "art/hero.idle.png" gives
    // "hero.idle", while a name like ".png" stays whole.
    size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

}  // namespace

std::shared_ptr<Texture2D> Texture2D::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Texture2D: can't open ", path);
        return nullptr;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto tex = FromEncoded(FileStem(path), bytes);
    if (!tex) Log::Error("Texture2D: ", path, " is not a PNG or JPG image");
    return tex;
}

std::shared_ptr<Texture2D> Texture2D::FromEncoded(std::string name, const std::string& bytes) {
    auto image =
        DecodeImage(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    if (!image || image->empty()) return nullptr;
    return std::make_shared<Texture2D>(std::move(name), std::move(*image));
}

std::shared_ptr<Texture2D> Texture2D::Create(std::string name, int width, int height, Color fill) {
    width = ClampSide(width, "width");
    height = ClampSide(height, "height");
    return std::make_shared<Texture2D>(std::move(name), Blank(width, height, fill));
}

Color Texture2D::GetPixel(int x, int y) const {
    if (image_.empty() || x < 0 || y < 0 || x >= image_.width || y >= image_.height) return Color::clear();
    // Memory row 0 is the top, so in an image 4 high y = 0 reads row 3.
    const int row = image_.height - 1 - y;
    const uint8_t* p = &image_.rgba[(static_cast<size_t>(row) * image_.width + x) * 4];
    return Color::FromRGBA8(p[0], p[1], p[2], p[3]);
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (image_.empty() || x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
    const int row = image_.height - 1 - y;
    uint8_t* p = &image_.rgba[(static_cast<size_t>(row) * image_.width + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

bool Texture2D::LoadImage(const std::string& bytes) {
    auto image =
        DecodeImage(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    if (!image || image->empty()) {
        Log::Warning("Texture2D ", name, ": LoadImage got no PNG or JPG");
        return false;
    }
    image_ = std::move(*image);
    Apply();
    return true;
}

void Texture2D::Reinitialize(int width, int height) {
    image_ = Blank(ClampSide(width, "width"), ClampSide(height, "height"), Color::clear());
    Apply();
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    return EncodePng(image_);
}
std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
    return EncodeJpg(image_, quality);
}

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
    if (image_.empty()) return;
    std::optional<ImageData> frame;
    if (auto active = RenderTexture::active()) {
        frame = active->ReadImage();
    } else {
        frame = RenderPipeline::Instance().CaptureLastFrame();
    }
    if (!frame || frame->empty()) {
        Log::Warning("Texture2D ", name, ": ReadPixels found no picture to read");
        return;
    }
    // Converting NaN or infinity to int is undefined, so this check has to precede the casts
    // below. A negative width or height passes it but copies nothing, as the loops don't run.
    if (!std::isfinite(source.x) || !std::isfinite(source.y) || !std::isfinite(source.width) ||
        !std::isfinite(source.height))
        return;
    const int sx0 = static_cast<int>(source.x), sy0 = static_cast<int>(source.y);
    const int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
    for (int j = 0; j < h; ++j) {
        const int sy = sy0 + j, dy = destY + j;  // both from the bottom
        if (sy < 0 || sy >= frame->height || dy < 0 || dy >= image_.height) continue;
        // The two pictures may differ in height, so each row is flipped with its own: for sy = dy
        // = 0, a frame 100 high reads row 99 and a texture 32 high writes row 31.
        const int srow = frame->height - 1 - sy, drow = image_.height - 1 - dy;
        for (int i = 0; i < w; ++i) {
            const int sx = sx0 + i, dx = destX + i;
            // Clipping skips pixels without shifting the rest: a source starting at x = -2 with
            // destX 0 leaves destination columns 0 and 1 as they were and fills from column 2.
            if (sx < 0 || sx >= frame->width || dx < 0 || dx >= image_.width) continue;
            const uint8_t* s = &frame->rgba[(static_cast<size_t>(srow) * frame->width + sx) * 4];
            uint8_t* d = &image_.rgba[(static_cast<size_t>(drow) * image_.width + dx) * 4];
            std::copy(s, s + 4, d);
        }
    }
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, SpriteBorder border) {
    auto sprite = std::make_shared<Sprite>();
    if (texture) {
        sprite->name = texture->name;
        // A rectangle from data may reach past the texture; keep it inside so no read runs off.
        const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
        float x0 = std::clamp(std::isfinite(rect.x) ? rect.x : 0.0f, 0.0f, tw);
        float y0 = std::clamp(std::isfinite(rect.y) ? rect.y : 0.0f, 0.0f, th);
        // The lower limit is x0, so the width can't turn negative. On a texture 64 wide, x = 50
        // with width 32 has xMax 82, clipped to 64, leaving a width of 14. A start that isn't
        // finite becomes 0, an end that isn't finite the texture's edge.
        float x1 = std::clamp(std::isfinite(rect.xMax()) ? rect.xMax() : tw, x0, tw);
        float y1 = std::clamp(std::isfinite(rect.yMax()) ? rect.yMax() : th, y0, th);
        if (x1 != rect.xMax() || y1 != rect.yMax() || x0 != rect.x || y0 != rect.y)
            Log::Warning("Sprite of ", texture->name, ": rectangle outside the texture, clipped");
        rect = Rect::MinMax(x0, y0, x1, y1);
    }
    // Without a texture the rectangle is kept as given and the name stays empty.
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    // worldSize divides by this value, so it has to be positive and finite; the negated test is
    // what catches NaN.
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) {
        Log::Warning("Sprite ", sprite->name, ": pixelsPerUnit ", pixelsPerUnit, " replaced by 100");
        pixelsPerUnit = 100.0f;
    }
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->border = border;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> texture, float pixelsPerUnit) {
    // Measured before the call, since the pointer is moved into Create.
    Rect r = texture ? Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()))
                     : Rect();
    return Create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit);
}

Rect Sprite::uvRect() const {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return {0, 0, 1, 1};
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    // Rectangle and UVs both start at the top left, so no flip is needed: {16, 8, 32, 16} in a 64
    // by 32 texture gives {0.25, 0.25, 0.5, 0.5}.
    return {rect.x / tw, rect.y / th, rect.width / tw, rect.height / th};
}

}  // namespace engine
