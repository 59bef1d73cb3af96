#pragma once
// A sprite (or a plain colour when it has none) drawn over the rect.
//
//   Simple  — the sprite stretched over the rect (or fitted inside it with preserveAspect).
//   Sliced  — nine-slice from the sprite's border: corners keep their size, edges stretch along
//             one axis, the centre both ways (left out when fillCenter is false). Borders shrink
//             in proportion when the rect is smaller than the two borders together.
//   Tiled   — the sprite repeated at its native size from the rect's lower-left corner, the last
//             row and column cut (borders are not used).
//   Filled  — a part of the sprite: fillAmount (0..1) of it from fillOrigin, Horizontal (origin
//             Left/Right), Vertical (Bottom/Top), or radial: Radial90 around a corner
//             (BottomLeft/TopLeft/TopRight/BottomRight), Radial180 around an edge's middle
//             (Bottom/Left/Top/Right), Radial360 around the centre starting at Bottom/Right/Top/
//             Left; fillClockwise sets the direction as seen on screen.
//
// Sizes: sprite pixels / (sprite pixelsPerUnit / canvas referencePixelsPerUnit ×
// pixelsPerUnitMultiplier) canvas units.
//
// Serialized fields (besides Graphic's): "sprite" (asset), "type" ("Simple" | "Sliced" | "Tiled" |
// "Filled"), "preserveAspect", "fillCenter", "fillMethod" ("Horizontal" | "Vertical" | "Radial90" |
// "Radial180" | "Radial360"), "fillAmount", "fillClockwise", "fillOrigin" (int),
// "pixelsPerUnitMultiplier".

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class Image : public ComponentT<Image, MaskableGraphic>, public PreferredSizeLayoutElement {
public:
    static constexpr std::string_view kTypeName = "Image";
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    [[nodiscard]] const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s);
    /// Drawn instead of `sprite` while set (buttons' sprite swap).
    [[nodiscard]] const std::shared_ptr<Sprite>& overrideSprite() const { return overrideSprite_; }
    void SetOverrideSprite(std::shared_ptr<Sprite> s);
    [[nodiscard]] const std::shared_ptr<Sprite>& activeSprite() const {
        return overrideSprite_ ? overrideSprite_ : sprite_;
    }

    [[nodiscard]] Type type() const { return type_; }
    void SetType(Type t);
    [[nodiscard]] bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v);
    [[nodiscard]] bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool v);
    [[nodiscard]] FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    [[nodiscard]] float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount);
    [[nodiscard]] bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v);
    [[nodiscard]] int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    [[nodiscard]] float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float v);

    /// Sprite pixels per canvas unit (before the multiplier).
    [[nodiscard]] float pixelsPerUnit() const;
    [[nodiscard]] bool hasBorder() const;
    [[nodiscard]] std::shared_ptr<Texture2D> mainTexture() const override;
    /// Sets the rect to the sprite's size (anchors collapsed to anchorMin).
    void SetNativeSize() override;

    // Layout: the sprite's size (the borders' size for Sliced and Tiled).
    [[nodiscard]] float preferredWidth() const override;
    [[nodiscard]] float preferredHeight() const override;

    void ReadFields(FieldReader& reader) override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    [[nodiscard]] float MultipliedPixelsPerUnit() const;
    [[nodiscard]] Rect DrawingRect(bool preserve) const;
    void GenerateSimple(VertexHelper& vh, const Sprite* s);
    void GenerateSliced(VertexHelper& vh, const Sprite& s);
    void GenerateTiled(VertexHelper& vh, const Sprite& s);
    void GenerateFilled(VertexHelper& vh, const Sprite* s);

    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    float pixelsPerUnitMultiplier_ = 1.0f;
};

}  // namespace engine
