// Cost of the scheduler per frame: many routines resumed every frame, many parked on long waits,
// and starting short ones.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"

using namespace engine;

namespace {

// Never finishes by itself; the benchmark relies on Engine::Reset to clear it away.
Routine EveryFrame() {
    for (;;) co_await NextFrame();
}

Routine Sleeper() {
    // At 1/60 s a frame, one wait lasts 216000 frames, so an ordinary frame finds these routines
    // parked.
    for (;;) co_await WaitForSeconds(3600.0f);
}

// The counter must outlive the routine, which holds only a pointer to it.
Routine Short(int* n) {
    ++*n;
    co_return;
}

void BM_ResumeEveryFrame(benchmark::State& state) {
    Engine::Instance().Reset();
    for (int64_t i = 0; i < state.range(0); ++i) Routines::Start(EveryFrame());
    for (auto _ : state) Engine::Instance().RunFrame(1.0 / 60.0);
    // Items are routines times frames, so the reported rate is per routine and can be compared
    // between the different counts.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::Instance().Reset();
}
BENCHMARK(BM_ResumeEveryFrame)->Arg(100)->Arg(1000)->Arg(10000);

void BM_ParkedOnLongWaits(benchmark::State& state) {
    Engine::Instance().Reset();
    for (int64_t i = 0; i < state.range(0); ++i) Routines::Start(Sleeper());
    for (auto _ : state) Engine::Instance().RunFrame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::Instance().Reset();
}
BENCHMARK(BM_ParkedOnLongWaits)->Arg(1000)->Arg(10000);

void BM_StartShortRoutine(benchmark::State& state) {
    Engine::Instance().Reset();
    int n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(Routines::Start(Short(&n)));
    state.SetItemsProcessed(state.iterations());
    // Runs while n is still in scope, so no routine is left with a dangling pointer.
    Engine::Instance().Reset();
}
BENCHMARK(BM_StartShortRoutine);

}  // namespace

BENCHMARK_MAIN();
