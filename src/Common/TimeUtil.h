#pragma once
// Date-times and counts since 1970. A DateTime is a wall-clock value without a time zone: every
// conversion adds or subtracts the epoch 1970-01-01 00:00:00 as plain calendar arithmetic. The
// game keeps universal time in it (device time and network time alike).

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace Common {

using DateTime = std::chrono::local_time<std::chrono::microseconds>;

class TimeUtil {
public:
    TimeUtil() = delete;

    /// 1970-01-01 00:00:00.
    [[nodiscard]] static DateTime Epoch() { return DateTime{}; }
    /// The calendar date-time; fields outside their ranges roll over as calendar arithmetic does.
    [[nodiscard]] static DateTime Make(int year, int month, int day, int hour = 0, int minute = 0,
                                       int second = 0, int millisecond = 0);
    /// The range of DateTime values conversions produce: 0001-01-01 to 9999-12-31 23:59:59.999999.
    [[nodiscard]] static DateTime MinValue();
    [[nodiscard]] static DateTime MaxValue();

    /// Whole milliseconds from the epoch, truncated toward zero.
    [[nodiscard]] static int64_t ToTimeStamp(DateTime dateTime);
    [[nodiscard]] static int64_t ToTimeMillisecond(DateTime dateTime);
    /// Whole seconds from the epoch, truncated toward zero.
    [[nodiscard]] static int64_t ToTimeSecond(DateTime dateTime);
    /// Whole minutes from the epoch, truncated toward zero.
    [[nodiscard]] static int64_t ToTimeMinute(DateTime dateTime);
    /// The epoch plus the milliseconds, kept inside [MinValue, MaxValue].
    [[nodiscard]] static DateTime ToDateTime(int64_t milliseconds);
    [[nodiscard]] static DateTime ToDateTime_Milliseconds(int64_t milliseconds);
    /// The epoch plus the seconds (the time server's reply).
    [[nodiscard]] static DateTime ToDateTime_Seconds(int32_t seconds);
    /// "yyyyMMdd".
    [[nodiscard]] static std::string ToDay(DateTime dateTime);
    /// The game clock as "yyyy-MM-dd HH:mm:ss". The clock already keeps universal time, so no
    /// zone conversion is applied.
    [[nodiscard]] static std::string GetNowDateTimeString();
    /// Whole seconds of d1 - d2, truncated toward zero.
    [[nodiscard]] static int64_t GetGapSeconds(DateTime d1, DateTime d2);

    /// "yyyy-MM-dd HH:mm:ss" of any date-time.
    [[nodiscard]] static std::string FormatDateTime(DateTime dateTime);

    /// The device's current universal wall-clock time.
    [[nodiscard]] static DateTime DeviceUtcNow();
    /// Replaces the device clock (tests); an empty function restores the system clock.
    static void SetDeviceClock(std::function<DateTime()> clock);
};

}  // namespace Common
