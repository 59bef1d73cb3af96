// Cutting outlines into convex pieces Box2D accepts.

#include "engine/physics/ConvexDecomposition.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using engine::physics::DecomposeConvex;
using engine::physics::IsConvex;
using engine::physics::SignedArea2;

namespace {

// Corners run counter-clockwise from (r, 0), and the first one is not repeated at the end: the
// outline closes implicitly.
std::vector<Vector2> Regular(int n, float r) {
    std::vector<Vector2> out;
    for (int i = 0; i < n; ++i) {
        float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(n);
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

// Even corners lie at radius 3 and odd ones at radius 1, so each inner corner is concave. Star(5)
// has 10 corners and can't be one convex piece.
std::vector<Vector2> Star(int points) {
    std::vector<Vector2> out;
    for (int i = 0; i < points * 2; ++i) {
        float a = static_cast<float>(i) * 3.14159265f / static_cast<float>(points);
        float r = i % 2 == 0 ? 3.0f : 1.0f;
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

// Walking the points backwards keeps the shape but flips the winding, which changes the sign of
// SignedArea2.
template <class V>
std::vector<Vector2> Reversed(V v) {
    return std::vector<Vector2>(v.rbegin(), v.rend());
}

struct OutlineCase {
    const char* name;
    std::vector<Vector2> outline;
    float area;  // expected, 0 for "no pieces"
};

std::vector<OutlineCase> Cases() {
    std::vector<Vector2> u = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    // Five teeth one unit wide along the top of a bar.
    std::vector<Vector2> comb = {{0, 0}, {9, 0}, {9, 3}};
    // Walks the top edge from right to left. An even x drops from 3 to 1 and opens a gap, an odd x
    // climbs back to 3, so the gaps lie over 7-8, 5-6, 3-4 and 1-2. The area is a 9 x 1 bar plus
    // five 1 x 2 teeth: 19.
    for (int x = 8; x >= 1; --x) {
        float top = 3, gap = 1, fx = static_cast<float>(x);
        if (x % 2 == 0) {
            comb.push_back({fx, top});
            comb.push_back({fx, gap});
        } else {
            comb.push_back({fx, gap});
            comb.push_back({fx, top});
        }
    }
    comb.push_back({0, 3});
    // The 24-gon's area is 24 triangles of 0.5 * r * r * sin(angle), with r * r = 4. Both U
    // windings must give 7, a 3 x 3 square less a 1 x 2 notch.
    return {
        {"Square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4},
        {"ClockwiseSquare", Reversed(std::vector<Vector2>{{0, 0}, {2, 0}, {2, 2}, {0, 2}}), 4},
        {"UShape", u, 7},
        {"ClockwiseU", Reversed(u), 7},
        {"L", {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}, 7},
        {"TwentyFourGon", Regular(24, 2), 0.5f * 24 * 4 * std::sin(6.2831853f / 24)},
        {"Star", Star(5), 0},  // area checked against the shoelace value below
        {"Comb", comb, 19},
        {"DuplicatesAndCollinear", {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {2, 2.000001f}, {0, 2}}, 4},
        {"Flat", {{0, 0}, {1, 0}, {2, 0}}, 0},
        {"TwoPoints", {{0, 0}, {1, 1}}, 0},
        {"Empty", {}, 0},
    };
}

class DecomposeTest : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(DecomposeTest, PiecesAreConvexSmallCounterClockwiseAndCoverTheArea) {
    const OutlineCase& c = GetParam();
    float expected = c.area;
    // An area of 0 in the table is recomputed when there are three or more points. Star gets its
    // true area this way, while Flat is collinear and stays 0, so it still expects no pieces.
    if (expected == 0.0f && c.outline.size() >= 3) expected = std::fabs(SignedArea2(c.outline)) * 0.5f;
    auto pieces = DecomposeConvex(c.outline, 8, 0.005f);
    if (expected < 1e-6f) {
        EXPECT_TRUE(pieces.empty());
        return;
    }
    ASSERT_FALSE(pieces.empty());
    float total = 0.0f;
    for (const auto& piece : pieces) {
        EXPECT_GE(piece.size(), 3u);
        EXPECT_LE(piece.size(), 8u);
        EXPECT_TRUE(IsConvex(piece));
        // SignedArea2 is twice the area and positive for counter-clockwise order, hence the half
        // when summing.
        float a2 = SignedArea2(piece);
        EXPECT_GT(a2, 0.0f);
        total += a2 * 0.5f;
    }
    // The tolerance is relative, 0.019 for the comb's 19, so a lost or doubled piece shows up in
    // the sum.
    EXPECT_NEAR(total, expected, 1e-3f * expected);
}

INSTANTIATE_TEST_SUITE_P(Outlines, DecomposeTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DecomposeConvex, MergesTrianglesBackIntoFewPieces) {
    std::vector<Vector2> l = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};
    EXPECT_EQ(DecomposeConvex(l, 8, 0.005f).size(), 2u);  // an L is two rectangles
    EXPECT_EQ(DecomposeConvex(Regular(8, 1), 8, 0.005f).size(), 1u);
    // A 24-gon splits into 22 triangles and an 8-gon holds at most 6 of them, so 3 pieces can't be
    // enough and 4 is the minimum.
    EXPECT_EQ(DecomposeConvex(Regular(24, 1), 8, 0.005f).size(), 4u);  // a fan of 8-gons
}

TEST(DecomposeConvex, ASelfCrossingOutlineStillFinishes) {
    // The first and third edges cross at (1, 1) and the two loops' signed areas cancel to 0. An
    // empty result passes too; what matters is that the call returns and yields no clockwise
    // piece.
    std::vector<Vector2> bow = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    auto pieces = DecomposeConvex(bow, 8, 0.005f);
    for (const auto& piece : pieces) EXPECT_GT(SignedArea2(piece), 0.0f);
    // One NaN coordinate must reject the whole outline, not just that point.
    std::vector<Vector2> bad = {{0, 0}, {std::nanf(""), 1}, {1, 1}};
    EXPECT_TRUE(DecomposeConvex(bad, 8, 0.005f).empty());
}

}  // namespace
