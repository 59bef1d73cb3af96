#pragma once
// Timed sequences as C++20 coroutines.
//
//   engine::Routine FadeIE(Handle<Image> image) {
//       co_await engine::WaitForSeconds(0.5f);
//       ...
//       co_await OtherIE();         // runs nested; this one goes on when it ends, same frame
//       co_await loadOperation;     // an AsyncOperation (scene load, web request)
//   }
//   engine::Routines::Start(FadeIE(image), this);
//
// Contract:
// - A Routine is lazy: its body runs only once it is started (Routines::Start) or awaited by
//   another routine. It is move-only and owns its frame: destroying a Routine destroys the frame
//   (running the destructors of its locals), which the scheduler only does while it is suspended.
// - A member function returning Routine keeps `this` in its frame: start it with that object as
//   owner (or a Component host that dies with it), so it is never resumed after the object is gone.
// - Besides the waits of engine/routine/Waits.h a routine can await: another Routine (started on
//   the spot; an empty or finished one goes on at once; one begun before can't be awaited again:
//   logged, goes on at once; one awaited by reference and destroyed mid-wait stops the routine
//   awaiting it); a RoutineHandle (until that routine has ended, checked once a frame); an
//   AsyncOperation& or std::shared_ptr<T> to one (until isDone(), checked once a frame; one
//   already done goes on at once, a null pointer waits one frame). The awaited operation must
//   outlive the wait when passed by reference; a shared_ptr keeps it.
// - An exception leaving a nested routine is thrown again at the parent's co_await; one leaving the
//   outermost routine is logged and ends it (Routines.h).
// - Main thread only, like the frame loop.

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/AsyncOperation.h"
#include "engine/routine/Waits.h"

namespace engine {

enum class RoutineState { Running, Paused, Finished, Aborted };

namespace detail {
struct RoutineHandleAccess;
struct RoutineAccess;
}  // namespace detail

/// A checked reference to a started routine. Empty when default-made or when the start was
/// refused; copies refer to the same routine; it never keeps the routine's frame alive.
class RoutineHandle {
public:
    RoutineHandle() = default;
    [[nodiscard]] explicit operator bool() const { return task_ != nullptr; }
    bool operator==(const RoutineHandle&) const = default;
    void Reset() { task_.reset(); }

private:
    friend struct detail::RoutineHandleAccess;
    explicit RoutineHandle(std::shared_ptr<detail::Task> task) : task_(std::move(task)) {}
    std::shared_ptr<detail::Task> task_;
};

class Routine {
public:
    struct promise_type;
    using handle_type = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        [[nodiscard]] bool await_ready() const noexcept { return false; }
        void await_suspend(handle_type h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        /// The scheduler's record of the outermost routine while this one runs in it.
        detail::Task* task = nullptr;
        /// The routine awaiting this one, resumed when it ends.
        handle_type parent;
        std::exception_ptr exception;
        /// Was started or awaited (stays true once the task lets go of it).
        bool begun = false;

        Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        template <class T>
        decltype(auto) await_transform(T&& value);
    };

    /// Runs `child` nested inside the awaiting routine.
    struct Awaiter {
        handle_type child;
        [[nodiscard]] bool await_ready() const noexcept { return !child || child.done(); }
        bool await_suspend(handle_type parent);
        void await_resume() {
            if (child && child.promise().exception)
                std::rethrow_exception(std::exchange(child.promise().exception, {}));
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : h_(std::exchange(other.h_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Release();
            h_ = std::exchange(other.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    /// Holds a frame (not default-made or moved from).
    [[nodiscard]] bool valid() const { return static_cast<bool>(h_); }
    /// Ran to its end (or threw).
    [[nodiscard]] bool done() const { return h_ && h_.done(); }
    /// Was started or awaited already.
    [[nodiscard]] bool started() const { return h_ && h_.promise().begun; }

private:
    friend struct detail::RoutineAccess;
    explicit Routine(handle_type h) : h_(h) {}
    void Release() {
        if (!h_) return;
        handle_type h = std::exchange(h_, {});
        // A nested routine owned from outside the routine that awaits it, destroyed mid-wait:
        // the awaiting routine can never go on, so it stops.
        if (!h.done() && h.promise().task) detail::Abandon(h.promise().task);
        h.destroy();
    }
    handle_type h_;
};

namespace detail {

/// Waits for an async operation; `keep` holds it when the routine was given a shared_ptr.
struct AsyncAwaiter {
    std::shared_ptr<const AsyncOperation> keep;
    const AsyncOperation* operation = nullptr;
    [[nodiscard]] bool await_ready() const noexcept { return operation && operation->isDone(); }
    bool await_suspend(Routine::handle_type h) {
        Wait wait;
        wait.kind = operation ? Wait::Kind::Async : Wait::Kind::NextFrame;
        wait.operation = operation;
        return Park(h.promise().task, h, wait);
    }
    void await_resume() const noexcept {}
};

/// Waits until another started routine has ended.
struct HandleAwaiter {
    std::shared_ptr<Task> other;
    [[nodiscard]] bool await_ready() const noexcept { return !IsLive(other.get()); }
    bool await_suspend(Routine::handle_type h) {
        Wait wait;
        wait.kind = Wait::Kind::Routine;
        wait.routine = other;
        return Park(h.promise().task, h, wait);
    }
    void await_resume() const noexcept {}
};

template <class T>
struct IsSharedAsync : std::false_type {};
template <class T>
requires std::derived_from<T, AsyncOperation>
struct IsSharedAsync<std::shared_ptr<T>> : std::true_type {
};

template <class T>
concept RoutineAwaitable = requires {
    typename std::remove_cvref_t<T>::is_routine_wait;
}
|| std::same_as<std::remove_cvref_t<T>, Routine> || std::same_as<std::remove_cvref_t<T>, RoutineHandle> ||
    std::derived_from<std::remove_cvref_t<T>, AsyncOperation> || IsSharedAsync<std::remove_cvref_t<T>>::value;

struct RoutineHandleAccess {
    static const std::shared_ptr<Task>& Of(const RoutineHandle& h) { return h.task_; }
    static RoutineHandle Make(std::shared_ptr<Task> task) { return RoutineHandle(std::move(task)); }
};

}  // namespace detail

template <class T>
decltype(auto) Routine::promise_type::await_transform(T&& value) {
    static_assert(detail::RoutineAwaitable<T>,
                  "a Routine can await only the waits of engine/routine/Waits.h, another Routine, a "
                  "RoutineHandle, an AsyncOperation or a std::shared_ptr to one");
    using V = std::remove_cvref_t<T>;
    if constexpr (requires { typename V::is_routine_wait; }) {
        return std::forward<T>(value);
    } else if constexpr (std::same_as<V, Routine>) {
        return Awaiter{value.h_};
    } else if constexpr (std::same_as<V, RoutineHandle>) {
        return detail::HandleAwaiter{detail::RoutineHandleAccess::Of(value)};
    } else if constexpr (std::derived_from<V, AsyncOperation>) {
        return detail::AsyncAwaiter{nullptr, &value};
    } else {
        return detail::AsyncAwaiter{value, value.get()};
    }
}

}  // namespace engine
