#pragma once
// The base of plain-object controllers: one shared instance per subclass, made on first use, and
// timed sequences run on the shared host CoroutineMgr, which lives across scenes.
//
//   class LevelMgr : public VelkResFrame::GameCore::BaseControl<LevelMgr> {
//   protected:
//       void Init() override { ... }   // runs once, inside the first Instance()
//   };
//   LevelMgr::Instance().Load(3);
//
// The subclass needs a parameterless constructor that BaseControl<T> can reach (public, or
// private with `friend class BaseControl<T>`). The instance lives until the end of the run (tests
// drop it through engine::SingletonRegistry::ResetAll). Sequences started here belong to
// CoroutineMgr: they survive scene changes and stop only when they end or are stopped. Keep in
// them only what lives as long (the controller itself does). Main thread only.

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/routine/Routine.h"
#include "src/Common/Singleton.h"

namespace VelkResFrame::GameCore {

namespace detail {
engine::RoutineHandle StartOnHost(engine::Routine routine);
void StopOnHost(const engine::RoutineHandle& handle);
engine::Routine WaitForFrameIE(std::function<void()> callback);
engine::Routine WaitForSecondsIE(float seconds, std::function<void()> action);
}  // namespace detail

template <class T>
class BaseControl {
public:
    virtual ~BaseControl() = default;
    BaseControl(const BaseControl&) = delete;
    BaseControl& operator=(const BaseControl&) = delete;

    /// The one instance; the first call makes it and runs its Init.
    [[nodiscard]] static T& Instance() {
        return Common::detail::SingletonSlot<T>::Get([] { return std::unique_ptr<T>(new T()); },
                                                     [](T& made) { static_cast<BaseControl&>(made).Init(); });
    }

protected:
    BaseControl() {
        static_assert(std::is_base_of_v<BaseControl<T>, T>, "BaseControl<T> takes its own subclass as T");
    }

    /// Runs once, right after the instance is made (so the subclass's override runs).
    virtual void Init() {}

    /// Starts `sequence` on CoroutineMgr; an empty handle when refused.
    engine::RoutineHandle StartCoroutine(engine::Routine sequence) {
        return detail::StartOnHost(std::move(sequence));
    }
    /// Stops a sequence started by StartCoroutine; nothing for an empty or ended handle.
    void StopCoroutine(const engine::RoutineHandle& handle) { detail::StopOnHost(handle); }
    /// Calls `callback` at the end of the current frame (after rendering).
    engine::RoutineHandle WaitForFrame(std::function<void()> callback) {
        return StartCoroutine(waitForFrame(std::move(callback)));
    }
    /// Calls `action` after `seconds` of game time.
    engine::RoutineHandle WaitForSeconds(float seconds, std::function<void()> action) {
        return StartCoroutine(waitForSeconds(seconds, std::move(action)));
    }
    /// The two waiting sequences, built but not started.
    static engine::Routine waitForFrame(std::function<void()> callback) {
        return detail::WaitForFrameIE(std::move(callback));
    }
    static engine::Routine waitForSeconds(float seconds, std::function<void()> action) {
        return detail::WaitForSecondsIE(seconds, std::move(action));
    }
};

}  // namespace VelkResFrame::GameCore
