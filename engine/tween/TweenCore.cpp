/*
 * Drives a tween through its delay, start, loops and end, running user callbacks on the way. Tick,
 * Complete and Goto reach their new state through MoveTo, as does Rewind once the tween has
 * started. MoveTo stores the position and flags before it calls Apply and the callbacks, so user
 * code sees the new state. Kill and nested moves raise moveSerial_, which tells an outer move to
 * stop. MoveTo only sets complete_; its callers then stop play and apply autoKill.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {
// Frame times are floats summed in double; a position this close to the end is the end, so a
// tween of N frames' length ends on frame N whatever the rounding of its duration.
constexpr double kEndSlack = 1e-6;
}  // namespace

SharedCallback MakeCallback(std::function<void()> fn) {
    if (!fn) return nullptr;
    return std::make_shared<const std::function<void()>>(std::move(fn));
}

void LogThrow(const char* what, const char* message) {
    Log::Error("tween ", what, " threw: ", message);
}

bool TweenCore::TargetsAlive() const {
    // An empty handle that never named an object is fine; only a handle whose object is gone is not.
    auto alive = [](const Handle<Object>& h, bool set) { return !set || h.Get() != nullptr; };
    return alive(settings.target, settings.hasTarget) && alive(settings.owner, settings.hasOwner);
}

bool TweenCore::Matches(const Object* object) const {
    // Without the null test, a null argument would match a tween whose object is gone.
    return object && (settings.target.Get() == object || settings.owner.Get() == object);
}

double TweenCore::FullDuration() const {
    // Tested before the loop count, so an endless tween of zero duration has length 0, not
    // infinity.
    if (settings.duration <= 0.0f) return 0.0;
    int loops = LoopCount();
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(settings.duration) * loops;
}

float TweenCore::Eased(float t) const {
    if (settings.customEase) {
        // Starting from t makes a custom curve that throws fall back to linear for this step.
        float out = t;
        Guarded("ease", [&] { out = settings.customEase(t); });
        return out;
    }
    return EaseValue(settings.ease, t, settings.overshoot, settings.period);
}

bool TweenCore::SetupFrom(bool) {
    return false;
}

bool TweenCore::Fire(const SharedCallback& callback, const char* what, uint32_t serial) {
    if (callback) {
        SharedCallback keep = callback;  // the callback may replace itself
        Guarded(what, [&] { (*keep)(); });
    }
    return !killed_ && moveSerial_ == serial;
}

bool TweenCore::EnsureStarted() {
    if (killed_) return false;
    if (started_) return true;
    if (!TargetsAlive()) {
        Die();
        return false;
    }
    // Set before Startup so that a getter reaching back into this tween can't start it twice.
    started_ = true;
    if (!Startup()) {
        Die();
        return false;
    }
    return true;
}

void TweenCore::Tick(float deltaTime) {
    if (killed_) return;
    // Checked before the playing test, so paused or finished tweens also die with their target.
    if (!TargetsAlive()) {
        Die();
        return;
    }
    if (!playing_ || complete_) return;
    double dt = deltaTime;
    if (!delayDone_) {
        elapsedDelay_ += dt;
        if (elapsedDelay_ + kEndSlack < settings.delay) return;
        // Time beyond the delay goes into play: with a delay of 0.5 and 0.48 waited, a 0.04 frame
        // leaves 0.02.
        dt = std::max(0.0, elapsedDelay_ - settings.delay);
        delayDone_ = true;
    }
    // Must precede the reading of the duration below, which Startup may derive from a speed.
    if (!EnsureStarted()) return;
    // A zero duration ends on its first update, whatever the frame time.
    double to = settings.duration > 0.0f ? position_ + dt : 1.0;
    MoveTo(to, MoveMode::Natural);
    if (killed_) return;
    if (complete_) {
        playing_ = false;
        if (settings.autoKill) Kill(true);
    }
}

void TweenCore::MoveTo(double to, MoveMode mode, bool forceEnd) {
    if (killed_) return;
    if (!TargetsAlive()) {
        Die();
        return;
    }
    if (!EnsureStarted()) return;
    auto self = shared_from_this();  // a callback may drop every other reference (Engine::Reset)
    const uint32_t mySerial = ++moveSerial_;
    const bool callbacks = mode != MoveMode::Silent;
    if (callbacks && !startFired_) {
        startFired_ = true;
        if (!Fire(settings.onStart, "OnStart", mySerial)) return;
    }

    const int loops = LoopCount();
    const double duration = settings.duration;
    bool atEnd;
    int64_t completed;
    int64_t loopIndex;
    float t;
    // No time to divide by here: three loops give completed 3, index 2 and t 1 at once, and an
    // endless tween counts one loop.
    if (duration <= 0.0) {
        atEnd = forceEnd || to > 0.0;
        position_ = 0.0;
        completed = atEnd ? (loops > 0 ? loops : 1) : 0;
        loopIndex = atEnd ? completed - 1 : 0;
        t = atEnd ? 1.0f : 0.0f;
    } else if (forceEnd && loops < 0) {
        // With loops of 2 seconds and position 5, this gives index 2, completed 3 and position 6.
        loopIndex = static_cast<int64_t>(std::floor(std::max(0.0, position_) / duration));
        completed = loopIndex + 1;
        position_ = static_cast<double>(completed) * duration;
        atEnd = true;
        t = 1.0f;
    } else {
        const double full = FullDuration();
        if (forceEnd || to >= full - kEndSlack) to = full;
        to = std::clamp(to, 0.0, full);
        position_ = to;
        atEnd = to >= full;
        // Three loops of 2 seconds at position 6 must show loop 2 at t 1; the division below would
        // give loop 3 at t 0. Position 5 gives loop 2 at t 0.5.
        if (atEnd) {
            completed = loops;
            loopIndex = loops - 1;
            t = 1.0f;
        } else {
            double whole = std::floor(to / duration);
            completed = static_cast<int64_t>(whole);
            loopIndex = completed;
            t = static_cast<float>((to - whole * duration) / duration);
        }
    }
    const int64_t previousCompleted = completedLoops_;
    const bool wasComplete = complete_;
    completedLoops_ = completed;
    complete_ = atEnd;

    Apply(loopIndex, t, mode);
    if (killed_ || moveSerial_ != mySerial || !callbacks) return;
    if (!Fire(settings.onUpdate, "OnUpdate", mySerial)) return;
    // A long frame may pass several loop ends: going from 1 completed loop to 3 fires twice.
    if (mode == MoveMode::Natural)
        for (int64_t i = previousCompleted; i < completed; ++i)
            if (!Fire(settings.onStepComplete, "OnStepComplete", mySerial)) return;
    if (complete_ && !wasComplete) Fire(settings.onComplete, "OnComplete", mySerial);
}

void TweenCore::Complete() {
    if (killed_ || complete_) return;
    auto self = shared_from_this();
    delayDone_ = true;
    MoveTo(position_, MoveMode::Goto, /*forceEnd=*/true);
    // A callback may have killed or rewound the tween, and then its new state must stand.
    if (killed_ || !complete_) return;
    playing_ = false;
    if (settings.autoKill && !nested_) Kill(true);
}

