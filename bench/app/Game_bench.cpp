// The card table on the shipped levels: one steady frame of a dealt level (the tap test, the
// piles and every card's tweens at rest; the goal for the logic is well under 1% of a 60 fps
// frame), with and without building the table camera's draw list, and the
// deal itself (clearing the old table, making the table and stock cards, the stock layout).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderPipeline.h"
#include "src/App/Game/GameControl.h"
#include "src/App/Game/GameScene.h"
#include "src/App/Game/LevelMgr.h"
#include "src/App/GamePrefs.h"

namespace {

// A fresh engine with the game scene of `level` dealt and settled; null without shipped levels.
Game::GameControl* DealtTable(benchmark::State& state, int level) {
    engine::Log::SetEnabled(false);
    engine::Application::SetDataPath(COVE_BENCH_DATA_DIR);
    engine::Resources::SetRoot("");
    engine::Engine::Instance().Reset();
    engine::SingletonRegistry::ResetAll();
    engine::RegisterRenderComponents();
    engine::Screen::Reset();
    if (!engine::Resources::Load<engine::TextAsset>(std::string(Game::LevelMgr::kFolder) + "/Level_1")) {
        state.SkipWithError("no shipped level files: build app_levels first");
        return nullptr;
    }
    App::GamePrefs::Instance().SetCurLevel(level);
    Game::BuildGameScene();
    engine::Engine::Instance().RunSeconds(3.0);
    return Game::GameControl::Instance();
}

void TearDown() {
    engine::Engine::Instance().Reset();
    engine::SingletonRegistry::ResetAll();
}

void BM_GameSteadyFrame(benchmark::State& state) {
    auto* control = DealtTable(state, static_cast<int>(state.range(0)));
    if (!control) return;
    auto& pipeline = engine::RenderPipeline::Instance();
    for (auto _ : state) {
        engine::Engine::Instance().RunFrames(1);
        // Headless, the list is built only when read: read it, as a picture would.
        benchmark::DoNotOptimize(pipeline.lastFrame().size());
    }
    state.counters["cards"] =
        static_cast<double>(control->CardItems().size() + control->BottomCardItems().size());
    TearDown();
}
BENCHMARK(BM_GameSteadyFrame)->Arg(1)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);

// The same frame without the table camera's draw list: the game logic alone.
void BM_GameSteadyLogicFrame(benchmark::State& state) {
    auto* control = DealtTable(state, static_cast<int>(state.range(0)));
    if (!control) return;
    if (auto* camera = engine::Camera::main()) camera->SetEnabled(false);
    for (auto _ : state) engine::Engine::Instance().RunFrames(1);
    TearDown();
}
BENCHMARK(BM_GameSteadyLogicFrame)->Arg(1)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_GameDeal(benchmark::State& state) {
    auto* control = DealtTable(state, static_cast<int>(state.range(0)));
    if (!control) return;
    for (auto _ : state) {
        control->RefreshLevel();  // the deal's first step runs inside the call
        state.PauseTiming();
        engine::Engine::Instance().RunFrames(2);  // the old cards go at the frame's end
        state.ResumeTiming();
    }
    state.counters["cards"] =
        static_cast<double>(control->CardItems().size() + control->BottomCardItems().size());
    TearDown();
}
BENCHMARK(BM_GameDeal)->Arg(1)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
