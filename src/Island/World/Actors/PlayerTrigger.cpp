/*
 * Turns whatever comes within the player's trigger into work, loot and carried animals. The enter
 * and exit callbacks keep two reach lists; FixedUpdate drops dead entries, picks the nearest
 * object and either collects it at once or starts a timed work cycle. When the timer is full,
 * CompleteOnceTask has the object do a step, pays any reward into IslandModel and repeats or ends
 * the cycle. The running work is described by nearestObj, nearestMapObj, curWorkData and
 * isWorkAnim, which EndWorkAnim clears together. Init must come first, since it fills the
 * animation table that the cycles index.
 */
#include "src/Island/World/Actors/PlayerTrigger.h"

#include <algorithm>
#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "src/Common/AudioMgr.h"
#include "src/Island/Panels/Bars/UIMain_Island.h"
#include "src/Island/World/Actors/Player.h"
#include "src/Island/World/Actors/TaskMgr.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/BpItemType.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Data/TBL_TechTree.h"
#include "src/Island/World/Data/TBL_Tool.h"
#include "src/Island/World/Grid/MapConstructControl.h"
#include "src/Island/World/IAppFace.h"
#include "src/Island/World/Scene/BaseFx.h"
#include "src/Island/World/Scene/FxControl.h"

namespace Island {

namespace {

constexpr std::string_view kProduct = "Product";
constexpr std::string_view kProductAnimal = "Product_Animal";
constexpr int kTechTaskSpeed = 11;
constexpr float kRewardShowTime = 2.0f;
constexpr float kHoldBase = 1.0f;
constexpr float kHoldStep = 0.9f;

}  // namespace

// ToolAnimOf, SoundOf and NoticeOf cover the same five actions. A new action needs a case in each,
// or it falls to the defaults: the Normal animation, no sound and no toast about a missing tool.
ToolAnimType PlayerTrigger::ToolAnimOf(TaskExtra extra) {
    switch (extra) {
        case TaskExtra::mature:
            return ToolAnimType::Sickle;
        case TaskExtra::emptiness:
            return ToolAnimType::Hoe;
        case TaskExtra::drought:
            return ToolAnimType::WateringCan;
        case TaskExtra::tree:
            return ToolAnimType::Axe;
        case TaskExtra::stone:
            return ToolAnimType::Pick;
        default:
            return ToolAnimType::Normal;
    }
}

int PlayerTrigger::SoundOf(TaskExtra extra) {
    switch (extra) {
        case TaskExtra::mature:
            return 103;
        case TaskExtra::emptiness:
            return 102;
        case TaskExtra::drought:
            return 101;
        case TaskExtra::tree:
            return 104;
        case TaskExtra::stone:
            return 105;
        default:
            return 0;
    }
}

std::string_view PlayerTrigger::NoticeOf(TaskExtra extra) {
    switch (extra) {
        case TaskExtra::mature:
            return "缺少镰刀工具";
        case TaskExtra::emptiness:
            return "缺少铲子工具";
        case TaskExtra::drought:
            return "缺少浇水壶工具";
        case TaskExtra::tree:
            return "缺少斧头工具";
        case TaskExtra::stone:
            return "缺少镐工具";
        default:
            return {};
    }
}

float PlayerTrigger::GetAnimLength(const engine::Animator* animator) {
    if (!animator || !animator->runtimeAnimatorController()) return 1.0f;
    for (const auto& clip : animator->runtimeAnimatorController()->animationClips())
        if (clip && clip->name == "Pick") return clip->length;
    return 1.0f;
}

// Can be called again with a new player or bar: listening keeps the two subscriptions from being
// made twice. The gap time taken from TaskMgr holds until the first PlayWorkAnim replaces it with
// the tool's cycle length.
void PlayerTrigger::Init(Player* owner, UIMain_Island* bar) {
    player = owner;
    uIMain = bar;
    taskGapTime = TaskMgr::TaskGapTime();
    if (!listening) {
        IslandModel::Instance().RegisterDataUpdate(this);
        listening = true;
        // The callback captures a handle instead of this, so a tech-tree change that arrives after
        // the component is destroyed finds null and does nothing.
        TBL_TechTree::Instance().AddAction(kTechTaskSpeed, *this,
                                           [h = engine::Handle<PlayerTrigger>(this)](float v) {
                                               if (auto* t = h.Get()) t->TechTree_TaskSpeed(v);
                                           });
    }
    InitAnim();
}

// Entry i holds the tool whose enum value is i, which lets PlayWorkAnim index the array by the
// cast type. ToolAnimType values must stay within 0 to 5, as operator[] does not check the range.
void PlayerTrigger::InitAnim() {
    for (int i = 0; i < static_cast<int>(workAnimDic.size()); ++i)
        workAnimDic[static_cast<size_t>(i)] = WorkAnimData{static_cast<ToolAnimType>(i), 1.0f};
}

void PlayerTrigger::OnDestroy() {
    if (listening) IslandModel::Instance().UnRegisterDataUpdate(this);
    listening = false;
}

// Code 1 enters edit mode and code 2 leaves it. isEdit stops only FixedUpdate: the trigger
// callbacks go on updating the reach lists, so these are current when work resumes.
void PlayerTrigger::UpdateData(int code) {
    if (code == 1) isEdit = true;
    if (code == 2) isEdit = false;
    if (code == 0) fullNoticeObj = nullptr;  // the backpack changed: a full one may have room now
}

// The collider may sit on a child of the map object, so the parents are searched too. Two
// transforms can therefore lead to the same object.
BaseMapObj* PlayerTrigger::MapObjOf(engine::Transform* tr) {
    if (!tr) return nullptr;
    if (auto* obj = tr->GetComponent<BaseMapObj>()) return obj;
    return tr->gameObject()->GetComponentInParent<BaseMapObj>();
}

void PlayerTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::Transform* tr = other.transform();
    engine::Log::Info("collision :", tr->gameObject()->name());
    if (other.CompareTag(kProduct)) {
        if (std::find(nearbyObjs.begin(), nearbyObjs.end(), tr) == nearbyObjs.end())
            nearbyObjs.emplace_back(tr);
    } else if (other.CompareTag(kProductAnimal)) {
        // An animal goes into both lists: nearbyObjs lets it be worked, nearbyAnimals lets it be
        // captured. A repeated enter adds no second entry.
        if (std::find(nearbyObjs.begin(), nearbyObjs.end(), tr) == nearbyObjs.end())
            nearbyObjs.emplace_back(tr);
        if (std::find(nearbyAnimals.begin(), nearbyAnimals.end(), tr) == nearbyAnimals.end())
            nearbyAnimals.emplace_back(tr);
        RefreshCurAnimal();
    }
}

