#pragma once
// Tweens: a value animated from its current state to an end value over a duration, with easing,
// delay, loops and callbacks, driven by the frame loop's Tweens phase.
//
//   Tween t = DoLocalMove(card, pos, 0.5f).SetEase(Ease::InQuad).OnComplete([this] { Land(); });
//   ...
//   t.Kill();  // safe even if the tween has already finished
//
// A Tween is a weak, checked handle: it never keeps the tween alive, every call on a finished or
// killed tween does nothing, and queries answer as for an inactive tween. Options return the
// handle, so they chain; set them in the same frame the tween is made (before it starts).
//
// Timing: a tween starts updating in the first Tweens phase after it is made (the same frame when
// made from Update; the next frame when made inside a tween callback). Its start value is read when
// it starts, after its delay. Default easing is Ease::OutQuad.
//
// Lifetime: a tween with a target or owner (SetTarget / SetOwner; the Do* functions set the target)
// dies silently when that object is destroyed: no setter and no callback runs after that, OnKill
// included. Engine::Reset kills every tween silently.
//
// Callbacks: OnStart (once, when it first starts after its delay), OnUpdate (after every change of
// value), OnStepComplete (each finished loop), OnComplete (the end of the last loop), OnKill (when
// killed, also by autoKill after completing). A callback may kill, restart or create any tween,
// itself included. Exceptions thrown by callbacks, setters and getters are logged and swallowed;
// a throwing setter or getter kills its tween.

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenCore.h"
#include "engine/util/MathTypes.h"

namespace engine {

class Tween;
class Sequence;

namespace detail {
struct HandleAccess;
template <class T>
Tween MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration);
}  // namespace detail

/// What every handle can do; the option setters live in TweenOptions so they return the right type.
class TweenRef {
public:
    TweenRef() = default;

    /// The tween exists and has not been killed (a finished tween with autoKill is killed).
    [[nodiscard]] bool IsActive() const;
    /// Active, not paused and not complete (a tween waiting out its delay is playing).
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsComplete() const;
    /// Seconds played since the delay ended: over all loops, or within the current loop.
    [[nodiscard]] float Elapsed(bool includeLoops = true) const;
    /// Seconds of one loop or of all loops (infinity for endless loops). A speed-based tween knows
    /// its duration only once it has started (0 before).
    [[nodiscard]] float Duration(bool includeLoops = true) const;
    [[nodiscard]] int CompletedLoops() const;
    /// True while the tween is owned by a sequence (the sequence controls it).
    [[nodiscard]] bool IsNested() const;

    /// Stops the tween for good. With `complete`, it first jumps to its end and fires OnComplete.
    void Kill(bool complete = false) const;
    /// Jumps to the end (applying the end value) and fires OnComplete; an endless tween ends its
    /// current loop. Then autoKill applies.
    void Complete() const;
    /// Back to the start values (the delay will run again), paused.
    void Rewind() const;
    /// Rewind and play.
    void Restart() const;
    /// Moves to `time` seconds after the delay (all loops counted) and applies the value; fires
    /// OnUpdate, and OnComplete when `time` reaches the end.
    void Goto(float time, bool andPlay = false) const;

    explicit operator bool() const { return IsActive(); }
    /// Same tween (or both empty).
    bool operator==(const TweenRef& other) const;

protected:
    explicit TweenRef(const std::shared_ptr<detail::TweenCore>& core) : core_(core) {}
    /// The tween when it is alive, else nullptr.
    [[nodiscard]] std::shared_ptr<detail::TweenCore> Live() const;
    /// The tween when options may still be changed by a handle (alive; `timing` also asks that
    /// it is not inside a sequence, whose timeline its timing belongs to).
    [[nodiscard]] std::shared_ptr<detail::TweenCore> Editable(const char* option, bool timing) const;

    void SetDelayImpl(float seconds) const;
    void SetEaseImpl(Ease ease, float overshoot, float period) const;
    void SetCustomEaseImpl(std::function<float(float)> ease) const;
    void SetLoopsImpl(int loops, LoopType type) const;
    void SetSpeedBasedImpl(bool speedBased) const;
    void SetUpdateImpl(bool unscaledTime) const;
    void SetRelativeImpl(bool relative) const;
    void SetAutoKillImpl(bool autoKill) const;
    void SetTargetImpl(const Handle<Object>& object, bool owner) const;
    void SetCallbackImpl(detail::SharedCallback detail::TweenSettings::*slot, std::function<void()> fn) const;
    void PauseImpl() const;
    void PlayImpl() const;
    void FromImpl(bool relative) const;
    template <class T>
    void FromValueImpl(T value, bool relative) const;

    std::weak_ptr<detail::TweenCore> core_;

    friend struct detail::HandleAccess;
};

