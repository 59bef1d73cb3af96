/*
 * Turns a screen size into one scale factor according to the chosen mode, from public fields that
 * templates or game code fill in. It keeps no state between calls, and the result is always
 * positive and finite.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(float w, float h) const {
    float f = 1.0f;
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
        case ScaleMode::ConstantPhysicalSize:  // no reliable dpi on the desktop: as pixels
            f = scaleFactor;
            break;
        case ScaleMode::ScaleWithScreenSize: {
            // Keeps zero or negative sizes away from the divisions and logarithms below.
            if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
            float rx = w / referenceResolution.x;
            float ry = h / referenceResolution.y;
            switch (screenMatchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
                    float logW = std::log2(rx), logH = std::log2(ry);
                    // Blending logarithms makes doubling and halving cancel out. For a 2160 by
                    // 1920 screen, a 1080 by 1920 reference and match 0.5, the ratios are 2 and 1,
                    // the logs 1 and 0, and f = 2^0.5, about 1.41.
                    f = std::pow(2.0f, logW + (logH - logW) * m);
                    break;
                }
                case ScreenMatchMode::Expand:
                    // The smaller ratio leaves the canvas at least as large as the reference both
                    // ways; the same screen gives f = 1 and a 2160 by 1920 canvas.
                    f = std::min(rx, ry);
                    break;
                case ScreenMatchMode::Shrink:
                    // The larger ratio keeps the canvas within the reference: f = 2 and 1080 by
                    // 960.
                    f = std::max(rx, ry);
                    break;
            }
            break;
        }
    }
    // NaN fails the comparison too, so a bad scaleFactor field also ends up as 1.
    return (f > 0.0f && std::isfinite(f)) ? f : 1.0f;
}

void CanvasScaler::ReadFields(FieldReader& reader) {
    reader.ReadEnum("uiScaleMode", uiScaleMode,
                    {"ConstantPixelSize", "ScaleWithScreenSize", "ConstantPhysicalSize"});
    reader.Read("scaleFactor", scaleFactor);
    reader.Read("referenceResolution", referenceResolution);
    reader.ReadEnum("screenMatchMode", screenMatchMode, {"MatchWidthOrHeight", "Expand", "Shrink"});
    reader.Read("matchWidthOrHeight", matchWidthOrHeight);
    reader.Read("referencePixelsPerUnit", referencePixelsPerUnit);
}

}  // namespace engine
