// One frame of the tutorial's spotlight shrinking onto a button, through the software renderer
// at 1080 × 1920: the shrink's step, the canvas pass and the draw, with the mask rebuilt on the
// CPU (at half size) because its radius changes every frame. BM_SpotlightShrinkFrame is that
// frame; BM_SpotlightSettledFrame the same screen once the circle has settled (the mask comes from
// the cache), for comparison. The budget of a frame is 16.7 ms.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singletons.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SdlBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "src/Island/Panels/Guide/GuideController.h"

namespace {

using namespace engine;

constexpr int kWidth = 1080, kHeight = 1920;

GameObject* Stretched(const char* name, Transform* parent) {
    auto* go = GameObject::Create(name, parent, true);
    RectTransform* rt = go->rectTransform();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    return go;
}

struct SpotlightScreen {
    SpotlightScreen() {
        Engine::Instance().Reset();
        SingletonRegistry::ResetAll();
        Screen::SetSize(kWidth, kHeight);
        RegisterUiComponents();
        auto* canvas = GameObject::Create("Canvas", nullptr, true);
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        // A window below the mask, and the button the circle closes on.
        Stretched("Window", canvas->transform())->AddComponent<Image>()->SetColor({0.95f, 0.83f, 0.61f, 1});
        auto* bt = GameObject::Create("Bt", canvas->transform(), true);
        bt->rectTransform()->SetSizeDelta({240, 130});
        bt->rectTransform()->SetAnchoredPosition({-300, -700});
        bt->AddComponent<Image>()->SetColor({0.3f, 0.73f, 0.27f, 1});
        target = bt->rectTransform();

        auto* mask = Stretched("Mask", canvas->transform());
        auto* image = mask->AddComponent<Image>();
        image->SetColor({0.05f, 0.09f, 0.16f, 1});
        image->SetMaterial(std::make_shared<Material>(shaders::kGuideMask));
        guide = mask->AddComponent<Island::GuideController>();
        guide->Init();

        auto backend = SdlBackend::CreateSoftware(kWidth, kHeight);
        backend->SetDrawEveryFrame(true);
        RenderPipeline::Instance().SetBackend(std::move(backend));
    }
    ~SpotlightScreen() {
        Engine::Instance().Reset();
        SingletonRegistry::ResetAll();
    }
    void Start() {
        guide->StartGuideWithTarget(target, [] {});
        Engine::Instance().RunFrames(1);
    }

    RectTransform* target = nullptr;
    Island::GuideController* guide = nullptr;
};

void BM_SpotlightShrinkFrame(benchmark::State& state) {
    SpotlightScreen screen;
    screen.Start();
    for (auto _ : state) {
        // The shrink lasts 0.8 s (48 frames); start again before it settles.
        if (screen.guide->IsClickable()) {
            state.PauseTiming();
            screen.Start();
            state.ResumeTiming();
        }
        Engine::Instance().RunFrames(1);
    }
}
BENCHMARK(BM_SpotlightShrinkFrame)->Unit(benchmark::kMillisecond);

void BM_SpotlightSettledFrame(benchmark::State& state) {
    SpotlightScreen screen;
    screen.Start();
    Engine::Instance().RunFrames(60);
    for (auto _ : state) Engine::Instance().RunFrames(1);
}
BENCHMARK(BM_SpotlightSettledFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
