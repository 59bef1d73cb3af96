#pragma once
// Which pairs of colliders touch, step by step, and the enter / stay / exit callbacks that
// follow. Detection runs while no game code can run (right after a Box2D step) and only records;
// delivery comes afterwards and copes with callbacks that disable or destroy colliders.

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"

namespace engine::physics {

enum class ContactKind : uint8_t { Trigger, Collision };

struct PairKey {
    uint64_t lo = 0, hi = 0;  // instance ids, lower first
    bool operator==(const PairKey&) const = default;
};
struct PairKeyHash {
    size_t operator()(const PairKey& k) const noexcept {
        return static_cast<size_t>(k.lo * 0x9E3779B97F4A7C15ull ^
                                   (k.hi + 0x632BE59BD9B4E019ull + (k.lo << 6)));
    }
};

struct ContactEvent {
    enum class Type : uint8_t { Enter, Stay, Exit };
    Type type = Type::Enter;
    ContactKind kind = ContactKind::Trigger;
    PairKey key;
    /// a has the lower id. For enter and stay they are valid while the pair is current (a pair
    /// ends before either side leaves the world); for exit only while the handles live.
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    Handle<Collider2D> aLife, bLife;  // exit only
    /// Collision enter only: normals point from b toward a.
    std::vector<ContactPoint2D> contacts;
    /// Velocity of b's body minus a's during the step that made the contact.
    Vector2 relativeVelocity;
};

class ContactTracker {
public:
    void BeginDetection();
    /// A trigger pair overlapping now; pairs met twice (trigger against trigger) count once.
    void AddTrigger(Collider2D& x, Collider2D& y);
    /// A touching Box2D contact between two solid colliders (several may make one pair).
    void AddContact(Collider2D& x, Collider2D& y, b2Contact& contact);
    [[nodiscard]] bool Detected(const Collider2D& x, const Collider2D& y) const;
    /// The velocity a collider's body moved with during the step.
    using VelocityOf = std::function<Vector2(const Collider2D&)>;
    /// Compares with the previous step: exits first, then enters and stays in detection order.
    std::vector<ContactEvent> EndDetection(const VelocityOf& velocityOf);

    /// The collider leaves the world: its pairs end now (exit events, not yet delivered).
    std::vector<ContactEvent> Remove(const Collider2D& collider);
    /// Drops the collider's pairs without callbacks (a component being freed).
    void Forget(const Collider2D& collider);
    void Clear();

    [[nodiscard]] bool IsTouching(const Collider2D& x, const Collider2D& y) const;
    [[nodiscard]] bool IsTouchingLayers(const Collider2D& collider, uint32_t layerMask) const;

    /// Calls the components of both sides. Enter and stay stop as soon as the pair has ended
    /// (a callback disabled one side); nothing is sent about a collider that has died.
    void Deliver(const std::vector<ContactEvent>& events) const;

private:
    struct Pair {
        PairKey key;
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        ContactKind kind = ContactKind::Trigger;
        bool live = true;
    };
    static PairKey KeyOf(const Collider2D& x, const Collider2D& y);
    static ContactEvent ExitOf(const Pair& p);
    [[nodiscard]] bool Live(const ContactEvent& ev) const;
    size_t AddNext(Collider2D& x, Collider2D& y, ContactKind kind);
    [[nodiscard]] bool Current(const PairKey& key, ContactKind kind) const;
    void DeliverSide(const ContactEvent& event, bool toA) const;
    std::vector<ContactEvent> EndPairs(const Collider2D& collider, bool makeEvents);

    std::vector<Pair> pairs_;
    std::unordered_map<PairKey, size_t, PairKeyHash> index_;
    void CountPairs() const;
    // Live pairs per collider id, so a collider that touches nothing leaves without a search;
    // counted again only when asked after a step.
    mutable std::unordered_map<uint64_t, int> pairCount_;
    mutable bool countsStale_ = false;

    std::vector<Pair> next_;
    std::unordered_map<PairKey, size_t, PairKeyHash> nextIndex_;
    std::vector<std::vector<b2Contact*>> nextContacts_;  // per next_ entry, collisions only
};

}  // namespace engine::physics