void TweenCore::Kill(bool notify) {
    if (killed_) return;
    auto self = shared_from_this();
    // Set before the hooks run, so a Kill from inside them returns at once.
    killed_ = true;
    playing_ = false;
    ++moveSerial_;  // a move in progress stops at its next check
    OnKilled(notify);
    if (notify) Fire(settings.onKill, "OnKill", moveSerial_);
}

void TweenCore::Rewind() {
    if (killed_) return;
    auto self = shared_from_this();
    // Skipped before the start, since MoveTo would capture the start values too early. started_
    // and startFired_ stay set, so a replay reuses those values and doesn't repeat OnStart.
    if (started_) MoveTo(0.0, MoveMode::Silent);
    if (killed_) return;
    OnRewound();
    position_ = 0.0;
    completedLoops_ = 0;
    complete_ = false;
    elapsedDelay_ = 0.0;
    delayDone_ = nested_;
    playing_ = false;
}

void TweenCore::Goto(double to, bool andPlay) {
    if (killed_) return;
    auto self = shared_from_this();
    delayDone_ = true;
    MoveTo(std::max(0.0, to), MoveMode::Goto);
    if (killed_) return;
    if (complete_) {
        playing_ = false;
        if (settings.autoKill && !nested_) Kill(true);
        return;
    }
    playing_ = andPlay;
}

}  // namespace engine::detail
