// Utils: weighted choice, stable sorts and shuffles.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "CommonFixture.h"
#include "src/Common/Utils.h"

namespace {

using Common::SortData;
using Common::Utils;

// Seeds the shared random stream with a fixed value before each test, so the counts are the same
// on every run and the tolerances cannot fail by chance.
class UtilsChoiceTest : public common_test::CommonTest {
protected:
    void SetUp() override {
        CommonTest::SetUp();
        engine::Random::InitState(20240501);
    }
    // Draws repeatedly and tallies how often each index comes up; the tallies add up to draws as
    // long as the indices are in range.
    template <class W>
    static std::vector<int> Counts(const std::vector<W>& weights, int draws) {
        std::vector<int> counts(weights.size(), 0);
        for (int i = 0; i < draws; ++i) {
            const int index = Utils::RandomByWeight(weights);
            EXPECT_GE(index, 0);
            EXPECT_LT(index, static_cast<int>(weights.size()));
            // A failed EXPECT does not stop the loop, so the range is tested again before the
            // index is used to write.
            if (index >= 0 && index < static_cast<int>(weights.size())) ++counts[static_cast<size_t>(index)];
        }
        return counts;
    }
};

TEST_F(UtilsChoiceTest, WeightedChoice) {
    // An item of weight 0 must not be picked, even when it comes first or last, so all 2000 draws
    // land on index 1.
    EXPECT_EQ(Counts(std::vector<int>{0, 5, 0}, 2000), (std::vector<int>{0, 2000, 0}));
    EXPECT_EQ(Counts(std::vector<int>{0, 0}, 100), (std::vector<int>{0, 100})) << "no weight: the last index";
    EXPECT_EQ(Counts(std::vector<float>{0.0f, 0.0f, 0.0f}, 10), (std::vector<int>{0, 0, 10}));

    const auto even = Counts(std::vector<int>{1, 1}, 10000);
    // For 10000 even draws the standard deviation is 50, so 300 leaves six deviations of room.
    EXPECT_NEAR(even[0], 5000, 300);
    const auto skewed = Counts(std::vector<float>{1.0f, 3.0f}, 10000);
    EXPECT_NEAR(skewed[1], 7500, 300);
    // The sum is 4,000,000,000, above the 32-bit signed limit of 2,147,483,647; a wrapped total
    // would upset the even split.
    const auto big = Counts(std::vector<int>{2'000'000'000, 2'000'000'000}, 10000);
    EXPECT_NEAR(big[0], 5000, 300) << "totals beyond 32 bits";
}

TEST_F(UtilsChoiceTest, AnEmptyListGivesMinusOne) {
    EXPECT_EQ(Utils::RandomByWeight(std::vector<int>{}), -1);
    EXPECT_EQ(Utils::RandomByWeight(std::vector<float>{}), -1);
}

TEST_F(UtilsChoiceTest, SortIsStableAndAscending) {
    // "b" and "d" share the key 1, so only a stable sort is bound to keep "b" first and give
    // "bdca".
    std::vector<SortData> list = {
        {std::string("a"), 3}, {std::string("b"), 1}, {std::string("c"), 2}, {std::string("d"), 1}};
    Utils::Sort(list);
    std::string order;
    for (const auto& d : list) order += std::any_cast<std::string>(d.obj);
    EXPECT_EQ(order, "bdca");

    std::vector<int> numbers = {5, -1, 3, 3, 0};
    Utils::Sort(numbers);
    EXPECT_EQ(numbers, (std::vector<int>{-1, 0, 3, 3, 5}));
    std::array<int, 3> fixed = {2, 1, 0};
    Utils::Sort(fixed);
    EXPECT_EQ(fixed, (std::array<int, 3>{0, 1, 2}));
    std::vector<SortData> empty;
    Utils::Sort(empty);
}

TEST_F(UtilsChoiceTest, ShuffleTouchesOnlyTheFirstItems) {
    struct Case {
        int length;
        size_t fixedFrom;  // items from here on never move
    };
    // Length 3 mixes the first three items, -1 means the whole list, 1 and 0 leave nothing to
    // swap, and 99 is cut to the five items present.
    const Case cases[] = {{3, 3}, {-1, 5}, {1, 0}, {0, 0}, {99, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        bool moved = false;
        // One shuffle may happen to return the starting order, so movement is judged over 50
        // rounds.
        for (int round = 0; round < 50; ++round) {
            std::vector<int> list = {0, 1, 2, 3, 4};
            Utils::Shuffle(list, c.length);
            std::vector<int> sorted = list;
            std::sort(sorted.begin(), sorted.end());
            // Sorting the result back to 0..4 shows that items were only swapped, with none lost
            // or doubled.
            EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));
            for (size_t i = c.fixedFrom; i < list.size(); ++i) {
                EXPECT_EQ(list[i], static_cast<int>(i));
            }
            if (c.fixedFrom < 2) {
                EXPECT_EQ(list, (std::vector<int>{0, 1, 2, 3, 4}));
            }
            moved = moved || list != std::vector<int>{0, 1, 2, 3, 4};
        }
        EXPECT_EQ(moved, c.fixedFrom >= 2);
    }
    std::array<std::string, 4> names = {"a", "b", "c", "d"};
    Utils::Shuffle(std::span<std::string>(names), -1);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::array<std::string, 4>{"a", "b", "c", "d"}));
}

TEST_F(UtilsChoiceTest, ShuffleFollowsTheSharedStream) {
    std::vector<int> a(10), b(10);
    std::iota(a.begin(), a.end(), 0);
    std::iota(b.begin(), b.end(), 0);
    // Restarting the stream with the same seed must repeat the same order, which holds only if
    // Shuffle takes its randomness from engine::Random.
    engine::Random::InitState(7);
    Utils::Shuffle(a, -1);
    engine::Random::InitState(7);
    Utils::Shuffle(b, -1);
    EXPECT_EQ(a, b);
}

}  // namespace
