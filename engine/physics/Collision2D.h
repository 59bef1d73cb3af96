#pragma once
// What a collision callback receives. Pointers are valid for the duration of the callback only.

#include <vector>

#include "engine/util/MathTypes.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vector2 point;
    /// Points from the other collider toward the receiving one.
    Vector2 normal;
    /// Negative when the shapes overlap.
    float separation = 0.0f;
};

/// Names follow the original engine: `collider` is the other object's collider, `otherCollider`
/// the receiver's own.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    /// The body of `collider` (nullptr when it has none).
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    /// Velocity of the other body minus the receiver's during the step that made the contact.
    Vector2 relativeVelocity;
    /// Where the shapes touch; empty on exit.
    std::vector<ContactPoint2D> contacts;

    [[nodiscard]] GameObject* gameObject() const;
    [[nodiscard]] Transform* transform() const;
    [[nodiscard]] int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
