/*
 * Works out clip rectangles on screen, using world coordinates directly as screen pixels with no
 * camera projection. ScreenClipRect shrinks the local rect by the padding before transforming it,
 * so the padding scales with the object.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/RectTransform.h"

namespace engine {

namespace ui_detail {

// Checks all four corners, so a rotated rect yields the box that encloses it.
Rect ScreenBounds(const RectTransform& rt) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Spans 0 to 10 and 20 to 30 give x0 = 20 and x1 = 10; raising x1 to 20 leaves an empty rect
    // instead of a negative width.
    if (x1 < x0) x1 = x0;
    if (y1 < y0) y1 = y0;
    return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace ui_detail

Rect RectMask2D::ScreenClipRect() const {
    RectTransform* rt = gameObject() ? gameObject()->rectTransform() : nullptr;
    if (!rt) return {};
    Rect r = rt->rect();
    Rect inner =
        Rect::MinMax(r.xMin() + padding.x, r.yMin() + padding.y, r.xMax() - padding.z, r.yMax() - padding.w);
    // Padding larger than the rect leaves an empty clip area.
    if (inner.width < 0) inner.width = 0;
    if (inner.height < 0) inner.height = 0;
    const Matrix4x4& m = rt->localToWorldMatrix();
    Vector3 a = m.MultiplyPoint({inner.xMin(), inner.yMin(), 0});
    Vector3 b = m.MultiplyPoint({inner.xMax(), inner.yMax(), 0});
    // A negative scale swaps the transformed corners, so min and max put them back in order.
    return Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

void RectMask2D::ReadFields(FieldReader& reader) {
    reader.Read("padding", padding);
}

}  // namespace engine
