/*
 * Checks float-to-integer conversion, rounding, clamping, interpolation, angle and
 * spring-smoothing helpers against fixed expected values. Tables pair an input with its result,
 * and their loops stream the input into the failure message because the rows share one check.
 * Exact comparison is used where the result must land on a precise value, such as a saturated
 * integer or a reached target, and a tolerance where float rounding may differ. The spring tests
 * also follow the velocity argument, which SmoothDamp updates in place and which has to be carried
 * from one step to the next.
 */
#include "engine/util/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Also passed as maxSpeed in the spring tests, where it means the speed is not limited.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(FloatToIntTest, TruncatesAndSaturates) {
    struct Case {
        float in;
        int32_t out;
    };
    // In C++ a plain cast of NaN or of an out-of-range float to int is undefined, so those rows
    // need handling before the cast. The 2.9 and -2.9 rows show truncation toward zero, where a
    // floor would give -3 for the second.
    const Case cases[] = {
        {0.0f, 0},
        {-0.0f, 0},
        {2.9f, 2},
        {-2.9f, -2},
        {0.999999f, 0},
        {16777216.0f, 16777216},
        {2147483520.0f, 2147483520},  // largest float below 2^31
        {2147483648.0f, INT32_MAX},   // 2^31
        {1e20f, INT32_MAX},
        {-2147483648.0f, INT32_MIN},  // exactly representable: not a saturation
        {-2147483904.0f, INT32_MIN},  // next float below -2^31
        {-1e20f, INT32_MIN},
        {kInf, INT32_MAX},
        {-kInf, INT32_MIN},
        {kNaN, 0},
        {-kNaN, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToInt(c.in), c.out) << c.in;
}

// Asks only whether the call compiles. A double or an int would normally convert to float
// silently, so the two negative assertions hold just as long as FloatToInt refuses those types;
// loosening its signature breaks the build here.
template <class T>
concept ConvertsThroughFloatToInt = requires(T v) {
    FloatToInt(v);
};
static_assert(ConvertsThroughFloatToInt<float>);
static_assert(!ConvertsThroughFloatToInt<double>,
              "a double must say DoubleToInt, not lose bits through float");
// An int passed through float can change value: 16777217 would come back as 16777216.
static_assert(!ConvertsThroughFloatToInt<int>);

TEST(FloatToIntTest, SixtyFourBitTwinsSaturateAtTheirOwnRange) {
    // 3e9 lies above INT32_MAX (2147483647) but is exact as a float, so a 32-bit step inside the
    // conversion would show up here.
    EXPECT_EQ(FloatToLong(3e9f), 3000000000LL);
    EXPECT_EQ(FloatToLong(-3e9f), -3000000000LL);
    EXPECT_EQ(FloatToLong(9.3e18f), INT64_MAX);
    EXPECT_EQ(FloatToLong(-9.3e18f), INT64_MIN);
    EXPECT_EQ(FloatToLong(kNaN), 0);
    // Truncation comes before the range check in effect: 2147483647.9 becomes 2147483647, which
    // still fits.
    EXPECT_EQ(DoubleToInt(2147483647.9), INT32_MAX);
    EXPECT_EQ(DoubleToInt(-2147483648.9), INT32_MIN);
    EXPECT_EQ(DoubleToInt(2147483648.0), INT32_MAX);
    EXPECT_EQ(DoubleToInt(16777217.0), 16777217);  // would be 16777216 through float
    // 2^53 + 1 has no double of its own, so the literal is already 9007199254740992 before the
    // call.
    EXPECT_EQ(DoubleToLong(9007199254740993.0), 9007199254740992LL);
    EXPECT_EQ(DoubleToLong(1e300), INT64_MAX);
    EXPECT_EQ(DoubleToLong(std::nan("")), 0);
}

TEST(MathfTest, RoundToIntHalvesToEven) {
    struct Case {
        float in;
        int32_t out;
    };
    // The rows 0.49999997 and 8388609 rule out rounding by floor(x + 0.5) in float: the sums round
    // to 1.0 and 8388610, giving 1 and 8388610 instead of 0 and 8388609.
    const Case cases[] = {
        {0.5f, 0}, {1.5f, 2}, {2.5f, 2},   {-0.5f, 0},       {-1.5f, -2},           {-2.5f, -2},
        {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {0.49999997f, 0}, {8388609.0f, 8388609}, {3e9f, INT32_MAX},
        {kNaN, 0}};
    for (const auto& c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
    EXPECT_EQ(Mathf::Round(3.5f), 4.0f);
}

TEST(MathfTest, FloorAndCeilToInt) {
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(1.999f), 1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.001f), 2);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT32_MIN);
    EXPECT_EQ(Mathf::CeilToInt(1e20f), INT32_MAX);
}

TEST(MathfTest, ClampAndLerpFamily) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1, 0, 3), 0);
    // An integer overload would cut 0.5 down to 0 here.
    EXPECT_FLOAT_EQ(Mathf::Clamp(0.5f, 0, 1), 0.5f);  // mixed types compute in float
    EXPECT_EQ(Mathf::Clamp(5, 10, 0), 10);            // min is checked first
    EXPECT_EQ(Mathf::Clamp01(-2.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(2.0f), 1.0f);

    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    // Equal ends would divide by zero; the defined answer is 0 whatever the value.
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f);

    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    // Only 1 is left to go and the step is 3, so the result is the target itself, not 12.
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
}

