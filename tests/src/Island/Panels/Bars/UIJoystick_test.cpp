// The floating joystick on the shipped window: the pad under the finger, a clamped drag with the
// knob on the pad's edge, a touch that starts on another control, a second finger, switching off
// while dragging, and the main bar opening it with itself.

#include "src/Island/Panels/Bars/UIJoystick.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/RectTransform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "src/Island/Panels/Bars/UIMain_Island.h"
#include "src/Island/Panels/Windows/IslandWindowFixture.h"
#include "src/VelkResFrame/UIMgr.h"

namespace {

using engine::InputSystem;
using Island::JoystickActionType;
using Island::UIJoystick;
using VelkResFrame::UIMgr;

// One report from the joystick, kept in order of arrival so tests can look at the last one or at
// how many came.
struct Event {
    JoystickActionType type;
    engine::Vector2 dir;
};

// Feeds raw finger events and lets frames pass, so the joystick is driven through the input system
// and not by calling its handlers.
class UIJoystickTest : public island_test::IslandWindowTest {
protected:
    void SetUp() override {
        island_test::IslandWindowTest::SetUp();
        // A skip in the base only ends the base's own SetUp, so this one has to leave as well
        // before it touches the windows.
        if (IsSkipped()) return;
        // The positions below rely on this size: the screen centre is at (540, 960).
        engine::Screen::SetSize(1080, 1920);
        // The app's scenes carry one; the hit test of other controls needs it.
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        Frames(1);
        joystick = &UIMgr::GetUI<UIJoystick>();
        joystick->Open();
        // The callback writes into this fixture, so every report a test checks has passed through
        // the joystick's public callback.
        joystick->SetJoystickCallBack([this](JoystickActionType t, engine::Vector2 d) {
            events.push_back({t, d});
        });
        Frames(1);
    }
    void TearDown() override {
        // Clears the fingers still down; several tests end without lifting theirs, and the next
        // test would inherit the touch.
        InputSystem::Reset();
        island_test::IslandWindowTest::TearDown();
    }
    // The position relative to the anchor, which for the pad is the screen centre and for the knob
    // is the pad.
    static engine::Vector2 Anchored(engine::Image* image) {
        return image->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition();
    }

    UIJoystick* joystick = nullptr;
    std::vector<Event> events;
};

TEST_F(UIJoystickTest, ThePadJumpsUnderTheFingerAndADragIsClampedToItsEdge) {
    // The finger lands at (300, 700), so the pad should sit at (-240, -260) from the screen
    // centre.
    InputSystem::FeedFinger(1, InputSystem::kFingerDown, {300.0f, 700.0f});
    Frames(1);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().type, JoystickActionType::Down);
    EXPECT_NEAR(Anchored(joystick->JoystickPanel()).x, 300.0f - 540.0f, 1.0f);
    EXPECT_NEAR(Anchored(joystick->JoystickPanel()).y, 700.0f - 960.0f, 1.0f);
    EXPECT_FLOAT_EQ(joystick->JoystickPanel()->color().a, 1.0f);
    // Twice the pad's half width to the right.
    InputSystem::FeedFinger(1, InputSystem::kFingerMove, {600.0f, 700.0f});
    Frames(1);
    EXPECT_EQ(events.back().type, JoystickActionType::Drag);
    // The finger is 300 away and the pad's half width is 150, so the raw ratio of 2 is cut to a
    // length of 1.
    EXPECT_NEAR(events.back().dir.x, 1.0f, 1e-3f);
    EXPECT_NEAR(events.back().dir.y, 0.0f, 1e-3f);
    EXPECT_NEAR(Anchored(joystick->Joystick()).x, 150.0f, 0.5f);  // on the pad's right edge
    InputSystem::FeedFinger(1, InputSystem::kFingerUp, {600.0f, 700.0f});
    Frames(1);
    EXPECT_EQ(events.back().type, JoystickActionType::Up);
    EXPECT_NEAR(events.back().dir.x, 1.0f, 1e-3f);  // the last direction goes with it
    // The pad is hidden through its alpha, which was 1 while the finger was down.
    EXPECT_FLOAT_EQ(joystick->JoystickPanel()->color().a, 0.0f);
}

