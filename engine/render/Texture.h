#pragma once
// Textures and sprites. Pixels live on the CPU (RGBA8, first row at the top); a drawing backend
// uploads them when `version` changes. Sprites are rectangles of a texture.
//
// Pixel access by coordinates (GetPixel, SetPixel, ReadPixels) counts x from the left and y from
// the bottom row, as the original engine does, so code ported from it reads the same pixels;
// image() and mutableImage() stay in memory order (first row at the top).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/util/Image.h"
#include "engine/util/MathTypes.h"

namespace engine {

enum class FilterMode { Point, Bilinear };

class Texture2D {
public:
    Texture2D() = default;
    Texture2D(std::string name, ImageData image) : name(std::move(name)), image_(std::move(image)) {}

    /// nullptr (and a log line) when the file is missing or not an image.
    static std::shared_ptr<Texture2D> LoadFile(const std::string& path);
    /// nullptr when the bytes are not a PNG or JPG.
    static std::shared_ptr<Texture2D> FromEncoded(std::string name, const std::string& bytes);
    static std::shared_ptr<Texture2D> Create(std::string name, int width, int height,
                                             Color fill = Color::clear());

    std::string name;
    FilterMode filter = FilterMode::Bilinear;

    [[nodiscard]] int width() const { return image_.width; }
    [[nodiscard]] int height() const { return image_.height; }
    [[nodiscard]] const ImageData& image() const { return image_; }
    /// Changing pixels: edit through mutableImage() and call Apply().
    ImageData& mutableImage() { return image_; }
    void Apply() { ++version_; }
    [[nodiscard]] uint64_t version() const { return version_; }

    /// Outside the texture: clear colour. y counts from the bottom row.
    [[nodiscard]] Color GetPixel(int x, int y) const;
    /// Outside the texture: ignored. Call Apply() afterwards, as with any pixel change.
    void SetPixel(int x, int y, Color c);

    /// Replaces size and pixels with a decoded PNG or JPG; false (pixels kept) when the bytes are
    /// not an image. Applies at once.
    bool LoadImage(const std::string& bytes);
    /// New size, every pixel clear; a side outside 1..kMaxImageSide is logged and clamped.
    void Reinitialize(int width, int height);
    [[nodiscard]] std::vector<uint8_t> EncodeToPNG() const;
    [[nodiscard]] std::vector<uint8_t> EncodeToJPG(int quality = 75) const;
    /// Copies `source` (pixels, origin bottom-left) of the active RenderTexture, or of the last
    /// frame shown on the screen when none is active, to (destX, destY) of this texture. Parts
    /// outside either picture are skipped; a frame that was never drawn reads as clear.
    /// Call Apply() afterwards.
    void ReadPixels(Rect source, int destX, int destY);

private:
    ImageData image_;
    uint64_t version_ = 1;
};

/// Nine-slice borders in pixels, as the original engine orders them.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    [[nodiscard]] bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
public:
    std::string name;
    std::shared_ptr<Texture2D> texture;
    /// Pixel rectangle in the texture, origin at the texture's top-left corner, y down.
    Rect rect;
    /// Normalised pivot inside the rect (0,0 bottom-left .. 1,1 top-right).
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    float pixelsPerUnit = 100.0f;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          SpriteBorder border = {});
    /// The whole texture as one sprite.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> texture,
                                               float pixelsPerUnit = 100.0f);

    /// Size in world units.
    [[nodiscard]] Vector2 worldSize() const {
        return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit};
    }
    /// UV rectangle (0..1, origin top-left, v down), as DrawList vertices take it.
    [[nodiscard]] Rect uvRect() const;
};

}  // namespace engine
