// Utils: path sampling and angles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CommonFixture.h"
#include "engine/core/Log.h"
#include "src/Common/Utils.h"

namespace {

using Common::Utils;
using engine::Vector3;

// Compares each axis on its own, so a failure shows which coordinate is off.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

using UtilsPathTest = common_test::CommonTest;

TEST_F(UtilsPathTest, BezierSampleCountsFollowTheLengthEstimate) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        float gap;
        size_t count;
    };
    // The estimate leaves out the last segment, and the counts fit two sections per gap plus the
    // end point. Length 10 at gap 1 gives 20 sections and 21 points. Length 2 is not above the 3
    // points, so the gap halves to 0.5: 2 / 0.5 * 2 = 8 sections, 9 points.
    const Case cases[] = {
        {"two points: the last segment is left out", {{0, 0, 0}, {10, 0, 0}}, 1.0f, 3},
        {"longer than the point count", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 1.0f, 21},
        {"not longer: half the gap", {{0, 0, 0}, {2, 0, 0}, {2, 5, 0}}, 1.0f, 9},
        {"coarse gap: at least two sections", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 8.0f, 3},
        {"one point", {{1, 2, 3}}, 1.0f, 3},
        {"no points", {}, 1.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = Utils::GetPathPoints(c.points, c.gap);
        ASSERT_EQ(out.size(), c.count);
        // An empty result has no front or back to read.
        if (c.points.empty()) continue;
        ExpectNear(out.front(), c.points.front());
        ExpectNear(out.back(), c.points.back());
    }
}

TEST_F(UtilsPathTest, BezierPointsLieOnTheCurve) {
    const std::vector<Vector3> points = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    const auto out = Utils::GetPathPoints(points, 1.0f);
    ASSERT_EQ(out.size(), 21u);
    // With 20 equal sections, index 10 is the halfway sample.
    ExpectNear(out[10], {7.5f, 2.5f, 0});  // t = 0.5: p0/4 + p1/2 + p2/4
    ExpectNear(Utils::GetPathPoints(std::vector<Vector3>{{0, 0, 0}, {10, 0, 0}}, 1.0f)[1], {5, 0, 0});
}

TEST_F(UtilsPathTest, BadGapsAreSafe) {
    const std::vector<Vector3> points = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}};
    // NaN fails every ordered comparison, so a bare "gap <= 0" test would let it through. Each bad
    // gap falls back to the minimum of two sections, three points, despite the long path.
    for (float gap : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        engine::LogCapture log;
        EXPECT_EQ(Utils::GetPathPoints(points, gap).size(), 3u);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    }
    engine::LogCapture log;
    // So small a gap would ask for billions of samples; the number of sections stops at 65536,
    // plus the end point.
    EXPECT_EQ(Utils::GetPathPoints(points, 1e-9f).size(), (1u << 16) + 1) << "cut, not exhausted";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(UtilsPathTest, ControlPointsMirrorTheEndsOrCloseTheLoop) {
    // One control point is added at each end by mirroring the neighbour: 0 - (1 - 0) = -1 before
    // the start, and 3 + (3 - 1) = 5 after the end.
    ExpectNear(Utils::PathControlPointGenerator(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {3, 0, 0}})[0],
               {-1, 0, 0});
    ExpectNear(Utils::PathControlPointGenerator(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {3, 0, 0}})[4],
               {5, 0, 0});
    // The first and last points are equal, which marks a loop. The added points then come from
    // across the seam: the last but one in front, the second at the back.
    const std::vector<Vector3> square = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}};
    const auto closed = Utils::PathControlPointGenerator(square);
    ASSERT_EQ(closed.size(), 7u);
    ExpectNear(closed[0], {0, 10, 0});
    ExpectNear(closed[6], {10, 0, 0});
    EXPECT_EQ(Utils::PathControlPointGenerator(std::vector<Vector3>{{1, 1, 1}}).size(), 1u);
}

TEST_F(UtilsPathTest, CatmullRomThroughThePath) {
    const std::vector<Vector3> line = {{0, 0, 0}, {10, 0, 0}};
    const auto out = Utils::DrawPathHelper(line, 5);
    // The output holds points * smoothness samples, here 2 * 5, with sample i at t = (i + 1) / 10.
    // So t = 0 is left out and the last sample is the end point.
    ASSERT_EQ(out.size(), 10u);
    ExpectNear(out.back(), {10, 0, 0});
    EXPECT_GT(out.front().x, 0.0f) << "the start point is left out";
    for (size_t i = 1; i < out.size(); ++i) EXPECT_GT(out[i].x, out[i - 1].x);

    const std::vector<Vector3> path = {{0, 0, 0}, {5, 5, 0}, {10, 0, 0}};
    const auto through = Utils::DrawPathHelper(path, 4);
    ASSERT_EQ(through.size(), 12u);
    ExpectNear(through[5], {5, 5, 0});  // t = 6/12 lands on the middle point

    EXPECT_TRUE(Utils::DrawPathHelper(line, 0).empty());
    // A single point has no curve to sample and comes back once, whatever the smoothness.
    EXPECT_EQ(Utils::DrawPathHelper(std::vector<Vector3>{{2, 2, 2}}, 3).size(), 1u);
    EXPECT_TRUE(Utils::DrawPathHelper(std::vector<Vector3>{}, 3).empty());
}

