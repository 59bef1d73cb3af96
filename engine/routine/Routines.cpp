#include "engine/routine/Routines.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {

struct RoutineAccess {
    static Routine::handle_type Of(const Routine& r) { return r.h_; }
};

/// The scheduler's record of one started routine (with the routines nested in it).
struct Task {
    Routine routine;                 // the outermost frame; empty once ended
    Routine::handle_type innermost;  // the deepest routine of the nest, whether parked or not
    std::coroutine_handle<> leaf;    // the routine parked on `wait`; empty while none is
    std::coroutine_handle<> next;    // a nested routine to enter, or the parent of one that ended
    Wait wait;
    int64_t parkFrame = 0;  // Time::frameCount when parked
    uint64_t parkPass = 0;  // count of the wait's own phase when parked (end of frame, fixed step)
    double waited = 0.0;
    Handle<Object> owner;
    Handle<GameObject> ownerObject;  // the object whose activity the owner follows
    bool hasOwner = false;
    bool hasOwnerObject = false;
    RoutineState state = RoutineState::Running;
    int executing = 0;  // > 0 while its code or the condition of its wait is on the stack
};

}  // namespace detail

namespace {

using detail::Task;
using detail::Wait;
using Kind = detail::Wait::Kind;

// Frame times are sums of rounded floats; this keeps "0.5 s at 60 fps" at 30 frames.
constexpr double kSecondsSlack = 1e-5;

bool LiveState(RoutineState s) {
    return s == RoutineState::Running || s == RoutineState::Paused;
}

GameObject* ObjectOf(Object* o) {
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
    return dynamic_cast<GameObject*>(o);
}

bool OwnerAlive(const Task& t) {
    if (!t.hasOwner) return true;
    Object* o = t.owner.Get();
    if (!o || o->IsDestroying()) return false;
    if (!t.hasOwnerObject) return true;
    GameObject* go = t.ownerObject.Get();
    if (!go || !go->activeInHierarchy()) return false;
    // Destroy of an ancestor takes the owner with it at the end of the frame.
    for (; go; go = go->parent())
        if (go->IsDestroying()) return false;
    return true;
}

bool Live(const Task& t) {
    return LiveState(t.state) && OwnerAlive(t);
}

std::string OwnerText(const Task& t) {
    Object* o = t.owner.Get();
    if (!o) return {};
    GameObject* go = ObjectOf(o);  // a component is named after its object
    return " on '" + (go ? go->name() : o->name()) + "'";
}

void LogFailure(const Task& t, const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Log::Error("Routine", OwnerText(t), " threw: ", ex.what());
    } catch (...) {
        Log::Error("Routine", OwnerText(t), " threw an unknown exception");
    }
}

class Scheduler {
public:
    static Scheduler& Instance() {
        // Never destroyed: frames left at exit are not torn down after the objects they refer to.
        static Scheduler& scheduler = *new Scheduler;
        return scheduler;
    }

    RoutineHandle Start(Routine routine, Object* owner);
    void Stop(Task* t) {
        Depth d(*this);
        if (t) End(*t, RoutineState::Aborted);
    }
    void StopAll(const Object* owner);
    void StopEverything();
    void SetPaused(Task* t, bool paused) {
        if (t && Live(*t)) t->state = paused ? RoutineState::Paused : RoutineState::Running;
    }
    [[nodiscard]] size_t Count(const Object* owner, bool anyOwner) const;

    uint64_t endOfFramePass() const { return endOfFramePass_; }
    uint64_t fixedPass() const { return fixedPass_; }

    // Ends a task; its frame goes now unless its code is on the stack (then when that returns).
    void End(Task& t, RoutineState state) {
        if (!LiveState(t.state)) return;
        t.state = state;
        t.wait = {};
        if (t.executing == 0) DestroyFrame(t);
    }

private:
    // Tasks are only removed from the list when no call into the scheduler is on the stack, so a
    // Task& stays valid through any user code (which may start, stop or end routines).
    struct Depth {
        explicit Depth(Scheduler& s) : s(s) { ++s.depth_; }
        ~Depth() {
            if (--s.depth_ == 0) s.Sweep();
        }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
        Scheduler& s;
    };

