#pragma once
// The frame pass that advances animators and legacy animations. It runs in Phase::Tweens: after
// Update and the routines, before LateUpdate, so what a clip writes is what LateUpdate and the
// renderer see. Players join when first enabled and are evaluated in that order; a player made
// during the pass waits for the next frame. A tween and a clip that drive the same property
// fight over it (whichever runs last wins): animate a property with one or the other.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine::detail {

class AnimationSystem {
public:
    using Tick = void (*)(Component& player);

    /// Adds a player (once; later calls are ignored). Dead players drop out by themselves.
    static void Add(Component& player, Tick tick);
    /// One pass: every live, active and enabled player, in joining order.
    static void Run();
    [[nodiscard]] static size_t Count();

private:
    static void EnsureSystem();
};

}  // namespace engine::detail
