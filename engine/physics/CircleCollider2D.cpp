/*
 * Describes a circle collider by offset and radius. Loaded values pass through SetRadius too, so
 * the stored radius is never negative and an unchanged one does not trigger ShapeChanged.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    radius = std::fabs(radius);
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::ReadFields(FieldReader& reader) {
    Collider2D::ReadFields(reader);
    float radius = radius_;
    reader.Read("radius", radius);
    SetRadius(radius);
}

void CircleCollider2D::BuildShapes(physics::ShapeSink& sink) const {
    sink.Circle(offset(), radius_);
}

}  // namespace engine
