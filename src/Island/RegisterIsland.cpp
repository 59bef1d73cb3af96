/*
 * Hands the island's component types to the engine's registry in one function, and its windows and
 * scenes to their managers in the other. Each function has its own run-once flag, so start-up
 * needs both calls, while a caller that just reads templates can make the first alone. A new class
 * that a template or scene file carries gets a line in the first list, and a new window gets one
 * in the second.
 */
#include "src/Island/RegisterIsland.h"

#include "engine/core/ComponentRegistry.h"
#include "src/Island/Panels/Bars/UIJoystick.h"
#include "src/Island/Panels/Bars/UIMain_Island.h"
#include "src/Island/Panels/Bars/UIPlayerLevel.h"
#include "src/Island/Panels/Bars/UITop.h"
#include "src/Island/Panels/Bars/VirtualJoystick.h"
#include "src/Island/Panels/Guide/GuideController.h"
#include "src/Island/Panels/Guide/GuideMaskController.h"
#include "src/Island/Panels/Guide/GuideTestScene.h"
#include "src/Island/Panels/Guide/UIGuide.h"
#include "src/Island/Panels/MiniGames/FishingTestScene.h"
#include "src/Island/Panels/MiniGames/HeatGameTestScene.h"
#include "src/Island/Panels/MiniGames/SliderControl.h"
#include "src/Island/Panels/MiniGames/UIFishing.h"
#include "src/Island/Panels/Windows/BpPanel.h"
#include "src/Island/Panels/Windows/CookingTestScene.h"
#include "src/Island/Panels/Windows/CraftingTestScene.h"
#include "src/Island/Panels/Windows/ItemWindowsTestScene.h"
#include "src/Island/Panels/Windows/MarketWindowsTestScene.h"
#include "src/Island/Panels/Windows/UIBackpack.h"
#include "src/Island/Panels/Windows/UIConstruct.h"
#include "src/Island/Panels/Windows/UICooking.h"
#include "src/Island/Panels/Windows/UICreate.h"
#include "src/Island/Panels/Windows/UIEdit.h"
#include "src/Island/Panels/Windows/UIHintDetails.h"
#include "src/Island/Panels/Windows/UIIslandTest.h"
#include "src/Island/Panels/Windows/UIItemDetails.h"
#include "src/Island/Panels/Windows/UIMachineWorkshop.h"
#include "src/Island/Panels/Windows/UIMap.h"
#include "src/Island/Panels/Windows/UIMarketplace.h"
#include "src/Island/Panels/Windows/UIOfflineRewards.h"
#include "src/Island/Panels/Windows/UIRainCollector.h"
#include "src/Island/Panels/Windows/UIRecipe.h"
#include "src/Island/Panels/Windows/UIReward_Island.h"
#include "src/Island/Panels/Windows/UITechTree.h"
#include "src/Island/Panels/Windows/UIWarehouse.h"
#include "src/Island/Panels/Windows/UIWorkbench.h"
#include "src/Island/Panels/Windows/WorkbenchTestScene.h"
#include "src/Island/World/Actors/FishingRod.h"
#include "src/Island/World/Actors/Player.h"
#include "src/Island/World/Actors/PlayerTrigger.h"
#include "src/Island/World/Actors/RobotObj.h"
#include "src/Island/World/Grid/MapConstructControl.h"
#include "src/Island/World/Grid/MapGroundControl.h"
#include "src/Island/World/Grid/MapPathingControl.h"
#include "src/Island/World/Objects/AnimalObj.h"
#include "src/Island/World/Objects/BaseMakeObj.h"
#include "src/Island/World/Objects/BaseMapObj.h"
#include "src/Island/World/Objects/BaseWaterCollectionObj.h"
#include "src/Island/World/Objects/BuildingObj.h"
#include "src/Island/World/Objects/CookingObj.h"
#include "src/Island/World/Objects/CropObj.h"
#include "src/Island/World/Objects/DoorObj.h"
#include "src/Island/World/Objects/FishObj.h"
#include "src/Island/World/Objects/FishingPlatformObj.h"
#include "src/Island/World/Objects/MachineWorkshopObj.h"
#include "src/Island/World/Objects/MarketplaceObj.h"
#include "src/Island/World/Objects/MeatObj.h"
#include "src/Island/World/Objects/ProductFrame.h"
#include "src/Island/World/Objects/ProgressBox.h"
#include "src/Island/World/Objects/RainCollectorObj.h"
#include "src/Island/World/Objects/ResOutputObj.h"
#include "src/Island/World/Objects/TechTreeObj.h"
#include "src/Island/World/Objects/WarehouseObj.h"
#include "src/Island/World/Objects/WaterWellObj.h"
#include "src/Island/World/Objects/WorkbenchObj.h"
#include "src/Island/World/Scene/BaseFx.h"
#include "src/Island/World/Scene/CameraControl.h"
#include "src/Island/World/Scene/FxControl.h"
#include "src/Island/World/Scene/Fx_CropReward.h"
#include "src/Island/World/Scene/IslandControl.h"
#include "src/Island/World/Scene/IslandMgr.h"
#include "src/Island/World/Scene/IslandScene.h"
#include "src/Island/World/Scene/MapCreateControl.h"
#include "src/Island/World/Scene/PlayerTestScene.h"
#include "src/Island/World/Scene/RobotsTestScene.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {

