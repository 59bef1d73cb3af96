/*
 * Keeps a Box2D world and the engine's Transforms in agreement. Each collider and body in the
 * world has an entry, reached through its link_. Sync moves bodies to their Transforms, ties
 * colliders to the rigid body at or above them or to a static body of their own, rebuilds fixtures
 * that changed and then refreshes masses. Step syncs, applies requested moves, steps Box2D, writes
 * poses back, detects contacts and delivers the events last, when callbacks can change entries
 * without disturbing a loop. Raising attachGeneration_ makes the colliders look for their body
 * again.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixtureBuilder.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::physics {

namespace {

// Set once by Get and kept from then on; Reset replaces the b2World inside it, not this object.
PhysicsWorld* g_world = nullptr;

b2Vec2 B2(Vector2 v) {
    return {v.x, v.y};
}

// Box2D only updates the contacts of awake bodies: after a body was placed or given new shapes,
// everything it touched or now overlaps must look again.
void WakeAround(b2Body& body) {
    if (body.GetType() != b2_staticBody) {
        body.SetAwake(true);
        return;
    }
    // The contact list still holds what touched the body before the change, while the box query
    // below finds what is near its fixtures now. Both are needed when a static body is moved away
    // from one resting body and under another.
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
    struct Waker final : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        if (f->GetBody()->IsEnabled()) body.GetWorld()->QueryAABB(&waker, f->GetAABB(0));
}

// Box2D looks for new pairs at the start of a step only after fixtures were made or a body was
// placed; a refiltered or re-typed body says so by placing itself where it is.
void LookForNewPairs(b2Body& body) {
    body.SetTransform(body.GetPosition(), body.GetAngle());
    WakeAround(body);
}

// Dynamic is also the answer for a value outside the enum's names, since it leaves the switch the
// same way.
b2BodyType B2Type(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Counts nested deliveries instead of setting a flag: a callback that disables a collider can
// start a delivery of its own, and Step must stay refused until the outermost one is over.
struct DeliveryScope {
    explicit DeliveryScope(int& depth) : depth_(depth) { ++depth_; }
    ~DeliveryScope() { --depth_; }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;
    int& depth_;
};

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    if (!g_world) {
        // Never freed: components destroyed as the program ends still leave it safely.
        g_world = new PhysicsWorld();
        // The system and the hook are registered along with the world, so a program that never
        // calls Get runs no physics step. Both use g_world, which therefore has to be set first.
        Engine::Instance().AddSystem(Phase::FixedStep, "Physics2D",
                                     [] { g_world->Step(Time::fixedDeltaTime); });
        Engine::Instance().AddResetHook([] {
            // The world is emptied first, so that ResetSettings finds no colliders to refilter
            // when it restores the layer masks.
            g_world->Reset();
            Physics2D::ResetSettings();
        });
    }
    return *g_world;
}

PhysicsWorld* PhysicsWorld::Existing() {
    return g_world;
}

PhysicsWorld::PhysicsWorld() : filter_(*this) {
    layerMasks_.fill(0xFFFFFFFFu);
    CreateWorld();
}

void PhysicsWorld::CreateWorld() {
    world_ = std::make_unique<b2World>(B2(Physics2D::gravity));
    // Every new b2World needs this again; with Box2D's default filter the layer matrix would have
    // no effect.
    world_->SetContactFilter(&filter_);
}

void PhysicsWorld::Reset() {
    // The scenes are gone by now; anything still linked is dropped without callbacks.
    for (auto& e : colliders_) e->collider->link_.set(nullptr);
    // Links are emptied before the entries are freed; a component that outlived the reset would
    // otherwise point at a freed entry.
    for (auto& be : bodies_) be->rigidbody->link_.set(nullptr);
    colliders_.clear();
    bodies_.clear();
    contacts_.Clear();
    // The entries hold raw body and fixture pointers into this world, so they are cleared before
    // it goes.
    world_.reset();
    CreateWorld();
    ++attachGeneration_;
    stepping_ = false;
}

ColliderEntry* PhysicsWorld::EntryOf(const Collider2D& c) {
    return c.link_.get();
}
BodyEntry* PhysicsWorld::EntryOf(const Rigidbody2D& rb) {
    return rb.link_.get();
}

Pose PhysicsWorld::ReadPose(const Transform& t) {
    Vector3 p = t.position();
    return {{p.x, p.y}, t.eulerAngles().z};
}

// ---- layers ----

bool PhysicsWorld::LayersCollide(int a, int b) const {
    // An out-of-range layer collides with everything, and the check keeps the shift below valid.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return (layerMasks_[static_cast<size_t>(a)] & (1u << b)) != 0;
}

uint32_t PhysicsWorld::LayerMask(int layer) const {
    if (layer < 0 || layer >= 32) return 0xFFFFFFFFu;
    return layerMasks_[static_cast<size_t>(layer)];
}

void PhysicsWorld::SetLayerMask(int layer, uint32_t mask) {
    if (layer < 0 || layer >= 32) return;
    // The matrix is symmetric: the row and the column change together.
    for (int other = 0; other < 32; ++other) {
        // Example: a mask for layer 2 that lacks bit 5 clears bit 5 in row 2 and bit 2 in row 5.
        bool on = (mask & (1u << other)) != 0;
        auto set = [](uint32_t& row, int bit, bool value) {
            row = value ? (row | (1u << bit)) : (row & ~(1u << bit));
        };
        set(layerMasks_[static_cast<size_t>(layer)], other, on);
        set(layerMasks_[static_cast<size_t>(other)], layer, on);
    }
    for (auto& e : colliders_) {
        // Refilter makes Box2D test the existing contacts again, which ends pairs that are now
        // ignored; pairs now allowed have no contact yet and need the new search.
        for (b2Fixture* f : e->fixtures) f->Refilter();
        if (e->body) LookForNewPairs(*e->body);
    }
}

// The one rule for who may meet, shared by Box2D's filter and the trigger pass in Detect. Two
// colliders on the same object never interact.
bool PhysicsWorld::Interacts(const Collider2D& a, const Collider2D& b) const {
    const GameObject* ga = a.gameObject();
    const GameObject* gb = b.gameObject();
    if (!ga || !gb || ga == gb) return false;
    return LayersCollide(ga->layer(), gb->layer());
}

bool PhysicsWorld::Filter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    return ca && cb && world_.Interacts(*ca, *cb);
}

// ---- colliders ----

void PhysicsWorld::AddCollider(Collider2D& c) {
    if (EntryOf(c)) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &c;
    entry->index = colliders_.size();
    entry->attachGeneration = 0;  // attach at once
    c.link_.set(entry.get());
    colliders_.push_back(std::move(entry));
    // Attaches and builds the fixtures now instead of at the next step, provided the object is
    // active.
    SyncOne(c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c, bool notify) {
    ColliderEntry* e = EntryOf(c);
    if (!e) return;
    Detach(*e);
    size_t i = e->index;
    // Swap and pop: the last entry fills the gap and takes over its index, so removal doesn't
    // shift the list. When the removed entry is the last one, it swaps with itself.
    std::swap(colliders_[i], colliders_.back());
    colliders_[i]->index = i;
    colliders_.pop_back();
    c.link_.set(nullptr);
    // Callbacks come after the entry has left the list and the link is empty, so they may add or
    // remove colliders themselves. Without `notify` the contacts are dropped silently.
    if (notify)
        Deliver(contacts_.Remove(c));
    else
        contacts_.Forget(c);
}

void PhysicsWorld::ShapeChanged(Collider2D& c) {
    // Only marks the entry; the next sync rebuilds once however many changes came before it.
    if (ColliderEntry* e = EntryOf(c)) e->shapeDirty = true;
}

// The nearest Rigidbody2D at or above the object decides. If that one isn't in the world the
// search ends there and does not go on to one higher up.
Rigidbody2D* PhysicsWorld::FindRigidbody(const GameObject* go) {
    for (; go; go = go->parent()) {
        if (Rigidbody2D* rb = go->GetComponent<Rigidbody2D>()) {
            // A body that isn't in the world yet (its OnEnable is still to come) or any more:
            // the collider stands alone until it is.
            return EntryOf(*rb) ? rb : nullptr;
        }
    }
    return nullptr;
}

// Notices reparenting anywhere above the collider by comparing the parent chain with the stored
// one. Stored pointers are compared, not followed. With [A, B] stored and only A left above, i
// ends at 1 against a size of 2, which is a mismatch.
bool PhysicsWorld::SameAncestors(const ColliderEntry& e) const {
    size_t i = 0;
    for (const GameObject* p = e.collider->gameObject()->parent(); p; p = p->parent(), ++i)
        if (i >= e.ancestors.size() || e.ancestors[i] != p) return false;
    return i == e.ancestors.size();
}

void PhysicsWorld::Attach(ColliderEntry& e) {
    // The caller has set e.rigidbody from FindRigidbody, which returns only bodies that have an
    // entry, so the lookup here finds one.
    if (e.rigidbody) {
        BodyEntry* be = EntryOf(*e.rigidbody);
        e.body = be->body;
        e.ownsBody = false;
        be->colliders.push_back(&e);
    } else {
        Pose p = ReadPose(*e.collider->transform());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = B2(p.position);
        def.angle = p.angle * kDegToRad;
        e.body = world_->CreateBody(&def);
        e.ownsBody = true;
        e.pose = p;
    }
    // The body has no fixtures of this collider yet, so the build must happen even if the frame is
    // unchanged.
    e.shapeDirty = true;
}

void PhysicsWorld::DestroyFixtures(ColliderEntry& e) {
    if (e.body)
        for (b2Fixture* f : e.fixtures) e.body->DestroyFixture(f);
    e.fixtures.clear();
    // Box2D recomputes the body's mass from the fixtures left, which overwrites a mass set by
    // hand; ApplyMass has to run again.
    if (e.rigidbody)
        if (BodyEntry* be = EntryOf(*e.rigidbody)) be->massDirty = true;
}

// Takes the collider off its body but leaves the entry in the list: SyncCollider attaches it anew,
// RemoveCollider goes on to drop it. A body shared with other colliders loses only this one's
// fixtures.
void PhysicsWorld::Detach(ColliderEntry& e) {
    if (e.body) {
        if (e.ownsBody) {
            world_->DestroyBody(e.body);  // takes the fixtures with it
            e.fixtures.clear();
        } else {
            DestroyFixtures(e);
            if (BodyEntry* be = e.rigidbody ? EntryOf(*e.rigidbody) : nullptr) {
                auto& list = be->colliders;
                list.erase(std::remove(list.begin(), list.end(), &e), list.end());
            }
        }
    }
    e.fixtures.clear();
    e.body = nullptr;
    e.ownsBody = false;
    e.rigidbody = nullptr;
}

// Gives the collider's map relative to a reference pose. The matrix holds the images of the x and
// y axes in its first two rows and the translation in the fourth. Example: with the reference at
// (2, 0) turned by 90 degrees and the collider at (2, 3), tx is 0 and ty is 3, and turning back
// gives (3, 0) in the body's frame.
Frame2D PhysicsWorld::FrameOf(const Matrix4x4& m, const Pose& ref) {
    float th = ref.angle * kDegToRad;
    float cs = std::cos(th), sn = std::sin(th);
    float a = m.m[0][0], b = m.m[0][1], cc = m.m[1][0], d = m.m[1][1];
    float tx = m.m[3][0] - ref.position.x, ty = m.m[3][1] - ref.position.y;
    // Rotate the collider's world map back by the reference frame's angle.
    Frame2D f;
    f.a = cs * a + sn * b;
    f.b = -sn * a + cs * b;
    f.c = cs * cc + sn * d;
    f.d = -sn * cc + cs * d;
    f.tx = cs * tx + sn * ty;
    f.ty = -sn * tx + cs * ty;
    return f;
}

void PhysicsWorld::Rebuild(ColliderEntry& e, const Frame2D& frame) {
    DestroyFixtures(e);
    ++shapeBuilds_;
    e.frame = frame;
    e.shapeDirty = false;
    // The old fixtures are gone by this point, so a collider with a non-finite frame is left with
    // none.
    if (!e.body || !frame.Finite()) return;
    Collider2D& c = *e.collider;
    b2FixtureDef proto;
    // With a density of 1 a shape's mass equals its area. Automatic mass uses that as it is;
    // ApplyMass rescales it for a set mass.
    proto.density = 1.0f;
    proto.friction = 0.4f;
    proto.restitution = 0.0f;
    proto.isSensor = c.isTrigger();
    proto.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    FixtureBuilder builder(*e.body, frame, proto, e.fixtures);
    c.BuildShapes(builder);
    // Must follow BuildShapes: for a static body the search runs around the body's current
    // fixtures.
    WakeAround(*e.body);
    if (e.rigidbody)
        if (BodyEntry* be = EntryOf(*e.rigidbody)) be->massDirty = true;
}

void PhysicsWorld::SyncCollider(ColliderEntry& e) {
    Collider2D& c = *e.collider;
    GameObject* go = c.gameObject();
    // An object on its way out (deactivating) keeps what it has until its colliders leave.
    if (!go || !go->activeInHierarchy()) return;
    // Walking up for a rigid body is needed only when bodies came or went or the object was
    // reparented. If the search ends at the same body, the attachment and its fixtures stay.
    if (e.attachGeneration != attachGeneration_ || !SameAncestors(e)) {
        Rigidbody2D* rb = FindRigidbody(go);
        if (rb != e.rigidbody || !e.body) {
            Detach(e);
            e.rigidbody = rb;
            Attach(e);
        }
        e.attachGeneration = attachGeneration_;
        e.ancestors.clear();
        for (const GameObject* p = go->parent(); p; p = p->parent()) e.ancestors.push_back(p);
    }
    // Fixtures are placed relative to this Transform: the rigid body's, or the collider's own when
    // it stands alone.
    const Transform& reference = e.rigidbody ? *e.rigidbody->transform() : *c.transform();
    Pose refPose = ReadPose(reference);
    if (e.ownsBody && refPose != e.pose) {
        e.body->SetTransform(B2(refPose.position), refPose.angle * kDegToRad);
        e.pose = refPose;
        WakeAround(*e.body);
    }
    const Matrix4x4& m = c.transform()->localToWorldMatrix();
    std::array<float, 6> seen = {m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[3][0], m.m[3][1]};
    // A body that moves with its colliders changes both the matrix and the reference, but not the
    // frame between them. The exact comparison skips the work when nothing moved; Near then skips
    // the rebuild when only rounding differs.
    if (e.shapeDirty || seen != e.seenMatrix || refPose != e.seenReference) {
        Frame2D frame = FrameOf(m, refPose);
        e.seenMatrix = seen;
        e.seenReference = refPose;
        if (e.shapeDirty || !frame.Near(e.frame)) Rebuild(e, frame);
    }
    if (go->layer() != e.layer) {
        // Filtering reads the layer from the object, so the fixtures themselves stay as they are
        // and only the pairs are decided again.
        e.layer = go->layer();
        for (b2Fixture* f : e.fixtures) f->Refilter();
        if (!e.fixtures.empty()) LookForNewPairs(*e.body);
    }
}

// ---- bodies ----

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    EnsureBody(rb);
    // Colliders at or below this object may stand alone or hang on a body further up; raising the
    // counter makes them choose again at the next sync.
    ++attachGeneration_;
}

BodyEntry& PhysicsWorld::EnsureBody(Rigidbody2D& rb) {
    if (BodyEntry* be = EntryOf(rb)) return *be;
    auto entry = std::make_unique<BodyEntry>();
    entry->rigidbody = &rb;
    entry->index = bodies_.size();
    // The entry is held by unique_ptr, so its address stays the same when bodies_ grows and the
    // link can keep it.
    rb.link_.set(entry.get());
    CreateBodyFor(*entry);
    bodies_.push_back(std::move(entry));
    return *bodies_.back();
}

void PhysicsWorld::CreateBodyFor(BodyEntry& be) {
    Rigidbody2D& rb = *be.rigidbody;
    Pose p = ReadPose(*rb.transform());
    b2BodyDef def;
    def.type = B2Type(rb.bodyType_);
    def.position = B2(p.position);
    def.angle = p.angle * kDegToRad;
    // The velocities come from the component, where RemoveBody stores them, so a body that leaves
    // and returns keeps its motion. Angles and angular velocity are degrees in the component and
    // radians in Box2D.
    def.linearVelocity = B2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * kDegToRad;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation();
    def.enabled = rb.simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    be.body = world_->CreateBody(&def);
    // Recorded as synced so that the next SyncBody doesn't take the starting pose for a move.
    be.synced = p;
    ApplyMass(be);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    BodyEntry* be = EntryOf(rb);
    if (!be) return;
    // Kept for when the object comes back.
    b2Vec2 v = be->body->GetLinearVelocity();
    rb.velocity_ = {v.x, v.y};
    rb.angularVelocity_ = be->body->GetAngularVelocity() / kDegToRad;
    // The colliders lose their fixtures with the body and find a new one at the next sync.
    for (ColliderEntry* ce : be->colliders) {
        // Destroying the body frees its fixtures, so these pointers must go first; a later
        // DestroyFixtures would otherwise free them twice.
        ce->fixtures.clear();
        ce->body = nullptr;
        ce->rigidbody = nullptr;
        ce->attachGeneration = 0;
    }
    world_->DestroyBody(be->body);
    size_t i = be->index;
    std::swap(bodies_[i], bodies_.back());
    bodies_[i]->index = i;
    bodies_.pop_back();
    rb.link_.set(nullptr);
    ++attachGeneration_;
}

void PhysicsWorld::ApplyMass(BodyEntry& be) {
    be.massDirty = false;
    b2Body* body = be.body;
    // Static and kinematic bodies have no mass in Box2D.
    if (body->GetType() != b2_dynamicBody) return;
    body->ResetMassData();
    const Rigidbody2D& rb = *be.rigidbody;
    if (rb.useAutoMass_) return;
    // A set mass keeps the shape's distribution: inertia scales with it.
    b2MassData md;
    body->GetMassData(&md);
    float m = rb.mass_;
    // Box2D gives inertia about the body's origin, so the share due to the centre's offset is
    // taken out, the rest scaled and the offset put back for the new mass. Example: mass 2,
    // inertia 10 and squared offset 1 leave 8 about the centre; a set mass of 4 doubles that to 16
    // and adds 4, giving 20.
    float offset2 = b2Dot(md.center, md.center);
    float centreInertia = md.I - md.mass * offset2;
    // A body whose shapes have no mass has nothing to scale, and the test avoids dividing by zero.
    float scale = md.mass > 0.0f ? m / md.mass : 0.0f;
    md.I = centreInertia * scale + m * offset2;
    md.mass = m;
    body->SetMassData(&md);
}

// Does nothing while the body isn't in the world; CreateBodyFor reads the same fields when it
// enters.
void PhysicsWorld::ApplySettings(Rigidbody2D& rb) {
    BodyEntry* be = EntryOf(rb);
    if (!be) return;
    b2Body* body = be->body;
    b2BodyType type = B2Type(rb.bodyType_);
    if (body->GetType() != type) {
        body->SetType(type);
        LookForNewPairs(*body);
        be->massDirty = true;
    }
    body->SetGravityScale(rb.gravityScale_);
    body->SetLinearDamping(rb.drag_);
    body->SetAngularDamping(rb.angularDrag_);
    if (body->IsFixedRotation() != rb.freezeRotation()) {
        body->SetFixedRotation(rb.freezeRotation());
        be->massDirty = true;
    }
    bool endContacts = false;
    if (body->IsEnabled() != rb.simulated_) {
        body->SetEnabled(rb.simulated_);
        if (rb.simulated_) LookForNewPairs(*body);
        endContacts = !rb.simulated_;
    }
    ApplyMass(*be);
    // Comes last because it runs callbacks, which may destroy the body; nothing here reads it
    // afterwards.
    if (endContacts) EndContactsOf(rb);
}

void PhysicsWorld::EndContactsOf(Rigidbody2D& rb) {
    BodyEntry* be = EntryOf(rb);
    if (!be) return;
    std::vector<Handle<Collider2D>> attached;
    for (ColliderEntry* ce : be->colliders) attached.emplace_back(ce->collider);
    // All events are gathered before any is delivered, so no callback can change the collider list
    // while it is being walked.
    std::vector<ContactEvent> events;
    for (auto& h : attached) {
        if (Collider2D* c = h.Get()) {
            auto ended = contacts_.Remove(*c);
            events.insert(events.end(), std::make_move_iterator(ended.begin()),
                          std::make_move_iterator(ended.end()));
        }
    }
    Deliver(events);
}

// Doesn't move the b2Body: it takes the Transform's current pose as already synced, so the next
// SyncBody leaves the body where it is.
void PhysicsWorld::BodyTeleported(Rigidbody2D& rb) {
    if (BodyEntry* be = EntryOf(rb)) {
        be->synced = ReadPose(*rb.transform());
        WakeAround(*be->body);
    }
}

void PhysicsWorld::SyncBody(BodyEntry& be) {
    Rigidbody2D& rb = *be.rigidbody;
    if (!rb.gameObject() || !rb.gameObject()->activeInHierarchy()) return;
    Pose p = ReadPose(*rb.transform());
    // An exact comparison works here because `synced` is itself always the result of ReadPose.
    if (p == be.synced) return;
    // The Transform was moved by hand (or with a parent): the body follows.
    be.body->SetTransform(B2(p.position), p.angle * kDegToRad);
    WakeAround(*be.body);
    be.synced = p;
}

// ---- syncing and stepping ----

void PhysicsWorld::Sync() {
    for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
    for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
    // Masses come last because the rebuilds above mark them dirty; a body with several changed
    // colliders is then recomputed once here.
    for (size_t i = 0; i < bodies_.size(); ++i)
        if (bodies_[i]->massDirty) ApplyMass(*bodies_[i]);
}

void PhysicsWorld::SyncOne(Collider2D& c) {
    ColliderEntry* e = EntryOf(c);
    if (!e) return;
    // The collider goes first, since attaching it decides which body has to be synced and
    // reweighed.
    SyncCollider(*e);
    if (e->rigidbody) {
        if (BodyEntry* be = EntryOf(*e->rigidbody)) {
            SyncBody(*be);
            if (be->massDirty) ApplyMass(*be);
        }
    }
}

void PhysicsWorld::BeforeStep(BodyEntry& be, float dt) {
    b2Body* body = be.body;
    Rigidbody2D& rb = *be.rigidbody;
    // Taken before any teleport below, so that AfterStep sees the teleport as movement and writes
    // it to the Transform.
    be.prePosition = body->GetPosition();
    be.preAngle = body->GetAngle();
    be.moved = false;
    be.rotated = false;
    bool hasMove = rb.hasMove_, hasRotation = rb.hasMoveRotation_;
    // A request is used up here even when the body is disabled, so it can't fire later when the
    // body is enabled again.
    rb.hasMove_ = false;
    rb.hasMoveRotation_ = false;
    if (!body->IsEnabled()) return;
    bool canSweep = body->GetType() != b2_staticBody;
    if (hasMove) {
        b2Vec2 target = B2(rb.moveTarget_);
        b2Vec2 delta = target - body->GetPosition();
        // Box2D caps a step's travel; a longer move is a teleport.
        if (!canSweep || delta.Length() > 0.9f * b2_maxTranslation) {
            body->SetTransform(target, body->GetAngle());
            WakeAround(*body);
        } else {
            // The body is swept to its target by a velocity that covers the distance in one step,
            // so it can push and touch things on the way. A target 0.5 units off with dt = 0.02
            // needs 25 units per second. AfterStep puts the saved velocity back.
            be.savedVelocity = body->GetLinearVelocity();
            body->SetLinearVelocity((1.0f / dt) * delta);
            be.moved = true;
        }
    }
    if (hasRotation) {
        float target = rb.moveAngle_ * kDegToRad;
        float delta = target - body->GetAngle();
        // Same rule as for moves: a turn close to Box2D's limit per step, or on a static body, is
        // set outright.
        if (!canSweep || std::fabs(delta) > 0.9f * b2_maxRotation) {
            body->SetTransform(body->GetPosition(), target);
            WakeAround(*body);
        } else {
            be.savedAngularVelocity = body->GetAngularVelocity();
            body->SetAngularVelocity(delta / dt);
            be.rotated = true;
        }
    }
}

void PhysicsWorld::AfterStep(BodyEntry& be) {
    b2Body* body = be.body;
    Rigidbody2D& rb = *be.rigidbody;
    // The sweep velocity was meant for this step only. Restoring the old one also discards what
    // collisions did to the velocity during the sweep.
    if (be.moved) body->SetLinearVelocity(be.savedVelocity);
    if (be.rotated) body->SetAngularVelocity(be.savedAngularVelocity);
    bool freezeX = HasFlag(rb.constraints_, RigidbodyConstraints2D::FreezePositionX);
    bool freezeY = HasFlag(rb.constraints_, RigidbodyConstraints2D::FreezePositionY);
    // Box2D has no lock for a single axis, so the step runs freely and the frozen axis is put
    // back. From (1, 2) to (3, 5) with x frozen, the body ends at (1, 5) with no x velocity.
    if ((freezeX || freezeY) && body->GetType() == b2_dynamicBody) {
        b2Vec2 p = body->GetPosition();
        b2Vec2 v = body->GetLinearVelocity();
        if (freezeX) {
            p.x = be.prePosition.x;
            v.x = 0.0f;
        }
        if (freezeY) {
            p.y = be.prePosition.y;
            v.y = 0.0f;
        }
        if (p != body->GetPosition()) body->SetTransform(p, body->GetAngle());
        body->SetLinearVelocity(v);
    }
    b2Vec2 pos = body->GetPosition();
    float angle = body->GetAngle();
    bool movedNow = pos != be.prePosition;
    bool turnedNow = angle != be.preAngle;
    // A body at rest leaves its Transform unwritten.
    if (!movedNow && !turnedNow) return;
    Transform* t = rb.transform();
    // Box2D knows no z, so the object's depth is carried over.
    if (movedNow) t->SetPosition({pos.x, pos.y, t->position().z});
    if (turnedNow) {
        Vector3 e = t->eulerAngles();
        e.z = angle / kDegToRad;
        t->SetEulerAngles(e);
    }
    // Read back from the Transform instead of copied from the body: the trip through Euler angles
    // can round, and SyncBody would then mistake this write for a move by hand.
    be.synced = ReadPose(*t);
}

void PhysicsWorld::Detect() {
    contacts_.BeginDetection();
    // Box2D keeps contacts (sensors included) for every pair with a dynamic body in it.
    for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext()) {
        if (!k->IsTouching()) continue;
        Collider2D* x = ColliderOf(k->GetFixtureA());
        Collider2D* y = ColliderOf(k->GetFixtureB());
        // Fixtures of one collider don't count as touching each other.
        if (!x || !y || x == y) continue;
        if (k->GetFixtureA()->IsSensor() || k->GetFixtureB()->IsSensor())
            contacts_.AddTrigger(*x, *y);
        else
            contacts_.AddContact(*x, *y, *k);
    }
    // Triggers where neither body is dynamic, which Box2D leaves alone: our own overlap pass.
    struct Query final : b2QueryCallback {
        PhysicsWorld* world = nullptr;
        Collider2D* self = nullptr;
        b2Fixture* fixture = nullptr;
        bool ReportFixture(b2Fixture* other) override {
            const b2Body* body = other->GetBody();
            // Pairs with a dynamic body were handled by the contact loop above, and fixtures of
            // one body never report each other.
            if (body == fixture->GetBody() || body->GetType() == b2_dynamicBody) return true;
            Collider2D* c = ColliderOf(other);
            if (!c || c == self) return true;
            // Two such triggers both look: the one with the lower id answers for the pair.
            if (other->IsSensor() && c->GetInstanceID() < self->GetInstanceID()) return true;
            // A trigger with several fixtures can meet the same collider more than once; a pair
            // already detected needs no second overlap test.
            if (world->contacts_.Detected(*self, *c) || !world->Interacts(*self, *c)) return true;
            if (b2TestOverlap(fixture->GetShape(), 0, other->GetShape(), 0,
                              fixture->GetBody()->GetTransform(), body->GetTransform()))
                world->contacts_.AddTrigger(*self, *c);
            return true;
        }
    } query;
    query.world = this;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        ColliderEntry& e = *colliders_[i];
        // Only triggers on enabled static or kinematic bodies start a search. A solid collider is
        // found from the trigger's side.
        if (!e.collider->isTrigger() || !e.body || !e.body->IsEnabled() ||
            e.body->GetType() == b2_dynamicBody)
            continue;
        query.self = e.collider;
        for (b2Fixture* f : e.fixtures) {
            query.fixture = f;
            world_->QueryAABB(&query, f->GetAABB(0));
        }
    }
}

bool PhysicsWorld::Step(float dt) {
    // A nested step would run in the middle of another step or of its event list, so both states
    // refuse it.
    if (stepping_ || delivering_ > 0) {
        Log::Error("Physics2D: a step was asked for inside a physics callback; refused");
        return false;
    }
    if (!(dt > 0.0f) || !std::isfinite(dt)) return false;
    stepping_ = true;
    Sync();
    for (auto& be : bodies_) {
        BeforeStep(*be, dt);
        // Read after the requested moves are applied and before the solver changes it, so contact
        // events can use the speed at which the bodies met.
        be->stepVelocity = be->body->GetLinearVelocity();
    }
    // Set at each step, so a change to Physics2D::gravity takes effect at the next one.
    world_->SetGravity(B2(Physics2D::gravity));
    // Iteration settings of zero or less still give one iteration.
    world_->Step(dt, std::max(1, Physics2D::velocityIterations), std::max(1, Physics2D::positionIterations));
    for (auto& be : bodies_)
        if (be->body->IsEnabled()) AfterStep(*be);
    Detect();
    // A collider without a rigid body counts as having zero velocity.
    std::vector<ContactEvent> events = contacts_.EndDetection([](const Collider2D& c) {
        const ColliderEntry* e = EntryOf(c);
        const BodyEntry* be = e && e->rigidbody ? EntryOf(*e->rigidbody) : nullptr;
        return be ? Vector2{be->stepVelocity.x, be->stepVelocity.y} : Vector2{};
    });
    // Cleared before delivery; from here on the delivery counter is what refuses a nested step.
    stepping_ = false;
    Deliver(events);
    return true;
}

void PhysicsWorld::Deliver(const std::vector<ContactEvent>& events) {
    if (events.empty()) return;
    // Raised only around the callbacks, and lowered again on leaving the scope, even through an
    // exception.
    DeliveryScope scope(delivering_);
    contacts_.Deliver(events);
}

}  // namespace engine::physics
