#include "src/VelkResFrame/BaseControl.h"

#include "engine/routine/Routines.h"
#include "engine/routine/Waits.h"
#include "src/Common/CoroutineMgr.h"

namespace VelkResFrame::GameCore::detail {

engine::RoutineHandle StartOnHost(engine::Routine routine) {
    return Common::CoroutineMgr::Instance().Run(std::move(routine));
}

void StopOnHost(const engine::RoutineHandle& handle) {
    // Every handle given out here is the host's, so stopping it directly is the same and makes
    // no new host when the old one has gone.
    engine::Routines::Stop(handle);
}

engine::Routine WaitForFrameIE(std::function<void()> callback) {
    co_await engine::WaitForEndOfFrame();
    if (callback) callback();
}

engine::Routine WaitForSecondsIE(float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds(seconds);
    if (action) action();
}

}  // namespace VelkResFrame::GameCore::detail