void RegisterIslandComponents() {
    // One flag for the whole program. It is set before the first Register call, so a repeated call
    // returns at once and no type is registered twice from here. The check and the set are plain
    // bool operations, so calls belong on one thread.
    static bool done = false;
    if (done) return;
    done = true;
    // The class is given as a template argument and no string is passed, so its header must be
    // included above. Helper classes that are not components, such as UI_MW_RobotList, need no
    // line here.
    engine::ComponentRegistry::Register<BpPanel>();
    engine::ComponentRegistry::Register<SliderControl>();
    engine::ComponentRegistry::Register<BaseMapObj>();
    engine::ComponentRegistry::Register<BuildingObj>();
    engine::ComponentRegistry::Register<ResOutputObj>();
    // Player::FixedUpdate asks this type's Instance() for the sea cells and does without fishing
    // cells when there is none.
    engine::ComponentRegistry::Register<MapGroundControl>();
    engine::ComponentRegistry::Register<MapPathingControl>();
    engine::ComponentRegistry::Register<MapConstructControl>();
    engine::ComponentRegistry::Register<MapCreateControl>();
    engine::ComponentRegistry::Register<IslandControl>();
    engine::ComponentRegistry::Register<IslandMgr>();
    engine::ComponentRegistry::Register<BaseFx>();
    engine::ComponentRegistry::Register<Fx_CropReward>();
    // Player::Reward takes its popup from this type's Instance(); without one the reward is still
    // booked, just not shown.
    engine::ComponentRegistry::Register<FxControl>();
    engine::ComponentRegistry::Register<CropObj>();
    engine::ComponentRegistry::Register<AnimalObj>();
    engine::ComponentRegistry::Register<FishObj>();
    engine::ComponentRegistry::Register<MeatObj>();
    engine::ComponentRegistry::Register<ProductFrame>();
    engine::ComponentRegistry::Register<ProgressBox>();
    engine::ComponentRegistry::Register<Player>();
    // Player::Init looks for this component on the character's "Trigger" child. If the template
    // could not carry it, the trigger would never be initialised, and CaptureAnimal and
    // LetGoAnimal would do nothing.
    engine::ComponentRegistry::Register<PlayerTrigger>();
    // Player::Fishing looks for this component on a copy of the rod template. If the copy came
    // without it, Fishing would log an error and never open the game.
    engine::ComponentRegistry::Register<FishingRod>();
    engine::ComponentRegistry::Register<CameraControl>();
    engine::ComponentRegistry::Register<VirtualJoystick>();
    engine::ComponentRegistry::Register<GuideController>();
    engine::ComponentRegistry::Register<GuideMaskController>();
    // The thirteen types from here to RobotObj also stand, in the same order, in
    // RegisterIslandBuildingComponents. When a building type is added, renamed or dropped, keep
    // the two lists in step.
    engine::ComponentRegistry::Register<WarehouseObj>();
    engine::ComponentRegistry::Register<BaseWaterCollectionObj>();
    engine::ComponentRegistry::Register<RainCollectorObj>();
    engine::ComponentRegistry::Register<WaterWellObj>();
    engine::ComponentRegistry::Register<BaseMakeObj>();
    engine::ComponentRegistry::Register<CookingObj>();
    // The workbench test scene adds this type in code as well. Its starter component is added in
    // code alone and is named by no template, so it has no line in this list.
    engine::ComponentRegistry::Register<WorkbenchObj>();
    engine::ComponentRegistry::Register<FishingPlatformObj>();
    engine::ComponentRegistry::Register<DoorObj>();
    engine::ComponentRegistry::Register<MarketplaceObj>();
    engine::ComponentRegistry::Register<TechTreeObj>();
    engine::ComponentRegistry::Register<MachineWorkshopObj>();
    engine::ComponentRegistry::Register<RobotObj>();
}

