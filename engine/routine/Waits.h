#pragma once
// What a timed sequence can wait for. Each wait parks the routine with the scheduler
// (engine/routine/Routines.h), which resumes it from the frame loop:
//   WaitForSeconds(s)          s seconds of scaled time (Time::deltaTime); none pass while
//                              Time::timeScale is 0
//   WaitForSecondsRealtime(s)  s seconds of unscaled time
//   NextFrame()                the next frame
//   WaitForEndOfFrame()        the end of this frame, after rendering (the next frame's end
//                              when waited for between frames or at the end of a frame)
//   WaitForFixedUpdate()       after the FixedUpdate calls of the next fixed step
//   WaitUntil(f) / WaitWhile(f) f is asked once a frame, from the next frame on
// Waits on time, frames and conditions always give up the current frame, so a wait of 0 s
// resumes on the next frame. Seconds and conditions are checked in the routines step of the
// frame (after Update, before LateUpdate).

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class AsyncOperation;

namespace detail {

struct Task;

struct Wait {
    enum class Kind : uint8_t {
        None,
        NextFrame,
        ScaledSeconds,
        RealSeconds,
        EndOfFrame,
        FixedUpdate,
        Until,
        While,
        Async,
        Routine,
    };
    Kind kind = Kind::None;
    float seconds = 0.0f;
    /// Lives in the awaiter, inside the waiting routine's frame.
    const std::function<bool()>* condition = nullptr;
    const AsyncOperation* operation = nullptr;
    std::shared_ptr<Task> routine;
};

/// Parks `routine` (the innermost routine of `task`) on `wait`. Always suspends; a task that
/// was stopped is left suspended and its frame is destroyed by the scheduler.
bool Park(Task* task, std::coroutine_handle<> routine, const Wait& wait);
/// False once the task was stopped, has ended or lost its owner (or when there is none).
[[nodiscard]] bool IsLive(const Task* task);
/// Stops the task when it still runs: one of its routines' frames is going away.
void Abandon(Task* task);

/// The common shape of the simple waits.
class WaitBase {
public:
    using is_routine_wait = void;
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> h) {
        return Park(h.promise().task, h, wait_);
    }
    void await_resume() const noexcept {}

protected:
    using Kind = Wait::Kind;
    explicit WaitBase(Kind kind, float seconds = 0.0f) {
        wait_.kind = kind;
        wait_.seconds = seconds;
    }
    Wait wait_;
};

}  // namespace detail

class WaitForSeconds : public detail::WaitBase {
public:
    explicit WaitForSeconds(float seconds) : WaitBase(Kind::ScaledSeconds, seconds) {}
};

class WaitForSecondsRealtime : public detail::WaitBase {
public:
    explicit WaitForSecondsRealtime(float seconds) : WaitBase(Kind::RealSeconds, seconds) {}
};

class NextFrame : public detail::WaitBase {
public:
    NextFrame() : WaitBase(Kind::NextFrame) {}
};

class WaitForEndOfFrame : public detail::WaitBase {
public:
    WaitForEndOfFrame() : WaitBase(Kind::EndOfFrame) {}
};

class WaitForFixedUpdate : public detail::WaitBase {
public:
    WaitForFixedUpdate() : WaitBase(Kind::FixedUpdate) {}
};

namespace detail {

// A wait that polls a condition each frame; the kind says which answer ends it.
class ConditionWait : public WaitBase {
public:
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> h) {
        wait_.condition = &condition_;
        return WaitBase::await_suspend(h);
    }

protected:
    ConditionWait(Kind kind, std::function<bool()> condition)
        : WaitBase(kind), condition_(std::move(condition)) {}

private:
    std::function<bool()> condition_;
};

}  // namespace detail

/// Resumes on the first frame the condition is true. A condition that throws stops the routine;
/// an empty one counts as met.
class WaitUntil : public detail::ConditionWait {
public:
    explicit WaitUntil(std::function<bool()> condition) : ConditionWait(Kind::Until, std::move(condition)) {}
};

/// Resumes on the first frame the condition is false.
class WaitWhile : public detail::ConditionWait {
public:
    explicit WaitWhile(std::function<bool()> condition) : ConditionWait(Kind::While, std::move(condition)) {}
};

}  // namespace engine