    Scheduler() = default;
    void EnsureSystems();
    void RunFixedStep();
    void RunRoutines();
    void RunEndOfFrame();
    bool Prepare(Task& t);
    bool Ready(Task& t);
    bool AskCondition(Task& t);
    void Resume(Task& t);
    void Settle(Task& t);
    void DestroyFrame(Task& t) {
        // A nested routine may be owned from outside the nest (a Routine kept in a member and
        // awaited by reference): it outlives the nest, so it must forget the task and its parent.
        for (Routine::handle_type h = std::exchange(t.innermost, {}); h;) {
            auto& p = h.promise();
            p.task = nullptr;
            h = std::exchange(p.parent, {});
        }
        Routine dying = std::move(t.routine);
        t.leaf = {};
        // `dying` goes here: destructors of the routine's locals run and may call back in.
    }
    void Sweep();

    std::vector<std::shared_ptr<Task>> tasks_;
    int depth_ = 0;
    uint64_t endOfFramePass_ = 0;
    uint64_t fixedPass_ = 0;
    bool systemsAdded_ = false;
};

void Scheduler::EnsureSystems() {
    if (systemsAdded_) return;
    systemsAdded_ = true;
    // Engine::Reset keeps systems, so these are added once per process.
    Engine& engine = Engine::Instance();
    engine.AddSystem(Phase::FixedStep, "Routines.FixedUpdate", [] { Instance().RunFixedStep(); });
    engine.AddSystem(Phase::Routines, "Routines", [] { Instance().RunRoutines(); });
    engine.AddSystem(Phase::EndOfFrame, "Routines.EndOfFrame", [] { Instance().RunEndOfFrame(); });
    engine.AddResetHook([] { Instance().StopEverything(); });
}

RoutineHandle Scheduler::Start(Routine routine, Object* owner) {
    Routine::handle_type h = detail::RoutineAccess::Of(routine);
    if (!h || h.done() || h.promise().begun) {
        Log::Warning("Routine not started: it is empty or was started already");
        return {};
    }
    GameObject* object = owner ? ObjectOf(owner) : nullptr;
    if (owner && owner->IsDestroying()) {
        Log::Error("Coroutine couldn't be started because '", owner->name(), "' is being destroyed");
        return {};
    }
    if (object && !object->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '", object->name(),
                   "' is inactive");
        return {};
    }
    EnsureSystems();
    Depth d(*this);
    auto task = std::make_shared<Task>();
    h.promise().task = task.get();
    h.promise().begun = true;
    task->routine = std::move(routine);
    task->innermost = h;
    task->leaf = h;
    if (owner) {
        task->hasOwner = true;
        task->owner = owner;
        task->hasOwnerObject = object != nullptr;
        task->ownerObject = object;
    }
    tasks_.push_back(task);
    Resume(*task);
    return detail::RoutineHandleAccess::Make(std::move(task));
}

void Scheduler::StopAll(const Object* owner) {
    if (!owner) return;
    Depth d(*this);
    // Index loop: stopping runs destructors, which may start routines (appended, never moved).
    for (size_t i = 0; i < tasks_.size(); ++i) {
        Task& t = *tasks_[i];
        if (t.hasOwner && t.owner.Get() == owner) End(t, RoutineState::Aborted);
    }
}

void Scheduler::StopEverything() {
    Depth d(*this);
    for (size_t i = 0; i < tasks_.size(); ++i) End(*tasks_[i], RoutineState::Aborted);
}

