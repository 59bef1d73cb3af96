/*
 * Pins how calendar times turn into second, minute and millisecond counts from the 1970 epoch and
 * back, and how they print. The plain tests pass fixed dates through Make, so their results do not
 * depend on the machine's clock. The fixture-based test reads the real clock first and only then
 * installs a fixed one, an order it needs because the replacement would hide the device's time.
 */
#include "src/Common/TimeUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "CommonFixture.h"

namespace {

using Common::DateTime;
using Common::TimeUtil;
using std::chrono::milliseconds;

TEST(TimeUtilTest, CountsFromTheEpochTruncateTowardZero) {
    const DateTime t = TimeUtil::Make(1970, 1, 1, 0, 0, 1, 999);
    EXPECT_EQ(TimeUtil::ToTimeSecond(t), 1);
    EXPECT_EQ(TimeUtil::ToTimeStamp(t), 1999);
    EXPECT_EQ(TimeUtil::ToTimeMillisecond(t), 1999);
    EXPECT_EQ(TimeUtil::ToTimeMinute(TimeUtil::Make(1970, 1, 1, 1, 59, 59)), 119);

    // Half a second before the epoch: -0.5 s is cut to 0 seconds, where rounding down would give
    // -1.
    const DateTime before = TimeUtil::Make(1969, 12, 31, 23, 59, 59, 500);
    EXPECT_EQ(TimeUtil::ToTimeStamp(before), -500);
    EXPECT_EQ(TimeUtil::ToTimeSecond(before), 0);
    EXPECT_EQ(TimeUtil::ToTimeMinute(before), 0);
    // The gap is the first time minus the second: 0 - 1.9 s = -1.9, cut to -1.
    EXPECT_EQ(TimeUtil::GetGapSeconds(TimeUtil::Make(2024, 1, 1), TimeUtil::Make(2024, 1, 1, 0, 0, 1, 900)),
              -1);
}

TEST(TimeUtilTest, ConvertsCountsToDateTimes) {
    EXPECT_EQ(TimeUtil::ToDateTime_Seconds(86400), TimeUtil::Make(1970, 1, 2));
    EXPECT_EQ(TimeUtil::ToDateTime_Seconds(0), TimeUtil::Epoch());
    EXPECT_EQ(TimeUtil::ToDateTime_Seconds(std::numeric_limits<int32_t>::max()),
              TimeUtil::Make(2038, 1, 19, 3, 14, 7));
    EXPECT_EQ(TimeUtil::ToDateTime_Seconds(std::numeric_limits<int32_t>::min()),
              TimeUtil::Make(1901, 12, 13, 20, 45, 52));
    EXPECT_EQ(TimeUtil::ToDateTime(1704067200123), TimeUtil::Make(2024, 1, 1, 0, 0, 0, 123));
    EXPECT_EQ(TimeUtil::ToDateTime_Milliseconds(-1), TimeUtil::Epoch() - milliseconds(1));
    // Counts beyond the calendar's range are kept inside it rather than overflowing.
    EXPECT_EQ(TimeUtil::ToDateTime(std::numeric_limits<int64_t>::max()),
              TimeUtil::ToDateTime(TimeUtil::ToTimeStamp(TimeUtil::MaxValue())));
    // The lowest count stops at the first day of year 1.
    EXPECT_EQ(TimeUtil::ToDay(TimeUtil::ToDateTime(std::numeric_limits<int64_t>::min())), "00010101");
}

TEST(TimeUtilTest, FormatsDatesWithFixedWidths) {
    EXPECT_EQ(TimeUtil::ToDay(TimeUtil::Make(2024, 3, 5, 17, 4, 9)), "20240305");
    EXPECT_EQ(TimeUtil::FormatDateTime(TimeUtil::Make(2024, 3, 5, 17, 4, 9)), "2024-03-05 17:04:09");
    EXPECT_EQ(TimeUtil::ToDay(TimeUtil::Make(1, 1, 1)), "00010101");
    EXPECT_EQ(TimeUtil::ToDay(TimeUtil::Make(2024, 13, 1)), "20250101");  // rolls over
    // 2024 is a leap year, so day 30 is one past 29 February and becomes 1 March.
    EXPECT_EQ(TimeUtil::ToDay(TimeUtil::Make(2024, 2, 30)), "20240301");
}

using TimeUtilClockTest = common_test::CommonTest;

TEST_F(TimeUtilClockTest, DeviceTimeIsUniversalTime) {
    const auto before = std::chrono::system_clock::now();
    const DateTime now = TimeUtil::DeviceUtcNow();
    const auto after = std::chrono::system_clock::now();
    const int64_t ms = TimeUtil::ToTimeStamp(now);
    // The two clock readings bracket the call, and both are cut to whole milliseconds like ms, so
    // equality is allowed at either end.
    EXPECT_GE(ms, std::chrono::duration_cast<milliseconds>(before.time_since_epoch()).count());
    EXPECT_LE(ms, std::chrono::duration_cast<milliseconds>(after.time_since_epoch()).count());

    TimeUtil::SetDeviceClock([] { return TimeUtil::Make(2030, 6, 1, 12, 0, 0); });
    EXPECT_EQ(TimeUtil::GetNowDateTimeString(), "2030-06-01 12:00:00");
}

}  // namespace
