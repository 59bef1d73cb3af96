/*
 * Checks what the polled Input calls report, frame by frame, after events are injected into
 * InputSystem. A test queues events, runs frames with Frames(n), which applies the queue, and then
 * reads keys, mouse, touches, text or scroll. Down, up and scroll values describe a single frame,
 * so each expectation depends on how many frames ran between feeding and reading. The last test
 * looks only at key names and needs no engine fixture.
 */
#include "engine/input/Input.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class InputTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        InputSystem::EnsureRegistered();
    }
};

TEST_F(InputTest, KeyDownAndUpLastOneFrameEach) {
    InputSystem::InjectKeyDown(KeyCode::Space);
    // Injected events wait in the queue until a frame runs, so state is read only after this call.
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    // No new event arrives here: the down edge expires by itself while the held state stays.
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    InputSystem::InjectKeyUp(KeyCode::Space);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputTest, TapQueuedBetweenFramesIsSeenAsDownThenUp) {
    // One call queues both a down and an up. Applying both in one frame would leave the key unheld
    // with two edges at once, so the up waits for the second frame, after which the queue is
    // empty.
    InputSystem::InjectKey(KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_EQ(InputSystem::QueuedEventCount(), 0u);
}

TEST_F(InputTest, EventsAfterADeferredOneKeepTheirOrder) {
    // Down, up, then a move: the move must not be applied before the up.
    InputSystem::InjectPointerDown(10, 10);
    // Acts as a move to (20, 20) followed by the button's up. Frame one applies the down and that
    // move, then stops at the up because the button already changed in this frame. Frame two
    // applies the up and the move to 300.
    InputSystem::InjectPointerUp(20, 20);
    InputSystem::InjectPointerMove(300, 300);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition().x, 20.0f);  // moved with the up's leading move, not beyond
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition().x, 300.0f);
}

TEST_F(InputTest, MouseActsAsTouchZeroThroughItsPhases) {
    // One frame of a drag: feed queues that frame's events, and the other fields are what touch 0
    // must show afterwards. The lambdas capture nothing, so they convert to plain function
    // pointers.
    struct Step {
        void (*feed)();
        TouchPhase phase;
        float x;
        float dx;
    };
    // x runs 100, 100, 130, 150, which gives deltas 0, 0, 30, 20. The release also moves the
    // pointer, and its 20 is reported with Ended rather than as a separate Moved frame.
    const std::vector<Step> steps = {
        {[] { InputSystem::InjectPointerDown(100, 200); }, TouchPhase::Began, 100, 0},
        {[] {}, TouchPhase::Stationary, 100, 0},
        {[] { InputSystem::InjectPointerMove(130, 200); }, TouchPhase::Moved, 130, 30},
        {[] { InputSystem::InjectPointerUp(150, 200); }, TouchPhase::Ended, 150, 20},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].feed();
        Frames(1);
        ASSERT_EQ(Input::touchCount(), 1) << "step " << i;
        Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 0);
        EXPECT_EQ(t.phase, steps[i].phase) << "step " << i;
        EXPECT_EQ(t.position.x, steps[i].x) << "step " << i;
        EXPECT_EQ(t.deltaPosition.x, steps[i].dx) << "step " << i;
        // The raw position stays at the press point for the whole drag.
        EXPECT_EQ(t.rawPosition.x, 100.0f);
    }
    // An ended touch is still counted in the frame that reports Ended and is gone one frame later.
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, NoTouchesWhenMouseSimulationIsOff) {
    Input::SetSimulateMouseWithTouches(false);
    InputSystem::InjectPointerDown(5, 5);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputTest, CtrlDragAddsASecondFingerMirroredAroundThePress) {
    InputSystem::InjectPointerDown(500, 500);
    Frames(1);
    InputSystem::InjectKeyDown(KeyCode::LeftControl);
    // The second finger is the pointer mirrored through the press point: x = 2 * 500 - 600 = 400
    // and y = 2 * 500 - 450 = 550.
    InputSystem::InjectPointerMove(600, 450);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    Touch second = Input::GetTouch(1);
    EXPECT_EQ(second.fingerId, 1);
    EXPECT_EQ(second.phase, TouchPhase::Began);
    EXPECT_EQ(second.position.x, 400.0f);
    EXPECT_EQ(second.position.y, 550.0f);
    // The mirror moves the opposite way: 2 * 500 - 700 = 300, so its delta is 300 - 400 = -100.
    InputSystem::InjectPointerMove(700, 500);
    Frames(1);
    second = Input::GetTouch(1);
    EXPECT_EQ(second.phase, TouchPhase::Moved);
    EXPECT_EQ(second.position.x, 300.0f);
    EXPECT_EQ(second.deltaPosition.x, -100.0f);
    // Releasing Ctrl ends only the second finger. The button is still held, so the count goes from
    // 2 in the ending frame to 1.
    InputSystem::InjectKeyUp(KeyCode::LeftControl);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, RealFingersGetSmallIdsAndPhases) {
    // Device ids can be large and arbitrary; each finger gets the lowest free small id instead,
    // here 0 and 1.
    InputSystem::FeedFinger(9001, InputSystem::kFingerDown, {10, 10});
    InputSystem::FeedFinger(9002, InputSystem::kFingerDown, {50, 10});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    InputSystem::FeedFinger(9001, InputSystem::kFingerUp, {12, 10});
    InputSystem::FeedFinger(9002, InputSystem::kFingerMove, {55, 10});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    // Once finger 0 is dropped, the remaining touch moves to index 0 but keeps fingerId 1, so an
    // index must not be used as an id.
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // A new finger takes the free id 0 again.
    InputSystem::FeedFinger(9003, InputSystem::kFingerDown, {1, 1});
    Frames(1);
    // The new finger comes first although finger 1 was down earlier: touches are ordered by id,
    // not by arrival.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST_F(InputTest, TextAndWheelLastOneFrame) {
    // Unlike repeated changes of one key, text and scroll add up within a frame: the strings join
    // in queue order and the wheel gives 2 + 1 = 3.
    InputSystem::InjectText("a");
    InputSystem::InjectText("中");
    InputSystem::InjectScroll(0, 2);
    InputSystem::InjectScroll(0, 1);
    Frames(1);
    EXPECT_EQ(Input::inputString(), "a中");
    EXPECT_EQ(Input::mouseScrollDelta().y, 3.0f);
    Frames(1);
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_EQ(Input::mouseScrollDelta().y, 0.0f);
}