/// The chainable options, for Tween and Sequence alike.
template <class Self>
class TweenOptions : public TweenRef {
public:
    /// Seconds to wait before starting (once, not per loop).
    Self SetDelay(float seconds) const {
        SetDelayImpl(seconds);
        return self();
    }
    Self SetEase(Ease ease) const {
        SetEaseImpl(ease, kDefaultOvershoot, 0.0f);
        return self();
    }
    /// Back eases: the overshoot; elastic eases: the amplitude.
    Self SetEase(Ease ease, float overshoot) const {
        SetEaseImpl(ease, overshoot, 0.0f);
        return self();
    }
    /// Elastic eases: amplitude and period.
    Self SetEase(Ease ease, float amplitude, float period) const {
        SetEaseImpl(ease, amplitude, period);
        return self();
    }
    /// Any curve of t in [0, 1] (it should give 0 at 0 and 1 at 1).
    Self SetEase(std::function<float(float)> ease) const {
        SetCustomEaseImpl(std::move(ease));
        return self();
    }
    /// `loops` plays in all (-1: forever; 0 counts as 1).
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
        SetLoopsImpl(loops, type);
        return self();
    }
    /// The duration given is a speed in units per second; the duration follows from the distance
    /// when the tween starts. Not inside sequences.
    Self SetSpeedBased(bool speedBased = true) const {
        SetSpeedBasedImpl(speedBased);
        return self();
    }
    /// true: plays on unscaled time (menus while the game is paused with Time::timeScale = 0).
    Self SetUpdate(bool unscaledTime) const {
        SetUpdateImpl(unscaledTime);
        return self();
    }
    /// The end value is an offset from the start value.
    Self SetRelative(bool relative = true) const {
        SetRelativeImpl(relative);
        return self();
    }
    /// false: a finished tween stays (complete, not playing) so it can be rewound or restarted; it
    /// still dies with its target, or by Kill.
    Self SetAutoKill(bool autoKill) const {
        SetAutoKillImpl(autoKill);
        return self();
    }
    /// The object the tween animates; it dies with it. An object already gone kills the tween.
    Self SetTarget(const Handle<Object>& target) const {
        SetTargetImpl(target, false);
        return self();
    }
    /// Another object the tween belongs to (a window whose callbacks it calls); it dies with it too.
    Self SetOwner(const Handle<Object>& owner) const {
        SetTargetImpl(owner, true);
        return self();
    }
    Self OnStart(std::function<void()> fn) const {
        return Set(&detail::TweenSettings::onStart, std::move(fn));
    }
    Self OnUpdate(std::function<void()> fn) const {
        return Set(&detail::TweenSettings::onUpdate, std::move(fn));
    }
    Self OnStepComplete(std::function<void()> fn) const {
        return Set(&detail::TweenSettings::onStepComplete, std::move(fn));
    }
    Self OnComplete(std::function<void()> fn) const {
        return Set(&detail::TweenSettings::onComplete, std::move(fn));
    }
    Self OnKill(std::function<void()> fn) const { return Set(&detail::TweenSettings::onKill, std::move(fn)); }
    Self Pause() const {
        PauseImpl();
        return self();
    }
    Self Play() const {
        PlayImpl();
        return self();
    }

protected:
    TweenOptions() = default;
    explicit TweenOptions(const TweenRef& other) : TweenRef(other) {}
    explicit TweenOptions(const std::shared_ptr<detail::TweenCore>& core) : TweenRef(core) {}

private:
    Self self() const { return static_cast<const Self&>(*this); }
    Self Set(detail::SharedCallback detail::TweenSettings::*slot, std::function<void()> fn) const {
        SetCallbackImpl(slot, std::move(fn));
        return self();
    }
};

class Tween final : public TweenOptions<Tween> {
public:
    Tween() = default;
    /// Any handle, a Sequence included, viewed as a plain tween.
    Tween(const TweenRef& other) : TweenOptions<Tween>(other) {}  // NOLINT: implicit like a base

    /// Plays from the given end value to the current value. The target shows the start value at
    /// once (also during a delay). With `relative`, the end value is an offset from the current one.
    Tween From(bool relative = false) const {
        FromImpl(relative);
        return *this;
    }
    /// Plays from `value` to the end value (same type as the tween's value).
    template <class T>
    Tween From(T value, bool relative = false) const {
        FromValueImpl(value, relative);
        return *this;
    }

    /// A tween of any float, Vector2, Vector3 or Color through a getter and a setter:
    ///   Tween::To([&] { return volume; }, [&](float v) { SetVolume(v); }, 0.0f, 0.5f).SetTarget(this);
    /// It has no target unless given one: give it the object the lambdas reach into.
    template <class Getter, class Setter, class V = std::decay_t<std::invoke_result_t<Getter&>>>
    static Tween To(Getter getter, Setter setter, std::type_identity_t<V> endValue, float duration) {
        static_assert(detail::kTweenable<V>, "Tween::To animates float, Vector2, Vector3 or Color values");
        return detail::MakeValueTween<V>(std::function<V()>(std::move(getter)),
                                         std::function<void(V)>(std::move(setter)), endValue, duration);
    }

private:
    explicit Tween(const std::shared_ptr<detail::TweenCore>& core) : TweenOptions<Tween>(core) {}
    friend struct detail::HandleAccess;
};

/// The same handle, by the name fields use for "the tween I may have to stop".
using TweenHandle = Tween;

namespace detail {
/// Turns cores into handles and back; for the library's own files.
struct HandleAccess {
    static Tween Make(const std::shared_ptr<TweenCore>& core) { return Tween(core); }
    static std::shared_ptr<TweenCore> Core(const TweenRef& ref) { return ref.core_.lock(); }
};
}  // namespace detail

}  // namespace engine
