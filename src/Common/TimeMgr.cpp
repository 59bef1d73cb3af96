#include "src/Common/TimeMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/Common/Singleton.h"

namespace Common {
namespace {

using namespace std::chrono;

// "D2": at least two digits, a sign in front of negative values.
std::string D2(int64_t value) {
    char buffer[32];
    if (value < 0)
        std::snprintf(buffer, sizeof buffer, "-%02lld", -static_cast<long long>(value));
    else
        std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(value));
    return buffer;
}

// A duration of `value` seconds rounded to whole milliseconds (halves away from zero), split
// into its components. Labels come from any number; a NaN counts as zero and the range is
// bounded so nothing overflows.
struct Span {
    // totalHours includes the days while hours wraps at 24: 90000 seconds give totalHours 25, days
    // 1 and hours 1.
    int64_t totalHours, days, hours, minutes, seconds;
};

Span ToSpan(double value) {
    constexpr double kLimit = 9.0e14;  // seconds; far beyond any countdown
    // Tested before the bounds, because fmin and fmax ignore a NaN and would turn it into a limit
    // instead of zero.
    if (std::isnan(value)) value = 0.0;
    value = std::fmax(-kLimit, std::fmin(kLimit, value));
    // The cast truncates, so the half is added in the direction of the sign. 59.9996 seconds
    // become 60000 ms and are labelled as one full minute.
    const auto ms = static_cast<int64_t>(value * 1000.0 + (value >= 0.0 ? 0.5 : -0.5));
    return {ms / 3600000, ms / 86400000, (ms / 3600000) % 24, (ms / 60000) % 60, (ms / 1000) % 60};
}

enum class LabelForm { Hours, Minutes, Seconds };

LabelForm FormOf(const Span& s) {
    // Days must be tested too: at exactly 86400 seconds hours is back to 0.
    if (s.days > 0 || s.hours > 0) return LabelForm::Hours;
    if (s.minutes > 0) return LabelForm::Minutes;
    return LabelForm::Seconds;
}

}  // namespace

TimeMgr& TimeMgr::Instance() {
    return detail::SingletonSlot<TimeMgr>::Get([] { return std::make_unique<TimeMgr>(); }, [](TimeMgr&) {});
}

DateTime TimeMgr::NowTime() const {
    if (!(isUseNetTime && isSynced)) return TimeUtil::DeviceUtcNow();
    const float elapsed = static_cast<float>(engine::Time::realtimeSinceStartup) - m_LastSyncTime;
    // Added as whole milliseconds, rounded, as a date-time's AddSeconds does.
    const double ms = static_cast<double>(elapsed) * 1000.0 + (elapsed >= 0.0f ? 0.5 : -0.5);
    const DateTime now = m_NetTime + milliseconds{static_cast<int64_t>(ms)};
    // Keeps the result within the years 1 to 9999, however far the elapsed time carries it.
    return std::clamp(now, TimeUtil::MinValue(), TimeUtil::MaxValue());
}

void TimeMgr::SyncTime(DateTime dt, bool isLocalTime) {
    // isLocalTime only appears in the log; `dt` is stored without conversion, so it has to be
    // universal time already.
    engine::Log::Info("同步网络时间: ", TimeUtil::FormatDateTime(dt),
                      "    isLocalTime:", isLocalTime ? "True" : "False");
    m_NetTime = dt;
    isSynced = true;
    // Belongs with m_NetTime: an older reading here would make NowTime add time that passed before
    // the synchronisation.
    m_LastSyncTime = static_cast<float>(engine::Time::realtimeSinceStartup);
}

void TimeMgr::TimeConfirm() {
    // By position over the live list, up to the handlers present now: one added by a handler
    // runs from the next confirmation on.
    const size_t count = timeConfirm.size();
    for (size_t i = 0; i < count && i < timeConfirm.size(); ++i) {
        // Runs a copy, since a handler that adds to timeConfirm can make the vector reallocate and
        // destroy the function being run. The loop tests the live size as well, in case a handler
        // removes entries.
        auto handler = timeConfirm[i];
        if (!handler) continue;
        try {
            handler();
        } catch (const std::exception& e) {
            engine::Log::Error("TimeConfirm handler failed: ", e.what());
        } catch (...) {
            engine::Log::Error("TimeConfirm handler failed");
        }
    }
    // Set after the loop, so handlers run by the first confirmation still find it false.
    isTimeConfirm = true;
}

std::string TimeMgr::GetTimeStamp() const {
    const double secondsNow = duration<double>(NowTime() - TimeUtil::Epoch()).count();
    return std::to_string(static_cast<int64_t>(std::nearbyint(secondsNow)));
}

std::optional<int32_t> TimeMgr::GetUtcNowTime() const {
    const double secondsNow = std::nearbyint(duration<double>(NowTime() - TimeUtil::Epoch()).count());
    // The range is checked while the value is still a double, as casting one that doesn't fit is
    // undefined.
    if (secondsNow < std::numeric_limits<int32_t>::min() || secondsNow > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(secondsNow);
}

int64_t TimeMgr::GetUtcNowDay() const {
    // Unlike GetTimeStamp this does not round: 1.9 days count as 1, so the number changes at
    // midnight universal time.
    return duration_cast<days>(NowTime() - TimeUtil::Epoch()).count();
}

std::string TimeMgr::GetDateString() const {
    return TimeUtil::ToDay(NowTime());
}

std::string TimeMgr::FormatTime(int totalSeconds) {
    // 3725 seconds give 1 hour, a remainder of 125 that holds 2 minutes, and 5 seconds:
    // "01:02:05".
    return D2(totalSeconds / 3600) + ":" + D2(totalSeconds % 3600 / 60) + ":" + D2(totalSeconds % 60);
}

std::string TimeMgr::FormatTime_sym(double timeValue) {
    const Span s = ToSpan(timeValue);
    switch (FormOf(s)) {
        case LabelForm::Hours:
            // Uses totalHours so that days are not lost: 90061 seconds give "25h:01m:01s".
            return D2(s.totalHours) + "h:" + D2(s.minutes) + "m:" + D2(s.seconds) + "s";
        case LabelForm::Minutes:
            return D2(s.minutes) + "m:" + D2(s.seconds) + "s";
        case LabelForm::Seconds:
            break;
    }
    return D2(s.seconds) + "s";
}

std::string TimeMgr::FormatTime_2(double timeValue) {
    const Span s = ToSpan(timeValue);
    switch (FormOf(s)) {
        case LabelForm::Hours:
            // The seconds are dropped, not rounded: 3659 gives "01h:00m".
            return D2(s.totalHours) + "h:" + D2(s.minutes) + "m";
        case LabelForm::Minutes:
            return D2(s.minutes) + "m:" + D2(s.seconds) + "s";
        case LabelForm::Seconds:
            break;
    }
    return D2(s.seconds) + "s";
}

std::string TimeMgr::FormatTime_3(double timeValue) {
    // Under a minute the label keeps a minutes place.
    const std::string label = FormatTime_2(timeValue);
    return FormOf(ToSpan(timeValue)) == LabelForm::Seconds ? "00:" + label : label;
}

}  // namespace Common
