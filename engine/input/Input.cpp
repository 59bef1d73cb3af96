/*
 * Answers the game's input queries from one shared state holding touches, mouse, keys, typed text
 * and two settings. Queries call InputSystem::EnsureRegistered before reading; the accessors for
 * the two settings go straight to the state. Bad buttons, keys and touch indexes are turned away
 * before an array is read.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"

namespace engine {

using input_detail::kMouseButtons;
using input_detail::S;
using input_detail::State;

namespace input_detail {
// Built on the first call, so the order in which static objects are initialised doesn't matter.
State& S() {
    static State state;
    return state;
}
}  // namespace input_detail

namespace {
bool ValidKey(KeyCode key) {
    int k = static_cast<int>(key);
    // Code 0 is refused as well, so it reads as not pressed. The upper bound keeps the value
    // inside the key arrays.
    return k > 0 && k < kKeyCodeCount;
}
}  // namespace

int Input::touchCount() {
    InputSystem::EnsureRegistered();
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    InputSystem::EnsureRegistered();
    const auto& touches = S().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input.GetTouch: index ", index, " out of range (", touches.size(), " touches)");
        // The default touch has finger 0 and phase Began, so it looks like a new press to a caller
        // that skips touchCount.
        return {};
    }
    return touches[static_cast<size_t>(index)];
}

bool Input::multiTouchEnabled() {
    return S().multiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    S().multiTouch = enabled;
}
bool Input::simulateMouseWithTouches() {
    return S().simulateMouse;
}
void Input::SetSimulateMouseWithTouches(bool simulate) {
    S().simulateMouse = simulate;
}

Vector3 Input::mousePosition() {
    InputSystem::EnsureRegistered();
    return {S().mousePosition.x, S().mousePosition.y, 0.0f};
}

bool Input::GetMouseButton(int button) {
    InputSystem::EnsureRegistered();
    // The range test comes first, so a negative number never reaches the cast to size_t.
    return button >= 0 && button < kMouseButtons && S().mouseHeld[static_cast<size_t>(button)];
}

bool Input::GetMouseButtonDown(int button) {
    InputSystem::EnsureRegistered();
    return button >= 0 && button < kMouseButtons && S().mouseDown[static_cast<size_t>(button)];
}

bool Input::GetMouseButtonUp(int button) {
    InputSystem::EnsureRegistered();
    return button >= 0 && button < kMouseButtons && S().mouseUp[static_cast<size_t>(button)];
}

Vector2 Input::mouseScrollDelta() {
    InputSystem::EnsureRegistered();
    return S().scroll;
}

bool Input::GetKey(KeyCode key) {
    InputSystem::EnsureRegistered();
    return ValidKey(key) && S().keyHeld[static_cast<size_t>(key)];
}

bool Input::GetKeyDown(KeyCode key) {
    InputSystem::EnsureRegistered();
    return ValidKey(key) && S().keyDown[static_cast<size_t>(key)];
}

bool Input::GetKeyUp(KeyCode key) {
    InputSystem::EnsureRegistered();
    return ValidKey(key) && S().keyUp[static_cast<size_t>(key)];
}

bool Input::anyKey() {
    InputSystem::EnsureRegistered();
    const State& s = S();
    // Looks at keys and mouse buttons, not at the touch list.
    return std::any_of(s.keyHeld.begin(), s.keyHeld.end(), [](bool b) { return b; }) ||
           std::any_of(s.mouseHeld.begin(), s.mouseHeld.end(), [](bool b) { return b; });
}

bool Input::anyKeyDown() {
    InputSystem::EnsureRegistered();
    const State& s = S();
    return std::any_of(s.keyDown.begin(), s.keyDown.end(), [](bool b) { return b; }) ||
           std::any_of(s.mouseDown.begin(), s.mouseDown.end(), [](bool b) { return b; });
}

const std::string& Input::inputString() {
    InputSystem::EnsureRegistered();
    // Refers to the shared string itself, so a caller that needs the text beyond this frame must
    // copy it.
    return S().text;
}

}  // namespace engine