void PlayerTrigger::Remove(std::vector<engine::Handle<engine::Transform>>& list, engine::Transform* tr) {
    std::erase_if(list, [tr](const engine::Handle<engine::Transform>& h) { return !h || h.Get() == tr; });
}

void PlayerTrigger::OnTriggerExit2D(engine::Collider2D& other) {
    engine::Transform* tr = other.transform();
    const bool animal = other.CompareTag(kProductAnimal);
    if (!animal && !other.CompareTag(kProduct)) return;
    if (animal) {
        Remove(nearbyAnimals, tr);
        RefreshCurAnimal();
    }
    Remove(nearbyObjs, tr);
    if (fullNoticeObj && fullNoticeObj.Get() == MapObjOf(tr)) fullNoticeObj = nullptr;
    if (nearestObj.Get() == tr) {
        nearestObj = nullptr;
        // Work on an object out of reach ends now, not after its cycle.
        if (isWorkAnim && nearestMapObj.Get() == MapObjOf(tr)) {
            // EndWorkAnim requests no animation and clears curWorkData, after which
            // LeaveLastWorkAnim would not return to idle either; hence the explicit PlayIdleAnim
            // below.
            EndWorkAnim();
            if (auto* p = player.Get()) p->PlayIdleAnim();
        }
    }
}

void PlayerTrigger::RefreshCurAnimal() {
    if (uIMain) uIMain->RefreshAnimalUI(!nearbyAnimals.empty(), HoldAnimalCount(), maxHoldAnimalCount);
}

// Squared distances in the x-y plane give the same order as true ones: offsets (3, 4) and (0, 6)
// yield 25 and 36, so the first wins. Null when the list holds no live entry.
engine::Transform* PlayerTrigger::Nearest(const std::vector<engine::Handle<engine::Transform>>& list,
                                          engine::Vector3 from) {
    engine::Transform* best = nullptr;
    float bestDist = 0.0f;
    for (const auto& h : list) {
        engine::Transform* t = h.Get();
        if (!t) continue;
        const engine::Vector3 p = t->position();
        const float dx = p.x - from.x, dy = p.y - from.y;
        const float d = dx * dx + dy * dy;
        if (!best || d < bestDist) {  // ties stay with the earlier entry
            best = t;
            bestDist = d;
        }
    }
    return best;
}

engine::Transform* PlayerTrigger::GetNearestObj() const {
    return Nearest(nearbyObjs, transform()->position());
}

