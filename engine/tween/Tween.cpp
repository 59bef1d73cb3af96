/*
 * Implements the tween handle: a weak reference whose calls do nothing, or give a neutral value,
 * once the tween is gone or killed. Queries go through Live, changes through Editable, which also
 * refuses timing and control calls for tweens inside a sequence. Options are mostly written
 * straight into the core's settings, and those that matter only at the start are refused after it.
 * Value tweens made from a getter and a setter are also created and registered here.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweener.h"

namespace engine {

using detail::TweenCore;

// The returned shared pointer keeps the core alive for the length of the caller's work, even if a
// callback drops it elsewhere. A killed tween counts as gone although its memory may still exist.
std::shared_ptr<TweenCore> TweenRef::Live() const {
    auto core = core_.lock();
    return core && !core->killed() ? core : nullptr;
}

// `timing` marks calls that would upset a sequence's layout or control, such as delay, loops,
// pause and kill. Easing, callbacks, target and From pass false and so still work on a nested
// tween.
std::shared_ptr<TweenCore> TweenRef::Editable(const char* option, bool timing) const {
    auto core = Live();
    if (core && timing && core->nested()) {
        Log::Warning("Tween.", option, ": ignored for a tween inside a sequence");
        return nullptr;
    }
    return core;
}

bool TweenRef::IsActive() const {
    return Live() != nullptr;
}

bool TweenRef::IsPlaying() const {
    auto core = Live();
    return core && core->playing();
}

bool TweenRef::IsComplete() const {
    auto core = Live();
    return core && core->complete();
}

bool TweenRef::IsNested() const {
    auto core = Live();
    return core && core->nested();
}

float TweenRef::Elapsed(bool includeLoops) const {
    auto core = Live();
    if (!core) return 0.0f;
    double p = core->position();
    if (!includeLoops && core->settings.duration > 0.0f) {
        // Without this case a finished tween would show 0: at position 6 with three loops of 2
        // seconds, the subtraction below leaves nothing. At position 5 with two loops done it
        // gives 1.
        if (core->complete()) return core->settings.duration;
        p -= static_cast<double>(core->completedLoops()) * core->settings.duration;
    }
    return static_cast<float>(p);
}

float TweenRef::Duration(bool includeLoops) const {
    auto core = Live();
    // Before the start, a speed-based tween's duration field holds a speed, so 0 is returned
    // instead.
    if (!core || (core->settings.speedBased && !core->started())) return 0.0f;
    if (!includeLoops) return core->settings.duration;
    return static_cast<float>(core->FullDuration());
}

int TweenRef::CompletedLoops() const {
    auto core = Live();
    if (!core) return 0;
    // The core counts in 64 bits; the count is capped rather than wrapped when it doesn't fit an
    // int.
    return static_cast<int>(std::min<int64_t>(core->completedLoops(), std::numeric_limits<int>::max()));
}

void TweenRef::Kill(bool complete) const {
    auto core = Editable("Kill", true);
    if (!core) return;
    // Completing has to come first, since a killed tween can't be brought to its end any more.
    if (complete) core->Complete();
    core->Kill(true);
}

void TweenRef::Complete() const {
    if (auto core = Editable("Complete", true)) core->Complete();
}

void TweenRef::Rewind() const {
    if (auto core = Editable("Rewind", true)) core->Rewind();
}

void TweenRef::Restart() const {
    if (auto core = Editable("Restart", true)) {
        core->Rewind();
        // Rewinding alone doesn't ask for play, so a paused tween has to be set playing here.
        core->SetPlaying(true);
    }
}

void TweenRef::Goto(float time, bool andPlay) const {
    if (auto core = Editable("Goto", true)) core->Goto(time, andPlay);
}

// Compares which tween the handles share, not their addresses. This still works after the tween is
// gone, and two empty handles are equal.
bool TweenRef::operator==(const TweenRef& other) const {
    return !core_.owner_before(other.core_) && !other.core_.owner_before(core_);
}

void TweenRef::SetDelayImpl(float seconds) const {
    auto core = Editable("SetDelay", true);
    if (!core) return;
    // Later changes could no longer take effect, so they are refused. Before that, a negative
    // delay is stored as 0.
    if (core->delayDone()) {
        Log::Warning("Tween.SetDelay: the delay has already run");
        return;
    }
    core->settings.delay = std::max(0.0f, seconds);
}

void TweenRef::SetEaseImpl(Ease ease, float overshoot, float period) const {
    auto core = Editable("SetEase", false);
    if (!core) return;
    core->settings.ease = ease;
    core->settings.overshoot = overshoot;
    core->settings.period = period;
    // Dropped so that the named ease takes over from a custom one set earlier.
    core->settings.customEase = nullptr;
}

void TweenRef::SetCustomEaseImpl(std::function<float(float)> ease) const {
    if (auto core = Editable("SetEase", false)) core->settings.customEase = std::move(ease);
}

void TweenRef::SetLoopsImpl(int loops, LoopType type) const {
    auto core = Editable("SetLoops", true);
    if (!core) return;
    // Any negative count means endless and is stored as -1; 0 becomes 1, and 3 stays 3.
    core->settings.loops = loops < 0 ? -1 : std::max(loops, 1);
    core->settings.loopType = type;
}

void TweenRef::SetSpeedBasedImpl(bool speedBased) const {
    auto core = Editable("SetSpeedBased", true);
    if (!core) return;
    // By now the start may have turned the speed into seconds; setting the flag again would read
    // those seconds as a speed.
    if (core->started()) {
        Log::Warning("Tween.SetSpeedBased: the tween has already started");
        return;
    }
    core->settings.speedBased = speedBased;
}

void TweenRef::SetUpdateImpl(bool unscaledTime) const {
    if (auto core = Editable("SetUpdate", true)) core->settings.unscaledTime = unscaledTime;
}

void TweenRef::SetRelativeImpl(bool relative) const {
    auto core = Editable("SetRelative", false);
    if (!core) return;
    if (core->started()) {
        Log::Warning("Tween.SetRelative: the tween has already started (call it before From)");
        return;
    }
    core->settings.relative = relative;
}

void TweenRef::SetAutoKillImpl(bool autoKill) const {
    if (auto core = Editable("SetAutoKill", true)) core->settings.autoKill = autoKill;
}

// Target and owner are separate bindings, each with a flag saying that it was set. The flag tells
// a tween that never had a target from one whose target has died.
void TweenRef::SetTargetImpl(const Handle<Object>& object, bool owner) const {
    auto core = Editable(owner ? "SetOwner" : "SetTarget", false);
    if (!core) return;
    (owner ? core->settings.owner : core->settings.target) = object;
    (owner ? core->settings.hasOwner : core->settings.hasTarget) = true;
    if (!object) {
        // Bound to an object that is already gone: it must not run into it.
        Log::Warning("Tween.", owner ? "SetOwner" : "SetTarget", ": the object is gone; the tween is killed");
        // Killed with notify off, unlike a Kill through the handle.
        core->Kill(false);
    }
}

// `slot` names the settings field to fill, so one function serves the different callbacks; setting
// one again replaces it.
void TweenRef::SetCallbackImpl(detail::SharedCallback detail::TweenSettings::*slot,
                               std::function<void()> fn) const {
    if (auto core = Editable("callback", false)) core->settings.*slot = detail::MakeCallback(std::move(fn));
}

void TweenRef::PauseImpl() const {
    if (auto core = Editable("Pause", true)) core->SetPlaying(false);
}

void TweenRef::PlayImpl() const {
    if (auto core = Editable("Play", true)) core->SetPlaying(true);
}

void TweenRef::FromImpl(bool relative) const {
    auto core = Editable("From", false);
    if (!core) return;
    if (core->started()) {
        Log::Warning("Tween.From: the tween has already started");
        return;
    }
    // The core decides whether it can swap its start and end; false means this kind of tween has
    // no such values.
    if (!core->SetupFrom(relative)) Log::Warning("Tween.From: not available for this tween");
}

template <class T>
void TweenRef::FromValueImpl(T value, bool relative) const {
    auto core = Editable("From", false);
    if (!core) return;
    // Null when the tween holds another value type or is a sequence. A DoMoveX tween, for
    // instance, takes a float here and not a Vector3.
    auto* tweener = dynamic_cast<detail::ValueTweener<T>*>(core.get());
    if (!tweener) {
        Log::Warning("Tween.From: the value's type is not the tween's");
        return;
    }
    if (core->started()) {
        Log::Warning("Tween.From: the tween has already started");
        return;
    }
    tweener->SetFromValue(value, relative);
}

// The template's body is visible only here, so each value type that callers use must be
// instantiated by name. A new type needs a line here and one for MakeValueTween below.
template void TweenRef::FromValueImpl<float>(float, bool) const;
template void TweenRef::FromValueImpl<Vector2>(Vector2, bool) const;
template void TweenRef::FromValueImpl<Vector3>(Vector3, bool) const;
template void TweenRef::FromValueImpl<Color>(Color, bool) const;

namespace detail {

template <class T>
Tween MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
    // Calling an empty std::function throws, so this is caught before a tween is made.
    if (!getter || !setter) {
        Log::Warning("Tween::To: a getter and a setter are needed");
        return {};
    }
    auto core = std::make_shared<ValueTweener<T>>(std::move(getter), std::move(setter), endValue, duration);
    // No target is bound here, unlike in the transform tweens. If the setter touches an object
    // that can die, the caller has to set the target or owner.
    TweenManager::Instance().Add(core);
    return HandleAccess::Make(core);
}

template Tween MakeValueTween<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween MakeValueTween<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2,
                                       float);
template Tween MakeValueTween<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3,
                                       float);
template Tween MakeValueTween<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

}  // namespace detail
}  // namespace engine
