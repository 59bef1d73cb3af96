/*
 * Runs a fish from landing to pick-up and back into a shared pool. Build places a pooled or new
 * fish and calls FishStart, whose flight ends in AddTask; DoTasks then hands over the reward and
 * flies the fish to the collector, after which Recycle stores it. The tweens carry this sequence
 * forward, so each new stage first stops those of the stage before it.
 */
#include "src/Island/World/Objects/FishObj.h"

#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "src/Island/World/Actors/TaskMgr.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Grid/MapConstructControl.h"
#include "src/Island/World/Scene/ResIslandMgr.h"

namespace Island {

namespace {

// Holds handles, not owning pointers, so an entry can outlive its fish and must be checked before
// use.
std::vector<engine::Handle<FishObj>>& Pool() {
    static std::vector<engine::Handle<FishObj>> pool;
    return pool;
}

engine::Transform* PickupParent() {
    auto* construct = MapConstructControl::Instance();
    engine::GameObject* map = construct ? construct->GetMap(ConstructType::Other) : nullptr;
    return map ? map->transform() : nullptr;
}

}  // namespace

FishObj* FishObj::Build(int fishKey, engine::Vector3 startPos, engine::Vector3 targetPos) {
    FishObj* fish = nullptr;
    auto& pool = Pool();
    while (!pool.empty() && !fish) {
        fish = pool.back().Get();  // a pooled fish of an unloaded island is gone
        pool.pop_back();
    }
    if (!fish) {
        auto tpl = ResIslandMgr::GetObj(ConstructType::Other, "Fish");
        engine::GameObject* go = tpl ? tpl->Instantiate(PickupParent()) : nullptr;
        fish = go ? go->GetComponent<FishObj>() : nullptr;
        if (!fish) {
            engine::Log::Error("FishObj: no template MapObj/Obj/Other/Fish with a FishObj");
            return nullptr;
        }
        fish->FishInit();
    }
    // The position must be set before FishStart, because the flight begins where the fish stands.
    fish->transform()->SetPosition(startPos);
    fish->FishStart(fishKey, targetPos);
    return fish;
}

void FishObj::Recycle(FishObj* fish) {
    if (!fish) return;
    fish->KillTweens();
    fish->gameObject()->SetActive(false);
    auto& pool = Pool();
    std::erase_if(pool, [](const engine::Handle<FishObj>& h) { return !h; });
    // A fish recycled twice is stored once; otherwise two Build calls could receive the same
    // object.
    if (std::find(pool.begin(), pool.end(), engine::Handle<FishObj>(fish)) == pool.end())
        pool.emplace_back(fish);
}

int FishObj::PoolCount() {
    auto& pool = Pool();
    return static_cast<int>(
        std::count_if(pool.begin(), pool.end(), [](const auto& h) { return static_cast<bool>(h); }));
}

void FishObj::FishInit() {
    taskData = std::make_shared<TaskData>(TaskType::Fish, this);
    col = GetComponent<engine::Collider2D>();
    if (engine::Transform* t = transform()->Find("Img")) img = t->GetComponent<engine::SpriteRenderer>();
}

void FishObj::KillTweens() {
    for (auto& t : tweens) t.Kill();
    tweens.clear();
}

void FishObj::FishStart(int key, engine::Vector3 targetPos) {
    // The last life's flights must not land on this one.
    KillTweens();
    // Covers a fish that did not come through Build and has no task data yet.
    if (!taskData) FishInit();
    taskData->isTask = false;
    transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
    gameObject()->SetActive(true);
    tweens.push_back(engine::DoScale(transform(), 1.0f, kGrowTime));
    fishKey = key;
    taskStateData.rewardType = key;
    if (auto* r = img.Get()) r->SetSprite(BackpackMgr::GetIcon(key));
    // The collider stays off until the landing calls AddTask, so the fish cannot be touched in
    // flight.
    if (auto* c = col.Get()) c->SetEnabled(false);
    engine::Handle<FishObj> self = this;
    tweens.push_back(engine::DoMove(transform(), targetPos, kFlyTime).OnComplete([self] {
        if (auto* f = self.Get()) f->AddTask();
    }));
}

void FishObj::AddTask() {
    if (auto* c = col.Get()) c->SetEnabled(true);
    taskData->isTask = true;
    TaskMgr::Instance().AddTask(taskData);
}

TaskStateData FishObj::DoTasks(engine::Vector3 pos, float) {
    // Before landing and after the pick-up there is no open task, so a further call reports no
    // completion and the fish pays only once.
    if (!IsTask()) {
        taskStateData.isTaskComplete = false;
        return taskStateData;
    }
    TaskComplete(pos);
    taskStateData.isTaskComplete = true;
    return taskStateData;
}

void FishObj::TaskComplete(engine::Vector3 pos) {
    if (auto* c = col.Get()) c->SetEnabled(false);
    taskData->isTask = false;
    taskStateData.rewardType = fishKey;
    taskStateData.rewardCount = 1;
    KillTweens();
    engine::Handle<FishObj> self = this;
    // The target is the position at the moment of pick-up; the flight does not follow a moving
    // collector. If the fish is gone by the end, Recycle receives null and returns.
    tweens.push_back(engine::DoMove(transform(), pos, kPickTime).OnComplete([self] { Recycle(self.Get()); }));
}

}  // namespace Island
