/*
 * Checks the seeded generator: fixed sequences, saved and restored state, and the bounds of float
 * and integer ranges. A draw advances the state, so the tests set it again before an exact
 * expectation or make two generators draw in the same order. The shared Random stream is compared
 * with a local RandomSource given the same seed.
 */
#include "engine/util/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

// States whose next draw has all 23 value bits clear / set, so value() is exactly 0 / 1.
constexpr RandomSource::State kNextIsZero{0, 1, 1, 0};
// With a first word of 0, xorshift128 draws w ^ (w >> 19). Here 0x007FFFF0 >> 19 is 0xF, which
// gives 0x007FFFFF.
constexpr RandomSource::State kNextIsOne{0, 1, 1, 0x007FFFF0};

TEST(RandomSourceTest, SequenceIsFixedForASeed) {
    // xorshift128 seeded with the Mersenne Twister step, worked out independently.
    RandomSource r(12345);
    EXPECT_EQ(r.NextUInt(), 0x294b1decu);
    EXPECT_EQ(r.NextUInt(), 0xdaf324ccu);
    EXPECT_EQ(r.NextUInt(), 0x2144297fu);

    RandomSource a(7), b(7), c(8);
    for (int i = 0; i < 100; ++i) {
        uint32_t x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt());
        if (i == 0) {
            EXPECT_NE(x, c.NextUInt());
        }
    }
}

TEST(RandomSourceTest, StateRoundTripReplaysTheStream) {
    RandomSource r(99);
    r.NextUInt();
    RandomSource::State saved = r.GetState();
    // A braced list is evaluated left to right, so value() draws before Range(); the replay below
    // has to keep that order.
    std::vector<float> first{r.value(), r.Range(0.0f, 10.0f)};
    int firstInt = r.Range(0, 1000);
    r.SetState(saved);
    EXPECT_EQ(r.value(), first[0]);
    EXPECT_EQ(r.Range(0.0f, 10.0f), first[1]);
    EXPECT_EQ(r.Range(0, 1000), firstInt);

    r.SetState(RandomSource::State{});  // all zero would be stuck at zero forever
    EXPECT_EQ(r.GetState(), RandomSource(0).GetState());
}

TEST(RandomSourceTest, FloatRangeIncludesBothEnds) {
    RandomSource r;
    r.SetState(kNextIsZero);
    EXPECT_EQ(r.value(), 0.0f);
    r.SetState(kNextIsOne);
    EXPECT_EQ(r.value(), 1.0f);

    r.SetState(kNextIsZero);
    EXPECT_EQ(r.Range(0.1f, 0.3f), 0.1f);
    r.SetState(kNextIsOne);
    EXPECT_EQ(r.Range(0.1f, 0.3f), 0.3f);
    r.SetState(kNextIsOne);
    EXPECT_EQ(r.Range(5.0f, 2.0f), 2.0f);  // reversed bounds: still one of the ends

    r.InitState(3);
    for (int i = 0; i < 10000; ++i) {
        float v = r.Range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
        float u = r.value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
}

TEST(RandomSourceTest, IntRangeExcludesMax) {
    RandomSource r(5);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(r.Range(-2, 2));
    // With 1000 draws over four values, missing one is practically impossible.
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));

    // An empty or reversed range returns its first argument.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(7, 8), 7);
    for (int i = 0; i < 1000; ++i) {
        // The width is 2^32 - 1, which does not fit in an int, so max - min must not be computed
        // as one.
        int wide = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
}

TEST(RandomTest, SharedStreamIsSeedable) {
    // The stream is shared by the whole process, so its state is put back at the end.
    RandomSource::State before = Random::GetState();
    Random::InitState(2024);
    RandomSource mine(2024);
    EXPECT_EQ(Random::value(), mine.value());
    EXPECT_EQ(Random::Range(0, 50), mine.Range(0, 50));
    EXPECT_EQ(Random::Range(1.0f, 2.0f), mine.Range(1.0f, 2.0f));
    EXPECT_EQ(Random::Range(0.5f, 2), mine.Range(0.5f, 2.0f));  // mixed arguments take the float form
    Random::SetState(before);
}

}  // namespace
}  // namespace engine