size_t Scheduler::Count(const Object* owner, bool anyOwner) const {
    size_t n = 0;
    for (const auto& t : tasks_)
        if (Live(*t) && (anyOwner || (t->hasOwner && t->owner.Get() == owner))) ++n;
    return n;
}

bool Scheduler::Prepare(Task& t) {
    if (!LiveState(t.state) || t.executing > 0) return false;
    if (!OwnerAlive(t)) {
        End(t, RoutineState::Aborted);
        return false;
    }
    return t.state == RoutineState::Running && t.leaf;
}

bool Scheduler::AskCondition(Task& t) {
    const std::function<bool()>* condition = t.wait.condition;
    if (!condition || !*condition) {
        Log::Warning("Routine", OwnerText(t), " waits on an empty condition; it goes on");
        return true;
    }
    bool result = false;
    std::exception_ptr failure;
    ++t.executing;  // the condition lives in the routine's frame: stopping now must not free it
    try {
        result = (*condition)();
    } catch (...) {
        failure = std::current_exception();
    }
    --t.executing;
    if (failure) {
        LogFailure(t, failure);
        End(t, RoutineState::Aborted);
    }
    if (!LiveState(t.state)) {
        Settle(t);
        return false;
    }
    return t.wait.kind == Kind::Until ? result : !result;
}

bool Scheduler::Ready(Task& t) {
    switch (t.wait.kind) {
        case Kind::None:
        case Kind::NextFrame:
            return true;
        case Kind::ScaledSeconds:
            t.waited += Time::deltaTime;
            return t.waited + kSecondsSlack >= t.wait.seconds;
        case Kind::RealSeconds:
            t.waited += Time::unscaledDeltaTime;
            return t.waited + kSecondsSlack >= t.wait.seconds;
        case Kind::Until:
        case Kind::While:
            return AskCondition(t);
        case Kind::Async:
            return !t.wait.operation || t.wait.operation->isDone();
        case Kind::Routine:
            return !detail::IsLive(t.wait.routine.get());
        case Kind::EndOfFrame:
        case Kind::FixedUpdate:
            return false;
    }
    return false;
}

void Scheduler::Resume(Task& t) {
    std::coroutine_handle<> next = std::exchange(t.leaf, {});
    t.wait = {};
    ++t.executing;
    // Entering a nested routine and returning to its parent go through this loop rather than
    // symmetric transfer, which builds up the stack in unoptimised builds.
    while (next) {
        next.resume();  // never throws: the promise keeps the exception
        next = std::exchange(t.next, {});
    }
    --t.executing;
    Settle(t);
}

void Scheduler::Settle(Task& t) {
    if (t.executing > 0) return;
    Routine::handle_type root = detail::RoutineAccess::Of(t.routine);
    if (!root) return;
    if (root.done()) {
        if (root.promise().exception) {
            LogFailure(t, root.promise().exception);
            if (LiveState(t.state)) t.state = RoutineState::Aborted;
        } else if (LiveState(t.state)) {
            t.state = RoutineState::Finished;
        }
        t.wait = {};
        DestroyFrame(t);
    } else if (!LiveState(t.state)) {
        DestroyFrame(t);
    }
}

void Scheduler::RunFixedStep() {
    Depth d(*this);
    ++fixedPass_;
    const size_t n = tasks_.size();  // routines started during the pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
        Task& t = *tasks_[i];
        if (Prepare(t) && t.wait.kind == Kind::FixedUpdate && fixedPass_ > t.parkPass) Resume(t);
    }
}

void Scheduler::RunRoutines() {
    Depth d(*this);
    const int64_t frame = Time::frameCount;
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        Task& t = *tasks_[i];
        if (!Prepare(t)) continue;
        if (t.wait.kind == Kind::EndOfFrame || t.wait.kind == Kind::FixedUpdate) continue;
        if (frame <= t.parkFrame) continue;  // parked during this frame
        if (Ready(t)) Resume(t);
    }
}

