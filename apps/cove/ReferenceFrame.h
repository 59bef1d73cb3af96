#pragma once
// The automation interface speaks in the 1080 × 1920 portrait reference frame (origin top left,
// y down), whatever the window or screenshot size. Engine screen points are pixels with the
// origin at the bottom left.

#include "engine/app/Screen.h"
#include "engine/util/MathTypes.h"

namespace cove {

inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr float kReferenceHeight = 1920.0f;

inline engine::Vector2 ReferenceToScreen(engine::Vector2 ref) {
    float w = static_cast<float>(engine::Screen::width());
    float h = static_cast<float>(engine::Screen::height());
    return {ref.x * w / kReferenceWidth, h - ref.y * h / kReferenceHeight};
}

inline engine::Vector2 ScreenToReference(engine::Vector2 screen) {
    float w = static_cast<float>(engine::Screen::width());
    float h = static_cast<float>(engine::Screen::height());
    if (w <= 0 || h <= 0) return {};
    return {screen.x * kReferenceWidth / w, (h - screen.y) * kReferenceHeight / h};
}

/// A rectangle of screen points (any two opposite corners) as [x, y, w, h] in the reference frame.
inline engine::Rect ScreenRectToReference(engine::Vector2 a, engine::Vector2 b) {
    engine::Vector2 p = ScreenToReference(a), q = ScreenToReference(b);
    float x0 = std::min(p.x, q.x), y0 = std::min(p.y, q.y);
    return {x0, y0, std::max(p.x, q.x) - x0, std::max(p.y, q.y) - y0};
}

}  // namespace cove