engine::Transform* PlayerTrigger::GetNearestAnimal() const {
    return Nearest(nearbyAnimals, transform()->position());
}

void PlayerTrigger::FixedUpdate() {
    if (isEdit) return;
    std::erase_if(nearbyObjs, [](const auto& h) { return !h; });
    if (nearbyObjs.empty()) {
        nearestObj = nullptr;
        nearestMapObj = nullptr;
        if (auto* p = player.Get()) p->SetTaskMapObj(nullptr);
        LeaveLastWorkAnim();
    } else {
        engine::Transform* nearest = GetNearestObj();
        if (nearest && nearest != nearestObj.Get()) {
            BaseMapObj* part = MapObjOf(nearest);
            if (part && part->IsTask() && part->IsFastTask()) {
                nearestObj = nearest;
                nearestMapObj = part;
                CompleteOnceTask();
                return;
            }
            // Another collider of the object already being worked does not restart its cycle.
            // PD_IsHaveTool stands last because it can drop the object from reach and show a
            // toast, which must not happen for an object without a task.
            if (part && part != nearestMapObj.Get() && part->IsTask() && PD_IsHaveTool(part, nearest)) {
                nearestObj = nearest;
                nearestMapObj = part;
                if (auto* p = player.Get()) p->SetTaskMapObj(part);
                if (isWorkAnim) LeaveLastWorkAnim();
                isWorkAnim = true;
                PlayWorkAnim();
            }
        }
    }
    if (!isWorkAnim) return;
    // The bonus speeds up the clock and leaves the cycle length alone: at tree_TaskSpeed 0.5 a
    // second counts as 1.5, so a cycle of 1 takes about 0.67 s and its sound, due at 1 - 0.4 =
    // 0.6, comes after 0.4 s.
    curTaskGapTime += engine::Time::fixedDeltaTime * (1.0f + tree_TaskSpeed);
    if (taskGapTime <= curTaskGapTime) CompleteOnceTask();
    // Read only after CompleteOnceTask, which may have cleared the target. isAudio limits the
    // sound to once a cycle.
    BaseMapObj* obj = nearestMapObj.Get();
    if (isAudio && curTaskGapTime >= taskGapTime - kSoundLead && obj) {
        isAudio = false;
        if (const int sound = SoundOf(obj->GetTaskExtra()); sound > 0) Common::AudioMgr::PlaySound(sound);
    }
}

void PlayerTrigger::PlayWorkAnim() {
    curTaskGapTime = 0.0f;
    isAudio = true;
    BaseMapObj* obj = nearestMapObj.Get();
    const ToolAnimType type = ToolAnimOf(obj ? obj->GetTaskExtra() : TaskExtra::None);
    curWorkData = &workAnimDic[static_cast<size_t>(type)];
    if (auto* p = player.Get()) p->PlayWorkAnim(std::string(ToolAnimName(type)), tree_TaskSpeed);
    taskGapTime = curWorkData->length;
}

void PlayerTrigger::CompleteOnceTask() {
    engine::Log::Info("CompleteOnceTask");
    BaseMapObj* obj = nearestMapObj.Get();
    if (!obj || !obj->IsTask()) {
        EndWorkAnim();
        return;
    }
    const int rewardType = obj->RewardType();
    // Earlier steps go ahead even with a full backpack; room is required only for the last.
    // Checking before DoTasks leaves the task pending when the reward would not fit.
    if (obj->IsLastStep() && !IslandModel::Instance().PD_CanInBp(static_cast<BpItemType>(rewardType))) {
        // Once per object, not every step: until the backpack changes or the object leaves.
        if (fullNoticeObj.Get() != obj) {
            fullNoticeObj = obj;
            engine::Log::Info("背包已满");
            AppFace::Instance().NoticeMsg("背包已满");
        }
        EndWorkAnim();
        return;
    }
    const TaskStateData result = obj->DoTasks(transform()->position(), taskGapTime);
    if (result.isTaskComplete) {
        if (result.rewardCount > 0) {
            Reward(result.rewardType, result.rewardCount);
            engine::Log::Info("玩家获取资源 ", result.rewardCount);
        }
        engine::Transform* tr = nearestObj.Get();
        // A finished task can be followed by another on the same object. If a mature one now
        // reports emptiness, work goes on with the Hoe in place of the Sickle, provided the player
        // owns it.
        if (!obj->IsTask() || !PD_IsHaveTool(obj, tr)) {
            EndWorkAnim();
            return;
        }
        // Null when a pickup was collected with no work under way; it then stays null, and
        // EndLastWorkAnim plays no tool animation.
        if (curWorkData) curWorkData = &workAnimDic[static_cast<size_t>(ToolAnimOf(obj->GetTaskExtra()))];
    }
    EndLastWorkAnim();
}

