#pragma once
// The scheduler of timed sequences. It owns every started routine and resumes it from the frame
// loop: fixed-update waits in the FixedStep phase, every other wait in the Routines phase (after
// Update), end-of-frame waits in the EndOfFrame phase. Its systems are added on the first Start
// and stay; Engine::Reset stops every routine.
//
// Contract:
// - Start runs the routine's first part (up to its first wait) at once, inside the call. A routine
//   started while the scheduler is resuming others is resumed from the next frame on (end-of-frame
//   waits: from the end of this frame).
// - Lifecycle: Running → (Paused ↔ Running) → Finished when its body ends, Aborted when stopped,
//   when its owner goes or when it throws. An ended routine is never resumed again; its frame is
//   destroyed at once, or, when it stops itself (or is stopped by code it called), as soon as it
//   reaches its next wait: the code up to there still runs.
// - Owner: a routine started with an owner stops when the owner is destroyed (or Destroy was asked
//   for it or one of its parents) and, when the owner is a component or a game object, when that
//   object is inactive in the hierarchy. Disabling the component alone does not stop it. This is seen the
//   next time the scheduler runs (every frame phase above); queries already report such a routine as ended.
//   A routine's locals may therefore be destroyed after its owner: keep Handles in them, not
//   pointers the destructors use.
// - Start, Stop, StopAll and SetPaused may be called from anywhere, including a routine's body, a
//   condition of a wait and the destructor of a routine's local.
// - An exception leaving a routine is logged with Log::Error and ends it as Aborted; nothing
//   reaches the frame loop.

#include <cstddef>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"

namespace engine {

class Routines {
public:
    /// Starts `routine`, owned by `owner` when given. Refused (empty handle, the routine's body
    /// never runs) for an empty or already started routine, and, with an error log, for an owner
    /// that is being destroyed or inactive.
    static RoutineHandle Start(Routine routine, Object* owner = nullptr);
    /// Stops a routine; nothing for an empty handle or one that has ended.
    static void Stop(const RoutineHandle& handle);
    /// Stops every routine owned by `owner`.
    static void StopAll(const Object* owner);
    /// Stops every routine (Engine::Reset does this).
    static void StopEverything();

    /// A paused routine keeps its place but is not resumed, and its waits don't advance.
    static void SetPaused(const RoutineHandle& handle, bool paused);

    [[nodiscard]] static RoutineState State(const RoutineHandle& handle);
    /// Running or paused (and its owner still there).
    [[nodiscard]] static bool IsRunning(const RoutineHandle& handle);
    /// The owner given to Start while it lives; nullptr otherwise.
    [[nodiscard]] static Object* Owner(const RoutineHandle& handle);
    /// Routines that are running or paused.
    [[nodiscard]] static size_t Count();
    /// Routines of `owner` that are running or paused.
    [[nodiscard]] static size_t Count(const Object* owner);
};

}  // namespace engine