void RegisterIslandWindowsAndScenes() {
    // Separate from the flag of RegisterIslandComponents: a call here registers no component
    // types, and having run the other function does not skip this one.
    static bool done = false;
    if (done) return;
    done = true;
    using VelkResFrame::UIMgr;
    UIMgr::RegisterWindow<UIPlayerLevel>();
    UIMgr::RegisterWindow<UIMain_Island>();
    UIMgr::RegisterWindow<UIReward_Island>();
    UIMgr::RegisterWindow<UIBackpack>();
    UIMgr::RegisterWindow<UIItemDetails>();
    UIMgr::RegisterWindow<UIHintDetails>();
    UIMgr::RegisterWindow<UIRecipe>();
    // Player::Init fetches this window and UIMain_Island through UIMgr::GetUI and sets the
    // joystick's callback, so the windows belong in place before a character is initialised.
    UIMgr::RegisterWindow<UIJoystick>();
    UIMgr::RegisterWindow<UIIslandTest>();
    UIMgr::RegisterWindow<UITop>();
    UIMgr::RegisterWindow<UIOfflineRewards>();
    UIMgr::RegisterWindow<UIMap>();
    UIMgr::RegisterWindow<UIConstruct>();
    UIMgr::RegisterWindow<UICreate>();
    UIMgr::RegisterWindow<UIEdit>();
    RegisterItemWindowsTestScene();
    RegisterPlayerTestScene();
    RegisterRobotsTestScene();
    RegisterHeatGameTestScene();
    // Seven windows of this list are also in RegisterIslandBuildingWindows: this one, UITechTree,
    // UIWarehouse, UIRainCollector, UICooking, UIWorkbench and UIMachineWorkshop. The order
    // differs there, so compare by name.
    UIMgr::RegisterWindow<UIMarketplace>();
    UIMgr::RegisterWindow<UITechTree>();
    RegisterMarketWindowsTestScenes();
    RegisterCookingTestScene();
    UIMgr::RegisterWindow<UIFishing>();
    RegisterFishingTestScene();
    UIMgr::RegisterWindow<UIGuide>();
    RegisterGuideTestScene();
    UIMgr::RegisterWindow<UIWarehouse>();
    UIMgr::RegisterWindow<UIRainCollector>();
    UIMgr::RegisterWindow<UICooking>();
    UIMgr::RegisterWindow<UIWorkbench>();
    // Stores a builder under the scene's name and creates nothing yet. The bench is made and
    // UIWorkbench opened when that scene runs, so the window must be registered by then, not
    // necessarily before this line.
    RegisterWorkbenchTestScene();
    RegisterCraftingTestScene();
    UIMgr::RegisterWindow<UIMachineWorkshop>();
}

}  // namespace Island
