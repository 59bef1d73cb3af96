// What a steady frame costs: no heap allocation once the picture settles (idle or moving), the
// kept strips and world triangles redone when what they were made from changes, and the
// window's skip of an unchanged picture.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SdlDrawer.h"
#include "engine/render/TextMesh.h"
#include "support/AllocationCounter.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace engine;

namespace {

// The desktop's video libraries keep a few allocations of their own for the process's life.
struct IgnoreSystemLeaks {
#if defined(__SANITIZE_ADDRESS__)
    IgnoreSystemLeaks() {
        __lsan_disable();
    }
    ~IgnoreSystemLeaks() {
        __lsan_enable();
    }
#endif
};

// Builds the list at every frame and draws nothing: the list alone is measured.
class ListOnlyBackend final : public RenderBackend {
public:
    void Present(const DrawList&) override {}
    [[nodiscard]] Vector2Int size() const override { return {0, 0}; }
    [[nodiscard]] std::optional<ImageData> ReadPixels(const DrawList&) override { return std::nullopt; }
};

class FrameCostTest : public test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        RenderPipeline::Instance().SetBackend(std::make_unique<ListOnlyBackend>());
    }

    // A screen of every kind of world renderer: sprites, a sliced sprite, lines, a mesh and text.
    void MakeScene(bool perspective) {
        Camera* cam = OrthoCamera();
        cam->SetOrthographic(!perspective);
        for (int i = 0; i < 8; ++i)
            moving.push_back(AddSprite("s", Color::white(), {i * 0.5f - 2.0f, 0, 0})->transform());
        auto* sliced = AddSprite("sliced", Color::red(), {0, 1, 0});
        sliced->sprite()->border = {2, 2, 2, 2};
        sliced->SetDrawMode(SpriteDrawMode::Sliced);
        sliced->SetSize({3, 1});
        for (bool world : {true, false}) {
            auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
            line->SetUseWorldSpace(world);
            line->SetPositions({{-2, -2, 0}, {0, -1, 0}, {2, -2, 0}});
            line->SetNumCornerVertices(4);
            line->SetWidthMultiplier(0.2f);
            moving.push_back(line->transform());
        }
        auto* card = GameObject::Create("card");
        card->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::TwoSidedQuad(1.0f, 1.4f));
        card->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>());
        card->transform()->SetLocalEulerAngles({0, 30, 0});
        moving.push_back(card->transform());
        auto* text = GameObject::Create("text")->AddComponent<TextMesh>();
        text->SetText("A longer label than a short string holds 123");
        text->SetFontSize(20);
        text->SetCharacterSize(0.1f);
        moving.push_back(text->transform());
    }

    // Allocations over `frames` frames after a few unmeasured ones.
    long Allocations(int frames, bool move) {
        auto step = [&](int i) {
            if (move)
                for (Transform* t : moving) t->Translate({(i % 2 ? 0.01f : -0.01f), 0, 0});
            Frames(1);
        };
        for (int i = 0; i < 5; ++i) step(i);
        test::AllocationCounter counter;
        for (int i = 0; i < frames; ++i) step(i);
        return counter.Stop();
    }

    static std::vector<Vector2> Positions() {
        std::vector<Vector2> out;
        for (const DrawCommand& cmd : RenderPipeline::Instance().lastFrame().commands())
            for (const Vertex& v : cmd.vertices) out.push_back(v.position);
        return out;
    }

    std::vector<Transform*> moving;
};

TEST_F(FrameCostTest, ASteadyFrameAllocatesNothing) {
    for (bool perspective : {false, true}) {
        Clean();
        SetUp();
        moving.clear();
        MakeScene(perspective);
        EXPECT_EQ(Allocations(10, false), 0) << (perspective ? "perspective, idle" : "orthographic, idle");
        EXPECT_EQ(Allocations(10, true), 0) << (perspective ? "perspective, moving" : "orthographic, moving");
        EXPECT_GT(RenderPipeline::Instance().lastFrame().size(), 10u);
    }
}

TEST_F(FrameCostTest, KeptStripsAndTrianglesFollowWhatTheyAreMadeFrom) {
    OrthoCamera();
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->SetUseWorldSpace(false);
    line->SetPositions({{-1, 0, 0}, {1, 0, 0}});
    line->SetWidthMultiplier(0.5f);
    auto* quad = GameObject::Create("quad");
    quad->transform()->SetPosition({0, 2, 0});
    auto mesh = Mesh::Quad();
    quad->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    quad->AddComponent<MeshRenderer>()->SetCullMode(CullMode::Off);
    Frames(1);
    const auto first = Positions();
    Frames(1);
    EXPECT_EQ(Positions(), first);

    // Each change shows in the next frame: a point, the width, the line's object, the mesh's
    // vertices changed in place, the mesh's object.
    const std::vector<std::function<void()>> changes = {
        [&] {
            line->SetPosition(1, {1, 1, 0});
        },
        [&] { line->SetWidthMultiplier(0.25f); },
        [&] {
            line->transform()->Translate({0.5f, 0, 0});
        },
        [&] { mesh->vertices[0].x -= 0.25f; },
        [&] {
            quad->transform()->SetLocalScale({2, 2, 1});
        },
    };
    auto before = first;
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        Frames(1);
        const auto now = Positions();
        EXPECT_NE(now, before) << "change " << i;
        before = now;
    }
    // And the bounds follow too.
    EXPECT_NEAR(quad->GetComponent<MeshRenderer>()->bounds().extents.x, 1.25f, 1e-4f);
    EXPECT_NEAR(line->bounds().center.x, 0.5f, 0.2f);
}

