#pragma once
// What the game reads of the player's input this frame: touches, the mouse, the wheel, keys and
// typed text. Everything is a snapshot taken at the start of the frame (see InputSystem.h), so
// every reader in one frame sees the same state.
//
// Screen positions are in pixels with the origin at the BOTTOM-LEFT corner of the screen, y up
// (as the original engine has it); the screen is Screen::width() × Screen::height().
//
// On the desktop the mouse stands in for a finger: with simulateMouseWithTouches (on by default)
// the left button held is touch 0, and holding Ctrl while it is held adds touch 1 mirrored around
// the point where the press began, so dragging with Ctrl pinches. The wheel is mouseScrollDelta.
// Escape is the Android back key.

#include <string>

#include "engine/input/KeyCode.h"
#include "engine/util/MathTypes.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;  // where the touch began
    /// Movement since the previous frame, in pixels.
    Vector2 deltaPosition;
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Touches (real ones and the simulated mouse touches), in order of fingerId.
    [[nodiscard]] static int touchCount();
    /// An index outside 0..touchCount()-1 is logged and gives a default touch.
    [[nodiscard]] static Touch GetTouch(int index);
    [[nodiscard]] static bool touchSupported() { return true; }
    [[nodiscard]] static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    [[nodiscard]] static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool simulate);

    // Mouse: buttons 0 (left), 1 (right), 2 (middle); other numbers read false.
    [[nodiscard]] static bool mousePresent() { return true; }
    [[nodiscard]] static Vector3 mousePosition();
    [[nodiscard]] static bool GetMouseButton(int button);
    [[nodiscard]] static bool GetMouseButtonDown(int button);
    [[nodiscard]] static bool GetMouseButtonUp(int button);
    /// Wheel steps this frame; y positive when turned away from the player.
    [[nodiscard]] static Vector2 mouseScrollDelta();

    // Keys.
    [[nodiscard]] static bool GetKey(KeyCode key);
    [[nodiscard]] static bool GetKeyDown(KeyCode key);
    [[nodiscard]] static bool GetKeyUp(KeyCode key);
    [[nodiscard]] static bool anyKey();
    [[nodiscard]] static bool anyKeyDown();
    /// UTF-8 text typed this frame ("\b" for a backspace, "\n" for return, as typed).
    [[nodiscard]] static const std::string& inputString();
};

}  // namespace engine
