#pragma once
// The base of a scene change with a fade: an overlay covering the screen in one colour fades
// in, the next scene loads behind it, an optional callback runs once the load is ready (while
// the screen is covered, before the new scene is activated), the new scene is activated and the
// overlay fades out and is destroyed.
//
//   class Transition : public engine::ComponentT<Transition, Common::BaseTransition<Transition>> {
//   public: static constexpr std::string_view kTypeName = "Transition"; ... };
//   Transition::canvasObject = engine::GameObject::Create("TransitionCanvas", nullptr, true);
//   canvasObject->AddComponent<Transition>()->StartFade("Game", 0.5f, engine::Color::black(), {}, true);
//
// When created the component turns its object (canvasObject, which must be a UI object) into a
// screen overlay canvas, sorting order 1000, with a raycaster, kept across scene loads: while it
// exists it takes every tap. Each transition needs a new overlay object.
//
// A scene that can't be loaded (an unknown name) is logged, the overlay fades back and is
// destroyed as after a load, so later scene changes still work; a callback that throws is
// logged and the change goes on. A load the overlay leaves unfinished (destroyed mid-way) is
// allowed to activate, so it doesn't hold back the loads queued after it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"
#include "engine/util/MathTypes.h"

namespace Common {

/// Everything of the fade that doesn't depend on the subclass.
class BaseTransitionCore : public engine::Component {
public:
    using InLoad = std::function<void()>;

    BaseTransitionCore() = default;
    /// A copy starts without a load of its own.
    BaseTransitionCore(const BaseTransitionCore& other) : engine::Component(other) {}

    /// The running scene load; absent between transitions.
    std::shared_ptr<engine::SceneLoadOperation> m_Operation;

    void OnDestroy() override;

protected:
    /// Makes `overlay` (its own object when null) the overlay canvas.
    void SetUpOverlay(engine::GameObject* overlay);
    /// The fade sequence over `overlay`, destroyed at its end.
    engine::Routine RunFade(std::string sceneName, float duration, engine::Color fadeColor, InLoad inLoad,
                            bool isLoad, engine::Handle<engine::GameObject> overlay);
};

/// T is the subclass.
template <class T>
class BaseTransition : public BaseTransitionCore {
public:
    /// The overlay object (made by the subclass); the component lives on it.
    static inline engine::Handle<engine::GameObject> canvasObject;
    /// The target scene's name (kept by the subclass).
    static inline std::string currentSceneType;

    /// Starts EnglishRunFade as a timed sequence of this component.
    engine::RoutineHandle StartFade(std::string sceneName, float duration, engine::Color fadeColor,
                                    InLoad inLoad, bool isLoad) {
        return engine::Routines::Start(
            EnglishRunFade(std::move(sceneName), duration, fadeColor, std::move(inLoad), isLoad), this);
    }

    /// The fade: with isLoad, the scene loads held back; fade in over duration / 2; wait for the
    /// load to reach 90 %, call inLoad, let the scene activate, wait 0.1 s; fade out over
    /// duration / 2; destroy canvasObject.
    virtual engine::Routine EnglishRunFade(std::string sceneName, float duration, engine::Color fadeColor,
                                           InLoad inLoad, bool isLoad) {
        return RunFade(std::move(sceneName), duration, fadeColor, std::move(inLoad), isLoad, canvasObject);
    }

    void Awake() override {
        if (!canvasObject) canvasObject = gameObject();
        SetUpOverlay(canvasObject.Get());
    }
};

}  // namespace Common
