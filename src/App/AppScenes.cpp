/*
 * Registers a builder for each of the game's scenes and creates the objects they share.
 * Registration only stores the builders; when one runs, it calls EnsureShellObjects first, so
 * windows and input exist before the scene's own content is built.
 */
#include "src/App/AppScenes.h"

#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "src/App/Game/GameScene.h"
#include "src/App/LevelMap/MainScene.h"
#include "src/App/PlatformToGame.h"
#include "src/App/SceneType.h"
#include "src/App/StartUp.h"
#include "src/Island/World/Scene/IslandScene.h"
#include "src/VelkResFrame/ResMgr.h"
#include "src/VelkResFrame/UIMgr.h"

namespace App {
namespace {

void AddCamera() {
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color{0.118f, 0.420f, 0.278f, 1.0f});  // felt green
}

void Register(SceneType type) {
    // The type is captured by value because the builder runs after Register has returned.
    engine::SceneManager::RegisterScene(std::string(ToString(type)), [type](engine::Scene&) {
        EnsureShellObjects();
        AddCamera();
        if (type == SceneType::Load) BuildLoadScene();
    });
}

}  // namespace

void EnsureShellObjects() {
    // Existing objects are left alone, so repeated calls add no second window manager or event
    // system. If the template fails to load, the scene is still built and the next call tries
    // again.
    if (!VelkResFrame::UIMgr::Instance()) {
        if (auto manager = VelkResFrame::Mgr::ResMgr::LoadAb<engine::Template>("Prefab", "UIMgr"))
            manager->Instantiate();
        else
            engine::Log::Error("App: no window manager template Prefab/UIMgr; windows stay closed");
    }
    if (!engine::EventSystem::current()) {
        auto* events = engine::GameObject::Create("EventSystem");
        events->AddComponent<engine::EventSystem>();
        // Without this the event system would go with its scene.
        engine::DontDestroyOnLoad(events);
    }
    PlatformToGame::Create();
}

void RegisterAppScenes() {
    Register(SceneType::Load);
    LevelMap::RegisterMainScene();
    engine::SceneManager::RegisterScene(std::string(ToString(SceneType::Game)), [](engine::Scene&) {
        EnsureShellObjects();
        Game::BuildGameScene();
    });
    engine::SceneManager::RegisterScene(std::string(ToString(SceneType::IslandMain)), [](engine::Scene&) {
        EnsureShellObjects();
        Island::BuildIslandScene();
    });
}

}  // namespace App
