#pragma once
// Collider2D: the base of the 2D colliders. While its object is active and it is enabled, a
// collider is in the physics world: on the Rigidbody2D of its object or of the nearest parent that
// has one, else on a static body of its own. Its shape follows its Transform (position,
// z rotation, lossy scale) and `offset`; changes are picked up at the next fixed step, query or
// Physics2D::SyncTransforms().
//
// Trigger and collision callbacks go to the components of the collider's object, and of its
// body's object when that is another one; see Physics2D.h for when they are sent.

#include <span>

#include "engine/core/Component.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsLink.h"
#include "engine/util/MathTypes.h"

namespace engine {

class Rigidbody2D;

namespace physics {
class PhysicsWorld;

/// Receives a collider's geometry in the collider's local space (before its Transform).
class ShapeSink {
public:
    virtual ~ShapeSink() = default;
    /// A filled outline: either winding, concave allowed, not self-intersecting.
    virtual void Polygon(std::span<const Vector2> outline) = 0;
    virtual void Circle(Vector2 centre, float radius) = 0;
    /// Two-sided segments between consecutive points.
    virtual void Polyline(std::span<const Vector2> points) = 0;
};
}  // namespace physics

class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& other) = default;
    Collider2D& operator=(const Collider2D&) = delete;
    ~Collider2D() override;

    [[nodiscard]] bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    [[nodiscard]] Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);

    /// The body the collider is attached to; nullptr for a collider without one.
    [[nodiscard]] Rigidbody2D* attachedRigidbody() const;
    /// World-space box around the shape; empty (at the object's position) while the collider is
    /// not in the world or has no usable shape.
    [[nodiscard]] Rect bounds() const;
    /// Whether the point lies inside the shape (edges never contain a point).
    [[nodiscard]] bool OverlapPoint(Vector2 point) const;
    /// Whether the two colliders touched (or overlapped, for triggers) after the last step.
    [[nodiscard]] bool IsTouching(const Collider2D& other) const;
    [[nodiscard]] bool IsTouchingLayers(uint32_t layerMask = 0xFFFFFFFFu) const;

    /// isTrigger, offset [x, y].
    void ReadFields(FieldReader& reader) override;

    void OnEnable() override;
    void OnDisable() override;

    /// Feeds the shape to `sink`; used by the physics world.
    virtual void BuildShapes(physics::ShapeSink& sink) const = 0;

protected:
    /// Tells the world that the geometry changed.
    void ShapeChanged();

private:
    friend class physics::PhysicsWorld;
    physics::WorldLink<physics::ColliderEntry> link_;
    Vector2 offset_;
    bool isTrigger_ = false;
};

}  // namespace engine
