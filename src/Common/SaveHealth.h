#pragma once
// Whether this session's progress reaches the disk. The stores report every write the engine
// store could not keep (and a store that serves from memory because its file couldn't be used);
// the player is told once per session, with the notice under kNoticeKey in the language table.
// The game plays on with the values in memory; the stores write them again until they land.
//
// Main thread only.

#include <functional>

namespace Common {

class SaveHealth {
public:
    static constexpr const char* kNoticeKey = "Notice_SaveFailed";

    /// A write that was not kept.
    static void ReportWriteFailed();
    /// How the notice is shown, set once the windows can show it (the app passes the toast). A
    /// failure reported before that is shown when it is set.
    static void SetNotifier(std::function<void()> notify);

    /// Whether a write failed this session.
    [[nodiscard]] static bool HasFailed();
    /// Tests only: a new session, with no notifier.
    static void Reset();
};

}  // namespace Common
