#pragma once
// The UI's place in the frame loop. Registered once (lazily, by the first canvas or event system,
// or by RegisterUiComponents):
//   Phase::Input, after the input system: place canvases, rebuild dirty layouts, then the event
//   system processes pointers and keys;
//   the render pipeline's overlay pass (order 100): rebuild layouts again and draw every canvas
//   (skipped when the backend draws nothing, as headless runs without pictures).
// A reset hook clears the UI's registries (Engine::Reset).

#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Camera;
class Canvas;
class Component;
class DrawList;

class UiSystem {
public:
    static void EnsureRegistered();
    /// Places root canvases and rebuilds dirty layouts (before raycasts and before drawing).
    static void PerformUpdate();
    /// Draws every canvas into the list (what the overlay pass does); runs PerformUpdate first.
    static void Draw(DrawList& list);
    /// Draws the canvases lying behind `camera`'s world (Canvas::drawsBehindWorld).
    static void DrawBehindWorld(const Camera& camera, DrawList& list);

    // Registries kept by the components themselves (OnEnable adds, OnDisable removes).
    static std::vector<Handle<Canvas>>& Canvases();
    static void Reset();
};

}  // namespace engine
