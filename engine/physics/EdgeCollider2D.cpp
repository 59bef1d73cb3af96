/*
 * Keeps a path of points and hands it to a ShapeSink as one polyline, shifted by the offset.
 * Fields and code both change the path through SetPoints, so it never falls below two points.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsFields.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::span<const Vector2> points) {
    if (points.size() < 2) {
        Log::Error("EdgeCollider2D '", gameObject() ? gameObject()->name() : "",
                   "' needs at least two points, got ", points.size());
        return;
    }
    points_.assign(points.begin(), points.end());
    ShapeChanged();
}

void EdgeCollider2D::ReadFields(FieldReader& reader) {
    Collider2D::ReadFields(reader);
    const Json* j = reader.Raw("points");
    // Without the field the current points stay.
    if (!j) return;
    std::vector<Vector2> points;
    if (!physics::ReadPath(*j, points) || points.size() < 2)
        reader.AddError("field 'points' should be a list of at least two [x, y]");
    else
        SetPoints(points);
}

void EdgeCollider2D::BuildShapes(physics::ShapeSink& sink) const {
    // A shifted copy, so points_ stays free of the offset.
    std::vector<Vector2> moved(points_.size());
    for (size_t i = 0; i < points_.size(); ++i) moved[i] = points_[i] + offset();
    sink.Polyline(moved);
}

}  // namespace engine
