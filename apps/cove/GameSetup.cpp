#include "apps/cove/GameSetup.h"

#include "engine/assets/Scenes.h"
#include "engine/animation/RegisterAnimation.h"
#include "engine/core/Core.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"

namespace cove {

void RegisterComponents() {
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterAnimationComponents();
}

// Scene files of the shipped Resources/Scenes folder; scenes built in code win over files.
static void RegisterSceneFiles() { engine::Scenes::RegisterFromFolder("Scenes"); }

void RegisterScenes() {
    // Until the game's scenes exist: an empty scene with a camera.
    engine::SceneManager::RegisterScene("Empty", [](engine::Scene&) {
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
    });
    RegisterSceneFiles();
}

std::string FirstScene() { return "Empty"; }

}  // namespace cove
