/*
 * Describes a box collider as four corners in local space and tells the base class when its size
 * really changes.
 */
#include "engine/physics/BoxCollider2D.h"

#include <array>
#include <cmath>

#include "engine/core/ComponentRegistry.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    size = {std::fabs(size.x), std::fabs(size.y)};
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::ReadFields(FieldReader& reader) {
    Collider2D::ReadFields(reader);
    // Starts from the current size, so a value left untouched by the reader makes SetSize return
    // early.
    Vector2 size = size_;
    reader.Read("size", size);
    SetSize(size);
}

void BoxCollider2D::BuildShapes(physics::ShapeSink& sink) const {
    Vector2 h = size_ * 0.5f;
    Vector2 o = offset();
    // Counter-clockwise from the lower left: size (2, 1) at offset (3, 0) runs from (2, -0.5) to
    // (4, 0.5).
    std::array<Vector2, 4> corners = {Vector2{o.x - h.x, o.y - h.y}, Vector2{o.x + h.x, o.y - h.y},
                                      Vector2{o.x + h.x, o.y + h.y}, Vector2{o.x - h.x, o.y + h.y}};
    sink.Polygon(corners);
}

}  // namespace engine
