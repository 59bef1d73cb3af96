/*
 * Fetches the tech tree window from the UI manager and opens it.
 */
#include "src/Island/World/Objects/TechTreeObj.h"

#include "src/Island/Panels/Windows/UITechTree.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {

void TechTreeObj::TriggerCircle() {
    VelkResFrame::UIMgr::GetUI<UITechTree>().Open();
}

}  // namespace Island
