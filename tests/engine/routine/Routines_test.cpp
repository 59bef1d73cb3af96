// The scheduler: lifecycle, nesting, owners, stopping inside a pass, failures.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "RoutineFixture.h"

using namespace engine;
using namespace routine_test;

namespace {

class RoutinesTest : public RoutineTest {};

// Leaves one line on either side of a wait, so the journal shows in which frame each part ran.
Routine TwoParts() {
    Note("first");
    co_await NextFrame();
    Note("second");
}

TEST_F(RoutinesTest, FirstPartRunsInsideStartAndTheRestFromTheFrameLoop) {
    RoutineHandle h = Routines::Start(TwoParts());
    // The frame count is still 0: Start itself ran the body up to its first wait.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"first@0"}));
    EXPECT_TRUE(h);
    EXPECT_EQ(Routines::State(h), RoutineState::Running);
    EXPECT_EQ(Routines::Count(), 1u);
    Frames(1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"first@0", "second@1"}));
    EXPECT_EQ(Routines::State(h), RoutineState::Finished);
    EXPECT_FALSE(Routines::IsRunning(h));
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutinesTest, LazyUntilStartedAndFrameFreedWhenNeverStarted) {
    bool destroyed = false;
    {
        // The pointer is passed as a parameter because a coroutine's parameters are copied into
        // its frame. A capture would stay in the lambda object, which is gone at the end of this
        // statement.
        Routine r = [](bool* d) -> Routine {
            Sentinel s(d);
            Note("ran");
            co_return;
        }(&destroyed);
        EXPECT_TRUE(r.valid());
        EXPECT_FALSE(r.started());
        Frames(1);
    }
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(destroyed) << "the body never ran, so its local was never made";
}

TEST_F(RoutinesTest, EmptyRoutineIsRefused) {
    LogCapture log;
    Routine moved = TwoParts();
    // `taken` now owns the routine, which leaves `moved` empty. It is never started, and its
    // destructor frees the frame.
    Routine taken = std::move(moved);
    EXPECT_FALSE(Routines::Start(std::move(moved)));
    EXPECT_FALSE(Routines::Start(Routine()));
    // An empty handle reads as Aborted, the same as a routine that was stopped.
    EXPECT_EQ(Routines::State(RoutineHandle()), RoutineState::Aborted);
    EXPECT_EQ(Routines::Count(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

// Finishes without waiting, so a parent that awaits it must go on at once.
Routine Instant(const char* name) {
    Note(name);
    co_return;
}

Routine Leaf() {
    Note("leaf.begin");
    co_await NextFrame();
    Note("leaf.end");
}

// Mixes children that wait with one that doesn't, to show that only NextFrame ends the work of a
// frame.
Routine Middle() {
    Note("mid.begin");
    co_await Leaf();
    co_await Instant("instant");
    Note("mid.between");
    co_await Leaf();
    Note("mid.end");
}

Routine Outer() {
    Note("outer.begin");
    co_await Middle();
    Note("outer.end");
}

TEST_F(RoutinesTest, NestedRoutinesRunInPlaceAndParentsGoOnInTheSameFrame) {
    RoutineHandle h = Routines::Start(Outer());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"outer.begin@0", "mid.begin@0", "leaf.begin@0"}));
    // The first leaf ends in frame 1 and everything up to the second leaf's wait follows in that
    // frame. Waking parents one frame later would spread these four lines over several frames.
    Frames(1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"outer.begin@0", "mid.begin@0", "leaf.begin@0", "leaf.end@1",
                                                 "instant@1", "mid.between@1", "leaf.begin@1"}));
    Frames(1);
    // 3 lines from Start, 4 from frame 1 and 3 from frame 2.
    EXPECT_EQ(Lines().size(), 10u);
    EXPECT_EQ(std::vector<std::string>(Lines().end() - 3, Lines().end()),
              (std::vector<std::string>{"leaf.end@2", "mid.end@2", "outer.end@2"}));
    EXPECT_EQ(Routines::State(h), RoutineState::Finished);
}

Routine Count(int* n) {
    ++*n;
    co_return;
}

Routine ManyNested(int* n, int times) {
    for (int i = 0; i < times; ++i) co_await Count(n);
}

