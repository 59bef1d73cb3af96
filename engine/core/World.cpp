/*
 * Runs the component callbacks in order, from Awake through Start and the update passes to
 * OnDestroy, and moves game objects between their owners. Activate calls Awake and OnEnable and
 * queues the first Start; RunPendingStarts sets the flag that lets the update passes reach a
 * component. QueueDestroy only marks and queues an object, and ProcessDestroyQueue later detaches
 * and frees it. The component list holds plain pointers while the game objects own the components,
 * so Unregister must come before freeing.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// A throwing callback is logged and the frame goes on.
template <class Fn>
void Guarded(Component* c, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(hook, " of ", c->TypeName(), " on '", c->gameObject() ? c->gameObject()->name() : "",
                   "' threw: ", e.what());
    } catch (...) {
        Log::Error(hook, " of ", c->TypeName(), " threw an unknown exception");
    }
}
}  // namespace

World& World::Instance() {
    static World world;
    return world;
}

void World::Register(Component* c) {
    // Transforms never enter the list, and a component already listed is left where it is.
    if (c->isTransform_ || c->listIndex_ >= 0) return;
    c->listIndex_ = static_cast<int64_t>(components_.size());
    components_.push_back(c);
}

void World::Unregister(Component* c) {
    if (c->listIndex_ < 0) return;
    // The slot is emptied rather than erased, so the listIndex_ of the others stays right and a
    // running pass neither skips nor repeats one.
    components_[static_cast<size_t>(c->listIndex_)] = nullptr;
    c->listIndex_ = -1;
    ++freeSlots_;
}

void World::Compact() {
    // iterating_ counts nested passes, so only the end of the outermost one may shift slots.
    // Packing [A, null, B] gives B index 1 and a list of two.
    if (iterating_ > 0 || freeSlots_ == 0) return;
    size_t out = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c) continue;
        c->listIndex_ = static_cast<int64_t>(out);
        components_[out++] = c;
    }
    components_.resize(out);
    freeSlots_ = 0;
}

void World::Activate(Component* c) {
    // The active checks wait too: a component whose object is switched off before the batch ends
    // gets no Awake from it.
    if (batchDepth_ > 0) {
        pendingActivate_.emplace_back(c);
        return;
    }
    Handle<Component> h(c);
    GameObject* go = c->gameObject_;
    if (!go || !go->activeInHierarchy() || c->IsDestroying()) return;
    if (!c->awoken_) {
        // Set before the callback, so an Activate made from inside Awake does not run Awake again.
        c->awoken_ = true;
        Guarded(c, "Awake", [c] { c->Awake(); });
        // Awake may have destroyed the component or switched its object off, so both are tested
        // again before OnEnable.
        if (!h || !go->activeInHierarchy()) return;
    }
    if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        Guarded(c, "OnEnable", [c] { c->OnEnable(); });
        // A component enabled twice before its Start is queued twice; RunPendingStarts drops the
        // second entry because started_ is set by then.
        if (h && !c->started_) pendingStart_.push_back(h);
    }
}

void World::Deactivate(Component* c) {
    // OnDisable is paired with an earlier OnEnable, so a second Deactivate does nothing.
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    Guarded(c, "OnDisable", [c] { c->OnDisable(); });
}

void World::EndBatch() {
    if (--batchDepth_ > 0) return;
    // Taken out first, because a callback may open a batch of its own and add to pendingActivate_
    // during the loop.
    auto pending = std::move(pendingActivate_);
    pendingActivate_.clear();
    for (auto& h : pending)
        if (Component* c = h.Get()) Activate(c);
}

template <class Fn>
void World::ForEachLive(Fn fn) {
    ++iterating_;
    // Components added during the pass are not called in it.
    size_t n = components_.size();
    // Walks by index because a callback may register components and make the vector reallocate.
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        // Requiring started_ keeps the update callbacks from running before Start.
        if (c && c->started_ && c->enabledCalled_ && !c->IsDestroying()) fn(c);
    }
    --iterating_;
    Compact();
}

void World::RunPendingStarts() {
    // Starts can add components whose Start then runs in the same call.
    for (int round = 0; round < 8 && !pendingStart_.empty(); ++round) {
        // Starts queued from here on go to the next round; what is left after eight rounds waits
        // for the next call.
        auto pending = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& h : pending) {
            Component* c = h.Get();
            // A component disabled before its Start is dropped here, and its next OnEnable queues
            // it again.
            if (!c || c->started_ || !c->isActiveAndEnabled() || c->IsDestroying()) continue;
            c->started_ = true;
            Guarded(c, "Start", [c] { c->Start(); });
        }
    }
}

void World::RunUpdate() {
    ForEachLive([](Component* c) { Guarded(c, "Update", [c] { c->Update(); }); });
}

void World::RunFixedUpdate() {
    ForEachLive([](Component* c) { Guarded(c, "FixedUpdate", [c] { c->FixedUpdate(); }); });
}

void World::RunLateUpdate() {
    ForEachLive([](Component* c) { Guarded(c, "LateUpdate", [c] { c->LateUpdate(); }); });
}

void World::BroadcastApplicationPause(bool paused) {
    ++iterating_;
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        // Needs only Awake, so disabled components and those still waiting for Start are told as
        // well.
        if (c && c->awoken_ && !c->IsDestroying())
            Guarded(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
    --iterating_;
    Compact();
}

void World::BroadcastApplicationQuit() {
    ++iterating_;
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->awoken_ && !c->IsDestroying())
            Guarded(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
    --iterating_;
    Compact();
}

void World::QueueDestroy(Object* object, float delay) {
    if (auto* c = dynamic_cast<Component*>(object); c && c->isTransform_) {
        Log::Error("Destroying the transform of '", c->gameObject() ? c->gameObject()->name() : "",
                   "' is not allowed; destroy the game object instead");
        return;
    }
    if (delay > 0.0f) {
        // Not marked as destroying until it is due, so the object goes on working. A delay of 2 at
        // time 10 is due at 12.
        delayed_.push_back({Handle<Object>(object), Time::time + delay});
        return;
    }
    // An object already marked is not queued a second time.
    if (object->IsDestroying()) return;
    object->MarkDestroying();
    destroyQueue_.emplace_back(object);
}

std::unique_ptr<GameObject> World::DetachRoot(Scene& scene, GameObject* go) {
    auto& roots = scene.roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [go](const auto& p) { return p.get() == go; });
    if (it == roots.end()) return nullptr;
    auto owned = std::move(*it);
    roots.erase(it);
    owned->scene_ = nullptr;
    return owned;
}

void World::AttachRoot(Scene& scene, std::unique_ptr<GameObject> go) {
    go->scene_ = &scene;
    go->parent_ = nullptr;
    scene.roots_.push_back(std::move(go));
}

void World::MoveRoot(Scene& scene, GameObject* go, int index) {
    auto owned = DetachRoot(scene, go);
    if (!owned) return;
    owned->scene_ = &scene;
    auto& roots = scene.roots_;
    // The range is taken after removal: moving A to index 1 in [A, B, C] gives [B, A, C], and a
    // larger index puts it last.
    int to = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + to, std::move(owned));
}

std::unique_ptr<GameObject> World::Detach(GameObject* go) {
    if (GameObject* parent = go->parent_) {
        auto& kids = parent->children_;
        auto it = std::find_if(kids.begin(), kids.end(), [go](const auto& p) { return p.get() == go; });
        if (it == kids.end()) return nullptr;
        auto owned = std::move(*it);
        kids.erase(it);
        owned->parent_ = nullptr;
        return owned;
    }
    if (go->scene_) return DetachRoot(*go->scene_, go);
    return nullptr;
}

void World::RunOnDisableTree(GameObject* go) {
    // DestroyTreeNow runs this over the whole subtree before the first OnDestroy.
    for (const auto& c : go->components_)
        if (!c->isTransform_) Deactivate(c.get());
    for (size_t i = 0; i < go->children_.size(); ++i) RunOnDisableTree(go->children_[i].get());
}

void World::RunOnDestroyTree(GameObject* go) {
    // Marked before the callbacks, so an immediate destroy request for the same object from
    // OnDestroy is ignored.
    go->MarkDestroying();
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        c->MarkDestroying();
        // A component that never had Awake gets no OnDestroy either.
        if (c->awoken_ && !c->isTransform_) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    for (size_t i = 0; i < go->children_.size(); ++i) RunOnDestroyTree(go->children_[i].get());
}

static void UnregisterTree(World& world, GameObject* go) {
    for (const auto& c : go->components()) world.Unregister(c.get());
    for (const auto& child : go->children()) UnregisterTree(world, child.get());
}

void World::DestroyTreeNow(std::unique_ptr<GameObject> go) {
    if (!go) return;
    Handle<GameObject> keep(go.get());
    RunOnDisableTree(go.get());
    RunOnDestroyTree(go.get());
    // Must precede the reset, which frees the components the list still points to.
    UnregisterTree(*this, go.get());
    go.reset();
}

void World::DestroyComponentNow(Component* c) {
    if (!c || c->isTransform_) return;
    GameObject* go = c->gameObject_;
    Deactivate(c);
    c->MarkDestroying();
    if (c->awoken_) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    Unregister(c);
    if (!go) return;
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    // Erasing the owning pointer frees the component, so c must not be used after this.
    if (it != list.end()) list.erase(it);
}

void World::ProcessDestroyQueue() {
    for (size_t i = 0; i < delayed_.size();) {
        if (Time::time >= delayed_[i].dueTime) {
            // The handle is empty if the object went earlier; the entry is then just removed.
            if (Object* o = delayed_[i].object.Get(); o && !o->IsDestroying()) {
                o->MarkDestroying();
                destroyQueue_.emplace_back(o);
            }
            delayed_.erase(delayed_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy further objects; those go in the same frame.
    for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
        // Sixteen rounds bound a chain of OnDestroy calls that keep queueing; the rest stays for
        // the next call.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& h : queue) {
            Object* o = h.Get();
            // A child queued along with its parent may already have been freed with it.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyTreeNow(Detach(go));
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponentNow(c);
            }
        }
    }
    Compact();
}

void World::Clear() {
    // Drops the waiting work without running callbacks; components still registered stay in the
    // list.
    pendingStart_.clear();
    pendingActivate_.clear();
    destroyQueue_.clear();
    delayed_.clear();
    batchDepth_ = 0;
    Compact();
}

}  // namespace engine
