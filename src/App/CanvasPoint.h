#pragma once
// Flying rewards take positions in the world units of the window manager's camera, the frame the
// card table is laid out in (the shipped camera shows 19.2 units over the screen's height), while
// objects on the screen canvas are placed in screen pixels. This turns the one into the other.

#include "engine/util/MathTypes.h"

namespace App {

/// The screen-canvas position of a point of the UI camera's world; z is kept as given. Without
/// a window manager or its camera the point is returned as it is.
[[nodiscard]] engine::Vector3 CanvasPoint(engine::Vector3 world);

}  // namespace App