// No child waits, so all 100000 begin and end inside Start. Each must hand control back to the
// parent without leaving a call on the stack, or a chain this long would overflow it.
TEST_F(RoutinesTest, LongChainOfNestedRoutinesDoesNotGrowTheStack) {
    int n = 0;
    RoutineHandle h = Routines::Start(ManyNested(&n, 100000));
    EXPECT_EQ(n, 100000);
    EXPECT_EQ(Routines::State(h), RoutineState::Finished);
}

// With false it throws on its first run, with true from the frame loop. The co_await makes it a
// coroutine in both cases, so the exception goes into the routine and not straight out of the
// call.
Routine Throws(bool afterAWait) {
    if (afterAWait) co_await NextFrame();
    throw std::runtime_error("boom");
}

Routine Catches(bool* caught) {
    try {
        co_await Throws(true);
    } catch (const std::runtime_error& e) {
        *caught = std::string(e.what()) == "boom";
    }
    // This wait stands after the handler because C++ allows no co_await inside a catch block. It
    // also shows that the parent can still be scheduled after catching.
    co_await NextFrame();
    Note("after");
}

TEST_F(RoutinesTest, ExceptionOfANestedRoutineReachesTheParent) {
    LogCapture log;
    bool caught = false;
    RoutineHandle h = Routines::Start(Catches(&caught));
    Frames(1);
    EXPECT_TRUE(caught);
    Frames(1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"after@2"}));
    EXPECT_EQ(Routines::State(h), RoutineState::Finished);
    // The scheduler must not log an exception that a parent has dealt with.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Doesn't catch what its child throws, so the exception leaves through this frame too and the
// sentinel shows the unwinding.
Routine GuardedThrow(bool* destroyed, bool afterAWait) {
    Sentinel s(destroyed);
    co_await Throws(afterAWait);
    Note("never");
}

TEST_F(RoutinesTest, UncaughtExceptionIsLoggedAndEndsOnlyThatRoutine) {
    for (bool afterAWait : {false, true}) {
        SCOPED_TRACE(afterAWait ? "thrown from the frame loop" : "thrown inside Start");
        // Brings the frame count back to 0 and clears the scheduler, so both rounds can expect the
        // same journal.
        Clean();
        Journal().clear();
        LogCapture log;
        bool destroyed = false;
        Host* host = MakeHost("thrower");
        RoutineHandle bad = Routines::Start(GuardedThrow(&destroyed, afterAWait), host);
        // Started after the failing one, to show that the exception neither leaves Start nor keeps
        // the pass from reaching later routines.
        RoutineHandle good = Routines::Start(TwoParts());
        Frames(2);
        EXPECT_EQ(Routines::State(bad), RoutineState::Aborted);
        EXPECT_TRUE(destroyed);
        EXPECT_TRUE(log.Contains("Routine on 'thrower' threw: boom"));
        // The exception passes through two nested routines but is logged once, where it leaves the
        // outermost.
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_EQ(Routines::State(good), RoutineState::Finished);
        EXPECT_EQ(Lines(), (std::vector<std::string>{"first@0", "second@1"}));
    }
}

Routine StopsItself(RoutineHandle* self, bool* destroyed) {
    Sentinel s(destroyed);
    // The wait is needed before *self is read: the handle is assigned only after Start has
    // returned.
    co_await NextFrame();
    Note("before");
    Routines::Stop(*self);
    Note("after");  // the code up to the next wait still runs
    co_await NextFrame();
    Note("never");
}

TEST_F(RoutinesTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    bool destroyed = false;
    RoutineHandle self;
    self = Routines::Start(StopsItself(&self, &destroyed));
    Frames(1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"before@1", "after@1"}));
    // A running frame can't be destroyed under its own code, so the stop takes effect at the wait
    // that follows, still in frame 1.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(Routines::State(self), RoutineState::Aborted);
    Frames(3);
    EXPECT_EQ(Lines().size(), 2u);
}

// The handle stands for the whole nest. Stopping it from the child must also keep the parent from
// being resumed when the child finishes right afterwards.
Routine StopsItselfInChild(RoutineHandle* self) {
    co_await [](RoutineHandle* h) -> Routine {
        co_await NextFrame();
        Routines::Stop(*h);
        Note("child");
    }(self);
    Note("parent never goes on");
}

TEST_F(RoutinesTest, StoppedInsideANestedRoutineTheParentNeverGoesOn) {
    RoutineHandle self;
    self = Routines::Start(StopsItselfInChild(&self));
    Frames(3);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"child@1"}));
    EXPECT_EQ(Routines::State(self), RoutineState::Aborted);
}

