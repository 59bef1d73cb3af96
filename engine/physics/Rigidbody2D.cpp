/*
 * Keeps a body's settings in the component and mirrors them onto a Box2D body while one exists. A
 * setter checks its value, stores it, and then passes it to the body directly or through
 * PhysicsWorld, so settings made while disabled are kept. The getters for motion ask the body
 * first and fall back to the Transform or the stored value. Enabling adds the component to the
 * world; disabling or destroying it takes it out. Angles are degrees on this side and radians in
 * Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics::PhysicsWorld;

namespace {
constexpr float kDegToRad = PhysicsWorld::kDegToRad;

// Null when the component has no entry in the world or its entry has no body yet, so callers must
// test the result.
b2Body* BodyOf(const Rigidbody2D& rb) {
    physics::BodyEntry* be = PhysicsWorld::EntryOf(rb);
    return be ? be->body : nullptr;
}

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

void RefuseNonFinite(const Rigidbody2D& rb, const char* what) {
    Log::Error("Rigidbody2D '", rb.gameObject() ? rb.gameObject()->name() : "", "': ", what,
               " is not a finite number; ignored");
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Existing() instead of Get(), so that destroying a component during shutdown does not create
    // a new world just to remove a body from it.
    if (link_.get())
        if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Get().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    // An enum can hold any number cast to it, so the range is checked before the value is stored.
    if (static_cast<int>(type) < 0 || static_cast<int>(type) > 2) {
        Log::Error("Rigidbody2D: unknown body type ", static_cast<int>(type), "; ignored");
        return;
    }
    if (type == bodyType_) return;
    bodyType_ = type;
    if (link_.get()) PhysicsWorld::Get().ApplySettings(*this);
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    // Passing false always asks for Dynamic, so it also turns a Static body into a Dynamic one.
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    if (link_.get()) PhysicsWorld::Get().ApplySettings(*this);
}

Vector2 Rigidbody2D::position() const {
    if (b2Body* b = BodyOf(*this)) return {b->GetPosition().x, b->GetPosition().y};
    Vector3 p = transform() ? transform()->position() : Vector3{};
    return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vector2 position) {
    if (!Finite(position)) return RefuseNonFinite(*this, "position");
    // The 2D position replaces x and y only; the object's z is carried over.
    if (Transform* t = transform()) t->SetPosition({position.x, position.y, t->position().z});
    if (b2Body* b = BodyOf(*this)) {
        b->SetTransform({position.x, position.y}, b->GetAngle());
        // Called once the Transform and the body both hold the new position, since the world is
        // told of a move that has already happened.
        PhysicsWorld::Get().BodyTeleported(*this);
    }
}

float Rigidbody2D::rotation() const {
    // Dividing by the factor turns radians back into degrees: 1.5708 / 0.0174533 is about 90.
    if (b2Body* b = BodyOf(*this)) return b->GetAngle() / kDegToRad;
    return transform() ? transform()->eulerAngles().z : 0.0f;
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!std::isfinite(degrees)) return RefuseNonFinite(*this, "rotation");
    if (Transform* t = transform()) {
        Vector3 e = t->eulerAngles();
        e.z = degrees;
        t->SetEulerAngles(e);
    }
    if (b2Body* b = BodyOf(*this)) {
        // The body's position is passed back unchanged because SetTransform sets position and
        // angle together.
        b->SetTransform(b->GetPosition(), degrees * kDegToRad);
        PhysicsWorld::Get().BodyTeleported(*this);
    }
}

void Rigidbody2D::MovePosition(Vector2 position) {
    if (!Finite(position)) return RefuseNonFinite(*this, "MovePosition target");
    // Only records the target; the body and the Transform stay where they are. A second call
    // before the target is used replaces the first. The flag is separate because every finite
    // position, (0, 0) included, is a valid target.
    moveTarget_ = position;
    hasMove_ = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!std::isfinite(degrees)) return RefuseNonFinite(*this, "MoveRotation target");
    moveAngle_ = degrees;
    hasMoveRotation_ = true;
}

Vector2 Rigidbody2D::velocity() const {
    if (b2Body* b = BodyOf(*this)) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (!Finite(velocity)) return RefuseNonFinite(*this, "velocity");
    // Stored even without a body, so a velocity given while disabled can still be read back.
    velocity_ = velocity;
    if (b2Body* b = BodyOf(*this)) b->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const {
    if (b2Body* b = BodyOf(*this)) return b->GetAngularVelocity() / kDegToRad;
    return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return RefuseNonFinite(*this, "angular velocity");
    angularVelocity_ = degreesPerSecond;
    // 180 degrees per second reaches Box2D as about 3.1416 radians per second.
    if (b2Body* b = BodyOf(*this)) b->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!Finite(force)) return RefuseNonFinite(*this, "force");
    b2Body* b = BodyOf(*this);
    // Unlike a velocity, a force is not remembered: without a body it is dropped.
    if (!b) return;
    // An impulse changes the velocity at once, while a force acts over the next step. The `true`
    // wakes a sleeping body, which would otherwise ignore the push.
    if (mode == ForceMode2D::Impulse)
        b->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else
        b->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!std::isfinite(torque)) return RefuseNonFinite(*this, "torque");
    b2Body* b = BodyOf(*this);
    if (!b) return;
    if (mode == ForceMode2D::Impulse)
        b->ApplyAngularImpulse(torque, true);
    else
        b->ApplyTorque(torque, true);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!std::isfinite(scale)) return RefuseNonFinite(*this, "gravity scale");
    gravityScale_ = scale;
    if (b2Body* b = BodyOf(*this)) b->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    if (!std::isfinite(drag)) return RefuseNonFinite(*this, "drag");
    // Negative drag would speed the body up, so it is clamped: -2 is stored and applied as 0.
    drag_ = std::fmax(0.0f, drag);
    if (b2Body* b = BodyOf(*this)) b->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (!std::isfinite(drag)) return RefuseNonFinite(*this, "angular drag");
    angularDrag_ = std::fmax(0.0f, drag);
    if (b2Body* b = BodyOf(*this)) b->SetAngularDamping(angularDrag_);
}

float Rigidbody2D::mass() const {
    // Colliders added or changed since the last step count at once.
    if (link_.get()) PhysicsWorld::Get().Sync();
    // Looked up after Sync, so the mass read below includes what Sync just brought up to date.
    b2Body* b = BodyOf(*this);
    // Box2D gives static and kinematic bodies a mass of 0, so for those the stored setting is
    // returned.
    if (b && b->GetType() == b2_dynamicBody) return b->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float mass) {
    // Written as !(mass > 0) so that NaN, which fails every comparison, is refused along with zero
    // and negatives; isfinite then catches infinity.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error("Rigidbody2D '", gameObject() ? gameObject()->name() : "", "': mass ", mass,
                   " must be above 0; ignored");
        return;
    }
    mass_ = mass;
    if (physics::BodyEntry* be = PhysicsWorld::EntryOf(*this)) PhysicsWorld::Get().ApplyMass(*be);
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
    useAutoMass_ = autoMass;
    if (physics::BodyEntry* be = PhysicsWorld::EntryOf(*this)) PhysicsWorld::Get().ApplyMass(*be);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    // Keeps the low three bits and drops the rest, so 9 becomes 1.
    constraints_ = static_cast<RigidbodyConstraints2D>(static_cast<uint8_t>(constraints) & 7u);
    if (link_.get()) PhysicsWorld::Get().ApplySettings(*this);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    auto bits = static_cast<uint8_t>(constraints_);
    auto rot = static_cast<uint8_t>(RigidbodyConstraints2D::FreezeRotation);
    // Changes the rotation bit alone and leaves the other constraints as they were. Going through
    // SetConstraints also applies the result to the body.
    SetConstraints(static_cast<RigidbodyConstraints2D>(freeze ? (bits | rot) : (bits & ~rot)));
}

bool Rigidbody2D::IsAwake() const {
    b2Body* b = BodyOf(*this);
    return b && b->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (b2Body* b = BodyOf(*this)) b->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    if (b2Body* b = BodyOf(*this)) b->SetAwake(false);
}

// Each value starts from the current setting, so a field that is absent leaves it unchanged, and
// the setters then apply the same checks as calls from code.
void Rigidbody2D::ReadFields(FieldReader& reader) {
    RigidbodyType2D type = bodyType_;
    reader.ReadEnum("bodyType", type, {"Dynamic", "Kinematic", "Static"});
    // When present, this field overrides "bodyType": "Static" together with isKinematic false ends
    // up Dynamic.
    if (reader.Has("isKinematic")) {
        bool kinematic = type == RigidbodyType2D::Kinematic;
        reader.Read("isKinematic", kinematic);
        type = kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
    }
    if (static_cast<int>(type) < 0 || static_cast<int>(type) > 2) {
        reader.AddError("field 'bodyType' should be 0..2");
        type = bodyType_;
    }
    SetBodyType(type);

    bool simulated = simulated_;
    reader.Read("simulated", simulated);
    SetSimulated(simulated);

    float f = gravityScale_;
    reader.Read("gravityScale", f);
    SetGravityScale(f);
    f = drag_;
    reader.Read("drag", f);
    // Read into the same variable after "drag", so "linearDrag" wins when both are given.
    reader.Read("linearDrag", f);
    SetDrag(f);
    f = angularDrag_;
    reader.Read("angularDrag", f);
    SetAngularDrag(f);
    if (reader.Has("mass")) {
        f = mass_;
        reader.Read("mass", f);
        // Tested here as well as in SetMass so that a bad value is reported through the reader
        // with the field's name.
        if (f > 0.0f && std::isfinite(f))
            SetMass(f);
        else
            reader.AddError("field 'mass' should be above 0");
    }
    bool autoMass = useAutoMass_;
    reader.Read("useAutoMass", autoMass);
    SetUseAutoMass(autoMass);

    // Read as an int so that the range check sees the number as written; SetConstraints would
    // quietly mask 9 down to 1.
    int constraints = static_cast<int>(constraints_);
    reader.Read("constraints", constraints);
    if (constraints < 0 || constraints > 7) {
        reader.AddError("field 'constraints' should be 0..7");
        constraints = static_cast<int>(constraints_);
    }
    SetConstraints(static_cast<RigidbodyConstraints2D>(constraints));
    // Applied after "constraints", so it adjusts the rotation bit of the value just set and has
    // the last word on it.
    if (reader.Has("freezeRotation")) {
        bool freeze = freezeRotation();
        reader.Read("freezeRotation", freeze);
        SetFreezeRotation(freeze);
    }

    Vector2 v = velocity_;
    reader.Read("velocity", v);
    SetVelocity(v);
    f = angularVelocity_;
    reader.Read("angularVelocity", f);
    SetAngularVelocity(f);
}

}  // namespace engine
