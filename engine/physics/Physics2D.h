#pragma once
// Physics2D: settings, the layer collision matrix, stepping and queries of the one 2D physics
// world (Box2D underneath; world units are engine units).
//
// Stepping. The world steps once per fixed step of the frame loop (Phase::FixedStep, after the
// components' FixedUpdate), by Time::fixedDeltaTime: it first takes over Transform changes
// (SyncTransforms), steps, writes the bodies' poses back to their Transforms, then delivers the
// trigger and collision callbacks of that step. Callbacks never run inside Box2D; they may
// destroy, disable or deactivate anything.
//
// Callbacks. Component::OnTriggerEnter2D / Stay2D / Exit2D and OnCollisionEnter2D / Exit2D go to
// every awake component of both objects (disabled components too, as the original engine does),
// and to the components of a collider's body's object when that is a parent. Rules:
//   - A trigger overlapping any other collider reports, whatever the body types (static trigger
//     against static collider included), unless the two share a body or an object or their
//     layers ignore each other. Enter once, Stay every step while they overlap, Exit once.
//     Pairs with a dynamic body are Box2D's own contacts, which see a body that moved into
//     another at the following step; placed or teleported colliders are seen at once.
//   - Two solid colliders report collisions when Box2D makes a contact: at least one body is
//     dynamic and their layers collide.
//   - Exit is sent at once when either collider is disabled, destroyed, its object deactivated or
//     its body unsimulated (both colliders still live then).
//   - Changing isTrigger ends the old kind of contact (Exit) and starts the other (Enter).
//
// Queries see the colliders of simulated bodies and body-less colliders, sync transforms first,
// take a layer mask of GameObject layers, include triggers while queriesHitTriggers is set, and
// return raw pointers valid until something is destroyed (don't keep them across frames).

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/util/MathTypes.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    /// The surface normal at the hit; -direction when the ray starts inside the collider, zero
    /// for a ray of no length.
    Vector2 normal;
    float distance = 0.0f;
    /// distance / the ray's length (the length is capped at Physics2D::kMaxRayLength).
    float fraction = 0.0f;

    [[nodiscard]] Rigidbody2D* rigidbody() const;
    [[nodiscard]] Transform* transform() const;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr int kIgnoreRaycastLayer = 2;
    /// Every layer but "Ignore Raycast".
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr float kMaxRayLength = 1.0e6f;

    /// Zero unless set; read at every step.
    static Vector2 gravity;
    static bool queriesHitTriggers;
    /// A ray that starts inside a collider hits it at distance 0.
    static bool queriesStartInColliders;
    static int velocityIterations;
    static int positionIterations;

    /// Layers 0..31; out-of-range layers are logged and ignored (Get answers false).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreLayerCollision(int layerA, int layerB);
    /// Bit b set: `layer` collides with layer b.
    [[nodiscard]] static uint32_t GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, uint32_t mask);

    /// Moves bodies and colliders to where their Transforms are now.
    static void SyncTransforms();
    /// One step of `seconds` with its callbacks, outside the frame loop (tests, tools). Refused
    /// (false) inside a physics callback or for a step <= 0.
    static bool Simulate(float seconds);

    /// Results in order of increasing z of the colliders' objects (the one nearest a camera that
    /// looks along +z first); the single forms return the first of that order or nullptr.
    [[nodiscard]] static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = kDefaultRaycastLayers);
    [[nodiscard]] static std::vector<Collider2D*> OverlapPointAll(Vector2 point,
                                                                  uint32_t layerMask = kDefaultRaycastLayers);
    /// `size` is the full width and height; `angle` in degrees.
    [[nodiscard]] static Collider2D* OverlapBox(Vector2 centre, Vector2 size, float angle,
                                                uint32_t layerMask = kDefaultRaycastLayers);
    [[nodiscard]] static std::vector<Collider2D*> OverlapBoxAll(Vector2 centre, Vector2 size, float angle,
                                                                uint32_t layerMask = kDefaultRaycastLayers);
    [[nodiscard]] static Collider2D* OverlapCircle(Vector2 centre, float radius,
                                                   uint32_t layerMask = kDefaultRaycastLayers);
    [[nodiscard]] static std::vector<Collider2D*> OverlapCircleAll(
        Vector2 centre, float radius, uint32_t layerMask = kDefaultRaycastLayers);

    /// Hits sorted by distance (ties: increasing z); one hit per collider. A zero direction or
    /// distance finds the colliders containing `origin`.
    [[nodiscard]] static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                              uint32_t layerMask = kDefaultRaycastLayers);
    [[nodiscard]] static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                              float distance = kInfinity,
                                                              uint32_t layerMask = kDefaultRaycastLayers);
    /// A 3D ray (a camera's) against the colliders, each taken in the plane z = its object's z;
    /// hits sorted by distance along the ray.
    [[nodiscard]] static std::vector<RaycastHit2D> GetRayIntersectionAll(
        Vector3 origin, Vector3 direction, float distance = kInfinity,
        uint32_t layerMask = kDefaultRaycastLayers);
    [[nodiscard]] static RaycastHit2D GetRayIntersection(Vector3 origin, Vector3 direction,
                                                         float distance = kInfinity,
                                                         uint32_t layerMask = kDefaultRaycastLayers);

    [[nodiscard]] static bool IsTouching(const Collider2D& a, const Collider2D& b);

    /// Back to the defaults (gravity zero, every layer colliding, triggers queried). Engine::Reset
    /// calls it once the world is empty.
    static void ResetSettings();
};

}  // namespace engine
