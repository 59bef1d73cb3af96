/*
 * Sorts SDL events into mouse, wheel, key, text and finger input and hands each to the matching
 * InputSystem feed. Mouse positions pass through a replaceable mapping before they are fed, while
 * keys go through a fixed translation to KeyCode. The only state kept here is that mapping, shared
 * by all windows. Pause detection is a separate, stateless look at an event, so the loop can ask
 * for it whatever the input handler returned.
 */
#include "engine/input/SdlInput.h"

#include <SDL2/SDL.h>

#include "engine/app/Screen.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {

// Created on first use and returned by reference, so the setter and the readers share one object.
// While it is empty it tests false, which selects the default mapping.
SdlInput::Mapper& CustomMapper() {
    static SdlInput::Mapper mapper;
    return mapper;
}

// Scales by the ratio of screen to window size, then flips y. With an 800x600 window and a
// 1600x1200 screen, (100, 50) gives scale 2 and becomes (200, 1200 - 100) = (200, 1100).
Vector2 DefaultMap(Uint32 windowId, float x, float y) {
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    float sw = static_cast<float>(Screen::width());
    float sh = static_cast<float>(Screen::height());
    // The size stays 0 when the id matches no window; a scale of 1 then avoids dividing by zero
    // and the point is only flipped.
    float sx = w > 0 ? sw / static_cast<float>(w) : 1.0f;
    float sy = h > 0 ? sh / static_cast<float>(h) : 1.0f;
    return {x * sx, sh - y * sy};
}

Vector2 Map(const SDL_Event& e, Uint32 windowId, float x, float y) {
    if (CustomMapper()) return CustomMapper()(e, x, y);
    return DefaultMap(windowId, x, y);
}

// SDL numbers the middle button 2 and the right one 3, while the feed wants right as 1 and middle
// as 2, so subtracting one would swap them. Other buttons give -1, which the caller must drop.
int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

void SdlInput::SetMapper(Mapper mapper) {
    CustomMapper() = std::move(mapper);
}

KeyCode SdlInput::TranslateKey(const SDL_Keysym& keysym) {
    SDL_Keycode sym = keysym.sym;
    // Going by symbol follows the keyboard layout: the key that types "a" is A wherever it sits.
    // The arithmetic needs KeyCode's letters to be consecutive, e.g. SDLK_c is 2 past SDLK_a and
    // so lands 2 past KeyCode::A.
    if (sym >= SDLK_a && sym <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    SDL_Scancode sc = keysym.scancode;
    // Needs F1 to F12 consecutive in KeyCode too. SDL numbers F13 and up in a separate range, so
    // they end as None.
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
    // SDL places keypad 0 after keypad 9, outside this range, so it has its own case below.
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (sc - SDL_SCANCODE_KP_1));
    switch (sc) {
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_RETURN:
            return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        case SDL_SCANCODE_AC_BACK:
            return KeyCode::Escape;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_DELETE:
            return KeyCode::Delete;
        case SDL_SCANCODE_INSERT:
            return KeyCode::Insert;
        case SDL_SCANCODE_HOME:
            return KeyCode::Home;
        case SDL_SCANCODE_END:
            return KeyCode::End;
        case SDL_SCANCODE_PAGEUP:
            return KeyCode::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return KeyCode::PageDown;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_KP_0:
            return KeyCode::Keypad0;
        case SDL_SCANCODE_KP_PERIOD:
            return KeyCode::KeypadPeriod;
        case SDL_SCANCODE_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDL_SCANCODE_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDL_SCANCODE_KP_MULTIPLY:
            return KeyCode::KeypadMultiply;
        case SDL_SCANCODE_KP_DIVIDE:
            return KeyCode::KeypadDivide;
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDL_SCANCODE_MINUS:
            return KeyCode::Minus;
        case SDL_SCANCODE_EQUALS:
            return KeyCode::Equals;
        case SDL_SCANCODE_COMMA:
            return KeyCode::Comma;
        case SDL_SCANCODE_PERIOD:
            return KeyCode::Period;
        case SDL_SCANCODE_SLASH:
            return KeyCode::Slash;
        case SDL_SCANCODE_BACKSLASH:
            return KeyCode::Backslash;
        case SDL_SCANCODE_SEMICOLON:
            return KeyCode::Semicolon;
        case SDL_SCANCODE_APOSTROPHE:
            return KeyCode::Quote;
        case SDL_SCANCODE_LEFTBRACKET:
            return KeyCode::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET:
            return KeyCode::RightBracket;
        case SDL_SCANCODE_GRAVE:
            return KeyCode::BackQuote;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RightControl;
        case SDL_SCANCODE_LALT:
            return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

// True means the event was recognised as input, not that something was fed: key repeats,
// untranslated keys and extra mouse buttons are swallowed with true.
bool SdlInput::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // fingers arrive as finger events
            InputSystem::FeedMouseMove(
                Map(e, e.motion.windowID, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can synthesise mouse events from touches; without this check one tap would
            // arrive both as a finger and as a left click.
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            int b = MouseButton(e.button.button);
            if (b < 0) return true;
            Vector2 p =
                Map(e, e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            InputSystem::FeedMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, p);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            float dx = static_cast<float>(e.wheel.x), dy = static_cast<float>(e.wheel.y);
            // Flipped means the system reports the wheel with reversed signs. Negating undoes it,
            // so a flipped y of -1 is fed as 1 and the sign no longer depends on that setting.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                dx = -dx;
                dy = -dy;
            }
            InputSystem::FeedMouseWheel({dx, dy});
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Holding a key makes the system send further key-down events marked as repeats; only
            // the first press is fed.
            if (e.key.repeat) return true;
            KeyCode key = TranslateKey(e.key.keysym);
            if (key != KeyCode::None) InputSystem::FeedKey(key, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_TEXTINPUT:
            InputSystem::FeedText(e.text.text);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            float sw = static_cast<float>(Screen::width());
            float sh = static_cast<float>(Screen::height());
            // Finger coordinates are fractions of the window, not points, so they scale straight
            // to the screen size: (0.25, 0.1) on a 1000x500 screen becomes (250, 500 - 50) = (250,
            // 450).
            Vector2 p{e.tfinger.x * sw, sh - e.tfinger.y * sh};
            int phase = e.type == SDL_FINGERDOWN ? InputSystem::kFingerDown
                        : e.type == SDL_FINGERUP ? InputSystem::kFingerUp
                                                 : InputSystem::kFingerMove;
            InputSystem::FeedFinger(static_cast<int64_t>(e.tfinger.fingerId), phase, p);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) InputSystem::FeedFocusLost();
            return false;  // the loop still wants window events
        default:
            return false;
    }
}

// The result has three states, so test for a value before reading it: an optional holding false
// (resume) is itself true in a condition.
std::optional<bool> SdlInput::PauseChange(const SDL_Event& e) {
    switch (e.type) {
        // Pausing on "will enter" and resuming on "did enter" keeps the application paused through
        // the whole transition.
        case SDL_APP_WILLENTERBACKGROUND:
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            return false;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    return false;
                // Moves, resizes, focus changes and the like leave the pause state as it was.
                default:
                    return std::nullopt;
            }
        default:
            return std::nullopt;
    }
}

}  // namespace engine
