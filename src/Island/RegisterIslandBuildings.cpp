/*
 * Registers the building and robot component types in one function and the panels that belong to
 * them in the other. The two are independent, keep no state and have no run-once check, so each
 * call registers its whole list again and the caller decides how often that happens.
 */
#include "src/Island/RegisterIslandBuildings.h"

#include "engine/core/ComponentRegistry.h"
#include "src/Island/Panels/Windows/UICooking.h"
#include "src/Island/Panels/Windows/UIMachineWorkshop.h"
#include "src/Island/Panels/Windows/UIMarketplace.h"
#include "src/Island/Panels/Windows/UIRainCollector.h"
#include "src/Island/Panels/Windows/UITechTree.h"
#include "src/Island/Panels/Windows/UIWarehouse.h"
#include "src/Island/Panels/Windows/UIWorkbench.h"
#include "src/Island/World/Actors/RobotObj.h"
#include "src/Island/World/Objects/BaseMakeObj.h"
#include "src/Island/World/Objects/BaseWaterCollectionObj.h"
#include "src/Island/World/Objects/CookingObj.h"
#include "src/Island/World/Objects/DoorObj.h"
#include "src/Island/World/Objects/FishingPlatformObj.h"
#include "src/Island/World/Objects/MachineWorkshopObj.h"
#include "src/Island/World/Objects/MarketplaceObj.h"
#include "src/Island/World/Objects/RainCollectorObj.h"
#include "src/Island/World/Objects/TechTreeObj.h"
#include "src/Island/World/Objects/WarehouseObj.h"
#include "src/Island/World/Objects/WaterWellObj.h"
#include "src/Island/World/Objects/WorkbenchObj.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {

// Covers building objects and the robot. Crops, animals, the map controls and the character are
// listed in RegisterIslandComponents alone.
void RegisterIslandBuildingComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<WarehouseObj>();
    ComponentRegistry::Register<BaseWaterCollectionObj>();
    ComponentRegistry::Register<RainCollectorObj>();
    ComponentRegistry::Register<WaterWellObj>();
    ComponentRegistry::Register<BaseMakeObj>();
    ComponentRegistry::Register<CookingObj>();
    ComponentRegistry::Register<WorkbenchObj>();
    ComponentRegistry::Register<FishingPlatformObj>();
    ComponentRegistry::Register<DoorObj>();
    ComponentRegistry::Register<MarketplaceObj>();
    ComponentRegistry::Register<TechTreeObj>();
    ComponentRegistry::Register<MachineWorkshopObj>();
    // Not a building, but it belongs to this set along with the workshop's panel, which lists the
    // robot kinds.
    ComponentRegistry::Register<RobotObj>();
}

// Not every building type has a panel here: WaterWellObj, DoorObj and FishingPlatformObj, for
// example, have no window of a matching name in this list.
void RegisterIslandBuildingWindows() {
    using VelkResFrame::UIMgr;
    UIMgr::RegisterWindow<UIWarehouse>();
    UIMgr::RegisterWindow<UIRainCollector>();
    UIMgr::RegisterWindow<UICooking>();
    UIMgr::RegisterWindow<UIWorkbench>();
    UIMgr::RegisterWindow<UIMarketplace>();
    UIMgr::RegisterWindow<UITechTree>();
    UIMgr::RegisterWindow<UIMachineWorkshop>();
}

}  // namespace Island
