#pragma once
// A 2D affine map: where a collider's local points land in its body's frame.

#include <cmath>

#include "engine/util/MathTypes.h"

namespace engine::physics {

struct Frame2D {
    // x' = a x + c y + tx, y' = b x + d y + ty
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    [[nodiscard]] Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// How much the map stretches a circle's radius: its longer axis.
    [[nodiscard]] float RadiusScale() const {
        return std::fmax(std::sqrt(a * a + b * b), std::sqrt(c * c + d * d));
    }
    [[nodiscard]] bool Finite() const {
        return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) &&
               std::isfinite(tx) && std::isfinite(ty);
    }
    /// Equal within float noise, so rewriting a Transform with the same pose rebuilds nothing.
    [[nodiscard]] bool Near(const Frame2D& o) const {
        auto close = [](float x, float y) { return std::fabs(x - y) <= 1e-5f * (1.0f + std::fabs(x)); };
        return close(a, o.a) && close(b, o.b) && close(c, o.c) && close(d, o.d) && close(tx, o.tx) &&
               close(ty, o.ty);
    }
};

}  // namespace engine::physics