// Gets the handle by address so that it can be started before its victim exists. It reads the
// handle a frame later.
Routine Stopper(RoutineHandle* victim) {
    co_await NextFrame();
    Note("stopper");
    Routines::Stop(*victim);
}

// Never finishes by itself, so a set flag can only mean that something stopped it.
Routine Victim(bool* destroyed) {
    Sentinel s(destroyed);
    for (;;) {
        co_await NextFrame();
        Note("victim");
    }
}

TEST_F(RoutinesTest, StoppingAnotherInTheSamePass) {
    struct Case {
        const char* name;
        bool stopperFirst;
        std::vector<std::string> lines;
    };
    // Routines are resumed in the order they were started. With the stopper first, the victim is
    // gone before its turn in frame 1; with the victim first, it writes once and is stopped
    // afterwards.
    for (const Case& c : {Case{"stops one not yet resumed", true, {"stopper@1"}},
                          Case{"stops one resumed already", false, {"victim@1", "stopper@1"}}}) {
        SCOPED_TRACE(c.name);
        Clean();
        Journal().clear();
        bool destroyed = false;
        RoutineHandle victim;
        if (c.stopperFirst) {
            Routines::Start(Stopper(&victim));
            victim = Routines::Start(Victim(&destroyed));
        } else {
            victim = Routines::Start(Victim(&destroyed));
            Routines::Start(Stopper(&victim));
        }
        Frames(1);
        // Checked after a single frame: a routine that is only waiting is destroyed in the pass
        // that stops it.
        EXPECT_TRUE(destroyed);
        Frames(2);
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(Routines::Count(), 0u);
    }
}

Routine Child() {
    Note("child.first");
    co_await WaitForEndOfFrame();
    Note("child.endOfFrame");
    co_await NextFrame();
    Note("child.second");
}

Routine StartsChild() {
    co_await NextFrame();
    Note("parent.before");
    Routines::Start(Child());
    Note("parent.after");
    co_await NextFrame();
    Note("parent.next");
}

TEST_F(RoutinesTest, RoutineStartedInsideAnotherRunsAtOnceThenFromLaterSteps) {
    Routines::Start(StartsChild());
    Frames(2);
    // Child's first part runs inside the parent's call to Start, hence between "before" and
    // "after". Its end-of-frame wait is still met in frame 1, as that step comes after the one
    // that resumed the parent. In frame 2 the parent goes first.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"parent.before@1", "child.first@1", "parent.after@1",
                                                 "child.endOfFrame@1", "parent.next@2", "child.second@2"}));
}

Routine StopsItsStarter(RoutineHandle* starter) {
    Note("stopping starter");
    Routines::Stop(*starter);
    co_await NextFrame();
    Note("stopper goes on");
}

Routine StartsItsOwnStopper(RoutineHandle* self, bool* destroyed) {
    Sentinel s(destroyed);
    co_await NextFrame();
    // This routine is still on the call stack when the new one stops it, so its frame has to stay
    // alive until control returns and it reaches its next wait.
    Routines::Start(StopsItsStarter(self));
    Note("starter goes on to its wait");
    co_await NextFrame();
    Note("never");
}

TEST_F(RoutinesTest, RoutineStoppedByOneItStartedEndsAtItsNextWait) {
    bool destroyed = false;
    RoutineHandle starter;
    starter = Routines::Start(StartsItsOwnStopper(&starter, &destroyed));
    Frames(3);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"stopping starter@1", "starter goes on to its wait@1",
                                                 "stopper goes on@2"}));
    EXPECT_TRUE(destroyed);
}

/// Runs `fn` when destroyed: code that calls back into the scheduler from a routine's local.
class OnExit {
public:
    // Takes the function by value and moves it in, so it is still there when the destructor calls
    // it.
    explicit OnExit(std::function<void()> fn) : fn_(std::move(fn)) {}
    ~OnExit() { fn_(); }
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

private:
    std::function<void()> fn_;
};

// The tests end this routine long before the 10 seconds are over, so onExit runs because the frame
// is destroyed and not because the body finished.
Routine WithExit(std::function<void()> onExit) {
    OnExit exit(std::move(onExit));
    co_await WaitForSeconds(10.0f);
}

