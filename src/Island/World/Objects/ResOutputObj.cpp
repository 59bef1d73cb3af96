/*
 * Cycles a node through posted, felled and regrown. OnInit loads the row and posts through
 * AddTask, DoTasks leads to TaskComplete, and that starts a delayed Regrowth, which posts again.
 * The flags covered and felled each block AddTask, so whichever is cleared last does the posting.
 * Covering a node takes its entry out of TaskMgr, while felling only clears the task's mark.
 */
#include "src/Island/World/Objects/ResOutputObj.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/routine/Coroutines.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "src/Island/Panels/Bars/LevelProgressBar.h"
#include "src/Island/Panels/Guide/UIGuide.h"
#include "src/Island/World/Actors/TaskMgr.h"
#include "src/Island/World/Data/BpItemType.h"
#include "src/Island/World/Data/TBL_ResOutput.h"

namespace Island {

namespace {

constexpr float kFallTime = 0.2f;
constexpr float kShrinkTime = 0.15f;
constexpr float kGrowTime = 0.2f;
constexpr float kSettleTime = 0.15f;
constexpr int kWood = 1;  // BpItemType Wood

// The node may be gone when the wait ends, hence the handle.
engine::Routine RegrowIE(float seconds, engine::Handle<ResOutputObj> node) {
    co_await engine::WaitForSeconds(seconds);
    if (auto* n = node.Get()) n->Regrowth();
}

}  // namespace

void ResOutputObj::OnInit() {
    taskGapTime = TaskMgr::TaskGapTime();
    if (engine::Transform* p = transform()->Find("Point")) pointTr = p;
    col = GetComponent<engine::Collider2D>();
    // The collider may sit on the node itself or below "Point"; the node's own one wins.
    if (!col)
        if (engine::Transform* p = pointTr.Get())
            col = p->gameObject()->GetComponentInChildren<engine::Collider2D>(true);
    const int objKey = tblData ? tblData->objKey : 0;
    auto row = TBL_ResOutput::Instance().GetData(objKey);
    // A missing row is logged, and the node carries on with zeros for time, reward and regrowth.
    if (!row) engine::Log::Error("ResOutputObj: no TBL_ResOutput row ", objKey);
    taskTime = row ? static_cast<float>(row->taskTime) : 0.0f;
    rewardType = row ? row->bpItemType : 0;
    rewardCount = row ? row->rewardCount : 0;
    regenerationTime = row ? static_cast<float>(row->regenerationTime) : 0.0f;
    taskData = std::make_shared<TaskData>(static_cast<TaskType>(row ? row->taskType : 0), this);
    // Any reward other than wood is treated as stone, here as well as for experience and the
    // guide.
    taskData->extra = rewardType == kWood ? TaskExtra::tree : TaskExtra::stone;
    taskStateData.rewardType = rewardType;
    AddTask();
}

void ResOutputObj::AddTask() {
    // Covered nodes wait for their cell; felled ones for their regrowth.
    if (covered || felled || !taskData) return;
    // Comes before the pending check, so the collider is switched on even if the task is already
    // queued.
    if (auto* c = col.Get()) c->SetEnabled(true);
    if (taskData->isTask) return;  // already queued and pending
    taskData->isTask = true;
    // A player's completion leaves the worked entry queued; drop it so the node stands once.
    auto& tasks = TaskMgr::Instance();
    (void)tasks.RemoveTask(taskData);
    tasks.AddTask(taskData);
}

TaskStateData ResOutputObj::DoTasks(engine::Vector3, float value) {
    return TickTimedTask(curTaskTime, taskTime, taskGapTime, value, [this] { TaskComplete(); });
}

// Marks the node as felled before anything can post again; until Regrowth clears the mark, AddTask
// refuses.
void ResOutputObj::TaskComplete() {
    if (auto* c = col.Get()) c->SetEnabled(false);
    taskData->isTask = false;
    felled = true;
    if (engine::Transform* p = pointTr.Get()) {
        engine::Handle<engine::Transform> point = p;
        engine::DoLocalRotate(p, {0.0f, 0.0f, -90.0f}, kFallTime).OnComplete([point] {
            // After the -90 degree turn the local x axis lies along the parent's y, so scaling x
            // to 0 flattens the fallen node. Fall and shrink take 0.2 + 0.15 = 0.35 s.
            if (auto* t = point.Get()) engine::DoScaleX(t, 0.0f, kShrinkTime);
        });
    }
    taskStateData.rewardType = rewardType;
    taskStateData.rewardCount = rewardCount;
    LevelProgressBar::cumulativeEx += rewardType == kWood ? kWoodEx : kStoneEx;
    regrowCall = engine::StartCoroutine(this, RegrowIE(regenerationTime, this));
    if (UIGuide::IsWaitGuide)
        UIGuide::TryOpen(rewardType == kWood ? GuideTaskType::Tree : GuideTaskType::Stone);
}

// The node is workable at once, without waiting for the growth tween. If it is covered at this
// moment, AddTask does nothing and uncovering posts it later.
void ResOutputObj::Regrowth() {
    felled = false;
    if (engine::Transform* p = pointTr.Get()) {
        // Restores the x scale that the fall left at 0 and starts y at 0, from where it overshoots
        // to 1.2 and settles at 1.
        p->SetLocalScale({1.0f, 0.0f, 1.0f});
        p->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        engine::Handle<engine::Transform> point = p;
        engine::DoScaleY(p, 1.2f, kGrowTime).OnComplete([point] {
            if (auto* t = point.Get()) engine::DoScaleY(t, 1.0f, kSettleTime);
        });
    }
    AddTask();
}

// Sets covered first because AddTask reads it. Uncovering a node that is still felled shows it but
// posts nothing; Regrowth does that. Work already counted in curTaskTime survives being covered.
void ResOutputObj::MapAxisPosRefresh(bool isHaveObj) {
    covered = isHaveObj;
    SetEnabled(!isHaveObj);
    // "Point" and whatever stands with it (stump, rubble) go with the node.
    for (int i = 0; i < transform()->childCount(); ++i)
        transform()->GetChild(i)->gameObject()->SetActive(!isHaveObj);
    if (!isHaveObj) {
        AddTask();
        return;
    }
    if (auto* c = col.Get()) c->SetEnabled(false);
    if (taskData) {
        taskData->isTask = false;
        TaskMgr::Instance().RemoveTask(taskData);
    }
}

}  // namespace Island
