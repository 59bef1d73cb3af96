#pragma once
// Clips everything below it to its rect (drawing and pointer hits), as a scroll view's viewport
// does. Clip rects nest by intersection. The rect is taken as axis-aligned on screen.
//
// Serialized fields: "padding" [left, bottom, right, top] (shrinks the clip rect).

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/util/MathTypes.h"

namespace engine {

class RectMask2D : public ComponentT<RectMask2D> {
public:
    static constexpr std::string_view kTypeName = "RectMask2D";

    Vector4 padding;  // left, bottom, right, top

    /// The clip rect in screen pixels (origin bottom-left).
    [[nodiscard]] Rect ScreenClipRect() const;
    void ReadFields(FieldReader& reader) override;
};

namespace ui_detail {
/// Screen-space (origin bottom-left) bounding box of a rect transform's rectangle.
[[nodiscard]] Rect ScreenBounds(const RectTransform& rt);
/// The overlap of two rects (empty, at the nearest corner, when they don't overlap).
[[nodiscard]] Rect Intersect(const Rect& a, const Rect& b);
}  // namespace ui_detail

}  // namespace engine
