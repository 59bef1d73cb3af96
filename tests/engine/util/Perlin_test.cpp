/*
 * Samples the noise function over grids and single points to check its range, its smoothness, its
 * repetition and its answers to non-finite or huge input. No sample depends on an earlier one.
 */
#include "engine/util/Perlin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(PerlinTest, StaysInUnitRangeAndIsNotFlat) {
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 400; ++i)
        for (int j = 0; j < 400; ++j) {
            // The steps cover roughly 15 by 16 lattice cells, with x running from negative to
            // positive.
            float n = Perlin::Noise(i * 0.037f - 7.0f, j * 0.041f + 3.0f);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lo = std::min(lo, n);
            hi = std::max(hi, n);
        }
    EXPECT_LT(lo, 0.25f);
    EXPECT_GT(hi, 0.75f);
}

TEST(PerlinTest, HalfOnLatticePointsAndSmoothBetween) {
    for (int x = -3; x <= 3; ++x)
        for (int y = -3; y <= 3; ++y) EXPECT_FLOAT_EQ(Perlin::Noise(float(x), float(y)), 0.5f);

    // Neighbouring samples differ by little: no jumps across cell borders.
    for (int i = 0; i < 2000; ++i) {
        float x = i * 0.01f - 10.0f;
        // Over a distance of 0.001 this allows a slope of 5, so a jump at a cell border stands
        // out.
        ASSERT_LT(std::fabs(Perlin::Noise(x, 2.3f) - Perlin::Noise(x + 0.001f, 2.3f)), 0.005f) << x;
    }
}

TEST(PerlinTest, FixedTableRepeatsAndOddInputIsSafe) {
    EXPECT_EQ(Perlin::Noise(1.3f, 4.7f), Perlin::Noise(1.3f, 4.7f));
    // Quarters stay exact after adding 256 or subtracting 512, so only the repetition is tested.
    EXPECT_FLOAT_EQ(Perlin::Noise(1.25f, 4.75f), Perlin::Noise(1.25f + 256.0f, 4.75f - 512.0f));
    EXPECT_NE(Perlin::Noise(1.3f, 4.7f), Perlin::Noise(4.7f, 1.3f));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Perlin::Noise(nan, 1.0f), 0.5f);
    EXPECT_EQ(Perlin::Noise(inf, -inf), 0.5f);
    float huge = Perlin::Noise(3e9f, -1e30f);
    EXPECT_GE(huge, 0.0f);
    EXPECT_LE(huge, 1.0f);
}

}  // namespace
}  // namespace engine