TEST_F(FrameCostTest, TheListHashFollowsWhatIsDrawn) {
    DrawList a, b;
    auto tex = Solid(Color::white());
    const Vector2 corners[4] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    for (DrawList* l : {&a, &b}) l->AddQuad(tex, corners, {0, 0, 1, 1}, Color::red());
    EXPECT_EQ(a.Hash(), b.Hash());
    const uint64_t original = a.Hash();
    tex->Apply();  // new pixels in the same texture
    const uint64_t applied = a.Hash();
    EXPECT_NE(applied, original);
    b.Clear();
    b.AddQuad(tex, corners, {0, 0, 1, 1}, Color::red());
    EXPECT_EQ(b.Hash(), applied);
    b.mutableCommands()[0].vertices[2].position.x = 5;
    EXPECT_NE(b.Hash(), applied);
    b.Clear();
    EXPECT_EQ(b.size(), 0u);
    EXPECT_NE(b.Hash(), applied);
}

TEST_F(FrameCostTest, TurnedPicturesAreFilledAsTheRendererWouldDrawThem) {
    // A smooth picture (so a texel more or less changes little), turned, tinted and half
    // transparent over a background: the software surface's spans against SDL's own triangles.
    ImageData pic;
    pic.width = 32;
    pic.height = 24;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x)
            for (int v : {x * 8, y * 10, 255 - x * 4, 255}) pic.rgba.push_back(static_cast<uint8_t>(v));
    auto tex = std::make_shared<Texture2D>("pic", pic);
    Screen::SetSize(96, 96);
    Camera* cam = OrthoCamera(4.0f, Color(0.1f, 0.2f, 0.3f));
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    // 12 screen pixels a unit: each picture is 32 × 24 pixels on screen.
    const struct {
        float angle;
        Vector3 at;
    } turned[] = {{20.0f, {-2, -2, 0}}, {45.0f, {2, -2, 0}}, {200.0f, {0, 2, 0}}};
    for (const auto& p : turned) {
        auto* sr = GameObject::Create("turned")->AddComponent<SpriteRenderer>();
        sr->SetSprite(Sprite::FromTexture(tex, 12.0f));
        sr->SetColor({1.0f, 0.8f, 0.6f, p.angle > 100.0f ? 1.0f : 0.5f});
        sr->transform()->SetPosition(p.at);
        sr->transform()->SetLocalEulerAngles({0, 0, p.angle});
    }
    const ImageData spans = DrawFrame();

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 96, 96, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        SdlDrawer triangles(renderer);  // no software target: SDL draws every triangle itself
        triangles.Draw(RenderPipeline::Instance().lastFrame(), {96, 96});
        SDL_RenderFlush(renderer);
    }
    int differ = 0, covered = 0;
    const auto* want = static_cast<const uint8_t*>(surface->pixels);
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) {
            const uint8_t* a = &spans.rgba[(static_cast<size_t>(y) * 96 + static_cast<size_t>(x)) * 4];
            const uint8_t* b = want + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch) + x * 4;
            int worst = 0;
            for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(a[k] - b[k]));
            differ += worst > 40;  // a few texels off inside: the renderer's own rounding
            covered += a[0] != spans.rgba[0] || a[1] != spans.rgba[1] || a[2] != spans.rgba[2];
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    // Three pictures of 32 × 24 pixels; only pixels along their edges may fall the other way.
    EXPECT_GT(covered, 3 * 32 * 24 * 9 / 10);
    EXPECT_LT(differ, 3 * 2 * (32 + 24));
}

TEST_F(FrameCostTest, TheWindowDrawsOnlyAChangedPicture) {
    IgnoreSystemLeaks ignore;
    auto window = SdlBackend::CreateWindowed("cost", 90, 160, false, false);
    if (!window) GTEST_SKIP() << "no window under this video driver";
    SdlBackend* backend = window.get();
    RenderPipeline::Instance().SetBackend(std::move(window));
    OrthoCamera();
    SpriteRenderer* sprite = AddSprite("s", Color::white(), {0, 0, 0});
    Frames(3);
    EXPECT_EQ(backend->framesDrawn(), 1);
    sprite->transform()->Translate({0.5f, 0, 0});  // moving: drawn at every frame
    Frames(1);
    sprite->transform()->Translate({0.5f, 0, 0});
    Frames(1);
    EXPECT_EQ(backend->framesDrawn(), 3);
    Frames(2);
    EXPECT_EQ(backend->framesDrawn(), 3);
    backend->ForceRedraw();  // as an exposed or resized window does
    Frames(2);
    EXPECT_EQ(backend->framesDrawn(), 4);
    RenderPipeline::Instance().SetBackend(nullptr);
}

}  // namespace
