#pragma once
// Component-side spelling of the scheduler, so behaviours read as in engine scripts:
//   handle_ = StartCoroutine(this, BlinkIE());
//   StopCoroutine(this, handle_);
//   StopAllCoroutines(this);
// A component's routines stop when it is destroyed or its object becomes inactive in the
// hierarchy (not when the component is merely disabled); see Routines.h.

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"

namespace engine {

/// Starts `routine` owned by `host`; refused with an error log (empty handle) without a host or
/// when the host's object is inactive.
RoutineHandle StartCoroutine(Component* host, Routine routine);
/// Stops the routine when `host` started it; a routine of another host is left running (warning).
void StopCoroutine(Component* host, const RoutineHandle& handle);
void StopAllCoroutines(Component* host);

}  // namespace engine
