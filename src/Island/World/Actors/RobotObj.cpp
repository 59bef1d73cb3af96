/*
 * Runs a worker robot as a small state machine stepped at the fixed rate: the flags delivering,
 * isMove and isDoTasks choose the branch of Step, and with none set the robot waits for
 * RobotControl. SetTask starts a walk, arrival leads to StartDoTasks, ticks of ContinueDoTasks
 * fill the load, and CancelTask or GiveWarehouse ends the round by queueing the robot again. Trips
 * to a warehouse use the same movePaths and curMoveIndex as walks to a task. Each way out of a
 * trip has to settle reservedRoom, or the warehouse keeps room blocked for nobody.
 */
#include "src/Island/World/Actors/RobotObj.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "src/Island/World/Actors/RobotControl.h"
#include "src/Island/World/Actors/TaskMgr.h"
#include "src/Island/World/Data/BpItemType.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Data/TBL_Robot.h"
#include "src/Island/World/Data/TBL_TechTree.h"
#include "src/Island/World/Grid/MapPathingControl.h"
#include "src/Island/World/Grid/UtilsIsland.h"
#include "src/Island/World/Objects/WarehouseObj.h"

namespace Island {

namespace {

constexpr int kMoveType = 2;
// Compared with the row's Key, not with the robotType given to Init; they decide which tools the
// robot looks up and plays.
constexpr int kFarmRobot = 1;
constexpr int kWoodRobot = 2;
constexpr int kStoneRobot = 3;
/// Further than this, an object counts as moved.
constexpr float kMovedSlop = 0.01f;

// Leaves z out, so a difference in depth between the robot, whose root is kept at z 0, and an
// object does not count as distance.
float Distance2D(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// The table row has to be read before the robot is queued, because the idle queues are sorted by
// taskType. Without a row the defaults stay, and key 0 matches no tool set.
void RobotObj::Init(int robotType) {
    taskGapTime = TaskMgr::TaskGapTime();
    rb = GetComponent<engine::Rigidbody2D>();
    if (engine::Transform* p = transform()->Find("Point")) pointTr = p;
    if (engine::Transform* b = transform()->Find("Point/Busy")) {
        busyObj = b->gameObject();
        b->gameObject()->SetActive(false);
    }
    if (engine::Transform* r = transform()->Find("Point/Root")) anim = r->GetComponent<engine::Animator>();
    engine::Vector3 pos = transform()->position();
    pos.z = 0.0f;
    transform()->SetPosition(pos);

    if (auto row = TBL_Robot::Instance().GetData(robotType)) {
        moveSpeed = static_cast<float>(row->moveSpeed);
        taskType = row->taskType;
        bpCapacity = row->bpCapacity;
        key = row->Key;
    } else {
        engine::Log::Error("RobotObj: no TBL_Robot row ", robotType);
    }

    std::vector<std::pair<const char*, ToolAnimType>> tools;
    if (key == kFarmRobot)
        tools = {{"Point/Hoe", ToolAnimType::Hoe},
                 {"Point/WateringCan", ToolAnimType::WateringCan},
                 {"Point/Sickle", ToolAnimType::Sickle}};
    else if (key == kWoodRobot)
        tools = {{"Point/Axe", ToolAnimType::Axe}};
    else if (key == kStoneRobot)
        tools = {{"Point/Pick", ToolAnimType::Pick}};
    // A tool missing from the template is left out of workAnimDic; PlayTool and ShowTool cope with
    // the gap.
    for (const auto& [path, type] : tools)
        if (engine::Transform* t = transform()->Find(path))
            workAnimDic[type] = t->GetComponent<engine::Animation>();
    ShowTool(ToolAnimType::Normal);

    RobotControl::Instance().AddIdleRobot(this);
    IslandModel::Instance().RegisterDataUpdate(this);
    registered = true;
    // Kept as the unmirrored scale; MoveStep derives both facings from it instead of flipping the
    // current scale again and again.
    if (auto* p = pointTr.Get()) curScale = p->localScale();
    auto& tech = TBL_TechTree::Instance();
    // The callback holds a handle rather than this, so a bonus that arrives after the robot was
    // destroyed finds nothing and does no harm to freed memory.
    tech.AddAction(kTechWork, *this, [h = engine::Handle<RobotObj>(this)](float v) {
        if (auto* r = h.Get()) r->TechTree_TaskSpeed(v);
    });
    tech.AddAction(kTechMove, *this, [h = engine::Handle<RobotObj>(this)](float v) {
        if (auto* r = h.Get()) r->TechTree_MoveSpeed(v);
    });
}

// Covers a robot destroyed in the middle of a trip without Die; after Die the warehouse handle is
// already empty and nothing is released twice.
void RobotObj::OnDestroy() {
    ReleaseRoom();
    if (registered) IslandModel::Instance().UnRegisterDataUpdate(this);
    registered = false;
}

// Code 1 freezes the robot, since Step returns at once while isEdit is set, and code 2 resumes it
// with its state intact. The target is checked on resuming because objects may have been moved
// meanwhile.
void RobotObj::UpdateData(int code) {
    if (code == 1) isEdit = true;
    if (code == 2) {
        isEdit = false;
        FollowMovedTarget();
    }
}

void RobotObj::FollowMovedTarget() {
    // Without this the robot walks on to the old cell and works or unloads the object from afar.
    if (delivering) {
        WarehouseObj* w = warehouseObj.Get();
        // A warehouse that is gone is left to Step, which sees the empty handle and asks for
        // another.
        if (!w || Distance2D(w->transform()->position(), targetPos) <= kMovedSlop) return;
        // A fresh trip: the moved warehouse, or a nearer one now, with room kept again.
        ReleaseRoom();
        // Cleared before asking again: AddWarehouseRobot may start the next trip at once through
        // SetWarehouseTarget, whose new values must not be overwritten here.
        warehouseObj = nullptr;
        delivering = false;
        SetRun(false);
        RobotControl::Instance().AddWarehouseRobot(this);
        return;
    }
    if (!(isMove || isDoTasks) || !targetTaskData) return;
    BaseMapObj* obj = targetTaskData->Obj();
    if (!obj) return;
    const engine::Vector3 from = transform()->position();
    const engine::Vector3 to = obj->transform()->position();
    if (Distance2D(to, targetPos) <= kMovedSlop) return;
    std::vector<engine::Vector2Int> path;
    if (const auto* pathing = MapPathingControl::Instance()) path = pathing->GetPath(from, to, kMoveType);
    if (path.empty() && Distance2D(from, to) >= kNear) return;  // out of reach: carries on as it was
    // Updated only once the new place is known to be reachable, so after a failed attempt the
    // object still counts as moved when edit mode ends the next time.
    targetPos = to;
    movePaths = std::move(path);
    curMoveIndex = 0;
    // A robot that was already working goes back to walking but keeps targetTaskData, so its
    // arrival starts the work again through StartDoTasks.
    if (isDoTasks) {
        isDoTasks = false;
        if (auto* b = busyObj.Get()) b->SetActive(false);
        SetWork(false);
        ShowTool(ToolAnimType::Normal);
    }
    isMove = true;
    SetRun(true);
}

// All checks come before the first change, so a refusal leaves the robot as it was. An empty path
// is accepted only closer than kNear: at a distance of 0.4 the next Step finds index 0 at the end
// of 0 cells and starts working at once.
bool RobotObj::SetTask(const TaskDataPtr& task) {
    BaseMapObj* obj = task ? task->Obj() : nullptr;
    if (!obj) return false;
    const engine::Vector3 from = transform()->position();
    const engine::Vector3 to = obj->transform()->position();
    std::vector<engine::Vector2Int> path;
    if (const auto* pathing = MapPathingControl::Instance()) path = pathing->GetPath(from, to, kMoveType);
    if (path.empty() && Distance2D(from, to) >= kNear) return false;
    targetTaskData = task;
    targetPos = to;
    movePaths = std::move(path);
    curMoveIndex = 0;
    isMove = true;
    SetRun(true);
    return true;
}

bool RobotObj::SetWarehouseTarget(WarehouseObj* warehouse, std::vector<engine::Vector2Int> path) {
    // The new room is reserved before the old is released, so a refusal returns with the current
    // reservation untouched.
    if (!warehouse || !warehouse->Reserve(curBpCount)) return false;
    // Has to run before warehouseObj and reservedRoom are overwritten, as it reads both to give
    // back the earlier room.
    ReleaseRoom();
    warehouseObj = warehouse;
    targetPos = warehouse->transform()->position();
    reservedRoom = curBpCount;
    delivering = true;
    movePaths = std::move(path);
    curMoveIndex = 0;
    SetRun(true);
    return true;
}

// Zeroing the amount lets several exits call this for the same trip without giving the room back
// twice. The warehouse handle stays set; callers that end the trip clear it themselves.
void RobotObj::ReleaseRoom() {
    if (auto* w = warehouseObj.Get()) w->Release(reservedRoom);
    reservedRoom = 0;
}

// The object is told first, while the record still leads to it. Clearing the warehouse handle then
// leaves OnDestroy nothing to release.
void RobotObj::Die() {
    if (targetTaskData) {
        if (BaseMapObj* obj = targetTaskData->Obj()) obj->BeCancelTask();
        targetTaskData.reset();
    }
    ReleaseRoom();
    warehouseObj = nullptr;
    if (gameObject()) engine::Destroy(gameObject());
}

void RobotObj::FixedUpdate() {
    Step(engine::Time::fixedDeltaTime);
}

// Handles one state per call, delivery first. Reaching the last cell only advances curMoveIndex;
// the following call sees the path used up and unloads or starts work.
void RobotObj::Step(float dt) {
    if (isEdit) return;
    if (delivering) {
        if (!warehouseObj) {
            // The warehouse went during the trip: find another (or wait for one).
            delivering = false;
            // The room vanished with its warehouse, so the amount is dropped and not released.
            reservedRoom = 0;
            SetRun(false);
            RobotControl::Instance().AddWarehouseRobot(this);
            return;
        }
        if (curMoveIndex >= movePaths.size()) {
            StopBody();
            GiveWarehouse();
            SetRun(false);
        } else {
            MoveStep(dt);
        }
        return;
    }
    if (isMove) {
        // Checked on each step of the walk, so a task that was withdrawn or whose object was
        // destroyed ends the trip early.
        if (!targetTaskData || !targetTaskData->IsTask()) {
            isMove = false;
            CancelTask();
        } else if (curMoveIndex >= movePaths.size()) {
            StopBody();
            isMove = false;
            SetRun(false);
            StartDoTasks();
        } else {
            MoveStep(dt);
        }
        return;
    }
    if (isDoTasks) {
        if (!targetTaskData || !targetTaskData->IsTask()) {
            isDoTasks = false;
            CancelTask();
            return;
        }
        // The bonus is a fraction added to the elapsed time: with dt 0.02 and a bonus of 0.5 each
        // step counts 0.03, and a gap of 0.2 is passed on the 7th step, at 0.21. The excess 0.01
        // is dropped by the reset.
        curTaskGapTime += dt + dt * tree_TaskSpeed;
        if (curTaskGapTime >= taskGapTime) {
            curTaskGapTime = 0.0f;
            ContinueDoTasks();
        }
    }
}

// Needs curMoveIndex to be within movePaths, which Step checks before calling.
void RobotObj::MoveStep(float dt) {
    const engine::Vector3 pos = transform()->position();
    const engine::Vector3 cell = UtilsIsland::AxisToWorld(movePaths[curMoveIndex]);
    const float step = dt * moveSpeed + dt * moveSpeed * tree_MoveSpeed;
    const float dist = Distance2D(pos, cell);
    engine::Vector3 next = cell;
    // Beyond one step the robot moves along the straight line to the cell, otherwise it lands on
    // it, so it never overshoots. With step at least 0, this branch also keeps dist above 0 for
    // the division.
    if (dist > step) {
        next = {pos.x + (cell.x - pos.x) / dist * step, pos.y + (cell.y - pos.y) / dist * step, 0.0f};
    }
    next.z = 0.0f;
    if (auto* p = pointTr.Get()) {
        engine::Vector3 s = curScale;
        s.x = cell.x >= pos.x ? std::abs(curScale.x) : -std::abs(curScale.x);
        p->SetLocalScale(s);
        engine::Vector3 local = p->localPosition();
        // Depth goes on the visual child only, while the root stays at z 0.
        local.z = UtilsIsland::ToZ(next.y);
        p->SetLocalPosition(local);
    }
    if (auto* body = rb.Get()) body->SetPosition({next.x, next.y});
    transform()->SetPosition(next);
    // A cell counts as reached within kNear: from 0.6 away a step of 0.15 leaves 0.45, which is
    // below 0.5, and the robot turns to the next cell without touching the centre.
    if (Distance2D(next, cell) < kNear) ++curMoveIndex;
}

void RobotObj::StopBody() {
    if (auto* body = rb.Get()) body->SetVelocity({0.0f, 0.0f});
}

void RobotObj::StartDoTasks() {
    if (!targetTaskData) {
        CancelTask();
        return;
    }
    isDoTasks = true;
    curTaskGapTime = 0.0f;
    if (auto* b = busyObj.Get()) b->SetActive(true);
    SetWork(true);
    // Asked of the object afresh, since this also runs between two steps of work on the same
    // object, when the needed action may have changed, say from hoeing to watering.
    const TaskExtra extra =
        targetTaskData->Obj() ? targetTaskData->Obj()->GetTaskExtra() : targetTaskData->extra;
    if (key == kStoneRobot)
        PlayTool(ToolAnimType::Pick);
    else if (key == kWoodRobot)
        PlayTool(ToolAnimType::Axe);
    else if (key == kFarmRobot && extra == TaskExtra::mature)
        PlayTool(ToolAnimType::Sickle);
    else if (key == kFarmRobot && extra == TaskExtra::emptiness)
        PlayTool(ToolAnimType::Hoe);
    else if (key == kFarmRobot && extra == TaskExtra::drought)
        PlayTool(ToolAnimType::WateringCan);
    else
        ShowTool(ToolAnimType::Normal);
}

// toolPlaying is set even when the template has no such tool, so it names the chosen action rather
// than a clip proven to run.
void RobotObj::PlayTool(ToolAnimType type) {
    ShowTool(type);
    toolPlaying = std::string(ToolAnimName(type));
    auto it = workAnimDic.find(type);
    if (it == workAnimDic.end()) return;
    if (auto* a = it->second.Get()) a->Play();
}

// Normal is never a key of workAnimDic, so passing it hides all tools.
void RobotObj::ShowTool(ToolAnimType type) {
    // The tools hang at one hand: all shown at once they pile up in a blur.
    for (const auto& [tool, animation] : workAnimDic)
        if (auto* a = animation.Get()) a->gameObject()->SetActive(tool == type);
    if (type == ToolAnimType::Normal) toolPlaying.clear();
}

void RobotObj::ContinueDoTasks() {
    if (!targetTaskData || !targetTaskData->IsTask()) {
        CancelTask();
        return;
    }
    BaseMapObj* obj = targetTaskData->Obj();
    // The object is not null here: IsTask above includes that its handle is still valid.
    const TaskStateData state = obj->DoTasks(transform()->position(), 0.0f);
    if (!state.isTaskComplete) return;
    if (state.rewardCount > 0) {
        // The load is kept by item name for the warehouse, and curBpCount must grow by the same
        // amount, as it is what gets compared with the capacity and reserved.
        bpRewardDic[BpItemName(state.rewardType)] += state.rewardCount;
        curBpCount += state.rewardCount;
    }
    // A finished object may have posted the same record again for its next step. Taking it out of
    // the queue lets this robot go on without the dispatcher giving it to another. Capacity is not
    // looked at here, so the load can pass it: 9 of 10 plus a yield of 3 makes 12.
    if (targetTaskData->IsTask() && TaskMgr::Instance().RemoveTask(targetTaskData))
        StartDoTasks();
    else
        CancelTask();
}

// Also the normal end of work, not only a withdrawal. The state is cleared before queueing so that
// a new assignment starts clean. With capacity 10, a load of 9 goes back to the idle queue and 10
// goes to a warehouse.
void RobotObj::CancelTask() {
    isMove = false;
    SetRun(false);
    isDoTasks = false;
    if (auto* b = busyObj.Get()) b->SetActive(false);
    SetWork(false);
    ShowTool(ToolAnimType::Normal);
    targetTaskData.reset();
    if (curBpCount < bpCapacity)
        RobotControl::Instance().AddIdleRobot(this);
    else
        RobotControl::Instance().AddWarehouseRobot(this);
}

void RobotObj::GiveWarehouse() {
    WarehouseObj* w = warehouseObj.Get();
    if (w) {
        // Released before the load is stored, so the same items do not take up room both as a
        // reservation and as stock.
        w->Release(reservedRoom);
        w->AddBpDic(bpRewardDic);
    }
    reservedRoom = 0;
    warehouseObj = nullptr;
    delivering = false;
    bpRewardDic = WarehouseBpDic();
    curBpCount = 0;
    RobotControl::Instance().AddIdleRobot(this);
}

void RobotObj::SetRun(bool value) {
    if (auto* a = anim.Get()) a->SetBool("Run", value);
}

void RobotObj::SetWork(bool value) {
    if (auto* a = anim.Get()) a->SetBool("Work", value);
}

}  // namespace Island