TEST_F(UIJoystickTest, ASecondFingerFreezesTheDragWithoutResettingIt) {
    InputSystem::FeedFinger(1, InputSystem::kFingerDown, {500.0f, 700.0f});
    Frames(1);
    // A move of 75 on a half width of 150 gives a direction of 0.5 upwards.
    InputSystem::FeedFinger(1, InputSystem::kFingerMove, {500.0f, 775.0f});
    Frames(1);
    ASSERT_EQ(events.back().type, JoystickActionType::Drag);
    const size_t before = events.size();
    InputSystem::FeedFinger(2, InputSystem::kFingerDown, {900.0f, 300.0f});
    // With two fingers down, even a move of the first one is ignored. If it were followed, the
    // direction would swing to the right and y would no longer be 0.5.
    InputSystem::FeedFinger(1, InputSystem::kFingerMove, {800.0f, 775.0f});
    Frames(1);
    EXPECT_EQ(events.size(), before);
    EXPECT_NEAR(joystick->InputDirection().y, 0.5f, 1e-3f);
}

TEST_F(UIJoystickTest, SwitchingOffWhileDraggingReportsStopOnceThenNothing) {
    InputSystem::FeedFinger(1, InputSystem::kFingerDown, {500.0f, 700.0f});
    Frames(1);
    InputSystem::FeedFinger(1, InputSystem::kFingerMove, {560.0f, 700.0f});
    Frames(1);
    // Drops the Down and Drag reports, so the count below covers only what switching off causes.
    events.clear();
    joystick->SetStopState(true);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, JoystickActionType::Stop);
    InputSystem::FeedFinger(1, InputSystem::kFingerMove, {600.0f, 700.0f});
    // Several frames pass with the finger still down and moved, to show that Stop is not repeated
    // in each frame.
    Frames(3);
    EXPECT_EQ(events.size(), 1u);
    joystick->SetStopState(false);
    // The finger was never lifted, so the drag picks up again with its next move and needs no new
    // Down.
    InputSystem::FeedFinger(1, InputSystem::kFingerMove, {620.0f, 700.0f});
    Frames(1);
    EXPECT_EQ(events.back().type, JoystickActionType::Drag);
}

TEST_F(UIJoystickTest, ATouchThatStartsOnTheMainBarMovesNothing) {
    UIMgr::OpenUI<Island::UIMain_Island>();
    Frames(1);
    EXPECT_TRUE(joystick->IsShow());  // opened with the bar
    auto* bt = Child(UIMgr::GetUI<Island::UIMain_Island>(), "Root/Left/BackpackBt");
    ASSERT_NE(bt, nullptr);
    // The window canvas lies in screen pixels.
    const engine::Vector3 s = bt->transform()->position();
    // Reports made while the bar was opening don't count; from here on nothing may arrive.
    events.clear();
    InputSystem::FeedFinger(1, InputSystem::kFingerDown, {s.x, s.y});
    Frames(1);
    // The finger leaves the button by 400 pixels each way. What decides is where the touch began,
    // not where it is now.
    InputSystem::FeedFinger(1, InputSystem::kFingerMove, {s.x + 400.0f, s.y + 400.0f});
    Frames(2);
    EXPECT_TRUE(joystick->IsClickUI());
    EXPECT_TRUE(events.empty());
    InputSystem::FeedFinger(1, InputSystem::kFingerUp, {s.x + 400.0f, s.y + 400.0f});
    Frames(1);
    // Closing the bar must take the joystick with it, although the fixture opened the joystick by
    // itself.
    UIMgr::CloseUI<Island::UIMain_Island>();
    Frames(1);
    EXPECT_FALSE(joystick->IsShow());
}

}  // namespace
