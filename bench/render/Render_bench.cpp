// Drawing a full portrait screen: 500 card-sized sprites and 100 text runs at 1080 × 1920, as a
// busy game screen has them. BM_SoftwareFrame is the whole frame through the software backend
// (what a headless screenshot costs), with the sprites upright (/0) or each turned up to 20°
// (/1: turned pictures are filled span by span straight into the surface; the goal is within
// twice the upright frame). BM_BuildDrawList is the world pass alone (what a window's frame, or
// reading a headless frame, costs).
//
// BM_IslandFrame is a whole frame at the island's scale with its draw list built (as a window
// builds it; the backend then draws nothing): 300 sprites, 300 texts and 50 line renderers with
// nothing moving (/0) and with a tenth of each moving (/1); "allocs" is the heap allocations per
// frame, which should be 0.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/ListOnlyBackend.h"
#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singletons.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

struct Scene {
    explicit Scene(bool turned) {
        Engine::Instance().Reset();
        SingletonRegistry::ResetAll();
        Screen::SetSize(kWidth, kHeight);
        auto* camGo = GameObject::Create("Camera");
        camGo->transform()->SetPosition({0, 0, -10});
        camera = camGo->AddComponent<Camera>();
        camera->SetOrthographicSize(9.6f);  // 100 px per unit
        // Ten card-sized pictures shared by 500 sprites, as atlases share pages.
        std::vector<std::shared_ptr<Sprite>> sprites;
        for (int i = 0; i < 10; ++i) {
            auto tex = Texture2D::Create(
                "card" + std::to_string(i), 200, 280,
                Color::FromRGBA8(static_cast<uint8_t>(25 * i), 180, 255 - static_cast<uint8_t>(20 * i)));
            sprites.push_back(Sprite::FromTexture(tex, 100.0f));
        }
        uint32_t seed = 12345;
        auto next = [&seed](float lo, float hi) {
            seed = seed * 1664525u + 1013904223u;
            return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < 500; ++i) {
            auto* go = GameObject::Create("sprite");
            go->transform()->SetPosition({next(-5.4f, 5.4f), next(-9.6f, 9.6f), next(-1.0f, 1.0f)});
            const float angle = next(-20.0f, 20.0f);
            if (turned) go->transform()->SetLocalEulerAngles({0, 0, angle});
            auto* sr = go->AddComponent<SpriteRenderer>();
            sr->SetSprite(sprites[static_cast<size_t>(i % 10)]);
            sr->SetSortingOrder(i % 7);
        }
        for (int i = 0; i < 100; ++i) {
            auto* go = GameObject::Create("text");
            go->transform()->SetPosition({next(-4.0f, 4.0f), next(-9.0f, 9.0f), -2.0f});
            auto* tm = go->AddComponent<TextMesh>();
            tm->SetText(i % 2 ? "金币 " + std::to_string(1000 + i)
                              : "<color=#FFC83D>Level</color> " + std::to_string(i));
            tm->SetFontSize(40);
            tm->SetCharacterSize(0.1f);  // 0.4 units = 40 px on screen
            tm->SetAnchor(TextAnchor::MiddleCenter);
            tm->SetSortingOrder(10);
        }
    }
    ~Scene() {
        Engine::Instance().Reset();
        SingletonRegistry::ResetAll();
    }
    Camera* camera = nullptr;
};

void BM_SoftwareFrame(benchmark::State& state) {
    Scene scene(state.range(0) != 0);
    auto& pipeline = RenderPipeline::Instance();
    auto backend = SdlBackend::CreateSoftware(kWidth, kHeight);
    backend->SetDrawEveryFrame(true);
    pipeline.SetBackend(std::move(backend));
    pipeline.RenderFrame();  // uploads and text rasters, once
    for (auto _ : state) pipeline.RenderFrame();
    state.counters["commands"] = static_cast<double>(pipeline.lastFrame().size());
}
BENCHMARK(BM_SoftwareFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BuildDrawList(benchmark::State& state) {
    Scene scene(true);
    auto& pipeline = RenderPipeline::Instance();
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        pipeline.DrawCamera(*scene.camera, list, {kWidth, kHeight});
        benchmark::DoNotOptimize(list.size());
    }
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMillisecond);

// The island's screen: objects, robots and crops as sprites with their labels, paths as lines.
struct IslandScene {
    IslandScene() {
        Engine::Instance().Reset();
        SingletonRegistry::ResetAll();
        Screen::SetSize(kWidth, kHeight);
        RenderPipeline::Instance().SetBackend(std::make_unique<bench_support::ListOnlyBackend>());
        auto* camGo = GameObject::Create("Camera");
        camGo->transform()->SetPosition({0, 0, -10});
        camGo->AddComponent<Camera>()->SetOrthographicSize(9.6f);
        auto sprite = Sprite::FromTexture(Texture2D::Create("piece", 64, 64, Color::white()), 100.0f);
        uint32_t seed = 777;
        auto next = [&seed](float lo, float hi) {
            seed = seed * 1664525u + 1013904223u;
            return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < 300; ++i) {
            auto* go = GameObject::Create("piece");
            go->transform()->SetPosition({next(-5.0f, 5.0f), next(-9.0f, 9.0f), 0.0f});
            go->AddComponent<SpriteRenderer>()->SetSprite(sprite);
            if (i % 10 == 0) moving.push_back(go->transform());
        }
        for (int i = 0; i < 300; ++i) {
            auto* go = GameObject::Create("label");
            go->transform()->SetPosition({next(-5.0f, 5.0f), next(-9.0f, 9.0f), -1.0f});
            auto* tm = go->AddComponent<TextMesh>();
            tm->SetText("Lv " + std::to_string(i));
            tm->SetFontSize(30);
            tm->SetCharacterSize(0.1f);
            if (i % 10 == 0) moving.push_back(go->transform());
        }
        for (int i = 0; i < 50; ++i) {
            auto* go = GameObject::Create("path");
            go->transform()->SetPosition({next(-4.0f, 4.0f), next(-8.0f, 8.0f), 0.5f});
            auto* line = go->AddComponent<LineRenderer>();
            line->SetUseWorldSpace(false);
            line->SetPositions({{0, 0, 0}, {1, 0.5f, 0}, {1.5f, 1.5f, 0}, {1, 2.5f, 0}});
            line->SetStartWidth(0.1f);
            line->SetEndWidth(0.1f);
            line->SetNumCornerVertices(3);
            if (i % 10 == 0) moving.push_back(go->transform());
        }
        Engine::Instance().RunFrames(2);
    }
    ~IslandScene() {
        Engine::Instance().Reset();
        SingletonRegistry::ResetAll();
    }
    std::vector<Transform*> moving;
};

void BM_IslandFrame(benchmark::State& state) {
    IslandScene scene;
    const bool move = state.range(0) != 0;
    float t = 0.0f;
    auto frame = [&] {
        if (move) {
            t += 1.0f / 60.0f;
            const float dx = 0.01f * (static_cast<int>(t * 2.0f) % 2 ? 1.0f : -1.0f);
            for (Transform* m : scene.moving) m->Translate({dx, 0.0f, 0.0f});
        }
        Engine::Instance().RunFrames(1);
    };
    for (int i = 0; i < 60; ++i) frame();
    test::AllocationCounter counter;
    for (auto _ : state) frame();
    counter.Stop();
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(counter.count()), benchmark::Counter::kAvgIterations);
    state.counters["commands"] = static_cast<double>(RenderPipeline::Instance().lastFrame().size());
}
BENCHMARK(BM_IslandFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
