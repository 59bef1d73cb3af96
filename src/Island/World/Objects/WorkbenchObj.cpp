/*
 * Supplies BaseMakeObj with the workbench's panel, animation and stored records. Job and output
 * each go through one preference call that serves both directions, an extra true with a value
 * selecting the write.
 */
#include "src/Island/World/Objects/WorkbenchObj.h"

#include "src/Island/Panels/Windows/UIWorkbench.h"
#include "src/Island/World/Data/IslandPrefs.h"

namespace Island {

void WorkbenchObj::OnInit() {
    // Set before the base initialisation, so that anim is already available to it.
    anim = GetComponent<engine::Animation>();
    BaseMakeObj::OnInit();
}

void WorkbenchObj::TriggerCircle() {
    if (IsBusyOnly()) return;
    VelkResFrame::UIMgr::GetUI<UIWorkbench>().Open(this);
}

std::optional<BpTaskData> WorkbenchObj::GetBpTaskData(int objNum) {
    return IslandPrefs::Instance().WorkbenchData(objNum);
}

void WorkbenchObj::SetBpTaskData(int objNum, const BpTaskData& value) {
    IslandPrefs::Instance().WorkbenchData(objNum, true, value);
}

std::optional<BpCompleteData> WorkbenchObj::GetBpCompleteData(int objNum) {
    return IslandPrefs::Instance().WorkbenchCompleteData(objNum);
}

void WorkbenchObj::SetBpCompleteData(int objNum, const BpCompleteData& value) {
    IslandPrefs::Instance().WorkbenchCompleteData(objNum, true, value);
}

}  // namespace Island
