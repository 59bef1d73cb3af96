// When each wait resumes, on the virtual clock at 60 frames a second.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RoutineFixture.h"
#include "engine/routine/Waits.h"

using namespace engine;
using namespace routine_test;

namespace {

// No routine can store this value: frame counts in these tests start at 0 and grow, so -1 means
// the wait hasn't resumed yet.
constexpr int64_t kNever = -1;

// Writes through `resumedAt` only after the wait is over, so the caller's kNever stands as long as
// the wait is pending. The pointed-to value has to live until then.
Routine Seconds(float seconds, bool realtime, int64_t* resumedAt) {
    if (realtime)
        co_await WaitForSecondsRealtime(seconds);
    else
        co_await WaitForSeconds(seconds);
    *resumedAt = Time::frameCount;
}

/// Runs frames until `*at` is set or `limit` frames have passed.
void RunUntilSet(const int64_t* at, int limit) {
    for (int i = 0; i < limit && *at == kNever; ++i) Engine::Instance().RunFrames(1);
}

class WaitsTest : public RoutineTest {};

// One row of the table. A scaled wait gains timeScale / 60 seconds a frame and resumes in the
// first frame where the sum reaches `seconds`: 0.02 s has 0.0167 after frame 1 and 0.0333 after
// frame 2, so it resumes in 2. A realtime wait gains 1 / 60 whatever the scale.
struct SecondsCase {
    const char* name;
    float seconds;
    float timeScale;
    bool realtime;
    int64_t frame;  // frame in which the routine, started between frames, goes on
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class WaitSecondsTest : public WaitsTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(WaitSecondsTest, ResumesInTheExpectedFrame) {
    const SecondsCase& c = GetParam();
    // Set before Start, so that the whole wait runs under this scale.
    Time::timeScale = c.timeScale;
    int64_t at = kNever;
    Routines::Start(Seconds(c.seconds, c.realtime, &at));
    EXPECT_EQ(at, kNever) << "a wait never resumes inside Start";
    // The longest finite row needs 150 frames. The limit of 400 is what ends the loop for the
    // frozen row, where `at` has to stay kNever.
    RunUntilSet(&at, 400);
    EXPECT_EQ(at, c.frame);
}

// Several rows end exactly on a frame boundary, such as 0.05 s = 3 frames and 1 s = 60, so
// rounding in the summed frame times must not cost an extra frame. Zero and negative waits still
// give up one frame. The lambda turns `name` into the test's name, where gtest takes only letters,
// digits and underscores, without duplicates.
INSTANTIATE_TEST_SUITE_P(Table, WaitSecondsTest,
                         ::testing::Values(SecondsCase{"Zero_YieldsOneFrame", 0.0f, 1.0f, false, 1},
                                           SecondsCase{"Negative_YieldsOneFrame", -1.0f, 1.0f, false, 1},
                                           SecondsCase{"OneFrameExactly", 1.0f / 60.0f, 1.0f, false, 1},
                                           SecondsCase{"JustOverOneFrame", 0.02f, 1.0f, false, 2},
                                           SecondsCase{"FiftyMilliseconds", 0.05f, 1.0f, false, 3},
                                           SecondsCase{"HalfSecond", 0.5f, 1.0f, false, 30},
                                           SecondsCase{"OneSecond", 1.0f, 1.0f, false, 60},
                                           SecondsCase{"TwoAndAHalfSeconds", 2.5f, 1.0f, false, 150},
                                           SecondsCase{"DoubleSpeed", 1.0f, 2.0f, false, 30},
                                           SecondsCase{"HalfSpeed", 1.0f, 0.5f, false, 120},
                                           SecondsCase{"Frozen_ScaledNeverResumes", 1.0f, 0.0f, false,
                                                       kNever},
                                           SecondsCase{"Frozen_RealtimeStillResumes", 1.0f, 0.0f, true, 60},
                                           SecondsCase{"Realtime_IgnoresDoubleSpeed", 1.0f, 2.0f, true, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

class Starter : public ComponentT<Starter> {
public:
    static constexpr std::string_view kTypeName = "RoutineTestStarter";
    std::function<void()> onUpdate;
    void Update() override {
        // The callback is taken out before it is called, so it runs in one Update only, and one
        // that sets `onUpdate` again would keep its new value.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
};

// The wait begins during frame 1's Update, and that frame's time isn't credited to it. Half a
// second is 30 frames, counted from 2 to 31.
TEST_F(WaitsTest, WaitStartedInUpdateCountsFromTheNextFrame) {
    int64_t at = kNever;
    auto* starter = GameObject::Create("starter")->AddComponent<Starter>();
    starter->onUpdate = [&at] { Routines::Start(Seconds(0.5f, false, &at)); };
    Frames(3);  // starts in frame 1
    RunUntilSet(&at, 100);
    EXPECT_EQ(at, 31);
}

Routine TwoHalves(int64_t* first, int64_t* second) {
    co_await WaitForSeconds(0.5f);
    *first = Time::frameCount;
    co_await WaitForSeconds(0.5f);  // begun inside the routines step: that frame doesn't count
    *second = Time::frameCount;
}

// The second wait starts in frame 30 and counts frames 31 to 60. If frame 30 counted for both
// waits, `second` would be 59.
TEST_F(WaitsTest, ConsecutiveWaitsAddUp) {
    int64_t first = kNever;
    int64_t second = kNever;
    Routines::Start(TwoHalves(&first, &second));
    RunUntilSet(&second, 200);
    EXPECT_EQ(first, 30);
    EXPECT_EQ(second, 60);
}

// The scale is applied frame by frame, not fixed when the wait starts: 100 frozen frames add
// nothing, then 60 running ones complete the second, giving 160.
TEST_F(WaitsTest, ScaledWaitFrozenByTimeScaleGoesOnWhenTimeRunsAgain) {
    int64_t at = kNever;
    Time::timeScale = 0.0f;
    Routines::Start(Seconds(1.0f, false, &at));
    Frames(100);
    EXPECT_EQ(at, kNever);
    Time::timeScale = 1.0f;
    RunUntilSet(&at, 200);
    EXPECT_EQ(at, 160);
}

// Note adds the current frame to the text, so "step" in frame 1 reads "step@1" in the journal.
Routine Steps(int count) {
    for (int i = 0; i < count; ++i) {
        co_await NextFrame();
        Note("step");
    }
}

// Each NextFrame is awaited while a frame is running and still resumes only in the following one.
// Frames 4 and 5 show that nothing more comes once the loop has ended.
TEST_F(WaitsTest, NextFrameResumesOncePerFrame) {
    Routines::Start(Steps(3));
    EXPECT_TRUE(Lines().empty());
    Frames(5);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"step@1", "step@2", "step@3"}));
}

/// Writes the frame's hooks to the journal and starts `routine` from its first Update.
class FrameProbe : public ComponentT<FrameProbe> {
public:
    static constexpr std::string_view kTypeName = "RoutineTestFrameProbe";
    std::function<Routine()> routine;
    // Off by default, so tests that don't look at fixed steps needn't list them in the expected
    // journal.
    bool noteFixed = false;
    void FixedUpdate() override {
        if (noteFixed) Note("FixedUpdate");
    }
    void Update() override {
        Note("Update");
        // Start runs the routine up to its first wait before it returns, so the routine's first
        // note lands between this frame's Update and LateUpdate. Emptying `routine` first keeps
        // later Updates from starting it again.
        if (routine) Routines::Start(std::exchange(routine, nullptr)());
    }
    void LateUpdate() override { Note("LateUpdate"); }
};

// Switches between the two kinds of wait, so the journal shows where in the frame each one
// resumes: NextFrame between Update and LateUpdate, WaitForEndOfFrame after Render.
Routine AroundTheFrame() {
    Note("begin");
    co_await WaitForEndOfFrame();
    Note("endOfFrame");
    co_await NextFrame();
    Note("next");
    co_await WaitForEndOfFrame();
    Note("endOfFrame");
}

TEST_F(WaitsTest, EndOfFrameComesAfterLateUpdateAndRender) {
    SystemId render = Engine::Instance().AddSystem(Phase::Render, "test.render", [] { Note("Render"); });
    GameObject::Create("probe")->AddComponent<FrameProbe>()->routine = AroundTheFrame;
    Frames(2);
    // The system is registered with the engine singleton, which outlives this test, and would
    // otherwise go on writing "Render" into later journals.
    Engine::Instance().RemoveSystem(render);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"Update@1", "begin@1", "LateUpdate@1", "Render@1", "endOfFrame@1",
                                        "Update@2", "next@2", "LateUpdate@2", "Render@2", "endOfFrame@2"}));
}

