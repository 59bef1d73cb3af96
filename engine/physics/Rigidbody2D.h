#pragma once
// Rigidbody2D: puts its object under the physics simulation. Colliders on the object and on its
// children (down to the next Rigidbody2D) move with the body. After every step the body's pose is
// written to the Transform (world x, y and z rotation; z is kept). Moving the Transform by hand
// teleports the body at the next step, query or Physics2D::SyncTransforms().
//
// Dynamic bodies react to forces, gravity and contacts; kinematic ones move only by velocity and
// MovePosition and push dynamic ones aside; static ones stay put. The type can change at any time.
// While the object is inactive there is no body; the settings are kept and apply when it returns.
// A Rigidbody2D can't be disabled (use `simulated`).

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsLink.h"
#include "engine/util/MathTypes.h"

namespace engine {

namespace physics {
class PhysicsWorld;
}

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

/// Bit flags, combinable with | (values as the original engine's).
enum class RigidbodyConstraints2D : uint8_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) != 0;
}

enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D final : public ComponentT<Rigidbody2D> {
public:
    static constexpr std::string_view kTypeName = "Rigidbody2D";

    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other) = default;
    Rigidbody2D& operator=(const Rigidbody2D&) = delete;
    ~Rigidbody2D() override;

    [[nodiscard]] RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    [[nodiscard]] bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    /// true: kinematic; false: dynamic.
    void SetIsKinematic(bool kinematic);

    /// An unsimulated body takes part in nothing (contacts end, queries miss its colliders).
    [[nodiscard]] bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    /// The body's world position (the Transform's while there is no body).
    [[nodiscard]] Vector2 position() const;
    /// Teleports the body and its Transform.
    void SetPosition(Vector2 position);
    /// Degrees about z.
    [[nodiscard]] float rotation() const;
    void SetRotation(float degrees);
    /// Moves the body to `position` during the next step, sweeping it through contacts (dynamic
    /// bodies are stopped by what they hit); the velocity is unchanged afterwards.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    [[nodiscard]] Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    /// Degrees per second.
    [[nodiscard]] float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    [[nodiscard]] float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    /// Linear damping.
    [[nodiscard]] float drag() const { return drag_; }
    void SetDrag(float drag);
    [[nodiscard]] float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    /// The mass of a dynamic body: `mass` (1 by default) unless useAutoMass, which takes it from
    /// the colliders' areas at density 1.
    [[nodiscard]] float mass() const;
    /// Values <= 0 are refused (logged).
    void SetMass(float mass);
    [[nodiscard]] bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool autoMass);

    [[nodiscard]] RigidbodyConstraints2D constraints() const { return constraints_; }
    /// FreezeRotation fixes the angle; FreezePositionX/Y undo motion along that axis after each step.
    void SetConstraints(RigidbodyConstraints2D constraints);
    [[nodiscard]] bool freezeRotation() const {
        return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation);
    }
    void SetFreezeRotation(bool freeze);

    [[nodiscard]] bool IsAwake() const;
    [[nodiscard]] bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();

    /// bodyType ("Dynamic", "Kinematic", "Static" or 0..2), isKinematic, simulated, gravityScale,
    /// drag (or linearDrag), angularDrag, mass, useAutoMass, freezeRotation, constraints (0..7),
    /// velocity [x, y], angularVelocity.
    void ReadFields(FieldReader& reader) override;

    void OnEnable() override;
    void OnDisable() override;

protected:
    [[nodiscard]] bool CanDisable() const override { return false; }

private:
    friend class physics::PhysicsWorld;
    physics::WorldLink<physics::BodyEntry> link_;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    bool simulated_ = true;
    bool useAutoMass_ = false;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float mass_ = 1.0f;
    // Kept while there is no body, and taken over from it when it goes.
    Vector2 velocity_;
    float angularVelocity_ = 0.0f;  // degrees per second
    // MovePosition / MoveRotation for the next step.
    Vector2 moveTarget_;
    float moveAngle_ = 0.0f;
    bool hasMove_ = false;
    bool hasMoveRotation_ = false;
};

}  // namespace engine
