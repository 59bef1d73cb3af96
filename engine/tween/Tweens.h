#pragma once
// Operations on all tweens at once, or on all tweens of one object. Only tweens the engine runs
// directly count; tweens inside a sequence are reached through their sequence.

#include "engine/core/Object.h"

namespace engine {

class Tweens {
public:
    Tweens() = delete;

    /// Kills every tween whose target or owner is `object`; with `complete`, each first jumps to
    /// its end and fires OnComplete. Returns how many were killed.
    static int Kill(const Object* object, bool complete = false);
    /// Completes every tween of `object` (see TweenRef::Complete). Returns how many.
    static int Complete(const Object* object);
    /// A live, unfinished tween of `object` exists (paused ones count).
    [[nodiscard]] static bool IsTweening(const Object* object);
    static int Pause(const Object* object);
    static int Play(const Object* object);
    static int KillAll(bool complete = false);
    /// Live tweens that are playing (waiting out a delay counts).
    [[nodiscard]] static int TotalPlaying();
    /// Live tweens, paused and finished ones (autoKill off) included.
    [[nodiscard]] static int TotalActive();
};

}  // namespace engine