Routine FrameEnds(int count) {
    for (int i = 0; i < count; ++i) {
        co_await WaitForEndOfFrame();
        Note("end");
    }
}

// A wait begun at the end of a frame is not served by that same end, or all three notes would read
// "end@1".
TEST_F(WaitsTest, EachEndOfFrameWaitTakesItsOwnFrame) {
    Routines::Start(FrameEnds(3));  // between frames: the first end is frame 1's
    Frames(4);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"end@1", "end@2", "end@3"}));
}

Routine FixedSteps(int count) {
    for (int i = 0; i < count; ++i) {
        co_await WaitForFixedUpdate();
        Note("fixed");
    }
}

TEST_F(WaitsTest, FixedUpdateWaitResumesAfterTheNextFixedStep) {
    Time::fixedDeltaTime = 1.0f / 60.0f;  // one fixed step a frame
    GameObject::Create("probe")->AddComponent<FrameProbe>()->noteFixed = true;
    // Frame 1 passes before the routine starts and its notes are dropped, so the expected journal
    // begins with frame 2.
    Frames(1);
    Journal().clear();
    Routines::Start(FixedSteps(2));
    Frames(2);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"FixedUpdate@2", "fixed@2", "Update@2", "LateUpdate@2",
                                                 "FixedUpdate@3", "fixed@3", "Update@3", "LateUpdate@3"}));
}

