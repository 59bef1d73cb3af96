// One frame of the loop with 10,000 updating objects and 1,000 live tweens.
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"
#include "engine/tween/Tweening.h"

namespace {

class Spinner : public engine::ComponentT<Spinner> {
public:
    static constexpr std::string_view kTypeName = "Spinner";
    void Update() override {
        angle_ += 90.0f * engine::Time::deltaTime;
        // One subtraction is enough at the benchmark's step: 90 degrees a second over 1/60 s adds
        // only 1.5 degrees a frame.
        if (angle_ > 360.0f) angle_ -= 360.0f;
    }

private:
    float angle_ = 0.0f;
};

void BM_FrameOf10kObjects(benchmark::State& state) {
    auto& engine = engine::Engine::Instance();
    engine.Reset();
    // Also used as an index into objects below, so an argument must not exceed 10000.
    const int tweens = static_cast<int>(state.range(0));
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 10000; ++i) {
        auto* go = engine::GameObject::Create("o" + std::to_string(i));
        go->AddComponent<Spinner>();
        objects.push_back(go);
    }
    // The duration of 1e6 seconds is about 60 million frames at 1/60 s, so the tweens stay live
    // throughout the timed loop.
    for (int i = 0; i < tweens; ++i)
        engine::DoLocalMove(objects[static_cast<size_t>(i)]->transform(), {10.0f, 5.0f, 0.0f}, 1e6f);
    // Two untimed frames keep the first-frame work out of the measurement.
    engine.RunFrames(2);  // Start everything
    for (auto _ : state) engine.RunFrame(1.0 / 60.0);
    engine.Reset();
}
BENCHMARK(BM_FrameOf10kObjects)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
