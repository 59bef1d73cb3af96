/*
 * Connects a collider component to the PhysicsWorld. Enabling adds it to the world and disabling
 * removes it; in between, link_ leads to its ColliderEntry, which holds the body and fixtures.
 * Setters store the new value and report it through ShapeChanged, while geometry queries first
 * sync this collider and then read the Box2D fixtures.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using physics::PhysicsWorld;

GameObject* Collision2D::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}
Transform* Collision2D::transform() const {
    return collider ? collider->transform() : nullptr;
}

Collider2D::~Collider2D() {
    // Normally OnDisable has taken it out already; this is for components freed without one.
    if (link_.get())
        if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RemoveCollider(*this, false);
}

void Collider2D::OnEnable() {
    PhysicsWorld::Get().AddCollider(*this);
}

void Collider2D::OnDisable() {
    // Uses Existing, which can be null, so a collider disabled when there is no world simply does
    // nothing.
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RemoveCollider(*this, true);
}

void Collider2D::ShapeChanged() {
    // Without a link there is nothing to update, so setters may be called before the collider is
    // enabled and just store their value.
    if (link_.get()) PhysicsWorld::Get().ShapeChanged(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetOffset(Vector2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // A linked collider answers from its entry; otherwise the hierarchy is searched, which also
    // works while disabled.
    if (const physics::ColliderEntry* e = link_.get()) return e->rigidbody;
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody2D>() : nullptr;
}

Rect Collider2D::bounds() const {
    Vector3 here = transform() ? transform()->position() : Vector3{};
    // The fallback is a zero-size rectangle at the transform's position, used when there is no
    // link, body or fixture.
    Rect empty(here.x, here.y, 0.0f, 0.0f);
    if (!link_.get()) return empty;
    PhysicsWorld::Get().SyncOne(const_cast<Collider2D&>(*this));
    // Fetched after SyncOne and checked again, so the code relies on the entry as it stands after
    // the sync.
    const physics::ColliderEntry* e = link_.get();
    if (!e || !e->body || e->fixtures.empty()) return empty;
    b2AABB box;
    bool first = true;
    for (const b2Fixture* f : e->fixtures) {
        const b2Shape* shape = f->GetShape();
        b2AABB part;
        // Child 0 is the whole shape for circles, polygons and edges.
        shape->ComputeAABB(&part, e->body->GetTransform(), 0);
        // Polygons and edges carry Box2D's skin; the collider's own outline is without it.
        if (shape->GetType() != b2Shape::e_circle) {
            // A circle's m_radius is its real radius and must stay. For the others, a skin of 0.01
            // turns -0.51..0.51 back into -0.5..0.5.
            b2Vec2 skin(shape->m_radius, shape->m_radius);
            part.lowerBound += skin;
            part.upperBound -= skin;
        }
        // The first part seeds the box, because a default b2AABB holds no usable value to combine
        // with.
        if (first)
            box = part;
        else
            box.Combine(part);
        first = false;
    }
    return Rect::MinMax(box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y);
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!link_.get()) return false;
    PhysicsWorld::Get().SyncOne(const_cast<Collider2D&>(*this));
    const physics::ColliderEntry* e = link_.get();
    // A disabled body contains no point, even though its fixtures still exist.
    if (!e || !e->body || !e->body->IsEnabled()) return false;
    return std::any_of(e->fixtures.begin(), e->fixtures.end(), [&](const b2Fixture* f) {
        return f->TestPoint({point.x, point.y});
    });
}

// Answers from the world's contacts without syncing first, unlike OverlapPoint.
bool Collider2D::IsTouching(const Collider2D& other) const {
    PhysicsWorld* w = PhysicsWorld::Existing();
    return w && w->contacts().IsTouching(*this, other);
}

bool Collider2D::IsTouchingLayers(uint32_t layerMask) const {
    PhysicsWorld* w = PhysicsWorld::Existing();
    return w && w->contacts().IsTouchingLayers(*this, layerMask);
}

void Collider2D::ReadFields(FieldReader& reader) {
    bool trigger = isTrigger_;
    reader.Read("isTrigger", trigger);
    SetIsTrigger(trigger);
    Vector2 offset = offset_;
    reader.Read("offset", offset);
    SetOffset(offset);
}

}  // namespace engine
