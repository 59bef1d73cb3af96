#pragma once
// The shared host of timed sequences for plain objects (controllers, the web client, the level
// bar's experience pool): one component on a scene object of its own, "CoroutineMgr", kept
// across scene loads. Its sequences survive scene changes and stop when they end, when their
// starter stops them, or with the host object.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace Common {

class CoroutineMgr final : public engine::ComponentT<CoroutineMgr> {
public:
    static constexpr std::string_view kTypeName = "CoroutineMgr";

    /// The host; when there is none, or its object has been (or is being) destroyed, a new
    /// object "CoroutineMgr" is made in the active scene and kept across loads.
    static CoroutineMgr& Instance();

    /// Waits `duration` seconds of scaled time, then calls `action` when given. Even a wait of
    /// 0 calls it on a later frame, never during this call.
    engine::RoutineHandle Wait(float duration, std::function<void()> action);

    /// Starts a sequence on the host (empty handle when refused).
    engine::RoutineHandle Run(engine::Routine routine);
    /// Stops a sequence of this host; nothing for an empty or ended one.
    void Stop(const engine::RoutineHandle& handle);

private:
    static inline engine::Handle<CoroutineMgr> instance;
};

}  // namespace Common
