/*
 * Keeps one queue of idle effects per name and falls back to instantiating a cached template when
 * that queue yields nothing usable. GetItem takes from the front and Recover appends at the back,
 * so the longest-waiting effect is reused first. Both RecoveryItem forms end in Recover, the timed
 * one through a coroutine. An effect in use is in no queue, so it has to be returned to become
 * reusable.
 */
#include "src/Island/World/Scene/FxControl.h"

#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/routine/Coroutines.h"
#include "engine/routine/Waits.h"
#include "src/Island/World/Scene/BaseFx.h"
#include "src/Island/World/Scene/ResIslandMgr.h"

namespace Island {
namespace {

engine::Handle<FxControl>& InstanceSlot() {
    static engine::Handle<FxControl> instance;
    return instance;
}

}  // namespace

std::string_view MemberName(FxName name) {
    switch (name) {
        case FxName::Fx_ObjReward:
            return "Fx_ObjReward";
    }
    // Reached by a number cast to FxName that is no member; GetItem and Recover take the empty
    // name as a refusal.
    return {};
}

FxControl* FxControl::Instance() {
    return InstanceSlot().Get();
}

void FxControl::Awake() {
    InstanceSlot() = this;
}

void FxControl::OnDestroy() {
    // If a newer pool's Awake has already taken the slot, the older one must leave it alone.
    if (InstanceSlot().Get() == this) InstanceSlot().Reset();
}

BaseFx* FxControl::GetItem(FxName name) {
    const std::string_view n = MemberName(name);
    if (n.empty()) return nullptr;

    if (auto pool = fxObjPools.find(n); pool != fxObjPools.end()) {
        auto& queue = pool->second;
        // Dead entries are dropped on the way: with two destroyed effects ahead of a live one, the
        // third is returned. A queue that runs empty falls through to the template.
        while (!queue.empty()) {
            engine::Handle<BaseFx> fx = queue.front();
            queue.pop_front();
            // Something may have destroyed an effect while it waited.
            if (fx && !fx->gameObject()->IsDestroying()) return fx.Get();
        }
    }

    std::shared_ptr<engine::Template> prefab;
    if (auto it = itemPrefabs.find(n); it != itemPrefabs.end()) {
        prefab = it->second;
    } else {
        prefab = ResIslandMgr::GetFxPrefab(n);
        // Only a successful load is cached, so a missing template is asked for again on the next
        // call.
        if (!prefab) return nullptr;
        itemPrefabs.emplace(std::string(n), prefab);
    }
    engine::GameObject* made = prefab->Instantiate(transform());
    if (!made) return nullptr;
    auto* fx = made->GetComponent<BaseFx>();
    if (!fx) {
        engine::Log::Error("FxControl: effect template without BaseFx: ", n);
        // The instance already hangs under the pool, where it would stay with no user.
        engine::Destroy(made);
        return nullptr;
    }
    return fx;
}

void FxControl::RecoveryItem(FxName name, BaseFx* obj, float time) {
    if (!obj) return;
    engine::StartCoroutine(this, RecoveryIE(name, obj, time));
}

void FxControl::RecoveryItem(FxName name, BaseFx* obj) {
    Recover(MemberName(name), obj);
}

size_t FxControl::PooledCount(FxName name) const {
    // Counts entries as they stand: an effect destroyed while waiting still counts until GetItem
    // drops it.
    auto it = fxObjPools.find(MemberName(name));
    return it == fxObjPools.end() ? 0 : it->second.size();
}

engine::Routine FxControl::RecoveryIE(FxName name, engine::Handle<BaseFx> obj, float time) {
    co_await engine::WaitForSeconds(time);
    // The handle tests false once the effect is destroyed: it never comes back into the pool.
    if (obj) Recover(MemberName(name), obj.Get());
}

void FxControl::Recover(std::string_view name, BaseFx* obj) {
    if (!obj || name.empty() || obj->gameObject()->IsDestroying()) return;
    auto& queue = fxObjPools[std::string(name)];
    // Returned twice, it would be handed to two users at once.
    if (std::find(queue.begin(), queue.end(), engine::Handle<BaseFx>(obj)) != queue.end()) return;
    obj->transform()->SetParent(transform(), false);
    // GetItem does not activate it again; the next Init does.
    obj->gameObject()->SetActive(false);
    queue.emplace_back(obj);
}

}  // namespace Island
