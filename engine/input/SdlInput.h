#pragma once
// Translates SDL events into InputSystem feeds. The program's window loop passes every event it
// polls; events that are not input are ignored (returns false), so the loop still sees quit and
// window events.
//
// Window coordinates (top-left origin, in window points) become screen pixels (bottom-left origin)
// scaled from the window's size to Screen::width() × Screen::height(); a program that letterboxes
// or uses a logical size installs its own mapping.

#include <functional>
#include <optional>

#include <SDL2/SDL_events.h>

#include "engine/input/KeyCode.h"
#include "engine/util/MathTypes.h"

namespace engine {

class SdlInput {
public:
    /// Maps a point of the event's window (x, y from the top-left, in window points) to a screen
    /// position in pixels from the bottom-left.
    using Mapper = std::function<Vector2(const SDL_Event& event, float x, float y)>;

    /// Feeds the event when it is input; true when it was.
    static bool HandleEvent(const SDL_Event& event);
    /// Replaces the window-to-screen mapping; an empty one restores the default.
    static void SetMapper(Mapper mapper);

    /// The application pause an event announces: true when the window is minimised or hidden (or
    /// the app goes to the background), false when it is restored or shown again; nothing for
    /// every other event. The program's loop hands it to Engine::SetApplicationPaused.
    [[nodiscard]] static std::optional<bool> PauseChange(const SDL_Event& event);

    /// The key of an SDL key symbol (letters and digits by symbol, the rest by scancode);
    /// KeyCode::None when the game has no use for it. The Android back key maps to Escape.
    [[nodiscard]] static KeyCode TranslateKey(const SDL_Keysym& keysym);
};

}  // namespace engine
