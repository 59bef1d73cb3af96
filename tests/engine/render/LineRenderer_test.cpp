#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"

using namespace engine;

namespace {

class LineRendererTest : public test::RenderTest {
protected:
    LineRenderer* Make(std::vector<Vector3> points) {
        auto* go = GameObject::Create("Line");
        auto* line = go->AddComponent<LineRenderer>();
        line->SetPositions(std::move(points));
        return line;
    }
    static float Width(const Mesh& m, int pair) {
        return Vector3::Distance(m.vertices[static_cast<size_t>(pair * 2)],
                                 m.vertices[static_cast<size_t>(pair * 2 + 1)]);
    }
};

TEST_F(LineRendererTest, StraightLineHasTwoVerticesPerPointAndTheirWidth) {
    LineRenderer* line = Make({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {4, 0, 0}});
    line->SetStartWidth(0.2f);
    line->SetEndWidth(0.6f);
    Mesh m;
    line->BakeMesh(m);
    ASSERT_EQ(m.vertices.size(), 8u);
    EXPECT_EQ(m.triangles.size(), 18u);
    // Widths run with the distance along the line: 0, 1/4, 1/2, 1 of the way.
    EXPECT_NEAR(Width(m, 0), 0.2f, 1e-5f);
    EXPECT_NEAR(Width(m, 1), 0.3f, 1e-5f);
    EXPECT_NEAR(Width(m, 2), 0.4f, 1e-5f);
    EXPECT_NEAR(Width(m, 3), 0.6f, 1e-5f);
    // The left side (first of each pair) is +y for a line heading +x seen by a default camera.
    EXPECT_GT(m.vertices[0].y, 0.0f);
    EXPECT_LT(m.vertices[1].y, 0.0f);
    // Stretch: u runs 0..1 over the length.
    EXPECT_NEAR(m.uv[2].x, 0.25f, 1e-5f);
    EXPECT_NEAR(m.uv[7].x, 1.0f, 1e-5f);
}

TEST_F(LineRendererTest, WidthCurveAndMultiplierWinOverStartAndEnd) {
    LineRenderer* line = Make({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    line->SetStartWidth(5.0f);
    line->SetWidthCurve(AnimationCurve({{0.0f, 1.0f}, {0.5f, 3.0f}, {1.0f, 1.0f}}));
    line->SetWidthMultiplier(0.6f);
    EXPECT_NEAR(line->WidthAt(0.25f), 1.2f, 1e-5f);
    Mesh m;
    line->BakeMesh(m);
    EXPECT_NEAR(Width(m, 1), 1.8f, 1e-5f);
    EXPECT_NEAR(Width(m, 2), 0.6f, 1e-5f);
}

TEST_F(LineRendererTest, CornersAreMitredOrRounded) {
    LineRenderer* line = Make({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    line->SetStartWidth(0.5f);
    line->SetEndWidth(0.5f);
    Mesh m;
    line->BakeMesh(m);
    ASSERT_EQ(m.vertices.size(), 6u);
    // A right-angle mitre reaches out √2 half widths: the outer corner is (2.25, -0.25).
    EXPECT_NEAR(m.vertices[3].x, 2.25f, 1e-4f);
    EXPECT_NEAR(m.vertices[3].y, -0.25f, 1e-4f);

    line->SetNumCornerVertices(4);
    line->BakeMesh(m);
    EXPECT_EQ(m.vertices.size(), 6u + 2u * 4u);
    // The rounded side keeps half the width from the corner point all the way round.
    for (size_t v = 3; v <= 11; v += 2)
        EXPECT_NEAR(Vector3::Distance(m.vertices[v], {2, 0, 0}), 0.25f, 1e-4f);
}

TEST_F(LineRendererTest, TiledTextureStartsOverAtEveryUnit) {
    LineRenderer* line = Make({{0, 0, 0}, {2.5f, 0, 0}});
    line->SetTextureMode(LineTextureMode::Tile);
    Mesh m;
    line->BakeMesh(m);
    // Restarts at 1 and 2: each adds two pairs (end of one copy, start of the next).
    ASSERT_EQ(m.vertices.size(), 2u * (2 + 2 * 2));
    for (const Vector2& uv : m.uv) {
        EXPECT_GE(uv.x, 0.0f);
        EXPECT_LE(uv.x, 1.0f);
    }
    EXPECT_NEAR(m.uv.back().x, 0.5f, 1e-5f);
}

TEST_F(LineRendererTest, DegenerateInputGivesNothingOrIsCleanedUp) {
    LineRenderer* line = Make({});
    Mesh m;
    line->BakeMesh(m);
    EXPECT_TRUE(m.vertices.empty());
    line->SetPositions({{1, 1, 0}, {1, 1, 0}});
    line->BakeMesh(m);
    EXPECT_TRUE(m.vertices.empty());
    // Repeated and non-finite points are skipped.
    line->SetPositions({{0, 0, 0}, {0, 0, 0}, {NAN, 0, 0}, {1, 0, 0}});
    line->BakeMesh(m);
    EXPECT_EQ(m.vertices.size(), 4u);

    LogCapture log;
    EXPECT_EQ(line->GetPosition(7), Vector3());
    line->SetPosition(-1, {5, 5, 5});
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    line->SetPositionCount(-3);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(LineRendererTest, LocalPointsFollowTheTransformAndLoopsClose) {
    LineRenderer* line = Make({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    line->SetUseWorldSpace(false);
    line->transform()->SetPosition({10, 0, 0});
    Mesh m;
    line->BakeMesh(m);
    EXPECT_NEAR((m.vertices[0] + m.vertices[1]).x * 0.5f, 10.0f, 1e-5f);
    line->SetLoop(true);
    line->BakeMesh(m);
    // Back to the first point: four pairs, the last where the first is.
    ASSERT_EQ(m.vertices.size(), 8u);
    EXPECT_NEAR(Vector3::Distance(m.vertices[6], m.vertices[0]), 0.0f, 1e-4f);
    EXPECT_TRUE(line->bounds().Contains({10.5f, 0.5f, 0}));
}

}  // namespace
