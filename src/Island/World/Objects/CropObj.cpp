/*
 * Drives a crop plot as a state machine on curNumber. Update turns growth time into a step,
 * EnterStep shows that step and posts the work it needs through AddTask, and DoTasks leads to
 * TaskComplete, which starts growth, ends the drought or harvests and restarts. OnInit must first
 * load the table row and the stored time, because the steps, looks and tasks depend on them. The
 * flag inited marks a plot that was fully set up and so may save its time and unregister.
 */
#include "src/Island/World/Objects/CropObj.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/Coroutines.h"
#include "engine/routine/Waits.h"
#include "engine/util/Mathf.h"
#include "src/Island/Panels/Bars/LevelProgressBar.h"
#include "src/Island/World/Actors/TaskMgr.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Data/TBL_Crop.h"
#include "src/Island/World/Data/TBL_Robot.h"
#include "src/Island/World/Data/TBL_TechTree.h"
#include "src/Island/World/Grid/UtilsIsland.h"
#include "src/Island/World/Objects/ProductFrame.h"
#include "src/Island/World/Scene/BaseFx.h"
#include "src/Island/World/Scene/FxControl.h"
#include "src/Island/World/Scene/IslandMgr.h"
#include "src/Island/World/Scene/ResIslandMgr.h"

namespace Island {

namespace {

constexpr int kTechGrow = 1;
constexpr int kTechOutput = 2;
constexpr float kDelaySeconds = 5.0f;

// Posts the task again after the wait, but only if the plot still exists and the action is still
// open; work finished in the meantime is not queued a second time.
engine::Routine DelaySendTaskIE(engine::Handle<CropObj> crop, TaskDataPtr task) {
    co_await engine::WaitForSeconds(kDelaySeconds);
    engine::Log::Info("DelaySendTaskIE");
    if (crop && task && task->IsTask()) TaskMgr::Instance().AddTask(task);
}

}  // namespace

// With 100 s and 5 steps, 60 s gives floor(0.6 × 4) + 1 = 3. The last step is reached only at the
// full time, and longer times are capped to it.
int CropObj::GetNumber(float time, float totalTime, int totalStep) {
    if (time <= 0.0f || totalTime <= 0.0f || totalStep <= 0) return 0;
    return engine::Mathf::FloorToInt(std::min(time, totalTime) / totalTime *
                                     static_cast<float>(totalStep - 1)) +
           1;
}

// The inverse of GetNumber at the start of a step: step 3 of 5 in 100 s begins at 2 × 100 / 4 = 50
// s. The early return also keeps a single-step crop from dividing by zero.
float CropObj::GetTime(int number, float totalTime, int totalStep) {
    if (number <= 0 || totalStep <= 1) return 0.0f;
    return static_cast<float>(std::min(number, totalStep) - 1) * totalTime /
           static_cast<float>(totalStep - 1);
}

float CropObj::WaterTime() const {
    // With two looks this is the end of growth; with six looks and 100 s it is 40 s.
    return totalStep == 2 ? totalTime : GetTime(kWaterStep);
}

void CropObj::OnInit(bool isNew) {
    col = GetComponent<engine::Collider2D>();
    if (engine::Transform* dry = transform()->Find("Dry")) {
        dryObj = dry->gameObject();
        dry->gameObject()->SetActive(false);
    }
    if (engine::Transform* frame = transform()->Find("ProductFrame")) {
        productFrame = frame->GetComponent<ProductFrame>();
        frame->gameObject()->SetActive(false);
    }
    // Must exist before InitRestart, since AddTask returns without posting anything when it is
    // null.
    taskData = std::make_shared<TaskData>(TaskType::Crop, this);

    const int objKey = tblData ? tblData->objKey : 0;
    auto row = TBL_Crop::Instance().GetData(objKey);
    if (!row) engine::Log::Error("CropObj: no TBL_Crop row ", objKey);
    // Without growth time or looks the cycle would harvest on every tick: such a plot stays idle.
    if (row && (row->time <= 0 || row->resNames.empty())) {
        engine::Log::Error("CropObj: TBL_Crop row ", objKey, " has no growth time or no looks");
        row.reset();
    }
    cropKey = row ? row->Key : 0;
    totalTime = row ? static_cast<float>(row->time) : 0.0f;
    count = row ? std::clamp(row->count, 0, kMaxCount) : kMaxCount;
    taskTime = row ? static_cast<float>(row->taskTime) : 0.0f;
    rewardType = row ? row->bpItemType : 0;
    rewardCount = row ? row->rewardCount : 0;
    if (row) resNames = row->resNames;
    taskStateData.rewardType = rewardType;
    // Each look is one growth step, so the table's list of looks sets the length of the cycle.
    totalStep = static_cast<int>(resNames.size());
    taskGapTime = TaskMgr::TaskGapTime();

    if (!isNew) {
        curTime = static_cast<float>(TBL_Crop::Instance().GetCurTime(objNumber()));
        const float offline = IslandMgr::Instance() ? IslandMgr::Instance()->OfflineTime() : 0.0f;
        const float gain = offline * kOfflineRate;
        // With the farm robot, time away counts past the watering point. If the plot comes back
        // inside step 3, isNotWatering makes EnterStep skip the drought there.
        if (TBL_Robot::Instance().PD_IsHaveWRobot(kFarmRobot)) {
            curTime += gain;
            if (totalTime > 0.0f && totalStep > 1 &&
                engine::Mathf::FloorToInt(std::min(curTime, totalTime) / totalTime *
                                          static_cast<float>(totalStep - 1)) == kWaterStep - 1)
                isNotWatering = true;
        } else if (curTime > 0.0f) {
            // Without the robot, a plot that has not passed the watering point stops at it. With
            // 100 s, 5 looks and 60 s away the gain is 30 s: a stored 40 s becomes 50 s and the
            // plot is dry, while a stored 55 s becomes 85 s.
            const float w = WaterTime();
            if (curTime > w) {
                isNotWatering = true;
                curTime += gain;
            } else {
                curTime = std::min(curTime + gain, w);
            }
        }
        engine::Log::Info("CropLog curTime : ", curTime, " OfflineTime : ", engine::FloatToInt(gain));
    }

    sprite = BackpackMgr::GetIcon(rewardType);
    if (auto* frame = productFrame.Get()) frame->SetIcon(sprite);

    // Plants on a w × w square around the plot's centre.
    const int w = static_cast<int>(std::floor(std::sqrt(static_cast<float>(count))));
    const float s = count == 4 ? 0.9f : 0.7f;
    // Shifts the grid so that its middle is the plot's centre: for w = 3, columns 0 to 2 become
    // -1, 0 and 1.
    const float half = static_cast<float>(w - 1) / 2.0f;
    crops.clear();
    points.clear();
    for (int i = 0; i < kMaxCount; ++i) {
        engine::Transform* t = transform()->Find("Crop (" + std::to_string(i) + ")");
        if (!t) continue;
        if (i >= count) {
            // Surplus plants are hidden and kept out of crops, so ShowCrops cannot bring them
            // back.
            t->gameObject()->SetActive(false);
            continue;
        }
        const auto [ix, iy] = UtilsIsland::GetPositionFromIndex(i, w, w);
        const float gx = static_cast<float>(ix) - half;
        const float gy = static_cast<float>(iy) - half;
        const engine::Vector3 v = UtilsIsland::ToLocalVector3({gx, gy, 0.0f});
        engine::Vector3 p{s * v.x, 0.1f + s * v.y, 0.0f};
        // Depth follows height: a plant with a smaller y also gets a smaller z.
        p.z = 0.1f * p.y;
        t->SetLocalPosition(p);
        crops.emplace_back(t->GetComponent<engine::SpriteRenderer>());
        points.push_back(p);
    }

    // Without a usable row the plot stops here: it posts no task, never grows, and leaves inited
    // false, so its stored time is not overwritten.
    if (!row) {
        ShowCrops(false);
        return;
    }
    InitRestart(isNew);
    IslandModel::Instance().RegisterDataUpdate(this);
    auto& tech = TBL_TechTree::Instance();
    tech.AddAction(kTechGrow, *this, [h = engine::Handle<CropObj>(this)](float v) {
        if (auto* c = h.Get()) c->TechTree_Speed(v);
    });
    tech.AddAction(kTechOutput, *this, [h = engine::Handle<CropObj>(this)](float v) {
        if (auto* c = h.Get()) c->TechTree_Output(v);
    });
    inited = true;
}

// A new plot, or one with no stored growth, enters step 0 and so asks for hoeing; otherwise growth
// resumes at the step that matches the stored time.
void CropObj::InitRestart(bool isNew) {
    if (!isNew && curTime > 0.0f) {
        isGrow = true;
        curTime = std::min(curTime, totalTime);
        curNumber = GetNumber(curTime);
        engine::Log::Info("CropLog curNumber: ", curNumber);
    }
    ShowCrops(curNumber > 0);
    EnterStep();
}

void CropObj::Update() {
    if (isEdit || !isGrow || isDry) return;
    // A growSpeed of 0.2 adds 1.2 s of growth per second. The cap holds a ripe plot at its last
    // step until the harvest.
    curTime = std::min(curTime + engine::Time::deltaTime * (1.0f + growSpeed), totalTime);
    const int n = GetNumber(curTime);
    // Entering a step only on a change keeps its task from being posted again on each frame.
    if (n != curNumber) {
        curNumber = n;
        EnterStep();
    }
}

void CropObj::EnterStep() {
    // Maturity is decided before watering, so with three looks step 3 is the harvest and no
    // drought is raised.
    if (curNumber < totalStep) {
        if (curNumber == 0) {
            SetFrameShown(false);
            AddTask(TaskExtra::emptiness);
            ShowCrops(false);
        } else if (curNumber == kWaterStep) {
            if (isNotWatering) {
                isNotWatering = false;
            } else if (!isDry) {
                isDry = true;
                SetDryShown(true);
                AddTask(TaskExtra::drought);
            }
            ShowCrops(true);
        } else {
            ShowCrops(true);
        }
    } else {
        curNumber = totalStep;
        SetFrameShown(true);
        AddTask(TaskExtra::mature);
        ShowCrops(true);
    }
    // Exactly at the watering point, where the offline cap can leave a plot, the previous look
    // stays until TaskComplete waters it.
    if (curNumber == kWaterStep)
        SetLook(curTime <= WaterTime() ? 1 : 2);
    else if (curNumber >= 1)
        SetLook(curNumber - 1);
}

void CropObj::AddTask(TaskExtra extra) {
    if (!taskData) return;
    taskData->extra = extra;
    if (auto* c = col.Get()) c->SetEnabled(true);
    taskData->isTask = true;
    auto& tasks = TaskMgr::Instance();
    // One queue entry per plot, whichever worker finished the last action.
    (void)tasks.RemoveTask(taskData);
    tasks.AddTask(taskData);
}

TaskStateData CropObj::DoTasks(engine::Vector3, float value) {
    return TickTimedTask(curTaskTime, taskTime, taskGapTime, value, [this] { TaskComplete(); });
}

// The state tells which action was finished: hoeing at step 0, watering while dry, harvesting at
// the last step.
void CropObj::TaskComplete() {
    isDelay = false;
    // Cleared before the branches because Restart posts the hoeing task and sets it again; the
    // collider check at the end relies on this.
    taskData->isTask = false;
    taskStateData.rewardCount = 0;
    if (curNumber == 0) {
        isGrow = true;
    } else if (isDry) {
        // Update skips a dry plot, so clearing this lets growth continue.
        isDry = false;
        SetDryShown(false);
        SetLook(curNumber - 1);
    } else if (curNumber < totalStep) {
        // nothing more
    } else {
        Restart();
        taskStateData.rewardType = rewardType;
        // The output bonus is a share of the base amount: 10 units with an outputValue of 0.5 pay
        // 15.
        taskStateData.rewardCount =
            rewardCount + engine::FloatToInt(outputValue * static_cast<float>(rewardCount));
        LevelProgressBar::cumulativeEx += cropKey * 2 + 10;
    }
    // Off unless the next action was posted at once: a collider switched off and on in one step
    // would leave and enter the player's reach again.
    if (!taskData->isTask)
        if (auto* c = col.Get()) c->SetEnabled(false);
}

// The values are reset before EnterStep, which sees step 0, hides the product bubble and posts the
// hoeing task.
void CropObj::Restart() {
    isGrow = false;
    curNumber = 0;
    curTime = 0.0f;
    ShowCrops(false);
    EnterStep();
}

// Puts an unfinished action back in the queue; a finished one is left alone.
void CropObj::BeCancelTask() {
    if (taskData && taskData->IsTask()) TaskMgr::Instance().AddTask(taskData);
}

void CropObj::DelaySendTask() {
    isDelay = true;
    engine::StartCoroutine(this, DelaySendTaskIE(this, taskData));
}

// Code 1 freezes growth for edit mode and code 2 releases it; other codes change nothing.
void CropObj::UpdateData(int code) {
    if (code == 1) isEdit = true;
    if (code == 2) isEdit = false;
}

void CropObj::Reward() {
    // The popup is optional: the product is added to the backpack even when no effect can be
    // shown.
    if (auto* fx = FxControl::Instance()) {
        if (BaseFx* popup = fx->GetItem(FxName::Fx_ObjReward)) {
            popup->transform()->SetPosition(transform()->position());
            popup->Init(sprite, rewardCount);
            fx->RecoveryItem(FxName::Fx_ObjReward, popup, 2.0f);
        }
    }
    IslandModel::Instance().AddBp(rewardType, rewardCount);
}

void CropObj::ShowCrops(bool show) {
    for (auto& c : crops)
        if (auto* r = c.Get()) r->gameObject()->SetActive(show);
}

void CropObj::SetLook(int index) {
    // An index outside the looks leaves the current sprites in place.
    if (index < 0 || index >= static_cast<int>(resNames.size())) return;
    auto look = ResIslandMgr::GetCrop(resNames[static_cast<size_t>(index)]);
    for (auto& c : crops)
        if (auto* r = c.Get()) r->SetSprite(look);
}

void CropObj::SetDryShown(bool shown) {
    if (auto* d = dryObj.Get()) d->SetActive(shown);
}

void CropObj::SetFrameShown(bool shown) {
    if (auto* f = productFrame.Get()) f->SetActive(shown);
}

void CropObj::SaveTime() {
    if (!inited) return;
    TBL_Crop::Instance().SetCurTime(objNumber(), engine::FloatToInt(curTime));
}

void CropObj::OnApplicationPause(bool paused) {
    // The app may be killed while paused: keep the growth so far.
    if (paused) SaveTime();
}

void CropObj::OnDestroy() {
    SaveTime();
    if (inited) IslandModel::Instance().UnRegisterDataUpdate(this);
}

}  // namespace Island
