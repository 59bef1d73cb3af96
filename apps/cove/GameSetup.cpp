#include "apps/cove/GameSetup.h"

#include "apps/cove/Automation.h"
#include "engine/animation/RegisterAnimation.h"
#include "engine/assets/Scenes.h"
#include "engine/core/Core.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "src/App/AppFaceMgr.h"
#include "src/App/RegisterApp.h"
#include "src/App/UIShellTest.h"
#include "src/App/UITest.h"
#include "src/Common/RegisterCommon.h"
#include "src/Island/RegisterIsland.h"
#include "src/VelkResFrame/HotUpdateScene.h"
#include "src/VelkResFrame/RegisterResFrame.h"
#include "src/VelkResFrame/UIFrameTest.h"
#include "src/VelkResFrame/UIMgr.h"

namespace cove {

void RegisterComponents() {
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterAnimationComponents();
    Common::RegisterCommonComponents();
    VelkResFrame::RegisterResFrameComponents();
    App::RegisterAppComponents();
    Island::RegisterIslandComponents();
    // The automation interface finds windows through the window manager.
    SetWindowHooks({[](std::string_view w) { return VelkResFrame::UIMgr::FindOpenWindow(w); },
                    [] { return VelkResFrame::UIMgr::OpenWindowNames(); }});
}

// Scene files of the shipped Resources/Scenes folder; scenes built in code win over files.
static void RegisterSceneFiles() {
    engine::Scenes::RegisterFromFolder("Scenes");
}

void RegisterScenes() {
    // An empty scene with a camera, for trying engine pieces by hand (--scene Empty).
    engine::SceneManager::RegisterScene("Empty", [](engine::Scene&) {
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
    });
    App::RegisterAppWindowsAndScenes();
    Island::RegisterIslandWindowsAndScenes();
    App::InstallDevToolsKey();  // the developer panel, only with the developer option
    App::RegisterShellTestScene();
    VelkResFrame::RegisterFrameworkTestScene();
    VelkResFrame::RegisterHotUpdateScene();
    RegisterSceneFiles();
}

std::string FirstScene() {
    return "Load";
}

void PrepareDirectStart() {
    App::AppFaceMgr::Instance().Init();
}

}  // namespace cove