TEST_F(RoutinesTest, LocalsMayStartAndStopRoutinesWhileTheFrameIsDestroyed) {
    bool otherDestroyed = false;
    RoutineHandle other = Routines::Start(Victim(&otherDestroyed));
    RoutineHandle follower;
    // Stopping `first` runs this from inside the scheduler's own Stop, so the list of routines
    // both loses and gains an entry while an earlier change is under way.
    RoutineHandle first = Routines::Start(WithExit([&] {
        Routines::Stop(other);
        follower = Routines::Start(TwoParts());
    }));
    Routines::Stop(first);
    EXPECT_TRUE(otherDestroyed);
    EXPECT_TRUE(Routines::IsRunning(follower));
    Frames(1);
    // No line from the victim: it was stopped before the first frame could resume it.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"first@0", "second@1"}));
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutinesTest, RoutineStartedByALocalDuringResetIsStoppedToo) {
    bool lateDestroyed = false;
    RoutineHandle late;
    Routines::Start(WithExit([&] { late = Routines::Start(Victim(&lateDestroyed)); }));
    // Stopping the waiting routine starts a new one in the middle of the reset. One pass over the
    // routines present at the beginning would miss it, so the reset has to go on until none is
    // left.
    Engine::Instance().Reset();
    EXPECT_TRUE(late);
    EXPECT_TRUE(lateDestroyed);
    EXPECT_EQ(Routines::Count(), 0u);
}

// Two flags tell the endings apart: `destroyed` is set whenever the frame goes, `resumed` only
// when the wait of 30 frames was served in full.
Routine OwnedWait(bool* destroyed, bool* resumed) {
    Sentinel s(destroyed);
    co_await WaitForSeconds(0.5f);
    *resumed = true;
}

// One thing done to the owner or near it, and whether the routine must end because of it.
struct OwnerCase {
    const char* name;
    std::function<void(Host*)> act;
    bool stops;
};

class OwnerTest : public RoutinesTest, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(OwnerTest, RoutineFollowsItsOwner) {
    const OwnerCase& c = GetParam();
    auto* parent = GameObject::Create("parent");
    Host* host = MakeHost("host", parent->transform());
    bool destroyed = false;
    bool resumed = false;
    RoutineHandle h = Routines::Start(OwnedWait(&destroyed, &resumed), host);
    EXPECT_EQ(Routines::Owner(h), host);
    Frames(10);
    c.act(host);
    // IsRunning asks about the owner at the time of the call, so it can already say no while the
    // routine's frame still exists.
    EXPECT_EQ(Routines::IsRunning(h), !c.stops) << "queries see the owner's state at once";
    Frames(1);
    EXPECT_EQ(destroyed, c.stops) << "the frame goes at the next step of the scheduler";
    // 10 + 1 + 60 frames are well past the 30 of the wait, so a routine that was spared has
    // finished by now.
    Frames(60);
    EXPECT_EQ(resumed, !c.stops);
    // True in every case: the frame goes either with the stop or with the normal end.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(Routines::State(h), c.stops ? RoutineState::Aborted : RoutineState::Finished);
}

// Losing the object, a parent or the component itself ends the routine, and so does deactivating
// the object or its parent. Disabling only the component does not, and neither does destroying a
// sibling. The last lambda turns the case name into the test name, which googletest allows only
// letters, digits and underscores in.
INSTANTIATE_TEST_SUITE_P(
    Table, OwnerTest,
    ::testing::Values(
        OwnerCase{"ObjectDestroyed", [](Host* h) { Destroy(h->gameObject()); }, true},
        OwnerCase{"ParentDestroyed", [](Host* h) { Destroy(h->gameObject()->parent()); }, true},
        OwnerCase{"ComponentDestroyed", [](Host* h) { Destroy(h); }, true},
        OwnerCase{"DestroyedAtOnce", [](Host* h) { DestroyImmediate(h->gameObject()); }, true},
        OwnerCase{"ObjectDeactivated", [](Host* h) { h->gameObject()->SetActive(false); }, true},
        OwnerCase{"ParentDeactivated", [](Host* h) { h->gameObject()->parent()->SetActive(false); }, true},
        OwnerCase{"ComponentDisabledOnly", [](Host* h) { h->SetEnabled(false); }, false},
        OwnerCase{"SiblingDestroyed", [](Host* h) { Destroy(MakeHost("sibling", h->transform()->parent())); },
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutinesTest, DeactivatedOwnerDoesNotBringItsRoutineBack) {
    Host* host = MakeHost("host");
    bool destroyed = false;
    bool resumed = false;
    RoutineHandle h = Routines::Start(OwnedWait(&destroyed, &resumed), host);
    host->gameObject()->SetActive(false);
    // One frame with the owner inactive lets the scheduler see the loss. Activating the object
    // afterwards must not revive the routine.
    Frames(1);
    host->gameObject()->SetActive(true);
    Frames(60);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(Routines::Count(host), 0u);
}

Routine DeactivatesItsOwner(Host* host, bool* destroyed) {
    Sentinel s(destroyed);
    host->gameObject()->SetActive(false);
    // Awaiting a nested routine that doesn't wait runs straight through without a step of the
    // scheduler, so its line is still written after the deactivation.
    co_await Instant("nested still runs");  // the loss is seen at the scheduler's next step
    co_await NextFrame();
    Note("never");
}

TEST_F(RoutinesTest, RoutineThatDeactivatesItsOwnObjectEndsAtTheNextStep) {
    Host* host = MakeHost("host");
    bool destroyed = false;
    RoutineHandle h = Routines::Start(DeactivatesItsOwner(host, &destroyed), host);
    // The body has already run inside Start and deactivated the host, so the returned handle
    // reports nothing running.
    EXPECT_FALSE(Routines::IsRunning(h));
    Frames(1);
    EXPECT_TRUE(destroyed);
    host->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"nested still runs@0"}));
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutinesTest, GameObjectCanOwnRoutines) {
    Host* host = MakeHost("host");
    bool destroyed = false;
    bool resumed = false;
    // The owner is the object itself and not one of its components; deactivating it ends the
    // routine all the same.
    Routines::Start(OwnedWait(&destroyed, &resumed), host->gameObject());
    EXPECT_EQ(Routines::Count(host->gameObject()), 1u);
    host->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_TRUE(destroyed);
}

