/*
 * Keeps one process-wide record of the screen size and an optional safe area, which the static
 * methods read and change. The area is stored as given and clipped only when read, so size and
 * area can be set in either order, and an area cut by a small screen comes back once the screen
 * grows.
 */
#include "engine/app/Screen.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct ScreenState {
    int width = 1080;
    int height = 1920;
    std::optional<Rect> safeArea;
};

ScreenState& ScreenData() {
    static ScreenState state;
    return state;
}

// A safe area set before a resize may reach past the new screen; layout must never go off it.
Rect ClipToScreen(Rect r) {
    const auto& s = ScreenData();
    // NaN would pass through max and min and make the overlap test below false, so it is caught
    // first.
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height))
        return {0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
    const float xMin = std::max(r.xMin(), 0.0f);
    const float yMin = std::max(r.yMin(), 0.0f);
    const float xMax = std::min(r.xMax(), static_cast<float>(s.width));
    const float yMax = std::min(r.yMax(), static_cast<float>(s.height));
    // No overlap gives the whole screen: at width 1080, x edges 1100 to 1200 become 1100 to 1080.
    if (xMax <= xMin || yMax <= yMin)
        return {0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
    return Rect::MinMax(xMin, yMin, xMax, yMax);
}

}  // namespace

int Screen::width() {
    return ScreenData().width;
}
int Screen::height() {
    return ScreenData().height;
}

Rect Screen::safeArea() {
    const auto& s = ScreenData();
    if (s.safeArea) return ClipToScreen(*s.safeArea);
    return {0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Screen::SetSize(int width, int height) {
    // Both values are checked before either is stored, so a bad height can't leave a new width
    // behind.
    if (width < 1 || height < 1) {
        Log::Warning("Screen: size ", width, "x", height, " ignored");
        return;
    }
    ScreenData().width = width;
    ScreenData().height = height;
}

void Screen::SetSafeArea(Rect area) {
    ScreenData().safeArea = area;
}
void Screen::ClearSafeArea() {
    ScreenData().safeArea.reset();
}
void Screen::Reset() {
    ScreenData() = ScreenState();
}

}  // namespace engine
