#pragma once
// The frame loop. One frame runs, in order:
//   Input systems → pending Starts → fixed steps (FixedUpdate, then FixedStep systems, as many
//   0.02 s steps as the frame needs) → pending Starts → Update → Routines systems → Tweens systems
//   → LateUpdate → destroy queue → scene changes → Render systems → EndOfFrame systems →
//   Messages systems (platform messages, delivered after the frame's own work, never from inside
//   a call) → destroy queue again.
// Facilities above the core (routines, tweens, physics, web, platform, render) hook in as systems,
// so the core depends on none of them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class Phase { Input, FixedStep, Routines, Tweens, Render, EndOfFrame, Messages };

using SystemId = uint32_t;

class Engine {
public:
    static Engine& Instance();

    /// Runs one frame of `realSeconds` (clamped to Time::maximumDeltaTime for scaled time).
    void RunFrame(double realSeconds);
    /// Headless virtual clock: runs `frames` frames of 1/targetFrameRate each.
    void RunFrames(int frames);
    /// Runs frames of the virtual clock until `seconds` of unscaled time have passed.
    void RunSeconds(double seconds);

    /// Registers a system callback in a phase; systems of one phase run in registration order.
    SystemId AddSystem(Phase phase, std::string name, std::function<void()> fn);
    void RemoveSystem(SystemId id);

    /// Called by Reset() so facilities can clear their state (routines, tweens, physics...).
    void AddResetHook(std::function<void()> hook);

    /// Destroys every object of every scene (kept ones too), resets Time and calls the reset hooks.
    /// Tests call it between cases; systems stay registered.
    void Reset();

    /// Tells every live component that the application was paused or resumed.
    void SetApplicationPaused(bool paused);
    [[nodiscard]] bool IsApplicationPaused() const { return paused_; }

    /// Asks the program's main loop to stop after this frame.
    void Quit() { quitRequested_ = true; }
    [[nodiscard]] bool QuitRequested() const { return quitRequested_; }
    void ClearQuit() { quitRequested_ = false; }

    /// True while RunFrame is inside its update passes (not between frames).
    [[nodiscard]] bool InFrame() const { return inFrame_; }

private:
    Engine() = default;
    void RunSystems(Phase phase);

    struct System {
        SystemId id;
        Phase phase;
        std::string name;
        // Shared so a running system can be held on to without copying the function (a copy
        // may allocate, and systems run every frame).
        std::shared_ptr<const std::function<void()>> fn;
    };
    std::vector<System> systems_;
    std::vector<std::function<void()>> resetHooks_;
    SystemId nextSystemId_ = 1;
    double fixedAccumulator_ = 0.0;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool inFrame_ = false;
};

}  // namespace engine
