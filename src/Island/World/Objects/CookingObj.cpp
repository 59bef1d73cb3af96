/*
 * Adapts the shared making behaviour to cooking: the data overrides pass job and output records to
 * IslandPrefs by object number, and entering the circle opens the cooking panel for this station.
 */
#include "src/Island/World/Objects/CookingObj.h"

#include "src/Island/Panels/Windows/UICooking.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Data/TBL_TechTree.h"

namespace Island {

void CookingObj::OnInit(bool) {
    OnInit();
    // The callback holds a handle, so a speed change arriving after the station is gone does
    // nothing.
    TBL_TechTree::Instance().AddAction(kTechSpeed, *this, [h = engine::Handle<CookingObj>(this)](float v) {
        if (auto* c = h.Get()) c->TechTree_Speed(v);
    });
}

void CookingObj::OnInit() {
    anim = GetComponent<engine::Animation>();
    BaseMakeObj::OnInit();
}

void CookingObj::TriggerCircle() {
    // While IsBusyOnly() holds, the visit opens no panel.
    if (IsBusyOnly()) return;
    VelkResFrame::UIMgr::GetUI<UICooking>().Open(this);
}

std::optional<BpTaskData> CookingObj::GetBpTaskData(int objNum) {
    return IslandPrefs::Instance().CookingData(objNum);
}

void CookingObj::SetBpTaskData(int objNum, const BpTaskData& value) {
    IslandPrefs::Instance().CookingData(objNum, true, value);
}

std::optional<BpCompleteData> CookingObj::GetBpCompleteData(int objNum) {
    return IslandPrefs::Instance().CookingCompleteData(objNum);
}

void CookingObj::SetBpCompleteData(int objNum, const BpCompleteData& value) {
    IslandPrefs::Instance().CookingCompleteData(objNum, true, value);
}

}  // namespace Island
