/*
 * Binds routines to a component by giving it to Routines as their owner, and checks that owner
 * again before stopping a single routine.
 */
#include "engine/routine/Coroutines.h"

#include "engine/core/Log.h"

namespace engine {

RoutineHandle StartCoroutine(Component* host, Routine routine) {
    if (!host) {
        Log::Error("StartCoroutine needs a host component");
        return {};
    }
    return Routines::Start(std::move(routine), host);
}

void StopCoroutine(Component* host, const RoutineHandle& handle) {
    // Ended routines leave here, so stopping one twice is silent, whichever host asks.
    if (!handle || !Routines::IsRunning(handle)) return;
    if (Routines::Owner(handle) != host) {
        Log::Warning("StopCoroutine on '", host ? host->name() : std::string(),
                     "' for a routine it didn't start; left running");
        return;
    }
    Routines::Stop(handle);
}

void StopAllCoroutines(Component* host) {
    Routines::StopAll(host);
}

}  // namespace engine
