/*
 * Keeps the stored goods as a name-to-count map beside a running total, curCapacity, and passes
 * changes on to storage, the progress bar and an attached panel. OnInit must run first: it
 * registers with the dispatcher, loads the map and subscribes to the capacity tech. Reserve and
 * Release only move the reservation, while AddBpDic only books goods, so a caller that reserved
 * room has to release it separately.
 */
#include "src/Island/World/Objects/WarehouseObj.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/PrefStore.h"
#include "engine/util/NumberText.h"
#include "src/Island/Panels/Windows/UIWarehouse.h"
#include "src/Island/World/Actors/RobotControl.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Data/TBL_TechTree.h"
#include "src/Island/World/IAppFace.h"
#include "src/Island/World/Objects/ProgressBox.h"

namespace Island {

namespace {

// Negative counts are taken as zero: 5 and -2 total 5.
int Sum(const WarehouseBpDic& dic) {
    int sum = 0;
    for (const auto& [name, count] : dic) sum += std::max(count, 0);
    return sum;
}

}  // namespace

void WarehouseObj::OnInit() {
    RobotControl::Instance().AddWarehouseObj(this);
    registered = true;
    bpDic = IslandPrefs::Instance().GetWarehouseBpDic(objNumber());
    curCapacity = Sum(bpDic);
    if (engine::Transform* box = transform()->Find("Point/ProgressBox")) {
        progressBox = box->GetComponent<ProgressBox>();
        if (auto* p = progressBox.Get()) p->SetActive(true);
    }
    // The callback holds a handle, so a call that comes after this warehouse is gone does nothing.
    TBL_TechTree::Instance().AddAction(kTechCapacity, *this,
                                       [h = engine::Handle<WarehouseObj>(this)](float v) {
                                           if (auto* w = h.Get()) w->TechTree_Capacity(v);
                                       });
    RefreshProgressBox();
}

void WarehouseObj::NewObj() {
    RobotControl::Instance().RefreshWarehouse();
}

void WarehouseObj::BeMove() {
    RobotControl::Instance().RefreshWarehouse();
}

void WarehouseObj::Remove() {
    // Cleared first, so that a later OnDestroy doesn't take the warehouse out of the dispatcher a
    // second time.
    registered = false;
    RobotControl::Instance().RemoveWarehouseObj(this);
    BaseMapObj::Remove();
}

void WarehouseObj::OnDestroy() {
    // The scene going also destroys warehouses; the dispatcher drops them by handle then.
    if (registered) RobotControl::Instance().RemoveWarehouseObj(this);
    registered = false;
    if (uIWarehouse) uIWarehouse->ForgetWarehouse(this);
}

void WarehouseObj::TriggerCircle() {
    auto& ui = VelkResFrame::UIMgr::GetUI<UIWarehouse>();
    ui.Open(bpDic, this);
    // Must be set before the refresh, which reaches the panel only through this pointer.
    uIWarehouse = &ui;
    RefreshProgressBox();
}

void WarehouseObj::AddBpDic(const WarehouseBpDic& bpRewardDic) {
    for (const auto& [name, count] : bpRewardDic) {
        // Skipping zero and negative counts keeps a delivery from shrinking the map or the total.
        if (count <= 0) continue;
        bpDic[name] += count;
        curCapacity += count;
    }
    Save();
    RefreshProgressBox();
}

void WarehouseObj::GivePlayerBp() {
    {
        // The goods reach the backpack as the stored contents shrink, or neither happens.
        engine::PrefBatch batch;
        // The result is what the backpack refused, and it becomes the new contents; an empty map
        // means everything was taken.
        bpDic = IslandModel::Instance().AddBpDic(bpDic);
        Save();
        if (!batch.Commit()) engine::Log::Error("WarehouseObj: the taken goods are not stored yet");
    }
    if (!bpDic.empty()) AppFace::Instance().NoticeMsg(std::string(kBackpackFull));
    curCapacity = Sum(bpDic);
    RefreshProgressBox();
}

void WarehouseObj::CloseUI() {
    uIWarehouse = nullptr;
}

bool WarehouseObj::PD_IsEnter(int count) const {
    // With a capacity of 200, 150 held and 30 reserved, 20 more fit and 21 don't.
    return count + curCapacity + reserved <= Capacity();
}

bool WarehouseObj::Reserve(int count) {
    if (!PD_IsEnter(count)) return false;
    reserved += std::max(count, 0);
    return true;
}

void WarehouseObj::Release(int count) {
    // Stops at zero, since a negative reservation would make room appear that isn't there.
    reserved = std::max(reserved - std::max(count, 0), 0);
}

void WarehouseObj::TechTree_Capacity(float value) {
    // Replaces the earlier bonus instead of adding to it, and drops the fraction: 50.9 gives 50.
    treeCapacity = static_cast<int>(value);
    RefreshProgressBox();
}

bool WarehouseObj::PD_CanRemove(const std::vector<BaseMapObj*>& objs) {
    for (BaseMapObj* obj : objs) {
        const auto* w = dynamic_cast<const WarehouseObj*>(obj);
        // The cast gives null for other objects, so they never block a removal.
        if (w && w->curCapacity > 0) {
            AppFace::Instance().NoticeMsg(std::string(kNotEmpty));
            return false;
        }
    }
    return true;
}

std::string WarehouseObj::CapacityText() const {
    return "容量: " + std::to_string(curCapacity) + "/" + engine::FormatFloat(static_cast<float>(Capacity()));
}

float WarehouseObj::Fill() const {
    const int c = Capacity();
    // Avoids dividing by zero. Otherwise 50 of 200 gives 0.25, and an overfilled 210 of 200 stays
    // at 1.
    if (c <= 0) return curCapacity > 0 ? 1.0f : 0.0f;
    return std::clamp(static_cast<float>(curCapacity) / static_cast<float>(c), 0.0f, 1.0f);
}

void WarehouseObj::RefreshProgressBox() {
    if (auto* p = progressBox.Get()) p->SetValue(Fill());
    // The panel may be showing a different warehouse by now, whose text must not be overwritten.
    if (uIWarehouse && uIWarehouse->Warehouse() == this) uIWarehouse->RefreshCapacity(CapacityText(), Fill());
}

void WarehouseObj::Save() {
    IslandPrefs::Instance().SetWarehouseBpDic(objNumber(), bpDic);
}

}  // namespace Island
