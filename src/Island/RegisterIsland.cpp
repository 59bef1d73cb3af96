#include "src/Island/RegisterIsland.h"

#include "engine/core/ComponentRegistry.h"
#include "src/Island/Panels/MiniGames/HeatGameTestScene.h"
#include "src/Island/Panels/MiniGames/SliderControl.h"
#include "src/Island/Panels/Windows/BpPanel.h"
#include "src/Island/Panels/Windows/ItemWindowsTestScene.h"
#include "src/Island/Panels/Windows/UIBackpack.h"
#include "src/Island/Panels/Windows/UIHintDetails.h"
#include "src/Island/Panels/Windows/UIItemDetails.h"
#include "src/Island/Panels/Windows/UIRecipe.h"
#include "src/Island/Panels/Windows/UIReward_Island.h"
#include "src/Island/World/Scene/BaseFx.h"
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
    engine::ComponentRegistry::Register<SliderControl>();
    RegisterIslandWorldComponents();
    engine::ComponentRegistry::Register<BaseFx>();
    engine::ComponentRegistry::Register<Fx_CropReward>();
    engine::ComponentRegistry::Register<FxControl>();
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
    RegisterItemWindowsTestScene();
    RegisterHeatGameTestScene();
}

}  // namespace Island
