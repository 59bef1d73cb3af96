#include "src/Island/RegisterIsland.h"

#include "engine/core/ComponentRegistry.h"
#include "src/Island/Panels/Bars/UIJoystick.h"
#include "src/Island/Panels/Bars/VirtualJoystick.h"
#include "src/Island/Panels/Windows/BpPanel.h"
#include "src/Island/Panels/Windows/ItemWindowsTestScene.h"
#include "src/Island/Panels/Windows/UIBackpack.h"
#include "src/Island/Panels/Windows/UIHintDetails.h"
#include "src/Island/Panels/Windows/UIItemDetails.h"
#include "src/Island/Panels/Windows/UIRecipe.h"
#include "src/Island/Panels/Windows/UIReward_Island.h"
#include "src/Island/RegisterIslandBuildings.h"
#include "src/Island/World/Actors/FishingRod.h"
#include "src/Island/World/Actors/Player.h"
#include "src/Island/World/Actors/PlayerTrigger.h"
#include "src/Island/World/Objects/AnimalObj.h"
#include "src/Island/World/Objects/CropObj.h"
#include "src/Island/World/Objects/FishObj.h"
#include "src/Island/World/Objects/MeatObj.h"
#include "src/Island/World/Objects/ProductFrame.h"
#include "src/Island/World/Objects/ProgressBox.h"
#include "src/Island/World/Scene/BaseFx.h"
#include "src/Island/World/Scene/CameraControl.h"
#include "src/Island/World/Scene/FxControl.h"
#include "src/Island/World/Scene/Fx_CropReward.h"
#include "src/Island/World/Scene/IslandScene.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {

void RegisterIslandComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ComponentRegistry::Register<BpPanel>();
    RegisterIslandWorldComponents();
    engine::ComponentRegistry::Register<BaseFx>();
    engine::ComponentRegistry::Register<Fx_CropReward>();
    engine::ComponentRegistry::Register<FxControl>();
    engine::ComponentRegistry::Register<CropObj>();
    engine::ComponentRegistry::Register<AnimalObj>();
    engine::ComponentRegistry::Register<FishObj>();
    engine::ComponentRegistry::Register<MeatObj>();
    engine::ComponentRegistry::Register<ProductFrame>();
    engine::ComponentRegistry::Register<ProgressBox>();
    engine::ComponentRegistry::Register<Player>();
    engine::ComponentRegistry::Register<PlayerTrigger>();
    engine::ComponentRegistry::Register<FishingRod>();
    engine::ComponentRegistry::Register<CameraControl>();
    engine::ComponentRegistry::Register<VirtualJoystick>();
    RegisterIslandBuildingComponents();
}

void RegisterIslandWindowsAndScenes() {
    static bool done = false;
    if (done) return;
    done = true;
    using VelkResFrame::UIMgr;
    RegisterIslandWorldWindows();
    UIMgr::RegisterWindow<UIReward_Island>();
    UIMgr::RegisterWindow<UIBackpack>();
    UIMgr::RegisterWindow<UIItemDetails>();
    UIMgr::RegisterWindow<UIHintDetails>();
    UIMgr::RegisterWindow<UIRecipe>();
    UIMgr::RegisterWindow<UIJoystick>();
    RegisterItemWindowsTestScene();
    RegisterIslandBuildingWindows();
}

}  // namespace Island
