/*
 * Drives the program one frame at a time: RunFrame advances the clocks in Time, then alternates
 * passes over World with the callbacks registered for each phase. RunFrames and RunSeconds feed it
 * computed durations, so time can pass without waiting for a real clock. Fixed time that a frame
 * leaves over is carried to the next in an accumulator. Reset clears scenes, world and clocks
 * before it calls the hooks, so a hook runs against the emptied state.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

Engine& Engine::Instance() {
    static Engine engine;
    return engine;
}

SystemId Engine::AddSystem(Phase phase, std::string name, std::function<void()> fn) {
    // An empty function still gets an id, but its null entry is dropped at the end of the next
    // RunSystems pass.
    SystemId id = nextSystemId_++;
    systems_.push_back({id, phase, std::move(name),
                        fn ? std::make_shared<const std::function<void()>>(std::move(fn)) : nullptr});
    return id;
}

void Engine::RemoveSystem(SystemId id) {
    for (auto& s : systems_)
        if (s.id == id) s.fn = nullptr;  // erased after the pass that may be running it
}

void Engine::AddResetHook(std::function<void()> hook) {
    resetHooks_.push_back(std::move(hook));
}

void Engine::RunSystems(Phase phase) {
    // The count is taken up front, so a system added during the pass waits for a later one; access
    // by index survives the vector growing meanwhile.
    size_t n = systems_.size();
    for (size_t i = 0; i < n; ++i) {
        if (systems_[i].phase != phase || !systems_[i].fn) continue;
        const auto fn = systems_[i].fn;  // the system may remove itself
        try {
            (*fn)();
        } catch (const std::exception& e) {
            Log::Error("system ", systems_[i].name, " threw: ", e.what());
        }
    }
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [](const System& s) { return !s.fn; }),
                   systems_.end());
}

void Engine::RunFrame(double realSeconds) {
    if (realSeconds < 0.0) realSeconds = 0.0;
    World& world = World::Instance();
    inFrame_ = true;

    Time::frameCount++;
    Time::unscaledDeltaTime = static_cast<float>(realSeconds);
    // The clamp comes before the scale: with a maximum of 0.1 and a time scale of 0.5, a
    // one-second hitch moves scaled time by 0.05.
    float scaled = std::min(static_cast<float>(realSeconds), Time::maximumDeltaTime) * Time::timeScale;
    Time::realtimeSinceStartup += realSeconds;
    Time::unscaledTime += Time::unscaledDeltaTime;
    Time::time += scaled;

    RunSystems(Phase::Input);
    world.RunPendingStarts();

    // As many fixed steps as the scaled time of this frame holds.
    fixedAccumulator_ += scaled;
    const double step = Time::fixedDeltaTime;
    int guard = static_cast<int>(Time::maximumDeltaTime / Time::fixedDeltaTime) + 2;
    // With 0.05 accumulated and a step of 0.02, two steps run and 0.01 stays for the next frame.
    // The small tolerance keeps float rounding from delaying a step that is due.
    while (step > 0.0 && fixedAccumulator_ + 1e-7 >= step && guard-- > 0) {
        fixedAccumulator_ -= step;
        Time::inFixedTimeStep = true;
        Time::deltaTime = Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        world.RunFixedUpdate();
        RunSystems(Phase::FixedStep);
        Time::inFixedTimeStep = false;
    }
    if (guard <= 0) fixedAccumulator_ = 0.0;
    Time::deltaTime = scaled;

    world.RunPendingStarts();
    world.RunUpdate();
    RunSystems(Phase::Routines);
    RunSystems(Phase::Tweens);
    world.RunLateUpdate();
    world.ProcessDestroyQueue();
    SceneManager::ProcessPendingLoads();
    RunSystems(Phase::Render);
    RunSystems(Phase::EndOfFrame);
    RunSystems(Phase::Messages);
    world.ProcessDestroyQueue();
    inFrame_ = false;
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) {
        int fps = Time::targetFrameRate > 0 ? Time::targetFrameRate : 60;
        RunFrame(1.0 / fps);
    }
}

void Engine::RunSeconds(double seconds) {
    // The tolerance absorbs rounding in the summed frame times: 0.5 s at 60 fps takes 30 frames,
    // not a 31st.
    double start = Time::realtimeSinceStartup;
    while (Time::realtimeSinceStartup - start + 1e-9 < seconds && !quitRequested_) RunFrames(1);
}

void Engine::Reset() {
    SceneManager::Reset();
    World::Instance().Clear();
    Time::Reset();
    fixedAccumulator_ = 0.0;
    paused_ = false;
    quitRequested_ = false;
    for (auto& hook : resetHooks_) hook();
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    World::Instance().BroadcastApplicationPause(paused);
}

}  // namespace engine
