#pragma once
// Internal: the state machine every tween and sequence shares. Game code reaches it only through
// the handles of Tween.h and Sequence.h.
//
// A tween's position is the time played since its delay ended, over all loops. MoveTo turns a
// position into (loop index, t in [0, 1]) and calls Apply, which a subclass maps to its value
// (through the easing) or, for a sequence, to its children. Every callback runs guarded: it may
// kill, restart or create tweens, and the state machine checks after each call whether it is
// still the one in charge (killed, or moved again from inside the callback).

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/tween/Easing.h"
#include "engine/util/MathTypes.h"

namespace engine {

enum class LoopType {
    Restart,      // every loop plays from the start
    Yoyo,         // odd loops play backwards
    Incremental,  // every loop continues from where the previous one ended
};

namespace detail {

template <class T>
inline constexpr bool kTweenable = std::is_same_v<T, float> || std::is_same_v<T, Vector2> ||
                                   std::is_same_v<T, Vector3> || std::is_same_v<T, Color>;

/// Shared so that a callback which replaces or drops itself while running stays alive.
using SharedCallback = std::shared_ptr<const std::function<void()>>;
[[nodiscard]] SharedCallback MakeCallback(std::function<void()> fn);

/// How a move treats callbacks: Natural (play) fires everything, Goto fires start, update and
/// complete but not step-complete or sequence callbacks, Silent fires nothing.
enum class MoveMode { Natural, Goto, Silent };

struct TweenSettings {
    float delay = 0.0f;
    float duration = 0.0f;  // seconds; units per second for a speed-based tween until it starts
    int loops = 1;          // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    float period = 0.0f;
    std::function<float(float)> customEase;
    bool speedBased = false;
    bool unscaledTime = false;
    bool relative = false;
    bool autoKill = true;
    Handle<Object> target;  // Tweens::Kill(target) finds the tween; it dies with the object
    Handle<Object> owner;   // a second object the tween's callbacks belong to; it dies with it too
    bool hasTarget = false;
    bool hasOwner = false;
    SharedCallback onStart, onUpdate, onStepComplete, onComplete, onKill;
};

class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    TweenSettings settings;

    /// One frame of play for a tween the manager owns (not one inside a sequence).
    void Tick(float deltaTime);
    /// Moves to `position` (clamped to the tween's span; for a zero duration any position above 0
    /// is the end). With `forceEnd`, ends the current loop of an endless tween as if it were the last.
    void MoveTo(double position, MoveMode mode, bool forceEnd = false);
    /// Jumps to the end and fires OnComplete (then autoKill applies).
    void Complete();
    /// Marks the tween dead; fires OnKill when `notify`. A sequence kills its children with it.
    void Kill(bool notify);
    /// Back to the start (delay included), paused; applies the start values if it had started.
    void Rewind();
    void Goto(double position, bool andPlay);
    /// Captures the start values now (From does this at once). False when the tween died instead.
    bool EnsureStarted();

    [[nodiscard]] bool TargetsAlive() const;
    [[nodiscard]] bool Matches(const Object* object) const;
    /// Duration of all loops; infinity for an endless tween.
    [[nodiscard]] double FullDuration() const;
    [[nodiscard]] int LoopCount() const {
        return settings.loops < 0 ? -1 : (settings.loops == 0 ? 1 : settings.loops);
    }
    [[nodiscard]] float Eased(float t) const;

    [[nodiscard]] bool killed() const { return killed_; }
    [[nodiscard]] bool started() const { return started_; }
    [[nodiscard]] bool complete() const { return complete_; }
    [[nodiscard]] bool delayDone() const { return delayDone_; }
    [[nodiscard]] bool nested() const { return nested_; }
    [[nodiscard]] bool playing() const { return playing_ && !complete_ && !killed_; }
    [[nodiscard]] double position() const { return position_; }
    [[nodiscard]] int64_t completedLoops() const { return completedLoops_; }
    void SetPlaying(bool playing) { playing_ = playing; }
    /// Taken over by a sequence: the sequence's clock drives it from now on.
    void MarkNested() {
        nested_ = true;
        delayDone_ = true;
    }

    [[nodiscard]] virtual bool IsSequence() const { return false; }
    /// Sets up From (the given end value becomes the start); false when the tween type has none.
    virtual bool SetupFrom(bool relative);

protected:
    /// Captures start values (and, speed-based, the duration). False when a getter failed.
    virtual bool Startup() = 0;
    /// Shows loop `loopIndex` at linear time t in [0, 1] (before yoyo mirroring and easing).
    virtual void Apply(int64_t loopIndex, float t, MoveMode mode) = 0;
    virtual void OnRewound() {}
    virtual void OnKilled(bool /*notify*/) {}

    /// Runs a callback guarded; false when the tween was killed or moved again meanwhile.
    bool Fire(const SharedCallback& callback, const char* what, uint32_t serial);
    /// Dies without notifying anyone: its target is gone, or its setter failed.
    void Die() { Kill(false); }
    [[nodiscard]] uint32_t serial() const { return moveSerial_; }

private:
    double position_ = 0.0;
    double elapsedDelay_ = 0.0;
    int64_t completedLoops_ = 0;
    uint32_t moveSerial_ = 0;
    bool killed_ = false;
    bool playing_ = true;
    bool started_ = false;
    bool startFired_ = false;
    bool complete_ = false;
    bool delayDone_ = false;
    bool nested_ = false;
};

void LogThrow(const char* what, const char* message);

/// Runs user code (a setter, getter or callback) and logs what it throws. False when it threw.
template <class Fn>
bool Guarded(const char* what, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        LogThrow(what, e.what());
    } catch (...) {
        LogThrow(what, "unknown exception");
    }
    return false;
}

}  // namespace detail
}  // namespace engine
