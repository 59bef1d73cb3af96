/*
 * Enters three component types in the engine's registry, one after another; it keeps no state of
 * its own and reports no result.
 */
#include "src/VelkResFrame/RegisterResFrame.h"

#include "engine/core/ComponentRegistry.h"
#include "src/VelkResFrame/BtClickAnim.h"
#include "src/VelkResFrame/ResMgr.h"
#include "src/VelkResFrame/UIMgr.h"

namespace VelkResFrame {

void RegisterResFrameComponents() {
    engine::ComponentRegistry::Register<Mgr::ResMgr>();
    engine::ComponentRegistry::Register<UIMgr>();
    engine::ComponentRegistry::Register<BtClickAnim>();
}

}  // namespace VelkResFrame
