/*
 * Holds the engine's shared clock values and a Reset that puts back the same starting numbers, so
 * a changed default has to be changed in both lists.
 */
#include "engine/core/Time.h"

namespace engine {

float Time::deltaTime = 0.0f;
float Time::unscaledDeltaTime = 0.0f;
float Time::fixedDeltaTime = 0.02f;
float Time::maximumDeltaTime = 1.0f / 3.0f;
float Time::time = 0.0f;
float Time::unscaledTime = 0.0f;
float Time::fixedTime = 0.0f;
double Time::realtimeSinceStartup = 0.0;
int64_t Time::frameCount = 0;
float Time::timeScale = 1.0f;
int Time::targetFrameRate = 60;
bool Time::inFixedTimeStep = false;

// timeScale and targetFrameRate return to their defaults too, not just the running clocks.
void Time::Reset() {
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 1.0f / 3.0f;
    time = 0.0f;
    unscaledTime = 0.0f;
    fixedTime = 0.0f;
    realtimeSinceStartup = 0.0;
    frameCount = 0;
    timeScale = 1.0f;
    targetFrameRate = 60;
    inFixedTimeStep = false;
}

}  // namespace engine
