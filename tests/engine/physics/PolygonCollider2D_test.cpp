// Polygon colliders: several paths, concave outlines, changing paths.

#include <gtest/gtest.h>

#include "engine/physics/PhysicsTestSupport.h"

using namespace engine;

namespace {

class PolygonTest : public test::PhysicsTest {
protected:
    // The count is set first because SetPath refuses an index beyond it. The object sits at the
    // origin, so path points are also world points.
    PolygonCollider2D* Polygon(const std::string& name, const std::vector<std::vector<Vector2>>& paths) {
        auto* poly = Make(name, {0, 0})->AddComponent<PolygonCollider2D>();
        poly->SetPathCount(static_cast<int>(paths.size()));
        for (size_t i = 0; i < paths.size(); ++i) poly->SetPath(static_cast<int>(i), paths[i]);
        return poly;
    }
};

// A U (concave, clockwise) and a separate square.
const std::vector<Vector2> kU = {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}};
const std::vector<Vector2> kSquare = {{5, 0}, {6, 0}, {6, 1}, {5, 1}};

TEST_F(PolygonTest, AConcavePathAndASecondPathHoldExactlyTheirInsides) {
    auto* poly = Polygon("Sea", {kU, kSquare});
    EXPECT_EQ(poly->pathCount(), 2);
    // 8 corners of the U plus 4 of the square.
    EXPECT_EQ(poly->GetTotalPointCount(), 12);
    struct Case {
        Vector2 p;
        bool inside;
    };
    for (const Case& c : {Case{{0.5f, 2.5f}, true}, Case{{2.5f, 2.5f}, true}, Case{{1.5f, 0.5f}, true},
                          Case{{1.5f, 2}, false},  // in the notch
                          Case{{5.5f, 0.5f}, true}, Case{{4, 0.5f}, false}, Case{{3.5f, 1}, false}}) {
        // Each point is asked twice, of the collider itself and through the world query, and the
        // two must agree.
        EXPECT_EQ(poly->OverlapPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
        EXPECT_EQ(Physics2D::OverlapPoint(c.p) == poly, c.inside) << c.p.x << "," << c.p.y;
    }
    // A ray down the notch meets the bottom of the U, not the arms.
    auto hit = Physics2D::Raycast({1.5f, 5}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
    // The bounds span both paths, including the empty stretch between x = 3 and 5.
    Rect b = poly->bounds();
    EXPECT_NEAR(b.xMin(), 0.0f, 1e-4f);
    EXPECT_NEAR(b.yMin(), 0.0f, 1e-4f);
    EXPECT_NEAR(b.xMax(), 6.0f, 1e-4f);
    EXPECT_NEAR(b.yMax(), 3.0f, 1e-4f);
}

TEST_F(PolygonTest, ABodyComesToRestInsideTheNotch) {
    Physics2D::gravity = {0, -10};
    Polygon("Cup", {kU});
    auto* ball = Circle("Ball", {1.5f, 4}, 0.3f);
    Body(ball);
    // 3 s, while the drop of 2.7 takes about 0.73 s, which leaves time to settle.
    Step(150);
    Vector3 p = ball->transform()->position();
    EXPECT_NEAR(p.x, 1.5f, 0.05f);
    // The notch's floor at 1 plus the radius of 0.3. A collider filled in to its convex hull would
    // hold the ball up at 3.3.
    EXPECT_NEAR(p.y, 1.3f, 0.05f);
}

TEST_F(PolygonTest, SettingPathsLaterReshapesTheColliderAndBadIndexesAreRefused) {
    auto* poly = Polygon("Ground", {kSquare});
    EXPECT_TRUE(poly->OverlapPoint({5.5f, 0.5f}));
    // Makes room for indexes 1 and 2. Only 1 is filled below, so a path without points must not
    // disturb the others.
    poly->SetPathCount(3);
    poly->SetPath(1, kU);
    EXPECT_TRUE(poly->OverlapPoint({0.5f, 2.5f}));
    // Replaces all the paths with this single one, so the square is gone afterwards.
    poly->SetPoints(kU);
    EXPECT_EQ(poly->pathCount(), 1);
    EXPECT_FALSE(poly->OverlapPoint({5.5f, 0.5f}));
    LogCapture capture;
    // With one path left, 0 is the only valid index. This call, the next one, GetPath(4) and the
    // negative count each log one error and change nothing.
    poly->SetPath(1, kSquare);
    poly->SetPath(-1, kSquare);
    EXPECT_TRUE(poly->GetPath(4).empty());
    poly->SetPathCount(-2);
    EXPECT_EQ(capture.Count(LogLevel::Error), 4u);
    EXPECT_EQ(poly->pathCount(), 1);
    // Unlike a negative count, zero is allowed and leaves a collider that covers nothing.
    poly->SetPathCount(0);
    EXPECT_FALSE(poly->OverlapPoint({0.5f, 2.5f}));
}

TEST_F(PolygonTest, ManySidedAndMirroredOutlinesWork) {
    std::vector<Vector2> round;
    // 24 corners are more than the 8 that Box2D takes in one polygon by default, so the disc has
    // to be made of several shapes.
    for (int i = 0; i < 24; ++i) {
        float a = static_cast<float>(i) * 6.2831853f / 24.0f;
        round.push_back({2 * std::cos(a), 2 * std::sin(a)});
    }
    auto* disc = Polygon("Disc", {round});
    EXPECT_TRUE(disc->OverlapPoint({1.9f, 0}));
    EXPECT_TRUE(disc->OverlapPoint({0, -1.9f}));
    // About 2.12 from the centre: outside the disc but inside its bounding square.
    EXPECT_FALSE(disc->OverlapPoint({1.5f, 1.5f}));
    auto* cup = Polygon("Cup", {kU});
    cup->transform()->SetPosition({10, 0, 0});
    cup->transform()->SetLocalScale({-1, 1, 1});  // mirrored: the winding flips
    // Mirrored around x = 10, a local x of 0.5 lands at 9.5, in an arm, and 1.5 lands at 8.5, in
    // the notch.
    EXPECT_TRUE(cup->OverlapPoint({9.5f, 2.5f}));
    EXPECT_FALSE(cup->OverlapPoint({8.5f, 2}));
}

}  // namespace