// With the scale at 0 the fixed clock doesn't advance, so no fixed step comes to resume the
// routine.
TEST_F(WaitsTest, FixedUpdateWaitHoldsWhileTimeIsFrozen) {
    Time::timeScale = 0.0f;
    Routines::Start(FixedSteps(1));
    Frames(10);
    EXPECT_TRUE(Lines().empty());
}

// The condition is taken by value and moved into the wait, so a temporary lambda may be passed.
// Whatever it captures by reference must outlive the wait.
Routine Condition(bool until, std::function<bool()> condition) {
    if (until)
        co_await WaitUntil(std::move(condition));
    else
        co_await WaitWhile(std::move(condition));
    Note("met");
}

struct ConditionCase {
    const char* name;
    bool until;
};

class WaitConditionTest : public WaitsTest, public ::testing::WithParamInterface<ConditionCase> {};

// The lambda is mirrored for the two kinds, so both keep waiting while `ready` is false and one
// set of expectations fits both. Start doesn't ask; frames 1 to 3 ask once each, frame 4 asks and
// is met, and frames 5 and 6 no longer ask, which leaves `asked` at 4.
TEST_P(WaitConditionTest, AskedOnceAFrameFromTheNextFrameOn) {
    const bool until = GetParam().until;
    bool ready = false;
    int asked = 0;
    Routines::Start(Condition(until, [&] {
        ++asked;
        return until ? ready : !ready;
    }));
    EXPECT_EQ(asked, 0);
    Frames(3);
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(Lines().empty());
    ready = true;
    Frames(3);
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"met@4"}));
}

TEST_P(WaitConditionTest, AlreadyMetStillGivesUpTheFrame) {
    const bool until = GetParam().until;
    // Returning `until` gives true to WaitUntil and false to WaitWhile, so either kind is met the
    // first time it is asked, in frame 1.
    Routines::Start(Condition(until, [until] { return until; }));
    EXPECT_TRUE(Lines().empty());
    Frames(1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"met@1"}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, WaitConditionTest,
                         ::testing::Values(ConditionCase{"Until", true}, ConditionCase{"While", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The nullptr becomes an empty std::function, which would throw if called. The wait logs it and
// resumes in frame 1 as if the condition were met.
TEST_F(WaitsTest, EmptyConditionCountsAsMet) {
    LogCapture log;
    Routines::Start(Condition(true, nullptr));
    Frames(2);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"met@1"}));
    EXPECT_TRUE(log.Contains("empty condition"));
}

// The exception doesn't leave Frames: its text goes to the log, the routine ends as Aborted and
// the code after the wait doesn't run.
TEST_F(WaitsTest, ThrowingConditionStopsTheRoutine) {
    LogCapture log;
    auto h = Routines::Start(Condition(true, []() -> bool { throw std::runtime_error("bad condition"); }));
    Frames(3);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Routines::State(h), RoutineState::Aborted);
    EXPECT_TRUE(log.Contains("threw: bad condition"));
}

// The sentinel lives in the coroutine's frame, so `*destroyed` tells when that frame is torn down.
Routine GuardedCondition(bool* destroyed, std::function<bool()> condition) {
    Sentinel s(destroyed);
    co_await WaitUntil(std::move(condition));
    Note("never");
}

TEST_F(WaitsTest, ConditionThatStopsItsOwnRoutine) {
    bool destroyed = false;
    // Declared ahead of Start because the lambda captures it by reference. The condition is first
    // asked in a later frame, when `h` already holds the handle.
    RoutineHandle h;
    h = Routines::Start(GuardedCondition(&destroyed, [&h, &destroyed] {
        Routines::Stop(h);
        EXPECT_FALSE(destroyed) << "the condition's routine is kept while the condition runs";
        // Even a met condition must not resume a routine that was stopped while it ran, so "never"
        // stays out of the journal.
        return true;
    }));
    Frames(2);
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Routines::State(h), RoutineState::Aborted);
}

