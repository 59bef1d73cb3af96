/*
 * Runs delayed callbacks and other sequences on one lazily made host component. Wait wraps its
 * callback in a small coroutine and passes it to Run, which starts it with the host as owner. Stop
 * names that same owner.
 */
#include "src/Common/CoroutineMgr.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Coroutines.h"
#include "engine/routine/Routines.h"
#include "engine/routine/Waits.h"

namespace Common {
namespace {

// Both parameters are taken by value, so the coroutine frame owns them across the suspension; a
// reference to the caller's callback could dangle before the wait ends.
engine::Routine WaitIE(float duration, std::function<void()> action) {
    co_await engine::WaitForSeconds(duration);
    if (action) action();
}

bool IsUsable(const engine::Handle<CoroutineMgr>& host) {
    // A host whose destruction was asked for refuses new sequences: make a fresh one.
    return host && !host->IsDestroying() && host->gameObject() && !host->gameObject()->IsDestroying();
}

}  // namespace

CoroutineMgr& CoroutineMgr::Instance() {
    if (!IsUsable(instance)) {
        engine::GameObject* object = engine::GameObject::Create("CoroutineMgr");
        instance = object->AddComponent<CoroutineMgr>();
        engine::DontDestroyOnLoad(object);
    }
    return *instance;
}

engine::RoutineHandle CoroutineMgr::Wait(float duration, std::function<void()> action) {
    return Run(WaitIE(duration, std::move(action)));
}

engine::RoutineHandle CoroutineMgr::Run(engine::Routine routine) {
    return engine::StartCoroutine(this, std::move(routine));
}

void CoroutineMgr::Stop(const engine::RoutineHandle& handle) {
    engine::StopCoroutine(this, handle);
}

}  // namespace Common
