#pragma once
// A circle of `radius` around `offset`. Under a non-uniform scale the radius grows with the larger
// of the x and y scales.

#include <string_view>

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public ComponentT<CircleCollider2D, Collider2D> {
public:
    static constexpr std::string_view kTypeName = "CircleCollider2D";

    [[nodiscard]] float radius() const { return radius_; }
    /// Negative radii count as their absolute value.
    void SetRadius(float radius);

    /// isTrigger, offset, radius.
    void ReadFields(FieldReader& reader) override;
    void BuildShapes(physics::ShapeSink& sink) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