void Scheduler::RunEndOfFrame() {
    Depth d(*this);
    ++endOfFramePass_;
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        Task& t = *tasks_[i];
        if (Prepare(t) && t.wait.kind == Kind::EndOfFrame && endOfFramePass_ > t.parkPass) Resume(t);
    }
}

void Scheduler::Sweep() {
    // Ended tasks hold no frame any more, so dropping them runs no routine code.
    size_t out = 0;
    for (size_t i = 0; i < tasks_.size(); ++i) {
        Task& t = *tasks_[i];
        bool gone = !LiveState(t.state) && t.executing == 0 && !t.routine.valid();
        if (!gone) {
            if (out != i) tasks_[out] = std::move(tasks_[i]);
            ++out;
        }
    }
    tasks_.resize(out);
}

Task* TaskOf(const RoutineHandle& h) {
    return detail::RoutineHandleAccess::Of(h).get();
}

}  // namespace

namespace detail {

bool Park(Task* task, std::coroutine_handle<> routine, const Wait& wait) {
    if (!task || !LiveState(task->state)) return true;
    task->leaf = routine;
    task->wait = wait;
    task->waited = 0.0;
    task->parkFrame = Time::frameCount;
    Scheduler& s = Scheduler::Instance();
    task->parkPass = wait.kind == Wait::Kind::FixedUpdate ? s.fixedPass() : s.endOfFramePass();
    return true;
}

bool IsLive(const Task* task) {
    return task && Live(*task);
}

void Abandon(Task* task) {
    if (task) Scheduler::Instance().Stop(task);
}

}  // namespace detail

// Entering and leaving nested routines look only at stopping: a lost owner is seen, like
// everywhere else, at the scheduler's next step (the object may be active again by then).
void Routine::FinalAwaiter::await_suspend(handle_type h) noexcept {
    promise_type& p = h.promise();
    if (p.parent && p.task && LiveState(p.task->state)) {
        p.task->innermost = p.parent;
        p.task->next = p.parent;
    }
}

bool Routine::Awaiter::await_suspend(handle_type parent) {
    detail::Task* task = parent.promise().task;
    if (!task || !LiveState(task->state)) return true;  // stopped: stays suspended until its frame goes
    if (child.promise().begun) {
        Log::Error("Routine", OwnerText(*task), " awaits a routine that was started already; it goes on");
        return false;
    }
    child.promise().task = task;
    child.promise().parent = parent;
    child.promise().begun = true;
    task->innermost = child;
    task->next = child;
    return true;
}

RoutineHandle Routines::Start(Routine routine, Object* owner) {
    return Scheduler::Instance().Start(std::move(routine), owner);
}

void Routines::Stop(const RoutineHandle& handle) {
    Scheduler::Instance().Stop(TaskOf(handle));
}

void Routines::StopAll(const Object* owner) {
    Scheduler::Instance().StopAll(owner);
}

void Routines::StopEverything() {
    Scheduler::Instance().StopEverything();
}

void Routines::SetPaused(const RoutineHandle& handle, bool paused) {
    Scheduler::Instance().SetPaused(TaskOf(handle), paused);
}

RoutineState Routines::State(const RoutineHandle& handle) {
    const Task* t = TaskOf(handle);
    if (!t) return RoutineState::Aborted;
    if (LiveState(t->state) && !OwnerAlive(*t)) return RoutineState::Aborted;
    return t->state;
}

bool Routines::IsRunning(const RoutineHandle& handle) {
    return detail::IsLive(TaskOf(handle));
}

Object* Routines::Owner(const RoutineHandle& handle) {
    const Task* t = TaskOf(handle);
    return t && t->hasOwner ? t->owner.Get() : nullptr;
}

size_t Routines::Count() {
    return Scheduler::Instance().Count(nullptr, true);
}

size_t Routines::Count(const Object* owner) {
    return Scheduler::Instance().Count(owner, false);
}

}  // namespace engine
