// UI costs that grow with the screen's content: a raycast over a screen of 500 images, the
// layout of a 200-child grid (full rebuild, and the per-frame check when nothing changed), and
// drawing 500 images into a draw list.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/Screen.h"
#include "engine/core/Core.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

GameObject* MakeCanvas() {
    // Drops the scene of the benchmark before, so the objects measured are only those made from
    // here on.
    Engine::Instance().Reset();
    Screen::SetSize(1080, 1920);
    RegisterUiComponents();
    auto* go = GameObject::Create("Canvas", nullptr, true);
    go->AddComponent<Canvas>();
    go->AddComponent<CanvasScaler>();
    go->AddComponent<GraphicRaycaster>();
    return go;
}

// 500 images of 100 × 100 in rows of 20, each overlapping its neighbours by half.
void Fill500(GameObject* canvas) {
    for (int i = 0; i < 500; ++i) {
        std::string name = "I";
        name += std::to_string(i);
        auto* go = GameObject::Create(name, canvas->transform(), true);
        auto* rt = go->rectTransform();
        rt->SetSizeDelta({100, 100});
        // Columns step by 50 and rows by 70, so image 0 is centred on (-480, -840) and image 499,
        // in column 19 of row 24, on (470, 840).
        rt->SetAnchoredPosition(
            {static_cast<float>(i % 20) * 50.0f - 480.0f, static_cast<float>(i / 20) * 70.0f - 840.0f});
        go->AddComponent<Image>();
    }
    // Brings the UI up to date once, before the caller's timed loop starts.
    UiSystem::PerformUpdate();
}

void BM_RaycastOver500Images(benchmark::State& state) {
    Fill500(MakeCanvas());
    float x = 0.0f;
    size_t hits = 0;
    for (auto _ : state) {
        auto results = GraphicRaycaster::RaycastAll({100.0f + x, 900.0f});
        hits += results.size();
        // Sweeps the ray across the rows in steps of 7, from 100 to 905, then starts over, so the
        // result isn't tied to one spot.
        x = x > 800.0f ? 0.0f : x + 7.0f;
        benchmark::DoNotOptimize(results.data());
    }
    // kAvgIterations divides the summed hits by the iteration count, which gives the mean per ray.
    state.counters["hits/ray"] =
        benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
    Engine::Instance().Reset();
}
BENCHMARK(BM_RaycastOver500Images)->Unit(benchmark::kMicrosecond);

RectTransform* MakeGrid(GameObject* canvas) {
    auto* panel = GameObject::Create("Grid", canvas->transform(), true);
    // Ten cells of 90 with nine gaps of 10 take 990 of the 1000 width.
    panel->rectTransform()->SetSizeDelta({1000, 1800});
    auto* grid = panel->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({90, 90});
    grid->SetSpacing({10, 10});
    for (int i = 0; i < 200; ++i) {
        std::string name = "C";
        name += std::to_string(i);
        auto* child = GameObject::Create(name, panel->transform(), true);
        child->AddComponent<Image>();
    }
    // Lays the grid out now, so the unchanged check starts with this first layout already done.
    LayoutRebuilder::RebuildDirty();
    return panel->rectTransform();
}

void BM_GridLayoutOf200Children(benchmark::State& state) {
    RectTransform* panel = MakeGrid(MakeCanvas());
    auto* grid = panel->gameObject()->GetComponent<GridLayoutGroup>();
    bool wide = false;
    for (auto _ : state) {
        // A new cell size moves and resizes every child.
        wide = !wide;
        // The width differs from the last one on every pass, starting with 95 against the initial
        // 90. Ten cells of 95 with their gaps would need 1040, more than the panel's 1000.
        grid->SetCellSize({wide ? 95.0f : 90.0f, 90.0f});
        LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    }
    Engine::Instance().Reset();
}
BENCHMARK(BM_GridLayoutOf200Children)->Unit(benchmark::kMicrosecond);

void BM_UnchangedGridLayoutCheck(benchmark::State& state) {
    MakeGrid(MakeCanvas());
    // Nothing is changed between calls, so this times the search for dirty layouts alone.
    for (auto _ : state) LayoutRebuilder::RebuildDirty();
    Engine::Instance().Reset();
}
BENCHMARK(BM_UnchangedGridLayoutCheck)->Unit(benchmark::kMicrosecond);

void BM_Draw500Images(benchmark::State& state) {
    Fill500(MakeCanvas());
    DrawList list;
    for (auto _ : state) {
        // Without this the list would grow by a whole screen on each iteration.
        list.Clear();
        UiSystem::Draw(list);
        benchmark::DoNotOptimize(list.size());
    }
    Engine::Instance().Reset();
}
BENCHMARK(BM_Draw500Images)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