// Forgets the target as well as the cycle. With nearestObj cleared, the next FixedUpdate treats an
// object still in reach as new and can start its pending task again.
void PlayerTrigger::EndWorkAnim() {
    curTaskGapTime = 0.0f;
    isAudio = true;
    isWorkAnim = false;
    curWorkData = nullptr;
    nearestObj = nullptr;
    nearestMapObj = nullptr;
    if (auto* p = player.Get()) p->SetTaskMapObj(nullptr);
}

void PlayerTrigger::EndLastWorkAnim() {
    curTaskGapTime = 0.0f;
    isAudio = true;
    if (curWorkData)
        if (auto* p = player.Get())
            p->PlayWorkAnim(std::string(ToolAnimName(curWorkData->toolAnimType)), tree_TaskSpeed);
}

// Used before switching targets and while nothing is in reach. Clearing curWorkData makes repeated
// calls request idle just once.
void PlayerTrigger::LeaveLastWorkAnim() {
    curTaskGapTime = 0.0f;
    isAudio = true;
    if (curWorkData)
        if (auto* p = player.Get()) p->PlayIdleAnim();
    curWorkData = nullptr;
}

// More than a query: when the tool is missing, tr leaves nearbyObjs, which keeps the toast from
// returning in every physics step.
bool PlayerTrigger::PD_IsHaveTool(BaseMapObj* obj, engine::Transform* tr) {
    const TaskExtra extra = obj ? obj->GetTaskExtra() : TaskExtra::None;
    if (TBL_Tool::Instance().PD_IsHaveTool(extra)) return true;
    if (tr) Remove(nearbyObjs, tr);
    if (const std::string_view notice = NoticeOf(extra); !notice.empty())
        AppFace::Instance().NoticeMsg(std::string(notice));
    return false;
}

// The popup is optional: without FxControl or a popup from it, the reward is still paid. AddBp
// precedes DataUpdate so that listeners find the new amount.
void PlayerTrigger::Reward(int rewardType, int rewardCount) {
    if (auto* fx = FxControl::Instance()) {
        if (BaseFx* popup = fx->GetItem(FxName::Fx_ObjReward)) {
            popup->transform()->SetPosition(transform()->position());
            popup->Init(BackpackMgr::GetIcon(rewardType), rewardCount);
            fx->RecoveryItem(FxName::Fx_ObjReward, popup, kRewardShowTime);
        }
    }
    IslandModel::Instance().AddBp(rewardType, rewardCount);
    IslandModel::Instance().DataUpdate(IslandModelEvent::RefreshGoods);
}

void PlayerTrigger::CaptureAnimal() {
    // The bar hides the button at the limit; the limit holds here too.
    if (HoldAnimalCount() >= maxHoldAnimalCount) return;
    engine::Transform* tr = GetNearestAnimal();
    BaseMapObj* animal = MapObjOf(tr);
    if (!animal) return;
    animal->CaptureAnimal();
    holdAnimals.emplace_back(animal);
    // Carried animals are out of reach: neither worked nor captured again.
    Remove(nearbyAnimals, tr);
    Remove(nearbyObjs, tr);
    if (nearestMapObj.Get() == animal) {
        EndWorkAnim();
        if (auto* p = player.Get()) p->PlayIdleAnim();
    }
    if (auto* p = player.Get()) {
        animal->transform()->SetParent(p->PointTr(), false);
        // The count already includes this animal, so the first sits at 1 + 0.9 * 1 = 1.9, the
        // second at 2.8 and the third at 3.7.
        animal->transform()->SetLocalPosition(
            {0.0f, kHoldBase + kHoldStep * static_cast<float>(HoldAnimalCount()), 0.0f});
    }
    RefreshCurAnimal();
}

// Releases the animal captured last. Dead handles are purged first so that back() can be called
// on. Save runs only once the hands are empty: with three live animals carried, the first two
// releases save nothing.
void PlayerTrigger::LetGoAnimal() {
    std::erase_if(holdAnimals, [](const auto& h) { return !h; });
    if (holdAnimals.empty()) return;
    BaseMapObj* animal = holdAnimals.back().Get();
    holdAnimals.pop_back();
    animal->LetGoAnimal(transform()->position());
    if (holdAnimals.empty())
        if (auto* construct = MapConstructControl::Instance()) construct->Save();
    RefreshCurAnimal();
}

}  // namespace Island
