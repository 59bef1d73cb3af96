#pragma once
// Screen size and safe area as the window or backend reports them.

#include "engine/util/MathTypes.h"

namespace engine {

/// The screen in pixels as the window or backend reports it; defaults 1080 × 1920.
class Screen {
public:
    [[nodiscard]] static int width();
    [[nodiscard]] static int height();
    /// Safe area in pixels, origin bottom left; the whole screen unless set.
    [[nodiscard]] static Rect safeArea();

    /// A size below 1 pixel is logged and ignored. A set safe area is kept, clipped to the screen.
    static void SetSize(int width, int height);
    static void SetSafeArea(Rect area);
    /// Back to the whole screen.
    static void ClearSafeArea();
    static void Reset();
};

}  // namespace engine
