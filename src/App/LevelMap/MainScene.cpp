/*
 * Builds the main scene in code: a camera that moves along y, the level map, and the controller
 * object with the vehicle as its child. RegisterMainScene ties this construction to the Main scene
 * type, while RegisterLevelMapComponents registers the component types the map uses. The map and
 * the controller are given no pointers to each other; they meet through LevelMapControl's static
 * callbacks and instance.
 */
#include "src/App/LevelMap/MainScene.h"

#include <string>

#include "engine/assets/Template.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Core.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "src/App/AppScenes.h"
#include "src/App/LevelMap/LevelBt.h"
#include "src/App/LevelMap/LevelMapCamMove.h"
#include "src/App/LevelMap/LevelMapControl.h"
#include "src/App/LevelMap/LevelMapItem.h"
#include "src/App/LevelMap/MainControl.h"
#include "src/App/LevelMap/MyCameraMove.h"
#include "src/App/SceneType.h"
#include "src/App/UIMain.h"
#include "src/Common/CameraMgr.h"
#include "src/VelkResFrame/ResMgr.h"

namespace LevelMap {
namespace {

// A portrait view one piece (10.8 units) across; CameraMgr refits it to the screen.
constexpr float kOrthoSize = 9.6f;
// The camera sits on the negative z side, which is why the vehicle's negative depth offset puts it
// in front of the buttons.
constexpr float kCameraZ = -10.0f;

void AddMapCamera() {
    auto* go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0.0f, 0.0f, kCameraZ});
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(kOrthoSize);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color{0.482f, 0.788f, 0.314f, 1.0f});  // grass
    auto* fit = go->AddComponent<Common::CameraMgr>();
    fit->cam = camera;
    // The map's fit box is five pieces long: covering the screen with it leaves one piece across.
    fit->isIn = false;
    auto* move = go->AddComponent<MyCameraMove>();
    move->cam = camera;
    // The map climbs along y.
    move->xMove = false;
    move->yMove = true;
    go->AddComponent<LevelMapCamMove>();
}

}  // namespace

void RegisterLevelMapComponents() {
    engine::ComponentRegistry::Register<LevelBt>();
    engine::ComponentRegistry::Register<LevelMapItem>();
    engine::ComponentRegistry::Register<LevelMapControl>();
    engine::ComponentRegistry::Register<MyCameraMove>();
    engine::ComponentRegistry::Register<LevelMapCamMove>();
    engine::ComponentRegistry::Register<MainControl>();
}

void BuildMainScene() {
    AddMapCamera();
    auto* map = engine::GameObject::Create("LevelMap");
    auto* control = map->AddComponent<LevelMapControl>();
    // Has to agree with the camera's movement axes set in AddMapCamera: a vertical map needs
    // yMove.
    control->isHorizontal = false;
    // MainControl and LevelMapModel limit levels by GamePrefs::maxLevel, not by this field, so a
    // change here must be matched there.
    control->maxLevel = 300;

    auto* main = engine::GameObject::Create("MainControl");
    if (auto car = VelkResFrame::Mgr::ResMgr::LoadAb<engine::Template>("Prefab/LevelMap", "Car")) {
        // MainControl looks the vehicle up as the child path "Car", so both the parent and the
        // name matter.
        if (engine::GameObject* go = car->Instantiate(main->transform())) go->SetName("Car");
    } else {
        engine::Log::Error("MainScene: no vehicle template Prefab/LevelMap/Car");
    }
    main->AddComponent<MainControl>();
}

void RegisterMainScene() {
    App::RegisterMainWindows();
    // The shell objects are ensured before the scene's own objects are built.
    engine::SceneManager::RegisterScene(std::string(App::ToString(App::SceneType::Main)), [](engine::Scene&) {
        App::EnsureShellObjects();
        BuildMainScene();
    });
}

}  // namespace LevelMap
