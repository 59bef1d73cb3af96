#pragma once
// Rect transform helpers: edge insets (as layout groups place children) and conversions between
// screen points (pixels, origin bottom-left) and a rect's local space. UI world space is screen
// pixels (see Canvas.h), so no camera is needed; the camera argument of the original calls is
// accepted and ignored.

#include "engine/core/RectTransform.h"

namespace engine {

class Component;

namespace RectTransformUtility {

/// Anchors the rect to one parent edge, `inset` from it, with `size` along that axis.
void SetInsetAndSizeFromParentEdge(RectTransform* rect, RectTransform::Edge edge, float inset, float size);

/// The screen point in `rect`'s local space (on its plane); false when the rect is degenerate.
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                        const Component* camera, Vector2& localPoint);
bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                        const Component* camera, Vector3& worldPoint);
[[nodiscard]] bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                const Component* camera = nullptr);
/// A world point's screen position (UI world space is screen pixels: x and y as they are).
[[nodiscard]] Vector2 WorldToScreenPoint(const Component* camera, Vector3 worldPoint);

}  // namespace RectTransformUtility
}  // namespace engine
