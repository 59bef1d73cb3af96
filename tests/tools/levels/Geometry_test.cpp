#include "tools/levels/Geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace levels {
namespace {

const CardSize kCard{1.0, 1.4};

TEST(CardOutlineTest, TiltTurnsTheCornersAboutTheCentre) {
    const Outline flat = CardOutline({2, 1, 0, 0}, kCard);
    EXPECT_DOUBLE_EQ(flat[0].x, 1.5);
    EXPECT_DOUBLE_EQ(flat[0].y, 0.3);
    EXPECT_DOUBLE_EQ(flat[2].x, 2.5);
    EXPECT_DOUBLE_EQ(flat[2].y, 1.7);
    const Outline quarter = CardOutline({0, 0, 0, 90}, kCard);
    // A quarter turn lays the card on its side: 1.4 wide, 1.0 high.
    const Box b = BoundsOf({{0, 0, 0, 90}}, kCard);
    EXPECT_NEAR(b.right - b.left, 1.4, 1e-9);
    EXPECT_NEAR(b.top - b.bottom, 1.0, 1e-9);
    EXPECT_NEAR(quarter[0].x, 0.7, 1e-9);
    EXPECT_NEAR(quarter[0].y, -0.5, 1e-9);
}

TEST(TouchTest, OverlapDepthAndGap) {
    struct Case {
        const char* name;
        CardPlace a, b;
        bool overlaps;
    };
    const Case cases[] = {
        {"half a card across", {0, 0, 0, 0}, {0.5, 0, 0, 0}, true},
        {"edge to edge", {0, 0, 0, 0}, {1.0, 0, 0, 0}, false},
        {"a rounding seam is not a cover", {0, 0, 0, 0}, {0.999, 0, 0, 0}, false},
        {"a sliver drawn over is a cover", {0, 0, 0, 0}, {0.996, 0, 0, 0}, true},
        {"just past the seam", {0, 0, 0, 0}, {0.99, 0, 0, 0}, true},
        {"apart", {0, 0, 0, 0}, {1.2, 0, 0, 0}, false},
        // Bounding boxes meet, outlines do not: a card turned 45° beside a corner.
        {"tilted past a corner", {0, 0, 0, 0}, {1.25, 1.35, 0, 45}, false},
        // Upright they would be apart; turned a quarter the long side reaches over.
        {"tilt reaches across", {0, 0, 0, 0}, {1.1, 0, 0, 90}, true},
    };
    for (const auto& c : cases) {
        const Contact contact = Touch(CardOutline(c.a, kCard), CardOutline(c.b, kCard));
        EXPECT_EQ(contact.Overlaps(), c.overlaps) << c.name;
        EXPECT_EQ(Touch(CardOutline(c.b, kCard), CardOutline(c.a, kCard)).Overlaps(), c.overlaps)
            << c.name << " (swapped)";
    }
    EXPECT_NEAR(Touch(CardOutline({0, 0, 0, 0}, kCard), CardOutline({0.5, 0, 0, 0}, kCard)).depth, 0.5, 1e-9);
    EXPECT_NEAR(Touch(CardOutline({0, 0, 0, 0}, kCard), CardOutline({1.2, 0, 0, 0}, kCard)).gap, 0.2, 1e-9);
}

TEST(ComputeCoversTest, SmallHandLayout) {
    // A little pyramid: two cards at the back (z 0.7), one in front over both, and a tilted
    // card in front of everything that reaches only the right back card.
    const std::vector<CardPlace> places = {
        {-0.55, 1.0, 0.7, 0},  // 0 back left
        {0.55, 1.0, 0.7, 0},   // 1 back right
        {0, 0.3, 0, 0},        // 2 front, over 0 and 1
        {1.6, 0.6, -0.7, 30},  // 3 frontmost, tilted over 1 only
        {-2.5, 0, -0.7, 0},    // 4 alone
    };
    const Covers covers = ComputeCovers(places, kCard);
    EXPECT_EQ(covers.up[0], (std::vector<int>{2}));
    EXPECT_EQ(covers.up[1], (std::vector<int>{2, 3}));
    EXPECT_TRUE(covers.up[2].empty());
    EXPECT_TRUE(covers.up[3].empty());
    EXPECT_TRUE(covers.up[4].empty());
    EXPECT_EQ(covers.down[2], (std::vector<int>{0, 1}));
    EXPECT_EQ(covers.down[3], (std::vector<int>{1}));
    EXPECT_TRUE(covers.down[0].empty());
    EXPECT_TRUE(covers.sameDepth.empty());
    EXPECT_EQ(LongestCoverChain(covers.up), 2);
}

TEST(ComputeCoversTest, OverlapAtOneDepthIsReportedNotGuessed) {
    const Covers covers = ComputeCovers({{0, 0, 0.7, 0}, {0.5, 0, 0.7, 0}, {3, 0, 0.7, 0}}, kCard);
    ASSERT_EQ(covers.sameDepth.size(), 1u);
    EXPECT_EQ(covers.sameDepth[0], (std::pair<int, int>{0, 1}));
    EXPECT_TRUE(covers.up[0].empty());
    EXPECT_TRUE(covers.up[1].empty());
}

TEST(LongestCoverChainTest, ChainsAndEdgeCases) {
    EXPECT_EQ(LongestCoverChain({}), 0);
    EXPECT_EQ(LongestCoverChain({{}, {}}), 1);
    // 0 under 1 under 2 under 3, and 4 under 3 directly.
    EXPECT_EQ(LongestCoverChain({{1}, {2}, {3}, {}, {3}}), 4);
    // Indices that name no card are ignored.
    EXPECT_EQ(LongestCoverChain({{7, -1}, {}}), 1);
}

}  // namespace
}  // namespace levels
