#pragma once
// Draws a sprite in the world: its pivot at the object's origin, one world unit per
// pixelsPerUnit pixels, tinted by `color` (and by the material's colour). Sliced mode stretches
// the middle of a nine-slice sprite to `size` and keeps its borders; Tiled draws as Sliced.
// flipX / flipY mirror the picture about the pivot. Sprites have no back face.

#include <memory>
#include <string_view>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };

class SpriteRenderer final : public RendererT<SpriteRenderer> {
public:
    static constexpr std::string_view kTypeName = "SpriteRenderer";

    [[nodiscard]] const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    /// In Simple mode the size follows the sprite.
    void SetSprite(std::shared_ptr<Sprite> sprite);
    [[nodiscard]] Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    [[nodiscard]] bool flipX() const { return flipX_; }
    void SetFlipX(bool v) { flipX_ = v; }
    [[nodiscard]] bool flipY() const { return flipY_; }
    void SetFlipY(bool v) { flipY_ = v; }
    [[nodiscard]] SpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode m);
    /// World size drawn: the sprite's own size in Simple mode, as set in Sliced/Tiled.
    [[nodiscard]] Vector2 size() const;
    /// Takes effect in Sliced and Tiled mode (negative sides are taken as 0).
    void SetSize(Vector2 s);

    [[nodiscard]] Bounds bounds() const override;
    /// Bounds in the object's own space (before its transform).
    [[nodiscard]] Bounds localBounds() const;
    [[nodiscard]] bool HasContent() const override { return sprite_ && sprite_->texture; }
    void Draw(const RenderView& view, DrawList& out) const override;
    [[nodiscard]] std::string shownAssetName() const override {
        return sprite_ ? sprite_->name : std::string();
    }

    void ReadFields(FieldReader& reader) override;

private:
    /// Local rectangle of the picture (x, y of the lower-left corner), pivot at the origin.
    [[nodiscard]] Rect LocalRect() const;

    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vector2 size_;
    // World bounds, kept while the transform and the local box stay the same.
    mutable uint64_t boundsVersion_ = 0;
    mutable Bounds boundsLocal_;
    mutable Bounds bounds_;
};

}  // namespace engine
