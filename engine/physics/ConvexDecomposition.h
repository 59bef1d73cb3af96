#pragma once
// Cutting a polygon outline into convex pieces small enough for Box2D.

#include <span>
#include <vector>

#include "engine/util/MathTypes.h"

namespace engine::physics {

/// Splits a simple outline (either winding, concave allowed) into convex pieces of at most
/// `maxVertices` vertices, each counter-clockwise. Consecutive points closer than `weld` are
/// merged and collinear ones dropped first; an outline with no area gives no pieces. A
/// self-intersecting outline still gives pieces (covering it only roughly), never a failure.
[[nodiscard]] std::vector<std::vector<Vector2>> DecomposeConvex(std::span<const Vector2> outline,
                                                                int maxVertices, float weld);

/// Twice the signed area: positive for counter-clockwise.
[[nodiscard]] float SignedArea2(std::span<const Vector2> polygon);
[[nodiscard]] bool IsConvex(std::span<const Vector2> polygon);

}  // namespace engine::physics
