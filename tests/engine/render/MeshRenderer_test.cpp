/*
 * Checks how a mesh card turns into draw commands: which faces survive culling, how a perspective
 * camera projects a turned card, and when renderers share a material. The drawing tests build a
 * camera and a card through the fixture, then call the renderer's Draw directly with a 64 × 64
 * view, so sorting and the frame pipeline play no part. The vertices and indices of the resulting
 * list are then measured on the CPU.
 */
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderView.h"

using namespace engine;

namespace {

class MeshRendererTest : public test::RenderTest {
protected:
    // Every call makes a new Material, so two renderers share one only when a test copies the
    // object.
    MeshRenderer* Card(Vector3 euler) {
        auto* go = GameObject::Create("Card");
        go->transform()->SetLocalEulerAngles(euler);
        go->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Quad(2, 3));
        auto* mr = go->AddComponent<MeshRenderer>();
        auto m = std::make_shared<Material>();
        m->mainTexture = Solid(Color::white());
        mr->SetSharedMaterial(m);
        return mr;
    }
    static Camera* Perspective() {
        auto* go = GameObject::Create("Cam");
        go->transform()->SetPosition({0, 0, -10});
        auto* cam = go->AddComponent<Camera>();
        cam->SetOrthographic(false);
        cam->SetFieldOfView(40);
        return cam;
    }
    // The list starts empty, so its size counts what this one renderer added: 0 when it was
    // culled.
    static DrawList Draw(const Camera& cam, const Renderer& r) {
        DrawList list;
        r.Draw(RenderView(cam, {64, 64}), list);
        return list;
    }
};

TEST_F(MeshRendererTest, BackFacesAreSkippedUnlessCullingIsOff) {
    Camera* cam = Perspective();
    struct Case {
        // Degrees about y. At 0 the front looks at the camera and past 90 the back does, so with
        // Back culling 60 is drawn and 120 is not; Front culling swaps the two.
        float turnY;
        CullMode cull;
        bool drawn;
    } cases[] = {
        {0, CullMode::Back, true},    {-180, CullMode::Back, false}, {60, CullMode::Back, true},
        {120, CullMode::Back, false}, {-180, CullMode::Off, true},   {-180, CullMode::Front, true},
        {0, CullMode::Front, false},
    };
    for (const Case& c : cases) {
        MeshRenderer* mr = Card({0, c.turnY, 0});
        mr->SetCullMode(c.cull);
        EXPECT_EQ(Draw(*cam, *mr).size(), c.drawn ? 1u : 0u) << c.turnY << " " << static_cast<int>(c.cull);
        DestroyImmediate(mr->gameObject());
    }
}

TEST_F(MeshRendererTest, ATwoSidedCardShowsTheFrontOrTheBackHalfOfItsTexture) {
    Camera* cam = Perspective();
    struct Case {
        float turnY;
        // Range of u expected over the drawn vertices. If the face turned away stayed in the
        // command, the range would span 0 to 1 and both checks would notice.
        float uMin, uMax;
    } cases[] = {{0, 0.0f, 0.5f}, {-180, 0.5f, 1.0f}, {30, 0.0f, 0.5f}, {150, 0.5f, 1.0f}};
    for (const Case& c : cases) {
        MeshRenderer* mr = Card({0, c.turnY, 0});
        mr->GetComponent<MeshFilter>()->SetSharedMesh(Mesh::TwoSidedQuad(2, 3));
        const DrawList list = Draw(*cam, *mr);
        ASSERT_EQ(list.size(), 1u) << c.turnY;
        // u lies within 0..1, so a minimum starting at 1 and a maximum starting at 0 are both set
        // by the vertices.
        float u0 = 1, u1 = 0;
        const Vertex* left = nullptr;
        for (const Vertex& v : list.commands()[0].vertices) {
            u0 = std::min(u0, v.uv.x);
            u1 = std::max(u1, v.uv.x);
            if (!left || v.position.x < left->position.x) left = &v;
        }
        EXPECT_NEAR(u0, c.uMin, 1e-4f) << c.turnY;
        EXPECT_NEAR(u1, c.uMax, 1e-4f) << c.turnY;
        // A mirrored back would pass the two range checks but have u = 1 on its left edge at -180
        // instead of 0.5.
        EXPECT_NEAR(left->uv.x, c.uMin, 1e-4f) << c.turnY << ": the picture reads the right way round";
        DestroyImmediate(mr->gameObject());
    }
}

TEST_F(MeshRendererTest, ATurnedCardNarrowsWithItsNearEdgeTaller) {
    Camera* cam = Perspective();
    MeshRenderer* flat = Card({0, 0, 0});
    const DrawList a = Draw(*cam, *flat);
    ASSERT_EQ(a.size(), 1u);
    // Returns the width of the whole command and the height of one half, split at the middle of
    // the x range. In a subdivided card the tallest column decides a half's height, so the left
    // half is measured near the middle, not at the far edge.
    auto extent = [](const DrawCommand& cmd, bool rightHalf) {
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const Vertex& v : cmd.vertices) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
        }
        const float mid = (x0 + x1) / 2;
        for (const Vertex& v : cmd.vertices)
            if ((v.position.x > mid) == rightHalf) {
                y0 = std::min(y0, v.position.y);
                y1 = std::max(y1, v.position.y);
            }
        return std::pair<float, float>{x1 - x0, y1 - y0};
    };
    const auto [flatW, flatH] = extent(a.commands()[0], true);
    DestroyImmediate(flat->gameObject());
    MeshRenderer* turned = Card({0, 60, 0});
    const DrawList b = Draw(*cam, *turned);
    ASSERT_EQ(b.size(), 1u);
    // Split into many pieces so the texture follows the perspective.
    EXPECT_GT(b.commands()[0].indices.size(), 6u);
    const auto [turnedW, rightH] = extent(b.commands()[0], true);
    const auto leftH = extent(b.commands()[0], false).second;
    // The ends project to 0.5 / 9.13 and 0.5 / 10.87 against 1 / 10 twice for the flat card, about
    // 0.504 of its width, which leaves room below 0.6.
    EXPECT_LT(turnedW, flatW * 0.6f);
    // Turned +60° about y, the +x edge comes towards the camera: taller than the far edge.
    EXPECT_GT(rightH, leftH * 1.05f);
    // The near edge is sin 60° ≈ 0.87 units closer than the flat card's plane.
    EXPECT_GT(rightH, flatH);
}

TEST_F(MeshRendererTest, MaterialsAreSharedUntilOneIsAskedFor) {
    MeshRenderer* a = Card({});
    auto shared = a->sharedMaterial();
    auto* copyGo = Instantiate(*a->gameObject());
    MeshRenderer* b = copyGo->GetComponent<MeshRenderer>();
    EXPECT_EQ(b->sharedMaterial(), shared);
    auto own = b->material();
    EXPECT_NE(own, shared);
    // Only the material is duplicated; both copies point at the same texture.
    EXPECT_EQ(own->mainTexture, shared->mainTexture);
    EXPECT_EQ(b->material(), own);  // made once
    own->color = Color::red();
    EXPECT_EQ(shared->color, Color::white());
    // A copy of an object with its own material gets its own copy in turn.
    MeshRenderer* c = Instantiate(*copyGo)->GetComponent<MeshRenderer>();
    EXPECT_NE(c->material(), own);
    // `c` was cloned after `own` turned red, so its copy starts out red although it is another
    // instance.
    EXPECT_EQ(c->material()->color, Color::red());
    EXPECT_EQ(a->shownAssetName(), "solid");
}

}  // namespace
