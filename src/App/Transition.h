#pragma once
// Every change between the four scenes: a black overlay fades in over half the duration while
// the next scene loads behind it, the optional callback runs once the load is ready (the screen
// is covered and the new scene not yet active), the scene activates and the overlay fades out.
//
//   Transition::LoadScene(SceneType::Main, [] { UIMgr::CloseUI<UILoad>(); });
//
// One change at a time: a request while an overlay exists is dropped, whatever its target. The
// overlay is a screen canvas above every window, so no tap reaches the game during a change.
// Main thread only.

#include <string_view>

#include "src/App/SceneType.h"
#include "src/Common/BaseTransition.h"

namespace App {

class Transition final : public engine::ComponentT<Transition, Common::BaseTransition<Transition>> {
public:
    static constexpr std::string_view kTypeName = "Transition";
    static constexpr float kDefaultDuration = 0.5f;

    /// The target of the last change started; Load until one starts (so still in the start scene).
    static inline SceneType curSceneType = SceneType::Load;

    /// Starts a change to `sceneType`; without isLoad the overlay fades in and out and nothing
    /// loads (the callback is not called then).
    static void LoadScene(SceneType sceneType, InLoad inLoad = {}, float duration = kDefaultDuration,
                          bool isLoad = true);
    /// With isLoad: loads the scene at once, without a fade, then calls inLoad when given.
    static void LoadSceneNow(SceneType sceneType, InLoad inLoad = {}, bool isLoad = true);

    /// A change is running (its overlay exists and is not being destroyed).
    [[nodiscard]] static bool IsRunning();
};

}  // namespace App
