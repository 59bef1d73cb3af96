/*
 * Pins the grid point as a plain value type, from its distances and text to its hash and stored
 * form. Each expectation is an exact result, so the text and the JSON form can't change unnoticed.
 */
#include "src/Island/World/Grid/Point.h"

#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

#include "engine/util/Json.h"

namespace {

using Island::Point;

TEST(Point, DistancesAndText) {
    struct Case {
        Point a, b;
        int distance, pathDistance;
        const char* text;
    };
    const std::vector<Case> cases = {
        {{3, -2}, {0, 0}, 3, 5, "3_-2"},
        {{0, 0}, {0, 0}, 0, 0, "0_0"},
        {{-4, 1}, {2, 3}, 6, 8, "-4_1"},
        {{7, 7}, {7, -1}, 8, 8, "7_7"},
    };
    for (const Case& c : cases) {
        // Distance is the larger of the two axis differences and PathDistance their sum: (-4, 1)
        // to (2, 3) differs by 6 and 2, giving 6 and 8.
        EXPECT_EQ(Point::Distance(c.a, c.b), c.distance);
        EXPECT_EQ(Point::Distance(c.b, c.a), c.distance);
        EXPECT_EQ(Point::PathDistance(c.a, c.b), c.pathDistance);
        EXPECT_EQ(c.a.ToString(), c.text);
    }
}

TEST(Point, EqualityArithmeticAndHash) {
    Point p(3, -2);
    EXPECT_TRUE(p == Point(3, -2));
    EXPECT_TRUE(p != Point(-2, 3));
    EXPECT_TRUE(p.Equals(Point(3, -2)));
    EXPECT_FALSE(p.Equals(Point(3, 2)));
    EXPECT_EQ(p + Point(1, 5), Point(4, 3));
    EXPECT_EQ(p - Point(1, 5), Point(2, -7));
    p.Set(-1, 9);
    EXPECT_EQ(p, Point(-1, 9));

    // Swapped coordinates are different keys.
    std::unordered_set<Point> set{{1, 2}, {2, 1}, {1, 2}};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_TRUE(set.contains(Point(2, 1)));
}

TEST(Point, StoredAsXAndY) {
    const nlohmann::json j = Point(3, -2);
    // The dump is compared as text, so key names and spacing count; reading goes by name, hence y
    // may come first below.
    EXPECT_EQ(j.dump(), R"({"x":3,"y":-2})");
    EXPECT_EQ(nlohmann::json::parse(R"({"y":4,"x":-1})").get<Point>(), Point(-1, 4));
}

}  // namespace
