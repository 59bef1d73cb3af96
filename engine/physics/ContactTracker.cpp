/*
 * Turns the touching pairs of one physics step into enter, stay and exit events by comparing them
 * with the step before, then calls the components concerned. A step runs BeginDetection,
 * AddTrigger and AddContact, then EndDetection, whose events go to Deliver. pairs_ with index_
 * holds the last finished step and next_ with nextIndex_ the one being gathered; the two sets swap
 * at the end. A collider leaving between steps has its pairs marked dead in place, and Deliver
 * keeps asking whether a pair is current because callbacks can end pairs while events still wait.
 */
#include "engine/physics/ContactTracker.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::physics {

namespace {

bool Dying(const Collider2D& c) {
    return c.IsDestroying() || !c.gameObject() || c.gameObject()->IsDestroying();
}

// Raw pointers, checked against the object's component list before each call: cheaper than a
// handle each, and just as safe while the object itself lives.
struct Receiver {
    GameObject* owner;
    Component* component;
};

void AddReceivers(GameObject* go, std::vector<Receiver>& out) {
    if (!go) return;
    // The list is a snapshot taken before the first callback, so a component added by a callback
    // misses this event.
    for (const auto& comp : go->components())
        if (comp.get() != go->transform() && comp->IsAwake() && !comp->IsDestroying())
            out.push_back({go, comp.get()});
}

bool StillAttached(const Receiver& r) {
    // Only pointers are compared until a match is found, so a component that has been freed is not
    // dereferenced.
    for (const auto& comp : r.owner->components())
        if (comp.get() == r.component) return !r.component->IsDestroying();
    return false;
}

// Delivery can nest (a callback disables a collider, whose exits are delivered at once), so each
// depth has its own list of receivers.
std::vector<std::vector<Receiver>>& ReceiverLists() {
    static std::vector<std::vector<Receiver>> lists;
    return lists;
}
int g_depth = 0;

// Swallows what a callback throws, so the other receivers still get the event and DeliverSide
// reaches its --g_depth.
template <class Fn>
void Call(Component& receiver, const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(what, " of ", receiver.TypeName(), " on '",
                   receiver.gameObject() ? receiver.gameObject()->name() : "", "' threw: ", e.what());
    } catch (...) {
        Log::Error(what, " of ", receiver.TypeName(), " threw an unknown exception");
    }
}

}  // namespace

ContactEvent ContactTracker::ExitOf(const Pair& p) {
    ContactEvent ev;
    ev.type = ContactEvent::Type::Exit;
    ev.kind = p.kind;
    ev.key = p.key;
    ev.a = p.a;
    ev.b = p.b;
    // The handles let Live notice later that a side has gone, which the raw pointers can't show.
    ev.aLife = p.a;
    ev.bLife = p.b;
    return ev;
}

// An exit's pair has already ended, so only the life of both colliders counts; enter and stay need
// the pair to be current with the same kind.
bool ContactTracker::Live(const ContactEvent& ev) const {
    if (ev.type == ContactEvent::Type::Exit) return ev.aLife && ev.bLife;
    return Current(ev.key, ev.kind);
}

// Ids 7 and 3 give {3, 7} in either argument order, so a pair has one key.
PairKey ContactTracker::KeyOf(const Collider2D& x, const Collider2D& y) {
    uint64_t ix = x.GetInstanceID(), iy = y.GetInstanceID();
    return ix < iy ? PairKey{ix, iy} : PairKey{iy, ix};
}

void ContactTracker::BeginDetection() {
    next_.clear();
    nextIndex_.clear();
    // The inner lists are emptied but kept, so their storage serves the next step.
    for (auto& list : nextContacts_) list.clear();
}

size_t ContactTracker::AddNext(Collider2D& x, Collider2D& y, ContactKind kind) {
    PairKey key = KeyOf(x, y);
    // The value is the position the new entry will take; for a known key nothing is inserted and
    // the old position comes back.
    auto [it, added] = nextIndex_.try_emplace(key, next_.size());
    if (added) {
        bool xFirst = x.GetInstanceID() < y.GetInstanceID();
        // a must match key.lo, since IsTouchingLayers picks the other side by comparing ids with
        // the key.
        next_.push_back({key, xFirst ? &x : &y, xFirst ? &y : &x, kind, true});
        if (nextContacts_.size() < next_.size()) nextContacts_.resize(next_.size());
    }
    return it->second;
}

void ContactTracker::AddTrigger(Collider2D& x, Collider2D& y) {
    AddNext(x, y, ContactKind::Trigger);
}

