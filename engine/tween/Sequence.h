#pragma once
// A sequence: tweens and callbacks laid out on one timeline that plays, loops, eases and dies
// as one tween.
//
//   Sequence sq = Sequence::Create();
//   sq.Append(DoScale(root, 1.1f, 0.2f)).Append(DoScale(root, 1.0f, 0.05f)).SetEase(Ease::OutQuad);
//
// Build it in the frame it is made: once it has started (or has been put in another sequence)
// it can't be changed. A tween put in a sequence belongs to it: the sequence plays, pauses and
// kills it; the tween's own delay moves its place on the timeline, its easing and callbacks
// still apply, and handle calls that control it are ignored. A nested tween still dies alone
// with its target, and the rest of the sequence plays on.
//
// The sequence's own easing (Linear unless set) bends the whole timeline. Callbacks placed on
// the timeline fire when play passes them going forward (each loop); Goto and Complete skip them.
// Restart loops replay the children from their first start values; Yoyo plays the timeline
// backwards on odd loops; Incremental plays like Restart for a sequence.

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence final : public TweenOptions<Sequence> {
public:
    /// An empty handle; use Create for a new sequence.
    Sequence() = default;
    /// A new, empty sequence that starts playing with the next Tweens phase.
    [[nodiscard]] static Sequence Create();

    /// At the end of the timeline.
    Sequence Append(const TweenRef& tween) const;
    /// At the same time as the last tween appended, joined or inserted.
    Sequence Join(const TweenRef& tween) const;
    /// At `time` seconds from the start of the timeline.
    Sequence Insert(float time, const TweenRef& tween) const;
    /// Lengthens the timeline by `seconds` of nothing.
    Sequence AppendInterval(float seconds) const;
    /// Moves everything on the timeline `seconds` later.
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> callback) const;
    Sequence InsertCallback(float time, std::function<void()> callback) const;

private:
    explicit Sequence(const std::shared_ptr<detail::TweenCore>& core) : TweenOptions<Sequence>(core) {}
};

}  // namespace engine
