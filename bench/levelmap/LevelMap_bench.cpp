// The map camera's per-frame work: the one-finger drag and the glide with the bounds clamp.
// "allocs" counts heap allocations inside the camera's own updates; it should stay 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singletons.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "src/App/LevelMap/MyCameraMove.h"

namespace {
// Raised only inside CountedStep, so allocations by the setup, the input feed and the benchmark
// library are left out of the tally.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocs{0};
}  // namespace

// Replaces the global allocator for the whole program, which is why it stands outside the unnamed
// namespace. malloc(0) may return null, so a zero size asks for one byte rather than being
// mistaken for exhausted memory.
void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Both delete forms must go to free, because the memory came from malloc above.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

LevelMap::MyCameraMove* MakeCamera() {
    engine::Engine::Instance().Reset();
    engine::SingletonRegistry::ResetAll();
    engine::Screen::SetSize(1080, 1920);
    auto* go = engine::GameObject::Create("Main Camera");
    go->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // Half the view height in units: 19.2 units over 1920 pixels is 100 pixels per unit, which
    // makes the view 10.8 units wide, the same as the bounds set below.
    camera->SetOrthographicSize(9.6f);
    auto* move = go->AddComponent<LevelMap::MyCameraMove>();
    move->cam = camera;
    move->xMove = false;
    move->SetBounds({0.0f, 0.0f}, {10.8f, 100000.0f});
    // Lets the new components go through a normal engine frame before the benchmarks call Update
    // and LateUpdate by hand.
    engine::Engine::Instance().RunFrames(1);
    return move;
}

// One frame of the camera (its Update and LateUpdate); answers the allocations it made.
long CountedStep(LevelMap::MyCameraMove& move) {
    g_allocs = 0;
    g_counting = true;
    move.Update();
    move.LateUpdate();
    g_counting = false;
    return g_allocs;
}

benchmark::Counter AllocsPerFrame(long allocs) {
    // kAvgIterations divides the total by the iteration count, so 500 allocations over 1000 frames
    // show as 0.5.
    return benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}

void BM_MapCameraDrag(benchmark::State& state) {
    LevelMap::MyCameraMove* move = MakeCamera();
    // The press is fed and seen by one untimed Update, so the timed moves continue a drag already
    // begun.
    engine::InputSystem::FeedFinger(1, engine::InputSystem::kFingerDown, {540.0f, 1000.0f});
    engine::InputSystem::BeginFrame();
    move->Update();
    float y = 1000.0f;
    long allocs = 0;
    for (auto _ : state) {
        // Climbs 3 pixels a frame and jumps back to 200 once past 1800, so the finger stays on the
        // 1920-pixel screen however long the run. The first pass goes 1000, 1003 and so on to
        // 1801, then 200.
        y = y > 1800.0f ? 200.0f : y + 3.0f;
        engine::InputSystem::FeedFinger(1, engine::InputSystem::kFingerMove, {540.0f, y});
        engine::InputSystem::BeginFrame();
        allocs += CountedStep(*move);
    }
    state.counters["allocs"] = AllocsPerFrame(allocs);
    // The finger was never lifted; clearing the input keeps it from carrying over into the next
    // benchmark.
    engine::InputSystem::Reset();
}
BENCHMARK(BM_MapCameraDrag);

// No finger is fed here, so the camera's updates run without touch input.
void BM_MapCameraGlide(benchmark::State& state) {
    LevelMap::MyCameraMove* move = MakeCamera();
    engine::InputSystem::BeginFrame();
    long allocs = 0;
    for (auto _ : state) {
        allocs += CountedStep(*move);
    }
    state.counters["allocs"] = AllocsPerFrame(allocs);
}
BENCHMARK(BM_MapCameraGlide);

}  // namespace

BENCHMARK_MAIN();