TEST(MathfTest, SignApproximatelyRepeatPingPong) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // The tolerance scales with the operands, so near zero it is far too small to swallow 1e-30.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));

    EXPECT_FLOAT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);
    // A bare fmod would return -10; the result has to be shifted into 0..360.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10.0f, 360.0f), 350.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    // One there-and-back trip over length 2 takes 4, so 5 is the same as 1, while 3 is one step
    // back from the top.
    EXPECT_FLOAT_EQ(Mathf::PingPong(5.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1.5f, 2.0f), 1.5f);
}

TEST(MathfTest, AnglesTakeTheShortWayRound) {
    // 350 - 10 is 340, more than half a turn, so 360 is taken off to give -20.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 720.0f + 90.0f), 90.0f);
    // The result is 350 + 20 * 0.5 and is not wrapped back to 0, so callers may see angles outside
    // 0..360.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 2.0f), -10.0f);  // t is clamped
}

// Expected values worked out by hand from the spring formula
// (omega = 2/smoothTime, decay = 1/(1 + x + 0.48x^2 + 0.235x^3), x = omega*dt).
TEST(SmoothDampTest, FloatStepsMatchTheFormula) {
    struct Case {
        float current, target, velocity, smoothTime, maxSpeed, dt;
        float out, outVelocity;
    };
    // First row: omega is 2 and x is 0.2, so decay is 1/1.22108 = 0.818947. The offset -10 plus
    // the step -20 * 0.1 gives -12, and 10 - 12 * 0.818947 = 0.17263. The third row starts from
    // the first row's output position and velocity.
    const Case cases[] = {
        {0, 10, 0, 1, kInf, 0.1f, 0.17263406f, 3.27578865f},
        {0, 10, 0, 1, 5, 0.1f, 0.08631703f, 1.63789432f},  // change limited to maxSpeed*smoothTime
        {0.17263406f, 10, 3.27578865f, 1, kInf, 0.1f, 0.61055765f, 5.36539563f},  // second step
        {0, 1, 0, 0, kInf, 0.1f, 0.99999894f, 0.02125487f},  // smoothTime raised to 0.0001
        {0, 1, 0, -3, kInf, 0.1f, 0.99999894f, 0.02125487f},
        {9.99f, 10, 100, 1, kInf, 0.1f, 10.0f, 0.0f},  // would overshoot: stops on target
    };
    for (const auto& c : cases) {
        // SmoothDamp writes the new velocity back, so it gets a copy of the constant table entry.
        float v = c.velocity;
        float out = Mathf::SmoothDamp(c.current, c.target, v, c.smoothTime, c.maxSpeed, c.dt);
        EXPECT_NEAR(out, c.out, 2e-5f) << c.current << " -> " << c.target;
        EXPECT_NEAR(v, c.outVelocity, 2e-5f) << c.current << " -> " << c.target;
    }
}

TEST(SmoothDampTest, ConvergesWithoutOvershootAndSurvivesZeroDeltaTime) {
    float x = 0.0f, v = 0.0f;
    // 200 frames at 1/60 s are about 3.3 s, or 11 smoothing times, enough to settle within the
    // tolerance. Both x and v feed the next step.
    for (int i = 0; i < 200; ++i) {
        x = Mathf::SmoothDamp(x, 5.0f, v, 0.3f, kInf, 1.0f / 60.0f);
        ASSERT_LE(x, 5.0f);
    }
    EXPECT_NEAR(x, 5.0f, 1e-3f);

    float at = 5.0f, vel = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(at, 5.0f, vel, 0.3f, kInf, 0.0f), 5.0f);
    EXPECT_EQ(vel, 0.0f);  // not NaN from 0/0
}

TEST(SmoothDampTest, VectorsLimitTheWholeStepAndStopOnTarget) {
    Vector2 v2{};
    // The offset (3, 4) has length 5 and the limit is maxSpeed * smoothTime = 2, so it shrinks to
    // (1.2, 1.6) and keeps its direction. Limiting each axis by itself would give (2, 2).
    Vector2 out = Mathf::SmoothDamp(Vector2{0, 0}, Vector2{3, 4}, v2, 1.0f, 2.0f, 0.1f);
    EXPECT_NEAR(out.x, 0.02071609f, 2e-6f);
    EXPECT_NEAR(out.y, 0.02762145f, 2e-6f);
    EXPECT_NEAR(v2.x, 0.39309464f, 2e-6f);
    EXPECT_NEAR(v2.y, 0.52412618f, 2e-6f);

    Vector2 free{};
    out = Mathf::SmoothDamp(Vector2{0, 0}, Vector2{3, 4}, free, 1.0f, kInf, 0.1f);
    EXPECT_NEAR(out.x, 0.05179022f, 2e-6f);
    EXPECT_NEAR(out.y, 0.06905362f, 2e-6f);

    // At speed 100 a single step would pass the target 0.01 away, so the position snaps to it and
    // the whole velocity is cleared.
    Vector3 v3{100, 0, 0};
    Vector3 out3 = Mathf::SmoothDamp(Vector3{9.99f, 0, 0}, Vector3{10, 0, 0}, v3, 1.0f, kInf, 0.1f);
    EXPECT_EQ(out3, (Vector3{10, 0, 0}));
    EXPECT_EQ(v3, Vector3{});

    Vector3 w{};
    Vector3 moved = Mathf::SmoothDamp(Vector3{0, 0, 0}, Vector3{0, 0, 10}, w, 1.0f, kInf, 0.1f);
    EXPECT_NEAR(moved.z, 0.17263406f, 2e-5f);
    EXPECT_EQ(moved.x, 0.0f);
}

}  // namespace
}  // namespace engine
