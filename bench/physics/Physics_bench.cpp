// The physics world under load: 500 moving bodies, each with a solid circle and a trigger around
// it, in a walled yard, stepped 1,000 fixed steps; and layer-masked box queries among them.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/Core.h"
#include "engine/physics/PhysicsComponents.h"

using namespace engine;

namespace {

constexpr int kBodies = 500;
constexpr int kSteps = 1000;
constexpr float kYard = 60.0f;

// Counts the callbacks so delivery is part of the measured work.
class Counter final : public ComponentT<Counter> {
public:
    static constexpr std::string_view kTypeName = "Counter";
    // Static, so the counters on the bodies and on their triggers add to one total.
    static inline int64_t events = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++events; }
    void OnTriggerStay2D(Collider2D&) override { ++events; }
    void OnTriggerExit2D(Collider2D&) override { ++events; }
    void OnCollisionEnter2D(const Collision2D&) override { ++events; }
};

// A fixed seed makes each yard and query sequence repeat from run to run. The unsigned multiply
// wraps modulo 2^32, which is well defined and part of the generator.
struct Lcg {
    uint32_t s = 12345;
    float Next() {  // 0..1
        s = s * 1664525u + 1013904223u;
        // Keeps the upper 24 bits, which a float holds exactly; the largest result is 16777215 /
        // 16777216, so 1 is never reached.
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
};

void Wall(const char* name, Vector2 at, Vector2 size) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition({at.x, at.y, 0});
    go->AddComponent<BoxCollider2D>()->SetSize(size);
}

std::vector<Rigidbody2D*> BuildYard(int triggerLayer) {
    Engine::Instance().Reset();
    // The centre lies half a wall thickness outside the yard: -30 - 0.5 = -30.5, which puts the
    // inner face at -30. The length of 62 overlaps the side walls, so the corners are closed.
    Wall("Bottom", {0, -kYard / 2 - 0.5f}, {kYard + 2, 1});
    Wall("Top", {0, kYard / 2 + 0.5f}, {kYard + 2, 1});
    Wall("Left", {-kYard / 2 - 0.5f, 0}, {1, kYard + 2});
    Wall("Right", {kYard / 2 + 0.5f, 0}, {1, kYard + 2});
    // Local to the call, so every yard starts with the same positions and velocities.
    Lcg rng;
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < kBodies; ++i) {
        auto* go = GameObject::Create("Animal");
        // Spreads the centres over -29 to 29 on both axes, one unit clear of the walls, more than
        // either circle's radius.
        go->transform()->SetPosition(
            {(rng.Next() - 0.5f) * (kYard - 2), (rng.Next() - 0.5f) * (kYard - 2), 0});
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetFreezeRotation(true);
        // Each component falls between -3 and 3 units a second.
        rb->SetVelocity({(rng.Next() - 0.5f) * 6, (rng.Next() - 0.5f) * 6});
        go->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
        go->AddComponent<Counter>();
        // The trigger sits on a child object because a layer belongs to the object: the solid
        // circle keeps its own layer, and a masked query can pick out the triggers alone.
        auto* reach = GameObject::Create("Reach", go->transform());
        reach->SetLayer(triggerLayer);
        auto* trigger = reach->AddComponent<CircleCollider2D>();
        trigger->SetRadius(0.8f);
        trigger->SetIsTrigger(true);
        reach->AddComponent<Counter>();
        bodies.push_back(rb);
    }
    return bodies;
}

void BM_Step500BodiesWithTriggers(benchmark::State& state) {
    Counter::events = 0;
    for (auto _ : state) {
        // A fresh yard each time: bodies slow down and fall asleep as they bump into each other.
        state.PauseTiming();
        BuildYard(8);
        state.ResumeTiming();
        // 1000 steps of 0.02 s make 20 simulated seconds per iteration.
        for (int i = 0; i < kSteps; ++i) Physics2D::Simulate(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
    // Events pile up over all iterations, so they are divided by the total number of steps;
    // building the yard is untimed.
    state.counters["callbacks/step"] = benchmark::Counter(static_cast<double>(Counter::events) /
                                                          static_cast<double>(state.iterations() * kSteps));
    Engine::Instance().Reset();
}
BENCHMARK(BM_Step500BodiesWithTriggers)->Unit(benchmark::kMillisecond);

void BM_OverlapBoxOnOneLayer(benchmark::State& state) {
    BuildYard(8);
    Physics2D::Simulate(0.02f);
    Lcg rng;
    int64_t found = 0;
    for (auto _ : state) {
        Vector2 at{(rng.Next() - 0.5f) * kYard, (rng.Next() - 0.5f) * kYard};
        // The mask 1u << 8 selects the layer passed to BuildYard above, so the two must change
        // together. Each query adds 1 on a hit and 0 on a miss, which keeps its result in use.
        found += Physics2D::OverlapBox(at, {1, 1}, 0, 1u << 8) != nullptr;
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations());
    Engine::Instance().Reset();
}
BENCHMARK(BM_OverlapBoxOnOneLayer);

}  // namespace

BENCHMARK_MAIN();