void ContactTracker::AddContact(Collider2D& x, Collider2D& y, b2Contact& contact) {
    size_t i = AddNext(x, y, ContactKind::Collision);
    nextContacts_[i].push_back(&contact);
}

bool ContactTracker::Detected(const Collider2D& x, const Collider2D& y) const {
    return nextIndex_.count(KeyOf(x, y)) != 0;
}

std::vector<ContactEvent> ContactTracker::EndDetection(const VelocityOf& velocityOf) {
    std::vector<ContactEvent> events;
    for (const Pair& p : pairs_) {
        if (!p.live) continue;
        auto it = nextIndex_.find(p.key);
        // A pair that changed from trigger to collision, or back, exits under its old kind here
        // and enters under the new one below.
        if (it == nextIndex_.end() || next_[it->second].kind != p.kind) events.push_back(ExitOf(p));
    }
    for (size_t i = 0; i < next_.size(); ++i) {
        const Pair& q = next_[i];
        bool was = Current(q.key, q.kind);
        if (was && q.kind == ContactKind::Collision) continue;  // collisions have no stay callback
        ContactEvent ev;
        ev.type = was ? ContactEvent::Type::Stay : ContactEvent::Type::Enter;
        ev.kind = q.kind;
        ev.key = q.key;
        ev.a = q.a;
        ev.b = q.b;
        if (!was) {
            // Seen from a: with b moving at (-2, 0) and a at (1, 0) this is (-3, 0), and
            // DeliverSide negates it for b.
            ev.relativeVelocity = velocityOf(*q.b) - velocityOf(*q.a);
            for (b2Contact* c : nextContacts_[i]) {
                b2WorldManifold wm;
                c->GetWorldManifold(&wm);
                // Box2D's normal points from fixture A to fixture B; ours toward q.a.
                auto* fixtureA = reinterpret_cast<Collider2D*>(c->GetFixtureA()->GetUserData().pointer);
                Vector2 n{wm.normal.x, wm.normal.y};
                // With a as fixture A, a Box2D normal of (0, -1) points from a to b and becomes
                // (0, 1); with b as fixture A it already points toward a.
                if (fixtureA == q.a) n = -n;
                // Only the first pointCount entries of the manifold arrays are filled.
                int count = c->GetManifold()->pointCount;
                for (int k = 0; k < count; ++k)
                    ev.contacts.push_back({{wm.points[k].x, wm.points[k].y}, n, wm.separations[k]});
            }
        }
        events.push_back(std::move(ev));
    }
    // Index values are positions in the pair list, so both swap together, and only after the
    // comparisons above have read the old step.
    pairs_.swap(next_);
    index_.swap(nextIndex_);
    countsStale_ = true;
    next_.clear();
    nextIndex_.clear();
    return events;
}

bool ContactTracker::Current(const PairKey& key, ContactKind kind) const {
    auto it = index_.find(key);
    return it != index_.end() && pairs_[it->second].live && pairs_[it->second].kind == kind;
}

void ContactTracker::CountPairs() const {
    if (!countsStale_) return;
    pairCount_.clear();
    for (const Pair& p : pairs_) {
        if (!p.live) continue;
        ++pairCount_[p.key.lo];
        ++pairCount_[p.key.hi];
    }
    countsStale_ = false;
}

std::vector<ContactEvent> ContactTracker::EndPairs(const Collider2D& collider, bool makeEvents) {
    std::vector<ContactEvent> events;
    CountPairs();
    uint64_t id = collider.GetInstanceID();
    auto count = pairCount_.find(id);
    if (count == pairCount_.end() || count->second == 0) return events;
    for (Pair& p : pairs_) {
        if (!p.live || (p.key.lo != id && p.key.hi != id)) continue;
        p.live = false;
        // The dead entry stays in pairs_, as removing it would shift the positions stored in
        // index_.
        index_.erase(p.key);
        // Counts stay exact without a recount: ending {3, 5} and {5, 9} for collider 5 lowers 3
        // and 9 by one each, then 5 is dropped.
        --pairCount_[p.key.lo];
        --pairCount_[p.key.hi];
        if (makeEvents) events.push_back(ExitOf(p));
    }
    pairCount_.erase(id);
    return events;
}

std::vector<ContactEvent> ContactTracker::Remove(const Collider2D& collider) {
    return EndPairs(collider, true);
}

void ContactTracker::Forget(const Collider2D& collider) {
    EndPairs(collider, false);
}

void ContactTracker::Clear() {
    pairs_.clear();
    index_.clear();
    pairCount_.clear();
    countsStale_ = false;
    next_.clear();
    nextIndex_.clear();
    nextContacts_.clear();
}

