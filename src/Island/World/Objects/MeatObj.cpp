/*
 * Takes a piece of meat through a reusable life: Build gets it from the pool or a template,
 * MeatStart resets it and starts the hop, and the landing callback posts the task and sets isLife.
 * FixedUpdate then ages it until either DoTasks hands it over or Expire ends it. Both switch off
 * the task, the ageing and the collider before their closing tween, whose callback calls Recycle.
 * Tween callbacks hold handles, since a piece can be destroyed in mid-flight.
 */
#include "src/Island/World/Objects/MeatObj.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/util/Random.h"
#include "src/Island/World/Actors/TaskMgr.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Grid/MapConstructControl.h"
#include "src/Island/World/Grid/UtilsIsland.h"
#include "src/Island/World/Scene/ResIslandMgr.h"

namespace Island {

namespace {

// The pools are static and outlive the pieces in them, so they hold handles, and users must expect
// dead ones.
std::map<int, std::vector<engine::Handle<MeatObj>>>& Pools() {
    static std::map<int, std::vector<engine::Handle<MeatObj>>> pools;
    return pools;
}

engine::Transform* PickupParent() {
    auto* construct = MapConstructControl::Instance();
    engine::GameObject* map = construct ? construct->GetMap(ConstructType::Other) : nullptr;
    return map ? map->transform() : nullptr;
}

}  // namespace

// Pops handles until a live one turns up, so dead ones are discarded on the way. Returns null only
// when the pool is exhausted and no usable template exists.
MeatObj* MeatObj::Build(int animKey, int meatType, int meatLifeTime, engine::Vector3 pos) {
    MeatObj* meat = nullptr;
    auto& pool = Pools()[animKey];
    while (!pool.empty() && !meat) {
        meat = pool.back().Get();
        pool.pop_back();
    }
    if (!meat) {
        const std::string name = "Meat_" + std::to_string(animKey);
        auto tpl = ResIslandMgr::GetObj(ConstructType::Other, name);
        engine::GameObject* go = tpl ? tpl->Instantiate(PickupParent()) : nullptr;
        meat = go ? go->GetComponent<MeatObj>() : nullptr;
        if (!meat) {
            engine::Log::Error("MeatObj: no template MapObj/Obj/Other/", name, " with a MeatObj");
            return nullptr;
        }
        // Runs for new pieces only. A pooled piece keeps the type and lifetime of its first build,
        // so one animKey must go with one pair of them.
        meat->MeatInit(animKey, meatType, meatLifeTime);
    }
    // Must precede MeatStart, which computes the hop's target from the current position.
    meat->transform()->SetPosition(pos);
    meat->MeatStart();
    return meat;
}

// Accepts null because the tween callbacks pass on whatever their handle still yields.
void MeatObj::Recycle(MeatObj* meat) {
    if (!meat) return;
    meat->KillTweens();
    meat->isLife = false;
    meat->gameObject()->SetActive(false);
    auto& pool = Pools()[meat->animKey];
    std::erase_if(pool, [](const engine::Handle<MeatObj>& h) { return !h; });
    // A piece listed twice could be handed out by two Build calls at once.
    if (std::find(pool.begin(), pool.end(), engine::Handle<MeatObj>(meat)) == pool.end())
        pool.emplace_back(meat);
}

int MeatObj::PoolCount(int animKey) {
    auto& pool = Pools()[animKey];
    return static_cast<int>(
        std::count_if(pool.begin(), pool.end(), [](const auto& h) { return static_cast<bool>(h); }));
}

// One-time set-up that reuse does not repeat, which keeps it to one listener registration per
// piece. A lifetime of 60 gives a stinkyTime of 30.
void MeatObj::MeatInit(int key, int type, int meatLifeTime) {
    IslandModel::Instance().RegisterDataUpdate(this);
    listening = true;
    animKey = key;
    meatType = type;
    lifeTime = static_cast<float>(meatLifeTime);
    stinkyTime = lifeTime * 0.5f;
    taskData = std::make_shared<TaskData>(TaskType::Animal, this);
    col = GetComponent<engine::Collider2D>();
    if (engine::Transform* t = transform()->Find("Stinky"))
        stinky = t->GetComponent<engine::SpriteRenderer>();
    stinkyColor = {1.0f, 1.0f, 1.0f, 0.0f};
}

void MeatObj::KillTweens() {
    for (auto& t : tweens) t.Kill();
    tweens.clear();
}

// Undoes what the previous life left behind: age, overlay, and the zero scale from Expire. The
// piece cannot be worked, touched or aged until the hop lands.
void MeatObj::MeatStart() {
    KillTweens();
    curLifeTime = 0.0f;
    const float dx = engine::Random::Range(-0.4f, 0.4f);
    const float dy = engine::Random::Range(-0.3f, 0.0f);
    gameObject()->SetActive(true);
    isStinky = false;
    stinkyColor.a = 0.0f;
    if (auto* s = stinky.Get()) s->SetColor(stinkyColor);
    transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    taskStateData.rewardType = meatType;
    if (auto* c = col.Get()) c->SetEnabled(false);
    if (taskData) taskData->isTask = false;
    isLife = false;
    const engine::Vector3 p = transform()->position();
    // The z is recomputed from the landing y, so the depth matches where the piece ends up and not
    // where it started.
    const engine::Vector3 to{p.x + dx, p.y + dy, UtilsIsland::ToZ(p.y + dy)};
    engine::Handle<MeatObj> self = this;
    tweens.push_back(engine::DoMove(transform(), to, kHopTime).OnComplete([self] {
        auto* m = self.Get();
        if (!m) return;
        m->AddTask();
        m->isLife = true;
        if (auto* c = m->col.Get()) c->SetEnabled(true);
    }));
}

void MeatObj::AddTask() {
    if (!taskData) return;
    taskData->isTask = true;
    TaskMgr::Instance().AddTask(taskData);
}

void MeatObj::FixedUpdate() {
    if (!isLife || isEdit) return;
    curLifeTime += engine::Time::fixedDeltaTime;
    // The second test avoids a division by zero when the lifetime is 0; such a piece simply
    // expires on its first live step.
    if (curLifeTime >= stinkyTime && stinkyTime > 0.0f) {
        isStinky = true;
        // With lifeTime 60 the overlay is at alpha 0 at 30 s, 0.5 at 45 s and 1 at 60 s.
        stinkyColor.a = std::min(1.0f, (curLifeTime - stinkyTime) / stinkyTime);
        if (auto* s = stinky.Get()) s->SetColor(stinkyColor);
    }
    if (curLifeTime >= lifeTime) Expire();
}

// Clearing isLife stops FixedUpdate from expiring the piece again during the tweens. Shrink and
// rise last equally long, and only the rise recycles.
void MeatObj::Expire() {
    if (taskData) taskData->isTask = false;
    isLife = false;
    if (auto* c = col.Get()) c->SetEnabled(false);
    KillTweens();
    const engine::Vector3 p = transform()->position();
    tweens.push_back(engine::DoScale(transform(), 0.0f, kHopTime));
    engine::Handle<MeatObj> self = this;
    tweens.push_back(engine::DoMove(transform(), {p.x, p.y + 1.0f, p.z}, kHopTime).OnComplete([self] {
        Recycle(self.Get());
    }));
}

// Completes in a single call and ignores the work value. The first call takes the piece; later
// ones find no pending task and get an incomplete result. The meat flies to pos and is pooled on
// arrival.
TaskStateData MeatObj::DoTasks(engine::Vector3 pos, float) {
    if (!IsTask()) {
        taskStateData.isTaskComplete = false;
        return taskStateData;
    }
    taskData->isTask = false;
    isLife = false;
    taskStateData.rewardType = meatType;
    taskStateData.rewardCount = 1;
    taskStateData.isTaskComplete = true;
    if (auto* c = col.Get()) c->SetEnabled(false);
    KillTweens();
    engine::Handle<MeatObj> self = this;
    tweens.push_back(engine::DoMove(transform(), pos, kHopTime).OnComplete([self] { Recycle(self.Get()); }));
    return taskStateData;
}

// Edit mode stops the ageing only; a tween under way is not touched.
void MeatObj::UpdateData(int code) {
    if (code == 1) isEdit = true;
    if (code == 2) isEdit = false;
}

// The flag is set in MeatInit, so a piece that never went through it does not unregister.
void MeatObj::OnDestroy() {
    if (listening) IslandModel::Instance().UnRegisterDataUpdate(this);
}

}  // namespace Island
