#pragma once
// The one Box2D world behind Physics2D and the records tying components to it. Internal to the
// physics folder: game code uses Physics2D, the colliders and Rigidbody2D.
//
// Ownership: the world owns every b2Body. A Rigidbody2D's body lives while the component is
// enabled in an active object; a collider without a body gets a static body of its own. The
// world is never changed while Box2D is stepping, and no game code runs during a step or during
// contact detection; callbacks are delivered after both.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics/ContactTracker.h"
#include "engine/physics/Frame2D.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;
}  // namespace engine

namespace engine::physics {

struct Pose {
    Vector2 position;
    float angle = 0.0f;  // degrees
    bool operator==(const Pose&) const = default;
};

struct ColliderEntry {
    Collider2D* collider = nullptr;
    size_t index = 0;        // in PhysicsWorld::colliders_
    b2Body* body = nullptr;  // holds the fixtures
    bool ownsBody = false;   // a static body of its own (no Rigidbody2D)
    Rigidbody2D* rigidbody = nullptr;
    std::vector<b2Fixture*> fixtures;
    Frame2D frame;  // collider -> body frame the fixtures were built with
    // What `frame` was worked out from, so an unmoved collider skips the trigonometry.
    std::array<float, 6> seenMatrix{};
    Pose seenReference;
    bool shapeDirty = true;
    int layer = -1;
    uint32_t attachGeneration = 0;  // bodies added or removed since the last attachment check
    std::vector<const GameObject*> ancestors;
    Pose pose;  // own body: the Transform's pose it was placed at
};

struct BodyEntry {
    Rigidbody2D* rigidbody = nullptr;
    size_t index = 0;
    b2Body* body = nullptr;
    std::vector<ColliderEntry*> colliders;
    Pose synced;  // the Transform's pose as last taken or written
    bool massDirty = true;
    // One step's bookkeeping.
    b2Vec2 prePosition;
    float preAngle = 0.0f;
    b2Vec2 savedVelocity;
    b2Vec2 stepVelocity;  // what the body moved with, for the collisions' relative velocity
    float savedAngularVelocity = 0.0f;
    bool moved = false;
    bool rotated = false;
};

class PhysicsWorld {
public:
    /// Created on first use, with its fixed-step system and reset hook.
    static PhysicsWorld& Get();
    /// Without creating it.
    static PhysicsWorld* Existing();

    [[nodiscard]] b2World& world() { return *world_; }

    void AddCollider(Collider2D& c);
    /// Takes the collider out; with `notify` its pairs end with exit callbacks now.
    void RemoveCollider(Collider2D& c, bool notify);
    void ShapeChanged(Collider2D& c);
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    /// Applies the component's settings (type, damping, mass...) to its body.
    void ApplySettings(Rigidbody2D& rb);
    void ApplyMass(BodyEntry& be);
    /// Contacts of the body end now (it stopped being simulated).
    void EndContactsOf(Rigidbody2D& rb);
    /// After the component moved its body directly.
    void BodyTeleported(Rigidbody2D& rb);

    [[nodiscard]] static ColliderEntry* EntryOf(const Collider2D& c);
    [[nodiscard]] static BodyEntry* EntryOf(const Rigidbody2D& rb);
    [[nodiscard]] static Collider2D* ColliderOf(b2Fixture* f) {
        return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
    }
    [[nodiscard]] const std::vector<std::unique_ptr<ColliderEntry>>& colliders() const { return colliders_; }

    /// Brings every body and collider up to date with its Transform.
    void Sync();
    /// Brings one collider (and its body) up to date.
    void SyncOne(Collider2D& c);
    bool Step(float dt);
    [[nodiscard]] bool delivering() const { return delivering_ > 0; }

    [[nodiscard]] bool LayersCollide(int a, int b) const;
    void SetLayerMask(int layer, uint32_t mask);
    [[nodiscard]] uint32_t LayerMask(int layer) const;
    [[nodiscard]] bool Interacts(const Collider2D& a, const Collider2D& b) const;

    [[nodiscard]] const ContactTracker& contacts() const { return contacts_; }
    /// How many times collider shapes were (re)built; a statistic for tests and profiling.
    [[nodiscard]] uint64_t shapeBuilds() const { return shapeBuilds_; }

    /// Empties the world (a fresh b2World) and restores the layer matrix.
    void Reset();

    static Pose ReadPose(const Transform& t);
    static constexpr float kDegToRad = 3.14159265358979f / 180.0f;

private:
    PhysicsWorld();
    void CreateWorld();
    class Filter final : public b2ContactFilter {
    public:
        explicit Filter(const PhysicsWorld& w) : world_(w) {}
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    private:
        const PhysicsWorld& world_;
    };

    BodyEntry& EnsureBody(Rigidbody2D& rb);
    void CreateBodyFor(BodyEntry& be);
    void SyncBody(BodyEntry& be);
    void SyncCollider(ColliderEntry& e);
    void Attach(ColliderEntry& e);
    void Detach(ColliderEntry& e);
    void Rebuild(ColliderEntry& e, const Frame2D& frame);
    void DestroyFixtures(ColliderEntry& e);
    [[nodiscard]] bool SameAncestors(const ColliderEntry& e) const;
    static Rigidbody2D* FindRigidbody(const GameObject* go);
    static Frame2D FrameOf(const Matrix4x4& collider, const Pose& reference);
    void BeforeStep(BodyEntry& be, float dt);
    void AfterStep(BodyEntry& be);
    void Detect();
    void Deliver(const std::vector<ContactEvent>& events);

    std::unique_ptr<b2World> world_;
    Filter filter_;
    std::vector<std::unique_ptr<ColliderEntry>> colliders_;
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    std::array<uint32_t, 32> layerMasks_{};
    ContactTracker contacts_;
    uint32_t attachGeneration_ = 1;
    uint64_t shapeBuilds_ = 0;
    bool stepping_ = false;
    int delivering_ = 0;
};

}  // namespace engine::physics
