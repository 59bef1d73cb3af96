/*
 * Checks how Screen keeps its size and safe area consistent. Both are static state, so the fixture
 * resets them around each test, and the steps below build on the size set before them.
 */
#include "engine/app/Screen.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }
    LogCapture log_;
};

TEST_F(ScreenTest, SizeAndSafeArea) {
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1920));

    Screen::SetSize(720, 1280);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 720, 1280));
    Screen::SetSafeArea(Rect(0, 40, 720, 1200));
    EXPECT_EQ(Screen::safeArea(), Rect(0, 40, 720, 1200));
    Screen::SetSize(720, 1000);  // the kept safe area is clipped to the new screen
    // The kept area spans 40 to 1240. Cut at 1000, its height becomes 960.
    EXPECT_EQ(Screen::safeArea(), Rect(0, 40, 720, 960));

    const struct {
        Rect area;
        Rect expected;
    } areas[] = {
        {Rect(-10, -10, 2000, 3000), Rect(0, 0, 720, 1000)},
        {Rect(800, 0, 10, 10), Rect(0, 0, 720, 1000)},  // nothing left: the whole screen
        {Rect(0, 0, std::numeric_limits<float>::quiet_NaN(), 5), Rect(0, 0, 720, 1000)},
    };
    // The first area is clipped on all sides, the second starts beyond the width of 720, and the
    // third has a NaN width. All give the full screen.
    for (const auto& a : areas) {
        Screen::SetSafeArea(a.area);
        EXPECT_EQ(Screen::safeArea(), a.expected);
    }

    // A zero width rejects the whole call, so the height stays 1000 too.
    Screen::SetSize(0, 100);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_TRUE(log_.Contains("ignored"));
    Screen::ClearSafeArea();
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 720, 1000));
}

}  // namespace
}  // namespace engine
