#pragma once
// Where text (or other content) sits against a point or inside a rectangle: index = row * 3 +
// column, rows from the top. Shared by world text here and by the UI toolkit above.

namespace engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace engine