TEST_F(InputTest, BadIndicesAndCodesAreSafe) {
    LogCapture log;
    // With no touches, the call logs and returns a Touch whose fingerId is 0. That is also a valid
    // id, so callers must check touchCount() first.
    Touch t = Input::GetTouch(3);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_TRUE(log.Contains("GetTouch"));
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(-4)));
    // A code out of range is dropped before it reaches the queue, which is why the count is 0
    // without running a frame.
    InputSystem::FeedKey(static_cast<KeyCode>(100000), true);
    EXPECT_EQ(InputSystem::QueuedEventCount(), 0u);
}

TEST_F(InputTest, ResetDropsHeldStateAndQueue) {
    InputSystem::InjectKeyDown(KeyCode::A);
    Frames(1);
    // No frame follows, so B is still pending while A is held; Clean() has to clear both kinds of
    // state.
    InputSystem::InjectKeyDown(KeyCode::B);
    Clean();
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(InputSystem::QueuedEventCount(), 0u);
}

TEST(KeyCodeNames, RoundTripAndAliases) {
    EXPECT_EQ(KeyCodeName(KeyCode::F12), "F12");
    EXPECT_EQ(KeyCodeFromName("escape"), KeyCode::Escape);
    EXPECT_EQ(KeyCodeFromName("Back"), KeyCode::Escape);
    EXPECT_EQ(KeyCodeFromName("Enter"), KeyCode::Return);
    EXPECT_EQ(KeyCodeFromName("q"), KeyCode::Q);
    EXPECT_EQ(KeyCodeFromName("7"), KeyCode::Alpha7);
    EXPECT_EQ(KeyCodeFromName("NoSuchKey"), std::nullopt);
    // Starts at 1, leaving code 0 out. Every later code needs a name of its own: a gap in the
    // enum, or two codes sharing a name, would fail here.
    for (int i = 1; i < kKeyCodeCount; ++i) {
        auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key);
    }
}

}  // namespace
