/*
 * Tests the clock that follows the device until a network time is given and then carries that time
 * forward, along with the counts, date texts and duration labels. Tests that read the clock either
 * replace the device's clock or synchronise to a chosen moment, so their results don't depend on
 * the day they run. The label functions are static and work on plain numbers, which is why their
 * test needs no fixture.
 */
#include "src/Common/TimeMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "CommonFixture.h"
#include "engine/core/Log.h"

namespace {

using Common::TimeMgr;
using Common::TimeUtil;

class TimeMgrTest : public common_test::CommonTest {
protected:
    static TimeMgr& Clock() { return TimeMgr::Instance(); }
};

TEST_F(TimeMgrTest, BeforeAnySynchronisationTheClockIsTheDevicesUniversalTime) {
    // Half an hour before midnight: a shift into a zone one hour ahead would turn the date into
    // 20310204.
    TimeUtil::SetDeviceClock([] { return TimeUtil::Make(2031, 2, 3, 23, 30); });
    EXPECT_FALSE(Clock().IsSynced());
    EXPECT_EQ(Clock().NowTime(), TimeUtil::Make(2031, 2, 3, 23, 30));
    EXPECT_EQ(Clock().GetDateString(), "20310203");
}

TEST_F(TimeMgrTest, AfterSynchronisationTheClockRunsOnWithRealTime) {
    // The device's year is far from the network's, so each result below shows which of the two
    // clocks answered.
    TimeUtil::SetDeviceClock([] { return TimeUtil::Make(1999, 9, 9); });
    // Some frames pass first, so the clock has to count from the moment of synchronisation and not
    // from the engine's start.
    Frames(7);
    engine::LogCapture log;
    Clock().SyncTime(TimeUtil::Make(2024, 1, 1), false);
    EXPECT_TRUE(log.Contains("同步网络时间: 2024-01-01 00:00:00    isLocalTime:False"));
    EXPECT_TRUE(Clock().IsSynced());
    // Ninety seconds on top of midnight must read 00:01:30.
    engine::Engine::Instance().RunSeconds(90.0);
    EXPECT_EQ(Clock().NowTime(), TimeUtil::Make(2024, 1, 1, 0, 1, 30));
    EXPECT_EQ(Clock().GetDateString(), "20240101");
    EXPECT_EQ(TimeUtil::GetNowDateTimeString(), "2024-01-01 00:01:30");

    // Without network time the device's clock answers again.
    Clock().isUseNetTime = false;
    EXPECT_EQ(Clock().NowTime(), TimeUtil::Make(1999, 9, 9));
}

TEST_F(TimeMgrTest, CountsOfNowTime) {
    struct Case {
        int64_t ms;         // NowTime as milliseconds since the epoch
        const char* stamp;  // rounded, halves to even
        int64_t day;
    };
    // 2.5 s rounds to 2 but 3.5 s to 4, and -1.5 s to -2. The day is cut toward zero, so -1500 ms
    // is still day 0, where rounding down would give -1.
    const Case cases[] = {
        {2500, "2", 0}, {3500, "4", 0}, {3499, "3", 0}, {86400000, "86400", 1}, {-1500, "-2", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        Clock().SyncTime(TimeUtil::ToDateTime(c.ms), false);
        EXPECT_EQ(Clock().GetTimeStamp(), c.stamp);
        EXPECT_EQ(Clock().GetUtcNowDay(), c.day);
        EXPECT_EQ(Clock().GetUtcNowTime(), std::stoi(c.stamp));
    }
    // This moment is 2147483647 seconds after the epoch, the largest 32-bit value. One second
    // later the number is refused with nullopt, while the text stamp goes on counting.
    Clock().SyncTime(TimeUtil::Make(2038, 1, 19, 3, 14, 7), false);
    EXPECT_EQ(Clock().GetUtcNowTime(), std::numeric_limits<int32_t>::max());
    Clock().SyncTime(TimeUtil::Make(2038, 1, 19, 3, 14, 8), false);
    EXPECT_EQ(Clock().GetUtcNowTime(), std::nullopt);
    EXPECT_EQ(Clock().GetTimeStamp(), "2147483648");
}

TEST_F(TimeMgrTest, TimeConfirmRunsEveryHandlerOnEveryCall) {
    int a = 0, b = 0, late = 0;
    Clock().timeConfirm.push_back([&] { ++a; });
    // Stands between two counting handlers: b reaching 1 proves that an exception is logged and
    // doesn't stop the handlers after it.
    Clock().timeConfirm.push_back([] { throw std::runtime_error("handler broke"); });
    Clock().timeConfirm.push_back([&] {
        ++b;
        // Grows the list while it is being run. The check on b adds the handler only once;
        // otherwise each confirmation would add another.
        if (b == 1) Clock().timeConfirm.push_back([&] { ++late; });
    });
    engine::LogCapture log;
    Clock().TimeConfirm();
    EXPECT_TRUE(Clock().isTimeConfirm);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(late, 0);  // added during the run: from the next confirmation on
    EXPECT_TRUE(log.Contains("handler broke"));
    Clock().TimeConfirm();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(late, 1);
}

TEST(TimeMgrFormatTest, DurationLabels) {
    struct Case {
        double value;
        const char* sym;
        const char* two;
        const char* three;
    };
    // 3725 s is 1 h, 2 min and 5 s; from one hour on, FormatTime_2 and FormatTime_3 leave out the
    // seconds. Hours aren't folded into days, so 25 * 3600 reads 25h. -61 shows just its
    // remainder, -61 % 60 = -1, and NaN reads as zero.
    const Case cases[] = {
        {0, "00s", "00s", "00:00s"},
        {5, "05s", "05s", "00:05s"},
        {59, "59s", "59s", "00:59s"},
        {59.4, "59s", "59s", "00:59s"},
        {59.9996, "01m:00s", "01m:00s", "01m:00s"},  // rounded to whole milliseconds first
        {61, "01m:01s", "01m:01s", "01m:01s"},
        {3600, "01h:00m:00s", "01h:00m", "01h:00m"},
        {3725, "01h:02m:05s", "01h:02m", "01h:02m"},
        {25 * 3600, "25h:00m:00s", "25h:00m", "25h:00m"},
        {26 * 3600 + 5 * 60, "26h:05m:00s", "26h:05m", "26h:05m"},
        {360000, "100h:00m:00s", "100h:00m", "100h:00m"},
        {-61, "-01s", "-01s", "00:-01s"},
        {std::nan(""), "00s", "00s", "00:00s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TimeMgr::FormatTime_sym(c.value), c.sym);
        EXPECT_EQ(TimeMgr::FormatTime_2(c.value), c.two);
        EXPECT_EQ(TimeMgr::FormatTime_3(c.value), c.three);
    }
    // Out of any sensible range: still a label, never undefined behaviour.
    EXPECT_FALSE(TimeMgr::FormatTime_2(1e300).empty());
    EXPECT_FALSE(TimeMgr::FormatTime_2(-std::numeric_limits<double>::infinity()).empty());

    // Takes whole seconds and keeps all three fields at any size; hours may grow past two digits.
    EXPECT_EQ(TimeMgr::FormatTime(3725), "01:02:05");
    EXPECT_EQ(TimeMgr::FormatTime(360000), "100:00:00");
    EXPECT_EQ(TimeMgr::FormatTime(0), "00:00:00");
    EXPECT_EQ(TimeMgr::FormatTime(-5), "00:00:-05");
    // The smallest int has no positive counterpart, so negating it would overflow; only a
    // non-empty label is asked for.
    EXPECT_FALSE(TimeMgr::FormatTime(std::numeric_limits<int>::min()).empty());
}

}  // namespace
