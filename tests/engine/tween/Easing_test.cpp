/*
 * Checks EaseValue and EaseName against known results. Loops over every Ease pin the ends of each
 * curve and the clamping of the input, a table pins values in between, and symmetry rules tie the
 * In, Out and InOut forms of a family together. The last tests cover the optional overshoot,
 * amplitude and period arguments and the names.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

namespace {

constexpr float kEps = 1e-5f;

TEST(EasingTest, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    // Relies on the enum values running from 0 to kEaseCount - 1 without gaps.
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = static_cast<Ease>(i);
        // An exact comparison: the plain InExpo formula gives 2 to the power -10, about 0.00098,
        // at 0, so the ends cannot be left to the formulas.
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f) << EaseName(e);
    }
}

TEST(EasingTest, InputOutsideTheUnitRangeIsClamped) {
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, 2.0f), 1.0f) << EaseName(e);
        // NaN fails every ordered comparison, so a clamp written with < and > alone could let it
        // through; it has to come out as 0.
        EXPECT_EQ(EaseValue(e, std::numeric_limits<float>::quiet_NaN()), 0.0f) << EaseName(e);
    }
}

struct Point {
    Ease ease;
    float t;
    float expected;
};

// For example InBack at 0.5 is 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975, below 0 because back
// curves may leave the unit range.
TEST(EasingTest, ValuesInsideTheRangeMatchTheFormulas) {
    // Worked out by hand from the Penner formulas (overshoot/amplitude 1.70158, period 0.3).
    const Point points[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.5f, 0.13397460f},
        {Ease::OutCirc, 0.5f, 0.86602540f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InElastic, 0.5f, -0.05288374f},
        {Ease::OutElastic, 0.5f, 0.97836626f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Point& p : points)
        EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, kEps) << EaseName(p.ease) << " at " << p.t;
}

TEST(EasingTest, OutIsInMirroredAndInOutIsBothHalvesScaled) {
    // Families whose three variants are the same curve; elastic and back's in-out differ on purpose.
    const Ease families[][3] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const auto& f : families) {
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            // The columns of a family are In, Out and InOut. At t = 0.05 OutQuad gives 1 - 0.95 *
            // 0.95 = 0.0975.
            EXPECT_NEAR(EaseValue(f[1], t), 1.0f - EaseValue(f[0], 1.0f - t), kEps)
                << EaseName(f[1]) << " " << t;
            float half = t * 0.5f;
            EXPECT_NEAR(EaseValue(f[2], half), EaseValue(f[0], t) * 0.5f, kEps)
                << EaseName(f[2]) << " " << half;
            // The second half: t = 0.05 puts the input at 0.525, where InOutQuad gives 0.5 +
            // 0.0975 / 2 = 0.54875.
            EXPECT_NEAR(EaseValue(f[2], 0.5f + half), 0.5f + EaseValue(f[1], t) * 0.5f, kEps)
                << EaseName(f[2]) << " " << 0.5f + half;
        }
    }
}

TEST(EasingTest, BackOvershootIsAdjustable) {
    // With no overshoot the back curve is the cubic one; more overshoot goes further past 1.
    for (float t = 0.1f; t < 1.0f; t += 0.2f) {
        EXPECT_NEAR(EaseValue(Ease::OutBack, t, 0.0f), EaseValue(Ease::OutCubic, t), kEps);
        EXPECT_NEAR(EaseValue(Ease::InBack, t, 0.0f), EaseValue(Ease::InCubic, t), kEps);
    }
    // At 0.7 the default overshoot gives about 1.080 and an overshoot of 3 gives 1.162.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f, 3.0f), EaseValue(Ease::OutBack, 0.7f));
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);
}

TEST(EasingTest, ElasticAmplitudeAndPeriodShapeTheWobble) {
    // Amplitude below 1 counts as 1; a longer period wobbles less often.
    EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.3f, 0.5f, 0.3f), EaseValue(Ease::OutElastic, 0.3f, 1.0f, 0.3f),
                kEps);
    // By the Penner formula at amplitude 1, a period of 0.3 gives 0.875 here and 0.6 gives 1.125,
    // on opposite sides of the target.
    EXPECT_NE(EaseValue(Ease::OutElastic, 0.3f, 1.0f, 0.3f), EaseValue(Ease::OutElastic, 0.3f, 1.0f, 0.6f));
}

TEST(EasingTest, NamesFollowTheEnum) {
    EXPECT_EQ(EaseName(Ease::Linear), "Linear");
    EXPECT_EQ(EaseName(Ease::OutQuad), "OutQuad");
    EXPECT_EQ(EaseName(Ease::InOutBounce), "InOutBounce");
    // kEaseCount is one past the last ease, so the name lookup must cope with a value outside the
    // enum.
    EXPECT_EQ(EaseName(static_cast<Ease>(kEaseCount)), "Unknown");
}

}  // namespace