TEST_F(UtilsPathTest, AClosedPathJoinsSmoothlyAtItsStart) {
    const std::vector<Vector3> square = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}};
    // Fine sampling, so a chord follows the tangent.
    const auto out = Utils::DrawPathHelper(square, 50);
    ASSERT_EQ(out.size(), 250u);
    ExpectNear(out.back(), {0, 0, 0});
    // The last chord into the seam and the first chord out of it should point almost the same way;
    // a dot product above 0.99 allows about 8 degrees.
    const Vector3 arriving = (out[out.size() - 1] - out[out.size() - 2]).normalized();
    const Vector3 leaving = (out[0] - out.back()).normalized();
    EXPECT_GT(Vector3::Dot(arriving, leaving), 0.99f);

    // Ending half a unit short of the start stops the path from counting as a loop. It arrives
    // heading down -y and leaves along +x, so the dot product is near 0.
    const std::vector<Vector3> open = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0.5f, 0}};
    const auto openOut = Utils::DrawPathHelper(open, 50);
    const Vector3 openArriving = (openOut[249] - openOut[248]).normalized();
    const Vector3 openLeaving = (openOut[0] - Vector3{0, 0, 0}).normalized();
    EXPECT_LT(Vector3::Dot(openArriving, openLeaving), 0.5f) << "an open path has a corner there";
}

TEST_F(UtilsPathTest, InterpNeedsFourControlPoints) {
    // With too few control points the first one is returned, or zero when there is none.
    EXPECT_EQ(Utils::Interp(std::vector<Vector3>{}, 0.5f), Vector3::zero());
    EXPECT_EQ(Utils::Interp(std::vector<Vector3>{{1, 2, 3}, {4, 5, 6}}, 0.5f), Vector3(1, 2, 3));
    // The curve runs between the two inner control points; the outer ones only shape it. So t = 0
    // gives (0, 0, 0) and t = 1 gives (1, 0, 0).
    const std::vector<Vector3> c = {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    ExpectNear(Utils::Interp(c, 0.0f), {0, 0, 0});
    ExpectNear(Utils::Interp(c, 1.0f), {1, 0, 0});
    EXPECT_TRUE(std::isfinite(Utils::Interp(c, -3.0f).x))
        << "out of range reads no control point beyond the list";
    EXPECT_TRUE(std::isfinite(Utils::Interp(c, 7.0f).x));
}

TEST_F(UtilsPathTest, PathZeroPosIsPushedSideways) {
    // Halfway along is (5, 0, 0); the push of 2 goes along axis x direction, and z x x = +y, which
    // gives (5, 2, 0). Reversing the axis flips the side.
    ExpectNear(Utils::GetPathZeroPos({0, 0, 0}, {10, 0, 0}, {0, 0, 1}, 2.0f, 0.5f), {5, 2, 0});
    ExpectNear(Utils::GetPathZeroPos({0, 0, 0}, {10, 0, 0}, {0, 0, -1}, 2.0f, 1.0f), {10, -2, 0});
    // With a zero axis the push stays on the line and points back towards the start: 5 - 2 = 3.
    ExpectNear(Utils::GetPathZeroPos({0, 0, 0}, {10, 0, 0}, {0, 0, 0}, 2.0f, 0.5f),
               {3, 0, 0});  // no axis, no turn
    // Equal end points have no direction, so the point itself must come back rather than NaN.
    ExpectNear(Utils::GetPathZeroPos({1, 1, 1}, {1, 1, 1}, {0, 0, 1}, 2.0f, 0.5f), {1, 1, 1});
}

TEST_F(UtilsPathTest, Angles) {
    struct Case {
        Vector3 from, to, axis;
        float a180, a360;
    };
    // The first angle is signed about the axis. The second adds 360 to any result that is not
    // positive, so -90 becomes 270 and 0 becomes 360, not 0. A zero vector counts as angle 0, and
    // length does not matter: (2, 0, 0) to (1, 1, 0) is 45.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 90, 90}, {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}, -90, 270},
        {{1, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0, 360}, {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, 180, 180},
        {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0, 360}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, -90, 270},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, 90, 90}, {{2, 0, 0}, {1, 1, 0}, {0, 0, 1}, 45, 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << "," << c.from.z << " -> " << c.to.x
                                        << "," << c.to.y << "," << c.to.z);
        EXPECT_NEAR(Utils::GetAngle_180(c.from, c.to, c.axis), c.a180, 1e-3f);
        EXPECT_NEAR(Utils::GetAngle_360(c.from, c.to, c.axis), c.a360, 1e-3f);
    }
}

}  // namespace