bool ContactTracker::IsTouching(const Collider2D& x, const Collider2D& y) const {
    auto it = index_.find(KeyOf(x, y));
    return it != index_.end() && pairs_[it->second].live;
}

bool ContactTracker::IsTouchingLayers(const Collider2D& collider, uint32_t layerMask) const {
    CountPairs();
    uint64_t id = collider.GetInstanceID();
    auto count = pairCount_.find(id);
    if (count == pairCount_.end() || count->second == 0) return false;
    for (const Pair& p : pairs_) {
        if (!p.live || (p.key.lo != id && p.key.hi != id)) continue;
        const Collider2D* other = p.key.lo == id ? p.b : p.a;
        int layer = other->gameObject() ? other->gameObject()->layer() : 0;
        // The range check keeps the shift defined; layer 3 tests bit value 8.
        if (layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0) return true;
    }
    return false;
}

void ContactTracker::Deliver(const std::vector<ContactEvent>& events) const {
    for (const ContactEvent& ev : events) {
        // Live comes before Dying because the pointers of an enter or stay may be stale once its
        // pair has ended; for those Live looks only at key and kind.
        if (!Live(ev)) continue;
        // Objects on their way out get their exit when they go, and nothing new before.
        if (ev.type != ContactEvent::Type::Exit && (Dying(*ev.a) || Dying(*ev.b))) continue;
        DeliverSide(ev, true);
        if (Live(ev)) DeliverSide(ev, false);
    }
}

void ContactTracker::DeliverSide(const ContactEvent& ev, bool toA) const {
    Collider2D* self = toA ? ev.a : ev.b;
    Collider2D* other = toA ? ev.b : ev.a;

    auto& lists = ReceiverLists();
    if (lists.size() <= static_cast<size_t>(g_depth)) lists.resize(static_cast<size_t>(g_depth) + 1);
    // Taken out of the table while in use, so a nested call that resizes the table can't move it
    // under the loop below.
    std::vector<Receiver> receivers = std::move(lists[static_cast<size_t>(g_depth)]);
    receivers.clear();
    GameObject* go = self->gameObject();
    AddReceivers(go, receivers);
    // The body's object is a different one and can go on its own, so a Handle watches it during
    // the callbacks.
    Handle<GameObject> bodyOwner;
    if (Rigidbody2D* rb = self->attachedRigidbody(); rb && rb->gameObject() != go) {
        bodyOwner = rb->gameObject();
        AddReceivers(rb->gameObject(), receivers);
    }

    Collision2D collision;
    if (ev.kind == ContactKind::Collision) {
        collision.collider = other;
        collision.otherCollider = self;
        collision.rigidbody = other->attachedRigidbody();
        collision.otherRigidbody = self->attachedRigidbody();
        collision.relativeVelocity = toA ? ev.relativeVelocity : -ev.relativeVelocity;
        collision.contacts = ev.contacts;
        if (!toA)
            for (auto& cp : collision.contacts) cp.normal = -cp.normal;
    }

    ++g_depth;
    for (const Receiver& r : receivers) {
        // Every call may end the pair, free the other side or take the receiver away.
        if (!Live(ev)) break;
        // Must precede StillAttached, which reads through r.owner.
        if (r.owner != go && !bodyOwner) continue;
        if (!StillAttached(r)) continue;
        Component* receiver = r.component;
        if (ev.kind == ContactKind::Trigger) {
            switch (ev.type) {
                case ContactEvent::Type::Enter:
                    Call(*receiver, "OnTriggerEnter2D", [&] { receiver->OnTriggerEnter2D(*other); });
                    break;
                case ContactEvent::Type::Stay:
                    Call(*receiver, "OnTriggerStay2D", [&] { receiver->OnTriggerStay2D(*other); });
                    break;
                case ContactEvent::Type::Exit:
                    Call(*receiver, "OnTriggerExit2D", [&] { receiver->OnTriggerExit2D(*other); });
                    break;
            }
        } else if (ev.type == ContactEvent::Type::Enter) {
            Call(*receiver, "OnCollisionEnter2D", [&] { receiver->OnCollisionEnter2D(collision); });
        } else if (ev.type == ContactEvent::Type::Exit) {
            Call(*receiver, "OnCollisionExit2D", [&] { receiver->OnCollisionExit2D(collision); });
        }
    }
    --g_depth;
    receivers.clear();
    // g_depth is back at this call's own level, so the list returns to its slot with its capacity.
    lists[static_cast<size_t>(g_depth)] = std::move(receivers);
}

}  // namespace engine::physics
