/*
 * Feeds hand-made SDL events to SdlInput and reads the outcome through the engine's Input queries.
 * HandleEvent passes the event on, and a frame has to run before the queries show it, which is why
 * Frames(1) stands between the two. Positions are turned from SDL's top-left origin to the
 * engine's bottom-left one, either by the default rule or by a mapper the test installs.
 * PauseChange is separate: it looks at an event and says whether the application should pause,
 * resume or stay as it is.
 */
#include "engine/input/SdlInput.h"

#include <cstring>

#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class SdlInputTest : public test::EngineTest {
protected:
    // The fixed 1080 by 1920 screen is what the expected positions are worked out from. The mapper
    // is static, so it is cleared here and again in TearDown.
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1080, 1920);
        SdlInput::SetMapper(nullptr);
    }
    void TearDown() override {
        SdlInput::SetMapper(nullptr);
        Screen::Reset();
        EngineTest::TearDown();
    }
    // The event starts zeroed, so fields a test leaves out, such as modifiers and the window id,
    // are 0. A non-zero repeat marks the event as the keyboard's auto-repeat.
    static SDL_Event Key(Uint32 type, SDL_Keycode sym, SDL_Scancode sc, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = sc;
        e.key.repeat = repeat;
        return e;
    }
};

TEST_F(SdlInputTest, MouseButtonsBecomeTouchesFromTheBottomLeft) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 10;
    down.button.y = 20;
    EXPECT_TRUE(SdlInput::HandleEvent(down));  // no window: window points are screen pixels
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    // SDL counts y from the top: 1920 - 20 = 1900 from the bottom, with x unchanged.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{10, 1900}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    // Events a finger makes as a mouse are left to the finger events.
    SDL_Event fake = down;
    fake.type = SDL_MOUSEBUTTONUP;
    // SDL puts this id on mouse events it makes from touches. Were the event not ignored, the
    // button pressed above would count as released and the check below would fail.
    fake.button.which = SDL_TOUCH_MOUSEID;
    SdlInput::HandleEvent(fake);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(SdlInputTest, AMapperPlacesAScaledWindow) {
    // The mapper does both the scaling and the flip: x is 100 * 2 = 200 and y is 1920 - 50 * 2 =
    // 1820. Its result is used as it stands, with no second flip.
    SdlInput::SetMapper([](const SDL_Event&, float x, float y) {
        return Vector2{x * 2.0f, 1920.0f - y * 2.0f};
    });
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 50;
    SdlInput::HandleEvent(move);
    Frames(1);
    EXPECT_EQ(Input::mousePosition(), (Vector3{200, 1820, 0}));
}

TEST_F(SdlInputTest, KeysTextWheelAndFingers) {
    SdlInput::HandleEvent(Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A));
    SdlInput::HandleEvent(Key(SDL_KEYDOWN, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK));
    SdlInput::HandleEvent(Key(SDL_KEYDOWN, SDLK_F12, SDL_SCANCODE_F12));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "好");
    SdlInput::HandleEvent(text);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    SdlInput::HandleEvent(wheel);
    // One frame takes in everything queued above, so keys, text and wheel from separate events are
    // all visible together.
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));  // the Android back key
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F12));
    EXPECT_EQ(Input::inputString(), "好");
    EXPECT_EQ(Input::mouseScrollDelta().y, 2.0f);

    // Key repeats change nothing.
    SdlInput::HandleEvent(Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, 1));
    Frames(1);
    // The down edge lasts one frame and the repeat does not renew it, while GetKey stays true
    // because no key-up has come.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));

    // SDL gives finger positions as fractions of the window: 0.5 * 1080 = 540 across, and 1920 -
    // 0.25 * 1920 = 1440 up from the bottom.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    SdlInput::HandleEvent(finger);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{540, 1440}));
}

TEST_F(SdlInputTest, FocusLossReleasesHeldKeys) {
    SdlInput::HandleEvent(Key(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL));
    Frames(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // False although the event has an effect: the result tells whether the event was input, not
    // whether anything changed. The key has to be let go here because its key-up may go to another
    // window.
    EXPECT_FALSE(SdlInput::HandleEvent(lost));
    Frames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftControl));
}

TEST_F(SdlInputTest, OtherEventsAreNotInput) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(SdlInput::HandleEvent(quit));
}

TEST_F(SdlInputTest, MinimiseAndHidePauseRestoreAndShowResume) {
    struct Case {
        Uint32 type;
        Uint8 windowEvent;
        // Three outcomes: true pauses, false resumes, and no value leaves the state as it was.
        std::optional<bool> paused;
    };
    const Case cases[] = {
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, false},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN, false},
        {SDL_APP_WILLENTERBACKGROUND, 0, true},
        {SDL_APP_DIDENTERFOREGROUND, 0, false},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, std::nullopt},  // a dialog on top is no pause
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESIZED, std::nullopt},
        {SDL_KEYDOWN, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = c.type;
        // SDL_Event is a union, so this byte means a window event just for SDL_WINDOWEVENT; the
        // other rows put 0 there.
        e.window.event = c.windowEvent;
        EXPECT_EQ(SdlInput::PauseChange(e), c.paused) << c.type << " " << int(c.windowEvent);
    }
}

}  // namespace
