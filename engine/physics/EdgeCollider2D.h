#pragma once
// A line through `points` (at least two), solid from both sides. Box2D 2.4's chain shapes collide
// on one side only, so each segment becomes a two-sided edge of its own.

#include <span>
#include <string_view>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D final : public ComponentT<EdgeCollider2D, Collider2D> {
public:
    static constexpr std::string_view kTypeName = "EdgeCollider2D";

    [[nodiscard]] const std::vector<Vector2>& points() const { return points_; }
    /// Fewer than two points are refused (logged).
    void SetPoints(std::span<const Vector2> points);
    void SetPoints(const std::vector<Vector2>& points) { SetPoints(std::span<const Vector2>(points)); }
    [[nodiscard]] int pointCount() const { return static_cast<int>(points_.size()); }
    [[nodiscard]] int edgeCount() const { return pointCount() - 1; }

    /// isTrigger, offset, points [[x, y], ...].
    void ReadFields(FieldReader& reader) override;
    void BuildShapes(physics::ShapeSink& sink) const override;

private:
    std::vector<Vector2> points_ = {{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace engine
