#pragma once
// Frame time as game code sees it. The frame loop writes it; everything else reads it.

#include <cstdint>

namespace engine {

class Time {
public:
    /// Scaled seconds of the current frame (0 while timeScale is 0).
    static float deltaTime;
    /// Seconds of the current frame regardless of timeScale.
    static float unscaledDeltaTime;
    /// The fixed step, 0.02 s.
    static float fixedDeltaTime;
    /// Longest frame that scaled time will take; longer frames are cut to this.
    static float maximumDeltaTime;
    /// Scaled seconds since start, at the start of this frame.
    static float time;
    static float unscaledTime;
    /// Scaled time of the current fixed step.
    static float fixedTime;
    /// Seconds since start on the real (or, headless, virtual) monotonic clock.
    static double realtimeSinceStartup;
    static int64_t frameCount;
    static float timeScale;
    /// Frames per second the loop aims at; headless runs step 1/targetFrameRate per frame.
    static int targetFrameRate;
    /// True while FixedUpdate callbacks run, so deltaTime reads the fixed step there.
    static bool inFixedTimeStep;

    static void Reset();
};

}  // namespace engine
