/*
 * Answers overlap and ray queries against the one PhysicsWorld, and passes layer, sync and step
 * calls on to it. A 2D query syncs the world, lets Box2D's broad phase propose fixtures, filters
 * their colliders through Accept and sorts what is left; a 3D ray walks the collider entries
 * instead. The single-result forms run the full query and take its first element. Calls that only
 * read masks, sync or reset go through Existing and so never create a world, while queries, mask
 * changes and Simulate go through Get, which does.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using physics::PhysicsWorld;

// ResetSettings repeats these defaults; change both together.
Vector2 Physics2D::gravity{0.0f, 0.0f};
bool Physics2D::queriesHitTriggers = true;
bool Physics2D::queriesStartInColliders = true;
int Physics2D::velocityIterations = 8;
int Physics2D::positionIterations = 3;

Rigidbody2D* RaycastHit2D::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}
Transform* RaycastHit2D::transform() const {
    return collider ? collider->transform() : nullptr;
}

namespace {

// `what` is the calling method's name, used only in the log line.
bool ValidLayer(int layer, const char* what) {
    if (layer >= 0 && layer < 32) return true;
    Log::Error("Physics2D::", what, ": layer ", layer, " is out of range (0..31)");
    return false;
}

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The range check comes before the shift because shifting a 32-bit value by a negative count or by
// 32 and more is undefined. With a mask of ~(1u << 2), a collider on layer 2 is refused and one on
// layer 3 goes on to the trigger test.
bool Accept(const Collider2D& c, uint32_t layerMask) {
    const GameObject* go = c.gameObject();
    if (!go) return false;
    int layer = go->layer();
    if (layer < 0 || layer >= 32 || (layerMask & (1u << layer)) == 0) return false;
    return Physics2D::queriesHitTriggers || !c.isTrigger();
}

float DepthOf(const Collider2D& c) {
    return c.transform() ? c.transform()->position().z : 0.0f;
}

// Stable, so colliders at equal depth keep the order in which the query found them.
void SortByDepth(std::vector<Collider2D*>& out) {
    std::stable_sort(out.begin(), out.end(),
                     [](const Collider2D* a, const Collider2D* b) { return DepthOf(*a) < DepthOf(*b); });
}

// Without the sync a query would still see the poses of the last step or sync, not Transform
// changes made since.
PhysicsWorld& SyncedWorld() {
    PhysicsWorld& w = PhysicsWorld::Get();
    w.Sync();
    return w;
}

// Colliders whose fixtures pass `test`, found through the broad phase within `box`.
template <class Test>
std::vector<Collider2D*> Collect(PhysicsWorld& w, const b2AABB& box, uint32_t layerMask, Test test) {
    // A collider can own several fixtures, one per convex piece for instance, but is listed once.
    // If one fixture fails the test its later ones still get their turn. Each path returns true
    // because false would end Box2D's query early.
    struct Query final : b2QueryCallback {
        Test* test;
        uint32_t mask;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = PhysicsWorld::ColliderOf(f);
            if (!c || !Accept(*c, mask)) return true;
            if (std::find(found.begin(), found.end(), c) != found.end()) return true;
            if ((*test)(*f)) found.push_back(c);
            return true;
        }
    } query;
    query.test = &test;
    query.mask = layerMask;
    w.world().QueryAABB(&query, box);
    SortByDepth(query.found);
    // `found` is a member of a local, not a local itself, so without std::move the return would
    // copy it.
    return std::move(query.found);
}

std::vector<Collider2D*> ShapeOverlap(const b2Shape& shape, uint32_t layerMask) {
    PhysicsWorld& w = SyncedWorld();
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    shape.ComputeAABB(&box, identity, 0);
    // The query shape is already in world coordinates, hence the identity transform for it; only
    // the fixture needs its body's. Child index 0 is enough, since polygons, circles and edges
    // have a single child each.
    return Collect(w, box, layerMask, [&](const b2Fixture& f) {
        return b2TestOverlap(&shape, 0, f.GetShape(), 0, identity, f.GetBody()->GetTransform());
    });
}

std::vector<Collider2D*> PointOverlap(Vector2 point, uint32_t layerMask) {
    if (!Finite(point)) return {};
    PhysicsWorld& w = SyncedWorld();
    b2Vec2 p(point.x, point.y);
    b2AABB box;
    // The box only has to pick candidates; TestPoint decides. Edge shapes have no inside and fail
    // TestPoint, so an edge collider is not found by a point.
    box.lowerBound = p - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = p + b2Vec2(b2_epsilon, b2_epsilon);
    return Collect(w, box, layerMask, [&](const b2Fixture& f) { return f.TestPoint(p); });
}

Collider2D* First(const std::vector<Collider2D*>& all) {
    return all.empty() ? nullptr : all.front();
}

void SortHits(std::vector<RaycastHit2D>& hits) {
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        // Hits that start inside a collider share distance 0, so depth puts them in order.
        if (a.distance != b.distance) return a.distance < b.distance;
        return DepthOf(*a.collider) < DepthOf(*b.collider);
    });
}

}  // namespace

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA, "IgnoreLayerCollision") || !ValidLayer(layerB, "IgnoreLayerCollision")) return;
    PhysicsWorld& w = PhysicsWorld::Get();
    uint32_t mask = w.LayerMask(layerA);
    // Only layerA's row is edited here; SetLayerMask mirrors it into the other rows. Ignoring
    // layer 3 in a full mask turns 0xFFFFFFFF into 0xFFFFFFF7.
    mask = ignore ? (mask & ~(1u << layerB)) : (mask | (1u << layerB));
    w.SetLayerMask(layerA, mask);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayer(layerA, "GetIgnoreLayerCollision") || !ValidLayer(layerB, "GetIgnoreLayerCollision"))
        return false;
    PhysicsWorld* w = PhysicsWorld::Existing();
    // A world starts with every layer colliding, so without one no pair can be ignored.
    return w && !w->LayersCollide(layerA, layerB);
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
    if (!ValidLayer(layer, "GetLayerCollisionMask")) return 0;
    PhysicsWorld* w = PhysicsWorld::Existing();
    return w ? w->LayerMask(layer) : kAllLayers;
}

void Physics2D::SetLayerCollisionMask(int layer, uint32_t mask) {
    if (!ValidLayer(layer, "SetLayerCollisionMask")) return;
    PhysicsWorld::Get().SetLayerMask(layer, mask);
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->Sync();
}

bool Physics2D::Simulate(float seconds) {
    // The negated comparison catches NaN as well as zero and negative steps; infinity needs the
    // second test.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        Log::Warning("Physics2D::Simulate: step ", seconds, " is not above 0; nothing simulated");
        return false;
    }
    return PhysicsWorld::Get().Step(seconds);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
    return First(OverlapPointAll(point, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, uint32_t layerMask) {
    return PointOverlap(point, layerMask);
}

Collider2D* Physics2D::OverlapBox(Vector2 centre, Vector2 size, float angle, uint32_t layerMask) {
    return First(OverlapBoxAll(centre, size, angle, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 centre, Vector2 size, float angle,
                                                  uint32_t layerMask) {
    if (!Finite(centre) || !Finite(size) || !std::isfinite(angle)) return {};
    // Negative sizes count by their absolute value: a size of (4, -2) gives half extents 2 and 1.
    // Only a box that is zero on both axes becomes a point query; one that is flat on a single
    // axis is still tested as a shape.
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    if (hx == 0.0f && hy == 0.0f) return PointOverlap(centre, layerMask);
    b2PolygonShape box;
    // The centre and angle are baked into the polygon's vertices, which is why ShapeOverlap can
    // use an identity transform.
    box.SetAsBox(hx, hy, {centre.x, centre.y}, angle * PhysicsWorld::kDegToRad);
    box.m_radius = 0.0f;  // the query box is exact; only the colliders keep Box2D's skin
    return ShapeOverlap(box, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 centre, float radius, uint32_t layerMask) {
    return First(OverlapCircleAll(centre, radius, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 centre, float radius, uint32_t layerMask) {
    if (!Finite(centre) || !std::isfinite(radius)) return {};
    // A negative radius is treated like zero, as a point query.
    if (radius <= 0.0f) return PointOverlap(centre, layerMask);
    b2CircleShape circle;
    circle.m_p = {centre.x, centre.y};
    circle.m_radius = radius;
    return ShapeOverlap(circle, layerMask);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
    auto hits = RaycastAll(origin, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                uint32_t layerMask) {
    std::vector<RaycastHit2D> hits;
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) return hits;
    float length = direction.magnitude();
    // Scaled to unit length so that a fraction of the ray times rayLength is a world distance. A
    // zero direction stays zero instead of dividing by zero.
    Vector2 dir = length > 0.0f ? direction / length : Vector2{};
    // The default distance is infinite; the cap keeps the ray's end point finite for Box2D.
    float rayLength = std::fmin(distance, kMaxRayLength);
    bool hasLength = length > 0.0f && rayLength > 0.0f;

    // A ray that starts inside a collider hits it at once; a ray of no length hits nothing else.
    if (queriesStartInColliders || !hasLength) {
        for (Collider2D* c : PointOverlap(origin, layerMask)) {
            RaycastHit2D hit;
            hit.collider = c;
            hit.point = origin;
            // Distance and fraction keep their default of 0, so these hits sort ahead of those
            // further along the ray.
            hit.normal = -dir;
            hits.push_back(hit);
        }
    }
    if (!queriesStartInColliders && !hasLength) hits.clear();
    if (!hasLength) {
        SortHits(hits);
        return hits;
    }

    PhysicsWorld& w = SyncedWorld();
    struct Cast final : b2RayCastCallback {
        uint32_t mask = 0;
        std::vector<RaycastHit2D>* hits = nullptr;
        float rayLength = 0.0f;
        // Box2D reads the return value as an instruction: -1 skips this fixture, 1 goes on without
        // shortening the ray. Fixtures arrive in no set order, which is why the hits are sorted
        // afterwards.
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider2D* c = PhysicsWorld::ColliderOf(f);
            if (!c || !Accept(*c, mask)) return -1.0f;
            // Keeps the nearest hit per collider. On a ray of length 10, a fixture hit at fraction
            // 0.6 is replaced by another of the same collider at 0.4, and the distance drops from
            // 6 to 4. A hit from inside has fraction 0 and is never replaced.
            auto it = std::find_if(hits->begin(), hits->end(),
                                   [c](const RaycastHit2D& h) { return h.collider == c; });
            if (it != hits->end() && it->fraction <= fraction) return 1.0f;
            RaycastHit2D hit;
            hit.collider = c;
            hit.point = {point.x, point.y};
            hit.normal = {normal.x, normal.y};
            hit.fraction = fraction;
            hit.distance = fraction * rayLength;
            if (it != hits->end())
                *it = hit;
            else
                hits->push_back(hit);
            return 1.0f;  // keep going: every hit is wanted
        }
    } cast;
    cast.mask = layerMask;
    cast.hits = &hits;
    cast.rayLength = rayLength;
    Vector2 end = origin + dir * rayLength;
    w.world().RayCast(&cast, {origin.x, origin.y}, {end.x, end.y});
    SortHits(hits);
    return hits;
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(Vector3 origin, Vector3 direction, float distance,
                                                           uint32_t layerMask) {
    std::vector<RaycastHit2D> hits;
    float length = direction.magnitude();
    // The negated comparison refuses a direction holding NaN along with the zero direction.
    if (!(length > 0.0f) || std::isnan(distance) || !std::isfinite(origin.x) || !std::isfinite(origin.y) ||
        !std::isfinite(origin.z))
        return hits;
    Vector3 dir = direction / length;
    if (std::fabs(dir.z) < 1e-6f) return hits;  // parallel to every collider's plane
    float rayLength = std::fmin(distance, kMaxRayLength);
    PhysicsWorld& w = SyncedWorld();
    // The ray meets each collider's plane at a different x and y, so no single 2D box or ray could
    // find the candidates.
    for (const auto& entry : w.colliders()) {
        Collider2D* c = entry->collider;
        if (!entry->body || !entry->body->IsEnabled() || !Accept(*c, layerMask)) continue;
        // Distance along the ray to the plane z = the collider's depth; dir has unit length, so t
        // is in world units. From z = -10 with dir.z = 0.5, a collider at z = 0 gives t = 20.
        float t = (DepthOf(*c) - origin.z) / dir.z;
        // Drops planes behind the origin or beyond the ray's end.
        if (t < 0.0f || t > rayLength) continue;
        b2Vec2 p(origin.x + dir.x * t, origin.y + dir.y * t);
        bool inside = std::any_of(entry->fixtures.begin(), entry->fixtures.end(),
                                  [&](const b2Fixture* f) { return f->TestPoint(p); });
        if (!inside) continue;
        RaycastHit2D hit;
        hit.collider = c;
        hit.point = {p.x, p.y};
        hit.distance = t;
        // With a distance of 0 and the origin exactly in the collider's plane, t and rayLength are
        // both 0, and dividing them would give NaN.
        hit.fraction = rayLength > 0.0f ? t / rayLength : 0.0f;
        hits.push_back(hit);
    }
    SortHits(hits);
    return hits;
}

RaycastHit2D Physics2D::GetRayIntersection(Vector3 origin, Vector3 direction, float distance,
                                           uint32_t layerMask) {
    auto hits = GetRayIntersectionAll(origin, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

bool Physics2D::IsTouching(const Collider2D& a, const Collider2D& b) {
    return a.IsTouching(b);
}

void Physics2D::ResetSettings() {
    gravity = {0.0f, 0.0f};
    queriesHitTriggers = true;
    queriesStartInColliders = true;
    velocityIterations = 8;
    positionIterations = 3;
    // A world that doesn't exist yet needs nothing, since it starts with full masks.
    if (PhysicsWorld* w = PhysicsWorld::Existing())
        for (int layer = 0; layer < 32; ++layer) w->SetLayerMask(layer, kAllLayers);
}

}  // namespace engine
