/*
 * Makes the loading screen's component types known, then hands the scene manager a builder that
 * sets up a camera and instantiates the screen's template. The types are registered first because
 * templates name their components by type.
 */
#include "src/VelkResFrame/HotUpdateScene.h"

#include "engine/assets/Template.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "src/VelkResFrame/BaseLoad.h"
#include "src/VelkResFrame/ResMgr.h"
#include "src/VelkResFrame/UIGameMgr.h"

namespace VelkResFrame {

void RegisterHotUpdateComponents() {
    engine::ComponentRegistry::Register<BaseLoad>();
    engine::ComponentRegistry::Register<UIGameMgr>();
}

void RegisterHotUpdateScene() {
    RegisterHotUpdateComponents();
    engine::SceneManager::RegisterScene(kHotUpdateSceneName, [](engine::Scene&) {
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = cam->AddComponent<engine::Camera>();
        // SolidColor makes the camera clear to the colour set next, so that colour is what shows
        // wherever the screen draws nothing.
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(engine::Color{0.227f, 0.655f, 0.878f, 1.0f});  // sea blue
        // The loader has logged a missing template; the scene then stays an empty backdrop.
        if (auto screen = Mgr::ResMgr::LoadAb<engine::Template>("Prefab", "HotUpdateLoad"))
            screen->Instantiate();
    });
}

}  // namespace VelkResFrame