TEST_F(RoutinesTest, OwnerThatIsInactiveOrGoingIsRefused) {
    LogCapture log;
    Host* inactive = MakeHost("sleeper");
    inactive->gameObject()->SetActive(false);
    EXPECT_FALSE(Routines::Start(TwoParts(), inactive));
    EXPECT_TRUE(log.Contains("game object 'sleeper' is inactive"));
    Host* dying = MakeHost("dying");
    // Destroy only marks the object, so it can still be passed to Start. Start has to notice the
    // mark and refuse.
    Destroy(dying->gameObject());
    EXPECT_FALSE(Routines::Start(TwoParts(), dying->gameObject()));
    EXPECT_TRUE(log.Contains("'dying' is being destroyed"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(Lines().empty()) << "a refused routine's body never runs";
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutinesTest, StopAllStopsOnlyThatOwnersRoutines) {
    Host* a = MakeHost("a");
    Host* b = MakeHost("b");
    bool flags[4] = {};
    Routines::Start(Victim(&flags[0]), a);
    Routines::Start(Victim(&flags[1]), a);
    Routines::Start(Victim(&flags[2]), b);
    // Has no owner, so StopAll(a) must pass it by, and it counts only in the total.
    Routines::Start(Victim(&flags[3]));
    EXPECT_EQ(Routines::Count(a), 2u);
    Routines::StopAll(a);
    EXPECT_TRUE(flags[0] && flags[1]);
    EXPECT_FALSE(flags[2] || flags[3]);
    EXPECT_EQ(Routines::Count(a), 0u);
    EXPECT_EQ(Routines::Count(b), 1u);
    EXPECT_EQ(Routines::Count(), 2u);
    Routines::StopEverything();  // before the flags go out of scope
    EXPECT_TRUE(flags[2] && flags[3]);
}

// Records the frame in which a wait of one second ended. Without a pause that is frame 60 for a
// routine started in frame 0.
Routine Timed(int64_t* at) {
    co_await WaitForSeconds(1.0f);
    *at = Time::frameCount;
}

TEST_F(RoutinesTest, PausedRoutineKeepsItsPlaceAndItsWaitStandsStill) {
    int64_t at = -1;
    RoutineHandle h = Routines::Start(Timed(&at));
    Frames(30);
    Routines::SetPaused(h, true);
    EXPECT_EQ(Routines::State(h), RoutineState::Paused);
    EXPECT_TRUE(Routines::IsRunning(h));
    Frames(30);
    EXPECT_EQ(at, -1);
    Routines::SetPaused(h, false);
    Frames(40);
    // 30 frames waited, 30 paused and the remaining 30 waited give frame 90. A wait that ran on
    // during the pause would have ended at the first chance after it, in frame 61.
    EXPECT_EQ(at, 90);
    EXPECT_EQ(Routines::State(h), RoutineState::Finished);
}

TEST_F(RoutinesTest, EngineResetStopsEveryRoutineAndTheSchedulerGoesOn) {
    bool destroyed = false;
    RoutineHandle h = Routines::Start(Victim(&destroyed));
    Frames(2);
    Engine::Instance().Reset();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(Routines::State(h), RoutineState::Aborted);
    EXPECT_EQ(Routines::Count(), 0u);
    Journal().clear();
    Routines::Start(TwoParts());
    Frames(1);
    // The reset also took the frame count back to 0, which is why the new routine's lines start
    // there.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"first@0", "second@1"}));
}

Routine AwaitHandle(RoutineHandle other) {
    co_await other;
    Note("other ended");
}

TEST_F(RoutinesTest, AwaitingAHandleWaitsUntilThatRoutineEnds) {
    int64_t at = -1;
    RoutineHandle worker = Routines::Start(Timed(&at));
    Routines::Start(AwaitHandle(worker));
    Frames(60);
    // The waiting routine goes on in the very frame in which the worker ends.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"other ended@60"}));

    Journal().clear();
    bool destroyed = false;
    RoutineHandle victim = Routines::Start(Victim(&destroyed));
    Routines::Start(AwaitHandle(victim));
    Routines::Start(AwaitHandle(RoutineHandle()));
    // The journal was cleared, so this line is a new one: an empty handle has nothing to wait for,
    // and its awaiter went on inside Start while the frame count was still 60.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"other ended@60"}));
    Frames(2);
    Routines::Stop(victim);
    // The victim was stopped between frames 62 and 63, and a stop ends the wait just as a normal
    // finish does. Its awaiter goes on in the next frame, 63.
    Frames(1);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"other ended@60", "victim@61", "victim@62", "other ended@63"}));
}

