/*
 * Converts DateTime values to and from parts, texts and counts since the epoch. Texts are made by
 * Split, which takes the value apart, and Pad, which adds leading zeros. Device time enters
 * through DeviceUtcNow, which TimeMgr falls back on when it has no network time to use;
 * GetNowDateTimeString asks TimeMgr and so follows a synchronised clock.
 */
#include "src/Common/TimeUtil.h"

#include <algorithm>
#include <cstdio>

#include "src/Common/TimeMgr.h"

namespace Common {
namespace {

using namespace std::chrono;

// A static inside the function exists from the first call on, whatever the order in which other
// statics are set up. It stays empty until SetDeviceClock fills it.
std::function<DateTime()>& DeviceClock() {
    static std::function<DateTime()> clock;
    return clock;
}

// Years of four digits; a negative year (never produced by the conversions) keeps its sign.
std::string Pad(long long value, int width) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*lld", width, value);
    return buffer;
}

struct Fields {
    int year;
    unsigned month, day;
    long long hour, minute, second;
};

Fields Split(DateTime dateTime) {
    // floor, not a truncating cast, keeps the time of day from going negative before 1970: 23:00
    // on 1969-12-31 is -1 hour, which floors to day -1 and leaves 23 hours.
    const auto day = floor<days>(dateTime);
    const year_month_day ymd{day};
    const hh_mm_ss<microseconds> time{dateTime - day};
    return {static_cast<int>(ymd.year()),
            static_cast<unsigned>(ymd.month()),
            static_cast<unsigned>(ymd.day()),
            static_cast<long long>(time.hours().count()),
            static_cast<long long>(time.minutes().count()),
            static_cast<long long>(time.seconds().count())};
}

}  // namespace

DateTime TimeUtil::Make(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // Months past 12 roll into later years, days past the month's end into later months.
    const year_month_day first =
        std::chrono::year{year} / std::chrono::month{1} / std::chrono::day{1} + months{month - 1};
    // Every month has a first day, so the month step can't land on an invalid date; the rest is
    // added as durations. Month 13, day 32 of 2024 gives 2025-01-01 plus 31 days, 2025-02-01, and
    // day 0 is the last day of the month before.
    return DateTime{local_days{first}} + days{day - 1} + hours{hour} + minutes{minute} + seconds{second} +
           milliseconds{millisecond};
}

DateTime TimeUtil::MinValue() {
    return DateTime{local_days{std::chrono::year{1} / 1 / 1}};
}

DateTime TimeUtil::MaxValue() {
    return DateTime{local_days{std::chrono::year{9999} / 12 / 31}} + days{1} - microseconds{1};
}

int64_t TimeUtil::ToTimeStamp(DateTime dateTime) {
    return duration_cast<milliseconds>(dateTime - Epoch()).count();
}

int64_t TimeUtil::ToTimeMillisecond(DateTime dateTime) {
    return ToTimeStamp(dateTime);
}

int64_t TimeUtil::ToTimeSecond(DateTime dateTime) {
    // Drops the fraction, so 1999 ms give 1, whereas TimeMgr's GetTimeStamp rounds to 2.
    return duration_cast<seconds>(dateTime - Epoch()).count();
}

int64_t TimeUtil::ToTimeMinute(DateTime dateTime) {
    return duration_cast<minutes>(dateTime - Epoch()).count();
}

DateTime TimeUtil::ToDateTime(int64_t ms) {
    // Clamp before scaling to microseconds, which would overflow for counts this large.
    const int64_t lo = ToTimeStamp(MinValue());
    const int64_t hi = ToTimeStamp(MaxValue());
    // The upper bound was cut to whole milliseconds, so the latest result ends in .999, just under
    // MaxValue.
    return Epoch() + milliseconds{std::clamp(ms, lo, hi)};
}

DateTime TimeUtil::ToDateTime_Milliseconds(int64_t ms) {
    return ToDateTime(ms);
}

DateTime TimeUtil::ToDateTime_Seconds(int32_t s) {
    // Needs no clamp: 32 bits of seconds reach only about 68 years either side of the epoch.
    return Epoch() + seconds{s};
}

std::string TimeUtil::ToDay(DateTime dateTime) {
    const Fields f = Split(dateTime);
    return Pad(f.year, 4) + Pad(f.month, 2) + Pad(f.day, 2);
}

std::string TimeUtil::FormatDateTime(DateTime dateTime) {
    const Fields f = Split(dateTime);
    return Pad(f.year, 4) + "-" + Pad(f.month, 2) + "-" + Pad(f.day, 2) + " " + Pad(f.hour, 2) + ":" +
           Pad(f.minute, 2) + ":" + Pad(f.second, 2);
}

std::string TimeUtil::GetNowDateTimeString() {
    return FormatDateTime(TimeMgr::Instance().NowTime());
}

int64_t TimeUtil::GetGapSeconds(DateTime d1, DateTime d2) {
    // Positive when `d1` is the later one; a part of a second is dropped.
    return duration_cast<seconds>(d1 - d2).count();
}

DateTime TimeUtil::DeviceUtcNow() {
    if (DeviceClock()) return DeviceClock()();
    // The system clock counts universal time since 1970; its count is the wall-clock value.
    const auto now = time_point_cast<microseconds>(system_clock::now());
    return DateTime{now.time_since_epoch()};
}

void TimeUtil::SetDeviceClock(std::function<DateTime()> clock) {
    // Passing an empty function brings the system clock back, as DeviceUtcNow tests for one before
    // calling it.
    DeviceClock() = std::move(clock);
}

}  // namespace Common
