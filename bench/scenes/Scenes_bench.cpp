// Steady frames of the program's scenes, headless with no picture asked for (what a test run or
// a frame nobody looks at costs): the map idle and during a one-finger drag, a dealt card level
// idle and while a card moves, each also with the settings window open over it. "allocs" and
// "bytes" are the heap allocations of one frame after a second of warm-up; they should be 0.
// The *WithList variants build the whole draw list every frame (world and UI, as a window does
// before it compares the picture with the one shown) and hash it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "apps/cove/GameSetup.h"
#include "bench/support/ListOnlyBackend.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderPipeline.h"
#include "engine/tween/TransformTweens.h"
#include "src/App/Game/CardItem.h"
#include "src/App/Game/GameControl.h"
#include "src/App/GamePrefs.h"
#include "src/App/UISetting.h"
#include "src/VelkResFrame/UIMgr.h"
#include "support/AllocationCounter.h"

namespace {

enum Activity { kIdle = 0, kMoving = 1, kWindow = 2 };

bool Start(benchmark::State& state, const std::string& scene, int level) {
    engine::Log::SetEnabled(false);
    engine::Engine::Instance().Reset();
    engine::SingletonRegistry::ResetAll();
    engine::Application::SetDataPath(COVE_BENCH_DATA_DIR);
    engine::Application::SetPersistentDataPath(
        (std::filesystem::temp_directory_path() / "cove-bench-scenes").string());
    engine::Application::SetHeadless(true);
    engine::Resources::SetRoot("");
    engine::Screen::SetSize(1080, 1920);
    engine::RenderPipeline::Instance().SetBackend(nullptr);
    if (!std::filesystem::exists(std::filesystem::path(COVE_BENCH_DATA_DIR) /
                                 "Resources/Prefab/UIMgr.prefab.json")) {
        state.SkipWithError("no shipped data folder: build cove_assets first");
        return false;
    }
    static bool once = false;
    if (!once) {
        once = true;
        engine::DesktopPlatform::Install(engine::DesktopPlatform::LoadSettings(""));
        engine::Audio::Init(true);
        cove::RegisterComponents();
        cove::RegisterScenes();
    }
    cove::PrepareDirectStart();
    App::GamePrefs::Instance().SetCurLevel(level);
    engine::SceneManager::LoadScene(scene);
    engine::Engine::Instance().RunSeconds(3.0);
    return true;
}

void OpenWindow() {
    VelkResFrame::UIMgr::OpenUI<App::UISetting>();
    engine::Engine::Instance().RunSeconds(1.0);  // its pop-in settles
}

// Runs `frame` once per iteration after a second of it unmeasured; reports allocations per frame.
template <typename Frame>
void Measure(benchmark::State& state, Frame frame) {
    for (int i = 0; i < 60; ++i) frame();
    test::AllocationCounter counter;
    for (auto _ : state) frame();
    counter.Stop();
    const auto per = benchmark::Counter::kAvgIterations;
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(counter.count()), per);
    state.counters["bytes"] = benchmark::Counter(static_cast<double>(counter.bytes()), per);
}

void Stop() {
    engine::InputSystem::Reset();
    engine::Engine::Instance().Reset();
    engine::SingletonRegistry::ResetAll();
}

void BM_MainFrame(benchmark::State& state) {
    if (!Start(state, "Main", 1)) return;
    auto& loop = engine::Engine::Instance();
    if (state.range(0) == kWindow) OpenWindow();
    if (state.range(0) == kMoving) {
        // One finger held on the map, moving up and down a screen's third.
        float y = 900.0f, dy = 6.0f;
        engine::InputSystem::FeedFinger(1, engine::InputSystem::kFingerDown, {540.0f, y});
        loop.RunFrames(1);
        Measure(state, [&] {
            if (y > 1300.0f || y < 700.0f) dy = -dy;
            y += dy;
            engine::InputSystem::FeedFinger(1, engine::InputSystem::kFingerMove, {540.0f, y});
            loop.RunFrames(1);
        });
    } else {
        Measure(state, [&] { loop.RunFrames(1); });
    }
    Stop();
}
BENCHMARK(BM_MainFrame)->Arg(kIdle)->Arg(kMoving)->Arg(kWindow)->Unit(benchmark::kMicrosecond);

void BM_GameFrame(benchmark::State& state) {
    if (!Start(state, "Game", static_cast<int>(state.range(1)))) return;
    auto& loop = engine::Engine::Instance();
    auto* control = Game::GameControl::Instance();
    if (!control || control->CardItems().empty()) {
        state.SkipWithError("no dealt table");
        Stop();
        return;
    }
    if (state.range(0) == kWindow) OpenWindow();
    if (state.range(0) == kMoving) {
        // A table card flying back and forth, as a played card does on its way to the pile.
        engine::Transform* card = control->CardItems().front()->transform();
        engine::DoLocalMove(card, card->localPosition() + engine::Vector3{2.0f, -3.0f, 0.0f}, 0.4f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    Measure(state, [&] { loop.RunFrames(1); });
    Stop();
}
BENCHMARK(BM_GameFrame)->ArgsProduct({{kIdle, kMoving, kWindow}, {1, 150}})->Unit(benchmark::kMicrosecond);

void BM_SceneFrameWithList(benchmark::State& state, const char* scene) {
    if (!Start(state, scene, 1)) return;
    engine::RenderPipeline::Instance().SetBackend(std::make_unique<bench_support::ListOnlyBackend>());
    if (state.range(0) == kWindow) OpenWindow();
    engine::Engine::Instance().RunFrames(2);
    Measure(state, [] { engine::Engine::Instance().RunFrames(1); });
    state.counters["commands"] = static_cast<double>(engine::RenderPipeline::Instance().lastFrame().size());
    Stop();
}
BENCHMARK_CAPTURE(BM_SceneFrameWithList, Main, "Main")
    ->Arg(kIdle)
    ->Arg(kWindow)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneFrameWithList, Game, "Game")
    ->Arg(kIdle)
    ->Arg(kWindow)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
