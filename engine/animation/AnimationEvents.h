#pragma once
// Animation events: a clip's event names a function; when the clip passes the event's time, the
// function is called on every component of the animated object that has a handler for it. Types
// register their handlers once, by function name:
//
//   engine::AnimationEvents::Register<Player>("EnterWorkAnim",
//       [](Player& p, const engine::AnimationEvent&) { p.EnterWorkAnim(); });
//
// An event that no component of the object takes is logged once per function name and object.

#include <functional>
#include <string>
#include <string_view>

#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"

namespace engine {

class AnimationEvents {
public:
    using Handler = std::function<void(Component& receiver, const AnimationEvent& event)>;

    /// `accepts` picks the components the handler is for.
    static void Register(std::string functionName, std::function<bool(Component&)> accepts, Handler handler);
    /// For components of type T (and types derived from it).
    template <class T>
    static void Register(std::string functionName, std::function<void(T&, const AnimationEvent&)> fn) {
        Register(
            std::move(functionName), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
            [fn = std::move(fn)](Component& c, const AnimationEvent& e) { fn(static_cast<T&>(c), e); });
    }
    /// Forgets every handler of the function name.
    static void Unregister(std::string_view functionName);

    /// Calls the handlers on the object's live components, in component order. Returns how many
    /// calls were made.
    static int Send(GameObject& receiver, const AnimationEvent& event);
};

}  // namespace engine
