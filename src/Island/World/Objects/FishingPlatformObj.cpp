/*
 * Runs a cycle of gap, posted task and work ticks. Step counts the gap and calls SendTask, which
 * draws the fish and queues taskData; workers then call DoTasks until the fish is done, and that
 * withdraws the task and starts the next gap. Step posts just once per gap because it clears isGap
 * first. MapGroundChange sets isPause from the neighbouring cells and UpdateData sets isEdit;
 * either flag freezes the gap count without resetting it.
 */
#include "src/Island/World/Objects/FishingPlatformObj.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/Coroutines.h"
#include "engine/routine/Waits.h"
#include "src/Island/Panels/Bars/LevelProgressBar.h"
#include "src/Island/World/Actors/TaskMgr.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Data/TBL_Fish.h"
#include "src/Island/World/Grid/MapGroundControl.h"
#include "src/Island/World/Grid/UtilsIsland.h"

namespace Island {

namespace {

constexpr int kExPerFish = 10;
constexpr float kTimeSlack = 1e-3f;

// Takes a handle because the platform may be destroyed during the wait; Get then gives null and
// nothing is posted.
engine::Routine DelaySendTaskIE(engine::Handle<FishingPlatformObj> obj) {
    co_await engine::WaitForSeconds(FishingPlatformObj::kDelaySeconds);
    // Re-posting draws a new fish, which BeCancelTask does for a still-pending task; a task
    // finished meanwhile clears the mark, and its successor is queued already.
    if (auto* o = obj.Get(); o && o->IsDelay() && o->IsTask()) o->BeCancelTask();
}

}  // namespace

void FishingPlatformObj::OnInit() {
    IslandModel::Instance().RegisterDataUpdate(this);
    registered = true;
    if (engine::Transform* p = transform()->Find("Point")) pointTr = p;
    taskGapTime = TaskMgr::TaskGapTime();
    taskTime = TaskMgr::FishTaskTime();
    rewardCount = 1;
    taskData = std::make_shared<TaskData>(TaskType::Fish, this);
    MapGroundChange();
    Restart();
}

void FishingPlatformObj::OnDestroy() {
    if (registered) IslandModel::Instance().UnRegisterDataUpdate(this);
    registered = false;
}

// Code 1 starts edit mode and code 2 ends it; other codes leave the flag alone.
void FishingPlatformObj::UpdateData(int code) {
    if (code == 1) isEdit = true;
    if (code == 2) isEdit = false;
}

void FishingPlatformObj::Restart() {
    isGap = true;
    curGapTime = 0.0f;
}

void FishingPlatformObj::FixedUpdate() {
    Step(engine::Time::fixedDeltaTime);
}

// Time is added only while a gap runs. With dt 0.4 the count goes 0.4, 0.8, 1.2, so the third step
// posts, and the 0.2 left over is dropped by the next Restart.
void FishingPlatformObj::Step(float dt) {
    if (isEdit || isPause || !isGap) return;
    curGapTime += dt;
    if (curGapTime >= kGapSeconds) {
        isGap = false;
        SendTask();
    }
}

void FishingPlatformObj::SendTask() {
    if (!taskData) return;
    rewardType = TBL_Fish::Instance().GetFishWeightKey();
    // Also copied into the shared state, so the results of unfinished ticks already name the fish
    // being worked on.
    taskStateData.rewardType = rewardType;
    taskData->SetTask(true);
    TaskMgr::Instance().AddTask(taskData);
}

// Clears only the task's mark; the entry is not taken out of TaskMgr here, and curTaskTime is left
// as it is.
void FishingPlatformObj::Withdraw() {
    if (taskData) taskData->SetTask(false);
}

TaskStateData FishingPlatformObj::DoTasks(engine::Vector3, float value) {
    // A worker that passes zero or a negative value is credited with one standard tick,
    // taskGapTime.
    curTaskTime += value > 0.0f ? value : taskGapTime;
    // 600 ticks of 0.2 s fall a hair short of 120 in floats: they still finish the fish.
    if (curTaskTime + kTimeSlack >= taskTime) {
        // Work beyond taskTime is not carried over to the next fish.
        curTaskTime = 0.0f;
        // A re-post still waiting in DelaySendTaskIE reads this mark, so it must be cleared
        // together with the finished fish.
        isDelay = false;
        Withdraw();
        Restart();
        taskStateData.rewardCount = rewardCount;
        LevelProgressBar::cumulativeEx += rewardCount * kExPerFish;
        TaskStateData done = taskStateData;
        done.isTaskComplete = true;
        done.rewardType = rewardType;
        return done;
    }
    TaskStateData state = taskStateData;
    state.isTaskComplete = false;
    state.rewardCount = 0;
    return state;
}

// Acts only on a pending task; it draws again through SendTask, and the work already counted goes
// towards the new fish.
void FishingPlatformObj::BeCancelTask() {
    if (IsTask()) SendTask();
}

void FishingPlatformObj::DelaySendTask() {
    isDelay = true;
    engine::Log::Info("DelaySendTaskIE");
    engine::StartCoroutine(this, DelaySendTaskIE(this));
}

// The pending task is withdrawn even if the new spot has water, so posting there begins with a
// full gap.
void FishingPlatformObj::BeMove() {
    MapGroundChange();
    Withdraw();
    Restart();
}

// Takes the first water cell in the order of UtilsIsland::Directions and ignores the rest. Without
// a MapGroundControl each cell counts as water, so the first direction wins and the platform is
// not paused.
void FishingPlatformObj::MapGroundChange() {
    const engine::Vector3Int cell = UtilsIsland::AxisToArray(tileCallPos);
    const MapGroundControl* ground = MapGroundControl::Instance();
    for (const engine::Vector2Int d : UtilsIsland::Directions) {
        const int x = cell.x + d.x, y = cell.y + d.y;
        const bool water = !ground || !ground->IsLand(x, y);
        if (!water) continue;
        if (auto* p = pointTr.Get()) {
            // Directions (1, 0) and (0, -1) use the art as drawn; the other ones mirror it with x
            // scale -1.
            const bool plain = (d.x == 1 && d.y == 0) || (d.x == 0 && d.y == -1);
            p->SetLocalScale({plain ? 1.0f : -1.0f, 1.0f, 1.0f});
        }
        isPause = false;
        return;
    }
    if (IsTask()) Withdraw();
    // Arms the gap while isPause holds it still. A later call that finds water only clears
    // isPause, and the task follows one second after that.
    Restart();
    isPause = true;
}

}  // namespace Island
