/*
 * Starts scene changes and keeps their shared state in statics: the target and a handle to the
 * overlay. The overlay's existence is the lock that drops further requests, and BaseTransition's
 * StartFade does the fading.
 */
#include "src/App/Transition.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace App {
namespace {

// The statics describe the run's scene changes; a reset engine starts a new run.
void EnsureResetHook() {
    // Hooked once per process, however many changes run.
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    engine::Engine::Instance().AddResetHook([] {
        Transition::curSceneType = SceneType::Load;
        Transition::currentSceneType.clear();
        Transition::canvasObject.Reset();
    });
}

}  // namespace

bool Transition::IsRunning() {
    // An overlay already being destroyed no longer blocks the next change.
    return canvasObject && !canvasObject->IsDestroying();
}

void Transition::LoadScene(SceneType sceneType, InLoad inLoad, float duration, bool isLoad) {
    EnsureResetHook();
    if (IsRunning()) {
        engine::Log::Info("Transition: a scene change is running; ", ToString(sceneType), " is dropped");
        return;
    }
    // Set before the fade starts, so code that runs during the change already reads the target,
    // not the scene being left.
    curSceneType = sceneType;
    currentSceneType = std::string(ToString(sceneType));
    engine::GameObject* overlay = engine::GameObject::Create("Transition", nullptr, true);
    canvasObject = overlay;
    Transition* transition = overlay->AddComponent<Transition>();
    transition->StartFade(currentSceneType, duration, engine::Color{0.0f, 0.0f, 0.0f, 1.0f},
                          std::move(inLoad), isLoad);
}

void Transition::LoadSceneNow(SceneType sceneType, InLoad inLoad, bool isLoad) {
    if (!isLoad) return;
    // A failed load skips the callback, which may therefore count on the new scene.
    if (!engine::SceneManager::LoadScene(ToString(sceneType))) return;
    if (inLoad) inLoad();
}

}  // namespace App
