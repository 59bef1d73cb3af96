/*
 * Keeps one shared state with the queued layout roots and the watched controllers, and brings
 * changed layouts up to date. A mark climbs to its root and queues it once; RebuildDirty adds the
 * roots of controllers whose fingerprint differs, then rebuilds the queue. While a rebuild runs, a
 * flag turns further marks and nested rebuild calls into no-ops. The state has no lock, so all
 * calls must come from one thread.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UiCast.h"

namespace engine {

namespace {

// The handle lets a destroyed controller be noticed and dropped. The fingerprint is the state
// accepted after the last RebuildDirty round that covered this controller, or 0 before that.
struct Watched {
    Handle<Component> controller;
    uint64_t fingerprint = 0;
};

struct State {
    std::vector<Watched> watched;
    std::vector<Handle<RectTransform>> dirty;
    bool rebuilding = false;
    int rebuilds = 0;
};

State& S() {
    static State s;
    return s;
}

template <class I>
bool HasEnabled(const GameObject* go) {
    for (const auto& c : go->components())
        if (!c->IsDestroying() && ui_detail::UiCast<I>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

bool ValidLayoutGroup(const RectTransform* rt) {
    return rt && rt->gameObject() && rt->gameObject()->activeInHierarchy() &&
           HasEnabled<ILayoutGroup>(rt->gameObject());
}

bool ValidController(const RectTransform* rt) {
    return rt && rt->gameObject() && rt->gameObject()->activeInHierarchy() &&
           HasEnabled<ILayoutController>(rt->gameObject());
}

// Climbs only while the direct parent is active and has an enabled layout group. A plain rect
// between two groups therefore splits them: with group A, plain B below it and group C below B,
// the root of C is C itself.
RectTransform* LayoutRoot(RectTransform* rect) {
    RectTransform* root = rect;
    while (true) {
        auto* parent = ui_detail::UiCast<RectTransform>(root->parent());
        if (!ValidLayoutGroup(parent)) break;
        root = parent;
    }
    return root;
}

int Depth(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
    return d;
}

// The old hash feeds into each step, so order counts and swapping two siblings changes the
// fingerprint.
void Mix(uint64_t& h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}
// Hashes the exact bits; memcpy reads them without breaking the aliasing rules.
void Mix(uint64_t& h, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    Mix(h, static_cast<uint64_t>(bits));
}
void Mix(uint64_t& h, Vector2 v) {
    Mix(h, v.x);
    Mix(h, v.y);
}

// A controller that isn't a group is followed by its own size alone. Child positions are left out,
// so moving a child by hand doesn't change the fingerprint.
uint64_t Fingerprint(Component* c) {
    uint64_t h = 1469598103934665603ull;
    RectTransform* rt = ui_detail::RectOf(c->gameObject());
    if (!rt) return h;
    Mix(h, rt->rect().size());
    if (!ui_detail::UiCast<ILayoutGroup>(c)) return h;
    for (const auto& child : c->gameObject()->children()) {
        Mix(h, child->GetInstanceID());
        Mix(h, static_cast<uint64_t>(child->activeSelf()));
        if (RectTransform* crt = ui_detail::RectOf(child.get())) {
            Mix(h, crt->sizeDelta());
            Mix(h, crt->pivot());
            Mix(h, crt->localScale().xy());
        }
    }
    return h;
}

// Collects the matches before calling fn, so a callback that changes the component list can't
// disturb the iteration over it.
template <class I, class Fn>
void ForEachEnabled(GameObject* go, Fn fn) {
    std::vector<I*> list;
    for (const auto& c : go->components())
        if (!c->IsDestroying())
            if (auto* i = ui_detail::UiCast<I>(c.get()); i && c->isActiveAndEnabled()) list.push_back(i);
    for (I* i : list) fn(*i);
}

// Children go first because a parent's inputs can depend on sizes they have just calculated. An
// object with neither an enabled element nor an enabled group ends the descent.
void Calculate(RectTransform* rt, bool horizontal) {
    GameObject* go = rt ? rt->gameObject() : nullptr;
    if (!go || !go->activeInHierarchy()) return;
    if (!HasEnabled<ILayoutElement>(go) && !HasEnabled<ILayoutGroup>(go)) return;
    for (const auto& child : go->children()) Calculate(ui_detail::RectOf(child.get()), horizontal);
    ForEachEnabled<ILayoutElement>(go, [horizontal](ILayoutElement& e) {
        if (horizontal)
            e.CalculateLayoutInputHorizontal();
        else
            e.CalculateLayoutInputVertical();
    });
}

// Parents go first, so a nested controller works with the size it has just been given. An object
// without an enabled controller ends the descent, and its children are not visited.
void Control(RectTransform* rt, bool horizontal) {
    GameObject* go = rt ? rt->gameObject() : nullptr;
    if (!go || !go->activeInHierarchy()) return;
    if (!HasEnabled<ILayoutController>(go)) return;
    auto run = [horizontal](ILayoutController& c) {
        if (horizontal)
            c.SetLayoutHorizontal();
        else
            c.SetLayoutVertical();
    };
    // A rect sizes itself before it places its children.
    ForEachEnabled<ILayoutSelfController>(go, run);
    // Self controllers match ILayoutController too, so they are filtered out here to keep them
    // from running twice.
    ForEachEnabled<ILayoutController>(go, [&](ILayoutController& c) {
        if (!dynamic_cast<ILayoutSelfController*>(&c)) run(c);
    });
    for (const auto& child : go->children()) Control(ui_detail::RectOf(child.get()), horizontal);
}

void Rebuild(RectTransform* root) {
    S().rebuilds++;
    Calculate(root, true);
    Control(root, true);
    Calculate(root, false);
    Control(root, false);
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    State& s = S();
    if (!rect || s.rebuilding) return;
    RectTransform* root = LayoutRoot(rect);
    // No group was found above and nothing on the rect itself controls layout, so a rebuild would
    // have no effect. A text below a plain panel ends here.
    if (root == rect && !ValidController(root)) return;
    for (auto& h : s.dirty)
        if (h.Get() == root) return;
    s.dirty.emplace_back(root);
}

// Starts at the given rect without climbing to its layout root. Queued marks and stored
// fingerprints stay as they are, so a later RebuildDirty may rebuild the same root again.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    State& s = S();
    if (!root || s.rebuilding) return;
    s.rebuilding = true;
    Rebuild(root);
    s.rebuilding = false;
}

void LayoutRebuilder::RebuildDirty() {
    State& s = S();
    if (s.rebuilding) return;
    // A rebuild can resize the rect of a separate root below it; a few rounds settle that.
    for (int round = 0; round < 4; ++round) {
        // Dead handles are removed first, so the loop below can use Get() without a null check.
        s.watched.erase(std::remove_if(s.watched.begin(), s.watched.end(),
                                       [](const Watched& w) { return !w.controller; }),
                        s.watched.end());
        for (auto& w : s.watched) {
            Component* c = w.controller.Get();
            if (!c->isActiveAndEnabled()) continue;
            uint64_t f = Fingerprint(c);
            if (f != w.fingerprint) MarkLayoutForRebuild(ui_detail::RectOf(c->gameObject()));
        }
        // The usual way out: a round that finds nothing queued ends the work. Changes still open
        // after the fourth round show up as differing fingerprints in the next call.
        if (s.dirty.empty()) return;
        std::vector<RectTransform*> roots;
        for (auto& h : s.dirty)
            if (RectTransform* rt = h.Get(); rt && rt->gameObject()->activeInHierarchy()) roots.push_back(rt);
        s.dirty.clear();
        // An outer root can resize a separate root below it, so shallower ones are rebuilt first.
        // The stable sort keeps the queue order among roots of equal depth.
        std::stable_sort(roots.begin(), roots.end(),
                         [](const RectTransform* a, const RectTransform* b) { return Depth(a) < Depth(b); });
        s.rebuilding = true;
        for (RectTransform* rt : roots) Rebuild(rt);
        s.rebuilding = false;
        // What the rebuilt roots set is now the expected state of their own controllers.
        for (auto& w : s.watched) {
            Component* c = w.controller.Get();
            if (!c || !c->isActiveAndEnabled()) continue;
            RectTransform* crt = ui_detail::RectOf(c->gameObject());
            if (!crt) continue;
            RectTransform* root = LayoutRoot(crt);
            // Only controllers under a root rebuilt in this round accept their new state. A
            // separate root that was merely resized keeps its old fingerprint, so the next round
            // picks it up.
            if (std::find(roots.begin(), roots.end(), root) != roots.end()) w.fingerprint = Fingerprint(c);
        }
    }
}

void LayoutRebuilder::Watch(Component* controller) {
    if (!controller) return;
    for (auto& w : S().watched)
        if (w.controller.Get() == controller) return;
    // A starting fingerprint of 0 will practically always differ from the computed one, so an
    // active new controller gets its first rebuild even without a mark.
    S().watched.push_back({Handle<Component>(controller), 0});
}

void LayoutRebuilder::Unwatch(Component* controller) {
    auto& list = S().watched;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [controller](const Watched& w) {
                                  return !w.controller || w.controller.Get() == controller;
                              }),
               list.end());
}

int LayoutRebuilder::rebuildCount() {
    return S().rebuilds;
}

// This empties the watch list as well, so controllers that are already enabled go unwatched until
// Watch is called for them again.
void LayoutRebuilder::Reset() {
    S() = State{};
}

}  // namespace engine
