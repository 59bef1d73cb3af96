#pragma once
// A clip bound to one object tree: each curve's target found once (child by path, component by
// type, property through AnimationBindings), so sampling is a walk over a list. Targets are held
// by handle, so a destroyed target is skipped. A curve whose child, component or property is
// missing is logged once, when the clip is bound, and then left out.
//
// The tree is looked at only when binding: objects added or renamed later are seen after
// Rebind on the player.

#include <deque>
#include <memory>
#include <vector>

#include "engine/animation/AnimationBindings.h"
#include "engine/animation/AnimationClip.h"

namespace engine {

class ClipBinding {
public:
    ClipBinding() = default;
    ClipBinding(std::shared_ptr<const AnimationClip> clip, GameObject& root);

    [[nodiscard]] const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }

    /// Writes every bound property at clip time `time` (already wrapped into 0..length).
    void Sample(float time);

    /// Calls the events of the clip between two running times (not wrapped): those with
    /// from < t ≤ to, or from ≤ t ≤ to when `includeStart` (the first sample of a play).
    /// Repeating modes see every pass over the clip; other modes stop at the clip's end.
    /// Events go to the components of `receiver` (AnimationEvents). `stillPlaying` is asked
    /// after each call, so a handler that stops the player stops the rest.
    static void FireEvents(const AnimationClip& clip, WrapMode mode, float from, float to, bool includeStart,
                           GameObject& receiver, const std::function<bool()>& stillPlaying);

private:
    struct FloatTarget {
        Handle<Object> target;
        const AnimationBindings::Binding* binding;
        const ClipCurve* curve;
    };
    struct ObjectTarget {
        Handle<Object> target;
        const AnimationBindings::Binding* binding;
        const ObjectCurveBinding* curve;
        std::vector<std::shared_ptr<void>> assets;  // one per key, resolved when bound
    };

    std::shared_ptr<const AnimationClip> clip_;
    std::vector<FloatTarget> floats_;
    std::vector<ObjectTarget> objects_;
};

/// A player's bound clips. A copy starts empty: it belongs to another tree.
class ClipBindingCache {
public:
    ClipBindingCache() = default;
    ClipBindingCache(const ClipBindingCache&) {}
    ClipBindingCache& operator=(const ClipBindingCache&) {
        Clear();
        return *this;
    }
    /// The clip bound to `root`, binding it on first use.
    ClipBinding& Get(const std::shared_ptr<const AnimationClip>& clip, GameObject& root);
    void Clear() { bindings_.clear(); }

private:
    std::deque<ClipBinding> bindings_;  // a player has few clips; deque: references stay valid
};

}  // namespace engine
