// One frame of the tutorial's spotlight shrinking onto a button, through the software renderer
// at the program's window size (540 × 960, /0) and at full portrait size (1080 × 1920, /1) on the
// shipped window manager's canvas (the Guide layer, as the tutorial overlay has it): the shrink's
// step, the canvas pass and the draw, with the mask rebuilt on the CPU (at half size) because its
// radius changes every frame. BM_SpotlightShrinkFrame is that frame; BM_SpotlightSettledFrame the
// same screen once the circle has settled (the mask then comes from the cache), for comparison.
// The budget of a frame is 16.7 ms.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SdlBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "src/Common/RegisterCommon.h"
#include "src/Island/Panels/Guide/GuideController.h"
#include "src/Island/RegisterIsland.h"
#include "src/VelkResFrame/RegisterResFrame.h"
#include "src/VelkResFrame/UIMgr.h"

namespace {

using namespace engine;

// The program's window, and the full portrait size.
constexpr Vector2Int kSizes[] = {{540, 960}, {1080, 1920}};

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
    explicit SpotlightScreen(Vector2Int size) {
        Engine::Instance().Reset();
        SingletonRegistry::ResetAll();
        Log::SetEnabled(false);
        Application::SetDataPath(COVE_BENCH_DATA_DIR);
        Resources::SetRoot("");
        Screen::SetSize(size.x, size.y);
        RegisterRenderComponents();
        RegisterUiComponents();
        Common::RegisterCommonComponents();
        VelkResFrame::RegisterResFrameComponents();
        Island::RegisterIslandComponents();
        auto backend = SdlBackend::CreateSoftware(size.x, size.y);
        backend->SetDrawEveryFrame(true);
        RenderPipeline::Instance().SetBackend(std::move(backend));
        if (auto tpl = Resources::Load<Template>("Prefab/UIMgr")) tpl->Instantiate();
        Engine::Instance().RunFrames(1);
        auto* mgr = VelkResFrame::UIMgr::Instance();
        if (!mgr) return;

        // A window below the mask, and the button the circle closes on.
        Transform* below = mgr->GetLayer(VelkResFrame::UILayer::Top);
        Stretched("Window", below)->AddComponent<Image>()->SetColor({0.95f, 0.83f, 0.61f, 1});
        auto* bt = GameObject::Create("Bt", below, true);
        bt->rectTransform()->SetSizeDelta({240, 130});
        bt->rectTransform()->SetAnchoredPosition({-300, -700});
        bt->AddComponent<Image>()->SetColor({0.3f, 0.73f, 0.27f, 1});
        target = bt->rectTransform();

        auto* mask = Stretched("Mask", mgr->GetLayer(VelkResFrame::UILayer::Guide));
        auto* image = mask->AddComponent<Image>();
        image->SetColor({0.05f, 0.09f, 0.16f, 1});
        image->SetMaterial(Resources::Load<Material>("UIIsland/Mat/GuideMask"));
        guide = mask->AddComponent<Island::GuideController>();
        guide->Init();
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
    SpotlightScreen screen(kSizes[state.range(0)]);
    if (!screen.guide) {
        state.SkipWithError("no shipped window manager in the data folder");
        return;
    }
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
BENCHMARK(BM_SpotlightShrinkFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SpotlightSettledFrame(benchmark::State& state) {
    SpotlightScreen screen(kSizes[state.range(0)]);
    if (!screen.guide) {
        state.SkipWithError("no shipped window manager in the data folder");
        return;
    }
    screen.Start();
    Engine::Instance().RunFrames(60);
    for (auto _ : state) Engine::Instance().RunFrames(1);
}
BENCHMARK(BM_SpotlightSettledFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
