#pragma once
// The core's bookkeeping behind GameObject and the frame loop: every component in one list for
// the update passes (slots of removed ones are cleared and compacted after a pass, so a
// component may destroy itself or others inside its own callback), the queue of pending
// Starts, the destroy queue and deferred activation.

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class World {
public:
    static World& Instance();

    void Register(Component* c);
    void Unregister(Component* c);

    /// Awake (once) and OnEnable for a component whose object is active, honouring batches.
    void Activate(Component* c);
    void Deactivate(Component* c);

    void RunPendingStarts();
    void RunUpdate();
    void RunFixedUpdate();
    void RunLateUpdate();
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    void QueueDestroy(Object* object, float delay);
    /// Destroys everything queued (and whatever OnDestroy queues in turn) plus due delayed ones.
    void ProcessDestroyQueue();
    /// Runs OnDisable/OnDestroy on the subtree and frees it; `go` must be detached first.
    void DestroyTreeNow(std::unique_ptr<GameObject> go);
    void DestroyComponentNow(Component* c);

    /// Takes an object out of its parent (or its scene's roots); the caller owns it.
    static std::unique_ptr<GameObject> Detach(GameObject* go);
    static std::unique_ptr<GameObject> DetachRoot(Scene& scene, GameObject* go);
    static void AttachRoot(Scene& scene, std::unique_ptr<GameObject> go);
    static void MoveRoot(Scene& scene, GameObject* go, int index);

    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

    [[nodiscard]] size_t ComponentCount() const { return components_.size() - freeSlots_; }
    void Clear();

private:
    World() = default;
    template <class Fn>
    void ForEachLive(Fn fn);
    void Compact();
    void RunOnDisableTree(GameObject* go);
    void RunOnDestroyTree(GameObject* go);

    std::vector<Component*> components_;
    size_t freeSlots_ = 0;
    int iterating_ = 0;
    std::vector<Handle<Component>> pendingStart_;
    std::vector<Handle<Component>> pendingActivate_;
    int batchDepth_ = 0;
    struct Delayed {
        Handle<Object> object;
        float dueTime;
    };
    std::vector<Handle<Object>> destroyQueue_;
    std::vector<Delayed> delayed_;
};

}  // namespace engine
