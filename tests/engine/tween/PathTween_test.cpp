/*
 * Checks the TweenPath geometry by itself and then the tweens that move a Transform along such a
 * path. The geometry tests ask for points by fraction of the path's length. The tween tests create
 * objects, start DoPath or DoLocalPath and step the engine with Frames or RunSeconds before
 * looking at positions.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "TweenTestSupport.h"

using namespace engine;

namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(Vector3 a, Vector3 b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TweenPathTest, PassesThroughEveryPointAndEndsOnTheLast) {
    for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
        TweenPath path({{0, 0, 0}, {2, 3, 0}, {5, 1, 1}, {6, -2, 0}}, type, 10);
        for (size_t i = 0; i < path.points().size(); ++i)
            ExpectNear(path.PointAtFraction(path.FractionAtPoint(i)), path.points()[i]);
        ExpectNear(path.PointAtFraction(0.0f), {0, 0, 0});
        ExpectNear(path.PointAtFraction(1.0f), {6, -2, 0});
        ExpectNear(path.PointAtFraction(7.0f), {6, -2, 0});  // clamped
    }
}

TEST(TweenPathTest, LinearLengthIsExact) {
    // The segments are 5 and 2 long, so half of the total is 3.5, or 0.7 of the way along the
    // first.
    TweenPath path({{0, 0, 0}, {3, 4, 0}, {3, 4, 2}}, PathType::Linear, 10);
    EXPECT_NEAR(path.Length(), 7.0f, kEps);
    ExpectNear(path.PointAtFraction(0.5f), {2.1f, 2.8f, 0});  // 3.5 of the first segment's 5
}

TEST(TweenPathTest, CurveBendsThroughTheMiddlePointAndKeepsAConstantSpeed) {
    // The flight of a card to the discard pile: start, a middle point, the target.
    TweenPath path({{0, 0, 0}, {2, 0, -1}, {4, 1, -1}}, PathType::CatmullRom, 10);
    // Each straight segment is the square root of 5 long, about 4.47 for the two together.
    EXPECT_GT(path.Length(), 2.0f * std::sqrt(5.0f));  // longer than the straight segments through the points
    // Equal fractions cover equal lengths along the curve (within the sampling's precision).
    const int steps = 40;
    float shortest = std::numeric_limits<float>::max(), longest = 0.0f;
    Vector3 prev = path.PointAtFraction(0.0f);
    for (int i = 1; i <= steps; ++i) {
        Vector3 p = path.PointAtFraction(static_cast<float>(i) / steps);
        float d = Vector3::Distance(prev, p);
        shortest = std::min(shortest, d);
        longest = std::max(longest, d);
        prev = p;
    }
    // Equal steps in a curve's raw parameter would vary in length; a spread under 5 percent shows
    // that fractions are mapped by length.
    EXPECT_LT(longest / shortest, 1.05f);
    EXPECT_NEAR(path.Length() / steps, (shortest + longest) / 2.0f, 0.01f);
}

TEST(TweenPathTest, DegeneratePathsStayPut) {
    TweenPath empty({}, PathType::CatmullRom, 10);
    ExpectNear(empty.PointAtFraction(0.5f), {0, 0, 0});
    TweenPath single({{1, 2, 3}}, PathType::CatmullRom, 0);
    ExpectNear(single.PointAtFraction(0.5f), {1, 2, 3});
    // The total length is 0 here, so taking a fraction of it must not end in a division by zero
    // and NaN positions.
    TweenPath repeated({{1, 1, 1}, {1, 1, 1}}, PathType::CatmullRom, 10);
    EXPECT_EQ(repeated.Length(), 0.0f);
    ExpectNear(repeated.PointAtFraction(0.3f), {1, 1, 1});
}

class PathTweenTest : public tweentest::TweenTest {};

TEST_F(PathTweenTest, TransformPassesThroughItsWaypoints) {
    auto* go = GameObject::Create("card");
    Transform* t = go->transform();
    t->SetPosition({0, 0, 0});
    // The path begins at the current position, so the start is not among the waypoints.
    const std::vector<Vector3> waypoints{{2, 0, -1}, {4, 1, -1}, {6, -1, 0}};
    std::vector<Vector3> seen;
    DoPath(t, waypoints, 1.0f, PathType::CatmullRom, 10).SetEase(Ease::Linear).OnUpdate([&] {
        seen.push_back(t->position());
    });
    Frames(60);
    ASSERT_EQ(seen.size(), 60u);
    // Each waypoint lies within half a frame's travel of some frame's position.
    TweenPath path({{0, 0, 0}, waypoints[0], waypoints[1], waypoints[2]}, PathType::CatmullRom, 10);
    // A waypoint between two frames is at most half a frame's travel from the nearer one; 60
    // frames share the length, and 1e-3 covers rounding.
    const float halfStep = path.Length() / 60.0f / 2.0f + 1e-3f;
    for (const Vector3& w : waypoints) {
        float nearest = std::numeric_limits<float>::max();
        for (const Vector3& p : seen) nearest = std::min(nearest, Vector3::Distance(p, w));
        EXPECT_LE(nearest, halfStep) << w.x << "," << w.y << "," << w.z;
    }
    // A tolerance of 0: the end must be hit exactly.
    ExpectNear(seen.back(), waypoints.back(), 0.0f);
}

TEST_F(PathTweenTest, LocalPathRunsInTheParentsSpaceFromTheCurrentPosition) {
    auto* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({100, 0, 0});
    auto* go = GameObject::Create("card", parent->transform());
    go->transform()->SetLocalPosition({1, 0, 0});
    DoLocalPath(go->transform(), {{1, 2, 0}}, 0.5f, PathType::Linear).SetEase(Ease::Linear);
    Frames(15);
    // 15 frames are half of the 0.5 seconds, so y is halfway from 0 to 2.
    ExpectNear(go->transform()->localPosition(), {1, 1, 0});
    Frames(15);
    // The world position adds the parent's x of 100 to the local end (1, 2, 0).
    ExpectNear(go->transform()->position(), {101, 2, 0});
}

TEST_F(PathTweenTest, RelativeAndSpeedBasedPaths) {
    auto* go = GameObject::Create("mover");
    go->transform()->SetPosition({5, 5, 0});
    // Both waypoints are offsets from the start (5, 5, 0), not from each other, so the path ends
    // at (8, 9, 0). SetSpeedBased makes the 2 a speed, not a duration.
    Tween t = DoPath(go->transform(), {{3, 0, 0}, {3, 4, 0}}, 2.0f, PathType::Linear)
                  .SetRelative()
                  .SetSpeedBased()
                  .SetEase(Ease::Linear);  // 7 units at 2 per second
    Frames(1);
    EXPECT_NEAR(t.Duration(), 3.5f, kEps);
    Engine::Instance().RunSeconds(3.5);
    ExpectNear(go->transform()->position(), {8, 9, 0});
}

TEST_F(PathTweenTest, PathTweenDiesWithItsTransform) {
    auto* go = GameObject::Create("mover");
    int updates = 0;
    Tween t = DoPath(go->transform(), {{1, 0, 0}, {2, 2, 0}}, 1.0f).OnUpdate([&] { ++updates; });
    Frames(5);
    DestroyImmediate(go);
    Frames(60);
    // The count stays at the five frames before the destruction: the tween no longer updates and
    // its handle turns inactive.
    EXPECT_EQ(updates, 5);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
