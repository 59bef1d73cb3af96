#pragma once
// A shape of one or more paths. Each path is a closed outline filled on its own (a path inside
// another adds to it, it does not cut a hole); paths may be concave. Box2D only takes convex
// polygons of up to 8 vertices, so each path is cut into such pieces when the shape is built
// (ear clipping, then neighbouring triangles merged while the result stays convex).

#include <span>
#include <string_view>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D final : public ComponentT<PolygonCollider2D, Collider2D> {
public:
    static constexpr std::string_view kTypeName = "PolygonCollider2D";
    static constexpr int kMaxPaths = 65536;

    [[nodiscard]] int pathCount() const { return static_cast<int>(paths_.size()); }
    /// Grows with empty paths or drops the last ones; refused (logged) outside 0..kMaxPaths.
    void SetPathCount(int count);
    /// A copy of path `index`; empty (logged) when the index is out of range.
    [[nodiscard]] std::vector<Vector2> GetPath(int index) const;
    /// Replaces path `index` (0 <= index < pathCount, else logged and ignored).
    void SetPath(int index, std::span<const Vector2> points);
    void SetPath(int index, const std::vector<Vector2>& points) {
        SetPath(index, std::span<const Vector2>(points));
    }
    /// Path 0 (empty when there is none).
    [[nodiscard]] std::vector<Vector2> points() const;
    /// Makes the shape this one path.
    void SetPoints(std::span<const Vector2> points);
    void SetPoints(const std::vector<Vector2>& points) { SetPoints(std::span<const Vector2>(points)); }
    [[nodiscard]] int GetTotalPointCount() const;

    /// isTrigger, offset, and either "points" (one path, [[x, y], ...]) or "paths" (a list of them).
    void ReadFields(FieldReader& reader) override;
    void BuildShapes(physics::ShapeSink& sink) const override;

private:
    std::vector<std::vector<Vector2>> paths_;
};

}  // namespace engine
