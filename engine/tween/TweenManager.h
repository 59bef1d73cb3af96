#pragma once
// Internal: the frame-loop system that owns and updates every tween not inside a sequence.
// Registered with the engine on first use; Engine::Reset kills every tween silently.
//
// The update pass marks and sweeps: a tween killed during the pass (by itself, another tween or
// game code) is only flagged and removed after the pass, and tweens made during the pass wait
// in a list of their own until the next frame.

#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

class TweenManager {
public:
    static TweenManager& Instance();

    /// Takes a new tween; it plays from the next update pass.
    void Add(std::shared_ptr<TweenCore> tween);
    /// One pass over every tween with this frame's scaled or unscaled time.
    void Update();
    /// Kills every tween without notifying anyone.
    void Clear();

    /// Live top-level tweens (not killed, not inside a sequence), in creation order: a snapshot,
    /// for operations whose callbacks may make or kill tweens.
    [[nodiscard]] std::vector<std::shared_ptr<TweenCore>> LiveTweens() const;
    /// Reads every live top-level tween; `fn` must not run tween callbacks.
    template <class Fn>
    void VisitLive(Fn&& fn) const {
        for (const auto* list : {&active_, &added_})
            for (const auto& t : *list)
                if (!t->killed() && !t->nested()) fn(*t);
    }

private:
    TweenManager() = default;
    void EnsureRegistered();
    void Sweep();

    std::vector<std::shared_ptr<TweenCore>> active_;
    std::vector<std::shared_ptr<TweenCore>> added_;  // made during a pass
    bool updating_ = false;
    bool registered_ = false;
};

}  // namespace engine::detail