// Lets a test pick the moment at which an operation finishes.
class ManualOperation : public AsyncOperation {
public:
    void Complete() { Finish(); }
};

Routine AwaitShared(std::shared_ptr<ManualOperation> op) {
    co_await op;
    Note("done");
}

// Nothing here shares ownership, so the caller must keep the operation alive until the routine is
// done with it.
Routine AwaitReference(ManualOperation* op) {
    co_await *op;
    Note("done");
}

// Both operations finish between frames 5 and 6. Resuming inside Complete would note "done@5"; the
// routines go on in the next frame instead.
TEST_F(WaitsTest, AsyncOperationResumesInTheFrameAfterItFinished) {
    auto shared = std::make_shared<ManualOperation>();
    ManualOperation byReference;
    Routines::Start(AwaitShared(shared));
    Routines::Start(AwaitReference(&byReference));
    Frames(5);
    EXPECT_TRUE(Lines().empty());
    shared->Complete();
    byReference.Complete();
    Frames(1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"done@6", "done@6"}));
}

// After the reset only the waiting routine still holds the operation. It lets go when it finishes
// in frame 1, so `watch` expires then; the pointer from `lock()` is gone at the end of its own
// statement.
TEST_F(WaitsTest, SharedOperationIsKeptByTheWait) {
    auto op = std::make_shared<ManualOperation>();
    std::weak_ptr<ManualOperation> watch = op;
    Routines::Start(AwaitShared(op));
    op.reset();
    EXPECT_FALSE(watch.expired());
    watch.lock()->Complete();
    Frames(1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"done@1"}));
    EXPECT_TRUE(watch.expired());
}

// A finished operation doesn't suspend at all: the note is written inside Start, before any frame,
// hence "@0". A null pointer acts like a one-frame wait.
TEST_F(WaitsTest, FinishedOperationGoesOnAtOnceAndNullWaitsOneFrame) {
    auto done = std::make_shared<ManualOperation>();
    done->Complete();
    Routines::Start(AwaitShared(done));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"done@0"}));
    Journal().clear();
    Routines::Start(AwaitShared(nullptr));
    EXPECT_TRUE(Lines().empty());
    Frames(1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"done@1"}));
}

Routine AwaitSceneLoad(std::shared_ptr<SceneLoadOperation> op) {
    co_await op;
    Note("loaded " + SceneManager::GetActiveScene()->name());
}

// 100 seconds is 6000 frames, far more than the test runs, so the sentinel can only go off when
// the routine is stopped.
Routine LongWait(bool* destroyed) {
    Sentinel sentinel(destroyed);
    co_await WaitForSeconds(100.0f);
    Note("never");
}

TEST_F(WaitsTest, SceneLoadHeldByActivationResumesAfterTheSwitch) {
    SceneManager::RegisterScene("RoutineFirst", [](Scene&) { MakeHost("inFirst"); });
    SceneManager::RegisterScene("RoutineSecond", [](Scene&) { MakeHost("inSecond"); });
    ASSERT_TRUE(SceneManager::LoadScene("RoutineFirst"));
    Host* kept = MakeHost("kept");
    // `kept` owns the routine that awaits the load, so it has to survive the switch, or that
    // routine would stop along with the old scene.
    DontDestroyOnLoad(kept->gameObject());
    bool sceneRoutineDestroyed = false;
    Routines::Start(LongWait(&sceneRoutineDestroyed), GameObject::Find("inFirst")->GetComponent<Host>());

    auto op = SceneManager::LoadSceneAsync("RoutineSecond");
    ASSERT_TRUE(op);
    // Cleared before the first frame runs, so the load can't activate by itself. It then stays at
    // 0.9 progress with the old scene active.
    op->allowSceneActivation = false;
    auto h = Routines::Start(AwaitSceneLoad(op), kept);
    Frames(10);
    EXPECT_TRUE(Lines().empty());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "RoutineFirst");
    EXPECT_TRUE(Routines::IsRunning(h));

    op->allowSceneActivation = true;
    Frames(1);  // the switch happens after LateUpdate of frame 11
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(sceneRoutineDestroyed) << "a routine owned by an object of the old scene stops with it";
    // The operation finished too late in frame 11 for the waiting routine, which goes on in frame
    // 12 and already sees the new scene as active.
    EXPECT_TRUE(Lines().empty());
    Frames(1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"loaded RoutineSecond@12"}));
    EXPECT_EQ(Routines::State(h), RoutineState::Finished);
}

}  // namespace
