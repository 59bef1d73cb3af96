#pragma once
// Small value types of the UI toolkit.

#include <string_view>
#include <vector>

#include "engine/render/TextAnchor.h"

#include "engine/render/TextAnchor.h"

namespace engine {

class FieldReader;

// TextAnchor (where content sits in its rect; index = row * 3 + column, rows from the top) is
// shared with world text: engine/render/TextAnchor.h.

[[nodiscard]] const std::vector<std::string_view>& TextAnchorNames();

/// Horizontal fraction (0 left, 0.5 centre, 1 right) and vertical fraction from the TOP.
[[nodiscard]] inline float AnchorColumn(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
[[nodiscard]] inline float AnchorRowFromTop(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

/// Padding inside a rect, in canvas units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    [[nodiscard]] int horizontal() const { return left + right; }
    [[nodiscard]] int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

/// Reads a RectOffset written as [left, right, top, bottom] or {"left":..,"right":..,"top":..,"bottom":..}.
void ReadRectOffset(FieldReader& reader, std::string_view name, RectOffset& out);

}  // namespace engine
