#pragma once
// Feeding input into the engine. The program's window loop passes SDL events (through SdlInput);
// automation and tests inject pointer, key, text and wheel events directly. Events are queued
// and applied at the start of the next frame by the input system (Phase::Input), which also turns
// last frame's Down/Up flags and touch phases over.
//
// Each button, key and finger changes state at most once per frame: a press and release queued
// before the same frame are seen as Down in one frame and Up in the next, so no tap is lost
// however quickly events arrive. Events after the deferred one wait with it, keeping their order.
//
// Positions are screen pixels, origin bottom-left, y up (see Input.h).

#include <cstdint>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/util/MathTypes.h"

namespace engine {

class InputSystem {
public:
    // Raw feed (what a window reports).
    static void FeedMouseMove(Vector2 position);
    static void FeedMouseButton(int button, bool down, Vector2 position);
    static void FeedMouseWheel(Vector2 delta);
    static void FeedKey(KeyCode key, bool down);
    static void FeedText(std::string_view utf8);
    /// A real finger (device id from the window system); phase Began, Moved, Ended or Canceled.
    static void FeedFinger(int64_t deviceFingerId, int phase, Vector2 position);
    enum FingerPhase { kFingerDown = 0, kFingerMove = 1, kFingerUp = 2, kFingerCancel = 3 };
    /// The window lost focus: every held key and button is released (and fingers cancelled), so
    /// nothing stays stuck down.
    static void FeedFocusLost();

    // Automation: the left button as a finger (touch 0 while the mouse simulates touches).
    static void InjectPointerDown(float x, float y);
    static void InjectPointerMove(float x, float y);
    static void InjectPointerUp(float x, float y);
    /// A key tap: down in the next frame, up in the one after.
    static void InjectKey(KeyCode key);
    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);
    static void InjectText(std::string_view utf8);
    static void InjectScroll(float dx, float dy);

    /// Applies the queued events and advances phases; the frame loop's input system calls it at
    /// the start of every frame. Tests may call it directly to step input without a frame.
    static void BeginFrame();
    /// Registers the frame-loop system (once) and the reset hook; feeding and reading call it.
    static void EnsureRegistered();
    /// Drops all state and queued events (Engine::Reset does this through its hook).
    static void Reset();
    /// Events waiting for the next frames.
    [[nodiscard]] static size_t QueuedEventCount();
};

}  // namespace engine
