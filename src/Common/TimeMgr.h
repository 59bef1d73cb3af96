#pragma once
// The game clock. NowTime is the device's universal time until a synchronisation (network time,
// or the device itself at start-up) sets it; from then on it runs on from the synchronised
// instant with the engine's real time elapsed since. Device and network time are both
// universal, so stored times and dated keys agree whether or not a run was synchronised.
// Also confirms to the app when the clock has settled, and formats countdown labels.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "src/Common/TimeUtil.h"

namespace Common {

class TimeMgr {
public:
    /// The clock, made on first use with device time.
    static TimeMgr& Instance();

    /// Network time once synchronised (and isUseNetTime), else the device's universal time.
    [[nodiscard]] DateTime NowTime() const;
    [[nodiscard]] bool IsSynced() const { return isSynced; }
    void SetIsSynced(bool synced) { isSynced = synced; }

    /// Logs "同步网络时间: {0}    isLocalTime:{1}", then takes `dt` as the time now.
    void SyncTime(DateTime dt, bool isLocalTime);
    /// Runs every handler of timeConfirm (again on every call), then sets isTimeConfirm. A
    /// handler's error is logged and the others still run.
    void TimeConfirm();

    /// Seconds from the epoch to NowTime, rounded to the nearest (halves to even), as text.
    [[nodiscard]] std::string GetTimeStamp() const;
    /// GetTimeStamp as a 32-bit integer; empty after 2038-01-19 03:14:07 (or before 1901).
    [[nodiscard]] std::optional<int32_t> GetUtcNowTime() const;
    /// Whole days from the epoch to NowTime, truncated.
    [[nodiscard]] int64_t GetUtcNowDay() const;
    /// NowTime as "yyyyMMdd": the stamp of daily keys.
    [[nodiscard]] std::string GetDateString() const;

    /// "HH:mm:ss" from whole seconds ({0:D2}:{1:D2}:{2:D2}); hours are not limited to 24.
    [[nodiscard]] static std::string FormatTime(int totalSeconds);
    /// "05h:03m:09s" / "03m:09s" / "09s".
    [[nodiscard]] static std::string FormatTime_sym(double timeValue);
    /// "05h:03m" / "03m:09s" / "09s".
    [[nodiscard]] static std::string FormatTime_2(double timeValue);
    /// As FormatTime_2, but "00:09s" under a minute.
    [[nodiscard]] static std::string FormatTime_3(double timeValue);

    bool isUseNetTime = true;
    bool isTimeConfirm = false;
    /// Handlers run by TimeConfirm; the app adds its own before it starts the synchronisation.
    std::vector<std::function<void()>> timeConfirm;

private:
    bool isSynced = false;
    DateTime m_NetTime{};
    /// The engine's real time since start at the last synchronisation.
    float m_LastSyncTime = 0.0f;
};

}  // namespace Common
