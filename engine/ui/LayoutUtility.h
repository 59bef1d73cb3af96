#pragma once
// The combined layout sizes of an object: over its enabled layout elements, the highest priority
// that has an opinion (value >= 0) wins, and among equal priorities the largest value.
// Axis 0 is horizontal, 1 vertical.

#include <functional>

#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::LayoutUtility {

[[nodiscard]] float GetMinSize(const RectTransform* rect, int axis);
/// At least the min size.
[[nodiscard]] float GetPreferredSize(const RectTransform* rect, int axis);
[[nodiscard]] float GetFlexibleSize(const RectTransform* rect, int axis);
[[nodiscard]] inline float GetMinWidth(const RectTransform* r) {
    return GetMinSize(r, 0);
}
[[nodiscard]] inline float GetMinHeight(const RectTransform* r) {
    return GetMinSize(r, 1);
}
[[nodiscard]] inline float GetPreferredWidth(const RectTransform* r) {
    return GetPreferredSize(r, 0);
}
[[nodiscard]] inline float GetPreferredHeight(const RectTransform* r) {
    return GetPreferredSize(r, 1);
}
[[nodiscard]] inline float GetFlexibleWidth(const RectTransform* r) {
    return GetFlexibleSize(r, 0);
}
[[nodiscard]] inline float GetFlexibleHeight(const RectTransform* r) {
    return GetFlexibleSize(r, 1);
}

[[nodiscard]] float GetLayoutProperty(const RectTransform* rect,
                                      const std::function<float(const ILayoutElement&)>& property,
                                      float defaultValue);

/// True when an enabled ILayoutIgnorer on the object asks to be left out of its parent's layout.
[[nodiscard]] bool IgnoresLayout(const RectTransform* rect);

}  // namespace engine::LayoutUtility
