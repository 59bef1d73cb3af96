// The island's construction costs: the scene's start-up with all 25 blocks unlocked and 300
// placed objects (ground, trees and stones, restored objects, rails; goal at most 50 ms), and the
// path finder across the 40 × 40 map, once through a maze that needs the search and once with no
// route at all (the search visits every reachable cell).

#include <benchmark/benchmark.h>

#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "src/Island/RegisterIsland.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Grid/MapConstructControl.h"
#include "src/Island/World/Grid/MapGroundControl.h"
#include "src/Island/World/Grid/MapPathingControl.h"
#include "src/Island/World/Scene/IslandControl.h"
#include "src/Island/World/Scene/IslandScene.h"

namespace {

using namespace Island;

void UseShippedData() {
    engine::Log::SetEnabled(false);
    engine::Application::SetDataPath(COVE_BENCH_DATA_DIR);
    engine::Resources::SetRoot("");
    engine::RegisterRenderComponents();
    engine::RegisterPhysicsComponents();
    RegisterIslandComponents();
}

// A grown island: every block, and 300 start buildings (2 × 2) on every other cell pair.
void StoreGrownIsland() {
    auto& prefs = IslandPrefs::Instance();
    MapGroundData ground;
    for (int bx = -2; bx <= 2; ++bx)
        for (int by = -2; by <= 2; ++by) ground.points.push_back({bx, by});
    prefs.SetMapGroundData(ground);
    MapConstructData layout;
    int n = 1;
    for (int y = -20; y < 20 && n <= 300; y += 2)
        for (int x = -20; x < 20 && n <= 300; x += 2, ++n)
            layout.mapObjDatas.push_back({n, 1002, Point(x, y)});
    prefs.SetMapConstructData(layout);
    prefs.SetIsShopInit(true);
    prefs.SetRegionNumber(3);
}

void BM_IslandStartUpGrown(benchmark::State& state) {
    UseShippedData();
    engine::Engine::Instance().Reset();
    engine::SingletonRegistry::ResetAll();
    StoreGrownIsland();
    // The first visit loads tables and templates into their caches; time the visits after it.
    BuildIslandScene();
    engine::Engine::Instance().RunFrames(1);
    int objects = 0;
    size_t nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Instance().Reset();
        state.ResumeTiming();
        BuildIslandScene();
        engine::Engine::Instance().RunFrames(1);
        objects = static_cast<int>(MapConstructControl::Instance()->GetObjCountDic()[1002]);
        nodes = MapGroundControl::Instance()->Trees().size() + MapGroundControl::Instance()->Stones().size();
    }
    state.counters["placed"] = objects;
    state.counters["trees_stones"] = static_cast<double>(nodes);
    engine::Engine::Instance().Reset();
    engine::SingletonRegistry::ResetAll();
}
BENCHMARK(BM_IslandStartUpGrown)->Unit(benchmark::kMillisecond);

struct PathMap {
    PathMap() {
        land.assign(40, std::vector<bool>(40, true));
        go = engine::GameObject::Create("Paths");
        path = go->AddComponent<MapPathingControl>();
        path->Init(&land, 40, 40);
    }
    ~PathMap() { engine::DestroyImmediate(go); }
    BoolGrid land;
    engine::GameObject* go = nullptr;
    MapPathingControl* path = nullptr;
};

// Walls across the map with a gap at alternating ends: no line or bend, a long search.
void BM_PathAcrossMaze(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    PathMap map;
    for (int x = 3; x < 40; x += 4)
        for (int y = 0; y < 40; ++y) {
            const bool gap = (x / 4) % 2 == 0 ? y == 39 : y == 0;
            if (!gap) map.path->SetObstacle(x, y, 1);
        }
    size_t length = 0;
    for (auto _ : state) {
        auto found = map.path->GetPathFast({0, 0}, {39, 39}, 2);
        length = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["cells"] = static_cast<double>(length);
}
BENCHMARK(BM_PathAcrossMaze)->Unit(benchmark::kMicrosecond);

// A target cut off by sea: the search visits every reachable cell and gives no path.
void BM_PathNoRoute(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    PathMap map;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy) map.land[static_cast<size_t>(35 + dx)][static_cast<size_t>(35 + dy)] = false;
    for (auto _ : state) {
        auto found = map.path->GetPathFast({2, 2}, {35, 35}, 2);
        if (!found.empty()) state.SkipWithError("a route was found");
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_PathNoRoute)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