// Awaits through a pointer, so the Routine object, and with it the child's frame, stays with the
// caller.
Routine AwaitsForeign(Routine* foreign, bool* destroyed) {
    Sentinel s(destroyed);
    co_await *foreign;
    Note("after foreign");
}

Routine Pending(bool* destroyed) {
    Sentinel s(destroyed);
    co_await WaitForSeconds(10.0f);
    Note("pending done");
}

TEST_F(RoutinesTest, NestedRoutineOwnedElsewhereDestroyedMidWaitStopsTheNest) {
    bool pendingDestroyed = false;
    bool awaiterDestroyed = false;
    Routine pending = Pending(&pendingDestroyed);
    RoutineHandle h = Routines::Start(AwaitsForeign(&pending, &awaiterDestroyed));
    Frames(2);
    // Assigning an empty Routine destroys the child in the middle of its wait. The parent could
    // never be woken after that, so the whole nest is ended at once instead of being left hanging.
    pending = Routine();
    EXPECT_TRUE(pendingDestroyed);
    EXPECT_TRUE(awaiterDestroyed);
    EXPECT_EQ(Routines::State(h), RoutineState::Aborted);
    Frames(2);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(RoutinesTest, NestedRoutineOwnedElsewhereOutlivesAStoppedNest) {
    LogCapture log;
    bool pendingDestroyed = false;
    bool awaiterDestroyed = false;
    Routine pending = Pending(&pendingDestroyed);
    RoutineHandle h = Routines::Start(AwaitsForeign(&pending, &awaiterDestroyed));
    Frames(2);
    Routines::Stop(h);
    EXPECT_TRUE(awaiterDestroyed);
    // The nest ends without taking the child along, because the test's own variable still owns it.
    EXPECT_FALSE(pendingDestroyed);
    EXPECT_TRUE(pending.started());

    bool secondDestroyed = false;
    // A routine can be started once only. The second awaiter gets a log entry in place of a wait
    // and goes straight on, so "after foreign" is written in frame 2, inside Start.
    Routines::Start(AwaitsForeign(&pending, &secondDestroyed));
    EXPECT_TRUE(log.Contains("awaits a routine that was started already"));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"after foreign@2"}));
    // Start refuses it for the same reason, but the move has already handed over ownership, so the
    // child's frame goes with the parameter.
    EXPECT_FALSE(Routines::Start(std::move(pending)));
    EXPECT_TRUE(pendingDestroyed) << "a refused routine is destroyed with the argument";
    Frames(1);
    // Still just the one line: the destroyed child never reached "pending done", and the first
    // awaiter never went on.
    EXPECT_TRUE(Lines().size() == 1u);
}

}  // namespace
