// The component spelling: a behaviour starting and stopping its own routines.

#include <string>
#include <vector>

#include "RoutineFixture.h"

using namespace engine;
using namespace routine_test;

namespace {

// Starts an endless routine on itself as soon as it starts, so only a stop or the end of its owner
// can finish it. The handle is kept for the tests to stop.
class Blinker : public ComponentT<Blinker> {
public:
    static constexpr std::string_view kTypeName = "RoutineTestBlinker";
    RoutineHandle blink;
    int blinks = 0;

    void Start() override { blink = StartCoroutine(this, BlinkIE()); }
    Routine BlinkIE() {
        for (;;) {
            co_await WaitForSeconds(0.25f);
            ++blinks;  // `this` is safe: the routine never outlives the component
        }
    }
};

class CoroutinesTest : public RoutineTest {};

TEST_F(CoroutinesTest, ComponentRunsAndStopsItsOwnRoutine) {
    auto* b = GameObject::Create("blinker")->AddComponent<Blinker>();
    Frames(61);  // Start in frame 1, so blinks in frames 16, 31, 46, 61
    // 0.25 s is 15 frames at the 60 frames a second these tests run at, so the first blink falls
    // in frame 1 + 15 = 16.
    EXPECT_EQ(b->blinks, 4);
    EXPECT_EQ(Routines::Owner(b->blink), b);
    StopCoroutine(b, b->blink);
    Frames(30);
    EXPECT_EQ(b->blinks, 4);
    EXPECT_FALSE(Routines::IsRunning(b->blink));
}

TEST_F(CoroutinesTest, StopCoroutineOfAnotherHostLeavesItRunning) {
    LogCapture log;
    auto* b = GameObject::Create("blinker")->AddComponent<Blinker>();
    Host* other = MakeHost("other");
    // Start runs in this frame. Before it, b->blink is still an empty handle.
    Frames(1);
    StopCoroutine(other, b->blink);
    EXPECT_TRUE(Routines::IsRunning(b->blink));
    EXPECT_TRUE(log.Contains("didn't start"));
    StopCoroutine(b, RoutineHandle());  // an empty handle is nothing to stop
    // The one warning is from the wrong host; the empty handle added none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(CoroutinesTest, StopAllCoroutinesAndDestroyingTheComponentEndItsRoutines) {
    auto* b = GameObject::Create("blinker")->AddComponent<Blinker>();
    Frames(1);
    // Called from outside the component, yet it counts as b's routine because b is the host given,
    // next to the one from Start.
    RoutineHandle second = StartCoroutine(b, b->BlinkIE());
    EXPECT_EQ(Routines::Count(b), 2u);
    StopAllCoroutines(b);
    EXPECT_EQ(Routines::Count(b), 0u);
    EXPECT_FALSE(Routines::IsRunning(second));

    RoutineHandle third = StartCoroutine(b, b->BlinkIE());
    // The object goes later than this call, so the frames after it are needed before the routine
    // can be seen gone.
    Destroy(b->gameObject());
    Frames(30);
    EXPECT_FALSE(Routines::IsRunning(third));
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(CoroutinesTest, StartCoroutineWithoutAHostIsRefused) {
    LogCapture log;
    EXPECT_FALSE(StartCoroutine(nullptr, Routine()));
    EXPECT_TRUE(log.Contains("needs a host"));
}

}  // namespace
