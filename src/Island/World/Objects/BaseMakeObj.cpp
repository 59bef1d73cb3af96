/*
 * Runs a building's production job and holds its finished items until they are collected. Update
 * advances the job's time, moves newly finished items into bpCompleteData and saves both through
 * the virtual Get/Set hooks, which derived kinds supply because the defaults store nothing. OnInit
 * restores job and output separately, so either can exist without the other. GetMake empties the
 * output into the backpack without touching a running job.
 */
#include "src/Island/World/Objects/BaseMakeObj.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/PrefStore.h"
#include "src/Island/Panels/Bars/LevelProgressBar.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/BpItemType.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/IAppFace.h"
#include "src/Island/World/Objects/ProductFrame.h"
#include "src/Island/World/Objects/ProgressBox.h"

namespace Island {

int64_t BaseMakeObj::ItemsDone(double time, double total, int64_t count) {
    // Also keeps the division below from meeting a zero count or a zero interval.
    if (count <= 0 || total <= 0.0 || time <= 0.0) return 0;
    const double per = total / static_cast<double>(count);
    // An item is finished once the time has passed its end, not on it.
    const auto done = static_cast<int64_t>(std::ceil(time / per)) - 1;
    // For 3 items in 30 s, time 10 gives 0, 10.1 gives 1 and 31 gives 3. The clamp holds a time
    // far past the end, such as 95, at 3 instead of 9.
    return std::clamp<int64_t>(done, 0, count);
}

void BaseMakeObj::OnInit() {
    if (engine::Transform* box = transform()->Find("Point/ProgressBox")) {
        progressBox = box->GetComponent<ProgressBox>();
        box->gameObject()->SetActive(false);
    }
    if (engine::Transform* frame = transform()->Find("Point/ProductFrame")) {
        productFrame = frame->GetComponent<ProductFrame>();
        frame->gameObject()->SetActive(false);
    }
    // Refresh or Idle runs a look hook inside this call, so a clip played from it is skipped if
    // the derived kind has not set anim yet.
    if (auto job = GetBpTaskData(objNumber()))
        Refresh(*job);
    else
        Idle();
    bpCompleteData = GetBpCompleteData(objNumber()).value_or(BpCompleteData{});
    if (bpCompleteData.count > 0) ShowOutput();
}

void BaseMakeObj::Refresh(const BpTaskData& job) {
    if (job.totalMakeTime > job.curMakeTime) {
        bpTaskData = job;
        isMake = true;
        // index is the whole second last noted for saving; starting from the stored time avoids an
        // immediate rewrite.
        index = static_cast<int>(job.curMakeTime);
        Complete();
        if (auto* p = progressBox.Get()) {
            p->SetActive(true);
            p->SetValue(job.totalMakeTime > 0 ? job.curMakeTime / job.totalMakeTime : 0.0f);
        }
    } else {
        EndJob();
    }
}

void BaseMakeObj::EndJob() {
    bpTaskData.reset();
    isMake = false;
    Idle();
    if (auto* p = progressBox.Get()) p->gameObject()->SetActive(false);
}

void BaseMakeObj::Update() {
    if (!isMake || !bpTaskData) return;
    BpTaskData& job = *bpTaskData;
    const float dt = engine::Time::deltaTime;
    const float prev = job.curMakeTime;
    // treeSpeed is a fraction on top of real time: at 0.5, a 0.02 s frame adds 0.03 s of work.
    job.curMakeTime = prev + dt + dt * treeSpeed;
    // Counts the items crossed in this frame. For 3 items in 30 s, going from 9.9 to 20.5 gives 2
    // - 0 = 2.
    const int64_t due = ItemsDone(job.curMakeTime, job.totalMakeTime, job.count) -
                        ItemsDone(prev, job.totalMakeTime, job.count);
    if (due > 0) {
        // The job's time and the finished items land together: a stored time past an item
        // never leaves that item out of the output.
        engine::PrefBatch batch;
        SetBpTaskData(objNumber(), job);
        bpCompleteData.bpType = job.bpType;
        bpCompleteData.count += due;
        ShowOutput();
        SetBpCompleteData(objNumber(), bpCompleteData);
        // A failed commit is just logged; the new time and count stay in memory and the job
        // carries on.
        if (!batch.Commit()) engine::Log::Error("BaseMakeObj: the finished items are not stored yet");
    } else if (static_cast<int>(job.curMakeTime) != index) {
        index = static_cast<int>(job.curMakeTime);
        SetBpTaskData(objNumber(), job);
    }
    if (auto* p = progressBox.Get())
        p->SetValue(job.totalMakeTime > 0 ? job.curMakeTime / job.totalMakeTime : 1.0f);
    // Has to stay last, because EndJob resets bpTaskData and job is a reference into it. EndJob
    // stores nothing itself: the time past the total was saved with the last item, so Refresh ends
    // the job on the next visit.
    if (job.curMakeTime > job.totalMakeTime) EndJob();
}

// Four items at 15 s each make a 60 s job. It replaces a running one; a count of 0 gives a total
// of 0, which Refresh ends at once.
void BaseMakeObj::AddMakeTask(int bpType, int64_t count, float makeTime) {
    const BpTaskData job(static_cast<float>(count) * makeTime, bpType, count);
    SetBpTaskData(objNumber(), job);
    Refresh(job);
}

void BaseMakeObj::AddCompleteMake(int bpType, int64_t count) {
    bpCompleteData.bpType = bpType;
    bpCompleteData.count = count;
    ShowOutput();
    SetBpCompleteData(objNumber(), bpCompleteData);
}

bool BaseMakeObj::GetMake() {
    if (bpCompleteData.count <= 0) return false;
    const std::string name = BpItemName(bpCompleteData.bpType);
    // Checked before anything changes, so a refusal leaves the output whole for another try.
    if (!IslandModel::Instance().PD_CanInBp(std::string_view(name))) {
        AppFace::Instance().NoticeMsg(std::string(kBackpackFull));
        return false;
    }
    // Must read the count before it is zeroed below; 7 items give 70.
    LevelProgressBar::cumulativeEx += static_cast<int>(bpCompleteData.count) * kExPerItem;
    // The items reach the backpack as the output empties, or neither happens.
    engine::PrefBatch batch;
    BackpackMgr::Instance().Add(name, bpCompleteData.count);
    // The type is left as it was, so GetCompleteBpType still names the last kind after collection.
    bpCompleteData.count = 0;
    if (auto* f = productFrame.Get()) f->SetActive(false);
    SetBpCompleteData(objNumber(), bpCompleteData);
    if (!batch.Commit()) engine::Log::Error("BaseMakeObj: the collected items are not stored yet");
    return true;
}

// Takes the icon from bpCompleteData, so callers set bpType first.
void BaseMakeObj::ShowOutput() {
    if (auto* f = productFrame.Get()) {
        f->SetIcon(BackpackMgr::GetIcon(bpCompleteData.bpType));
        f->SetActive(true);
    }
}

void BaseMakeObj::PlayClip(std::string_view clip) {
    if (auto* a = anim.Get()) a->Play(clip);
}

ProgressBox* BaseMakeObj::Progress() const {
    return progressBox.Get();
}
ProductFrame* BaseMakeObj::Frame() const {
    return productFrame.Get();
}

}  // namespace Island
