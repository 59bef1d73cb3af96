/*
 * Describes boxes in two forms that treat their upper edge differently. The float box stores
 * centre and half-size and derives its corners on demand, so growing it converts to corners and
 * back through SetMinMax. The integer box stores its lowest cell and a size, and its upper corner
 * lies just outside.
 */
#pragma once
// Axis-aligned boxes: Bounds (world units, centre and half-extents) and BoundsInt (cells, a
// minimum corner and a size, max exclusive), as renderers and tilemaps report them.

#include <algorithm>

#include "engine/util/MathTypes.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size

    constexpr Bounds() = default;
    // Takes the full size, not the half-size that is stored.
    constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    static Bounds MinMax(Vector3 mn, Vector3 mx) {
        Bounds b;
        b.SetMinMax(mn, mx);
        return b;
    }

    [[nodiscard]] constexpr Vector3 size() const { return extents * 2.0f; }
    [[nodiscard]] constexpr Vector3 min() const { return center - extents; }
    [[nodiscard]] constexpr Vector3 max() const { return center + extents; }
    void SetSize(Vector3 s) { extents = s * 0.5f; }
    void SetMinMax(Vector3 mn, Vector3 mx) {
        // Extents come first because the centre is built from them: corners 2 and 10 give extents
        // 4 and centre 6.
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }
    /// Grows the box to hold the point.
    void Encapsulate(Vector3 p) {
        // What the box already covers stays covered, so begin from a box around the first point
        // when collecting points.
        Vector3 mn = min(), mx = max();
        SetMinMax({std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)},
                  {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)});
    }
    void Encapsulate(const Bounds& b) {
        // Two opposite corners are enough, since the boxes share the same axes.
        Encapsulate(b.min());
        Encapsulate(b.max());
    }
    // Points on a face count as inside, on the upper side too.
    [[nodiscard]] bool Contains(Vector3 p) const {
        Vector3 mn = min(), mx = max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    // Boxes overlap only if their ranges meet on all three axes. Touching counts: 0 to 1 meets 1
    // to 2.
    [[nodiscard]] bool Intersects(const Bounds& o) const {
        Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    constexpr bool operator==(const Bounds&) const = default;
};

struct BoundsInt {
    Vector3Int position;  // minimum corner
    Vector3Int size;

    [[nodiscard]] constexpr int xMin() const { return position.x; }
    [[nodiscard]] constexpr int yMin() const { return position.y; }
    [[nodiscard]] constexpr int zMin() const { return position.z; }
    // Position 2 with size 3 gives 5, covering cells 2, 3 and 4.
    [[nodiscard]] constexpr int xMax() const { return position.x + size.x; }
    [[nodiscard]] constexpr int yMax() const { return position.y + size.y; }
    [[nodiscard]] constexpr int zMax() const { return position.z + size.z; }
    [[nodiscard]] constexpr Vector3Int min() const { return position; }
    [[nodiscard]] constexpr Vector3Int max() const { return position + size; }
    // A size of 0 on any axis contains nothing, so a flat layer of cells needs a z size of 1.
    [[nodiscard]] constexpr bool Contains(Vector3Int p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax() && p.z >= zMin() &&
               p.z < zMax();
    }
    constexpr bool operator==(const BoundsInt&) const = default;
};

}  // namespace engine
