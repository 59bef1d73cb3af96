// One frame of a max-scale island: all 25 blocks, 300 placed objects (60 crop plots, 20 animals,
// a warehouse, the machine workshop and houses), 20 robots (four of each kind) at work, with the
// fixed steps and physics. Arg 1 times the whole frame with the island camera's draw list built
// and hashed, as a window does; arg 0 the same frame with the camera switched off and no list
// taken, which leaves the game logic (goal at most 500 µs).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/support/ListOnlyBackend.h"
#include "engine/animation/RegisterAnimation.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderPipeline.h"
#include "src/Island/RegisterIsland.h"
#include "src/Island/World/Actors/RobotControl.h"
#include "src/Island/World/Actors/TaskMgr.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Data/TBL_Robot.h"
#include "src/Island/World/Scene/IslandScene.h"

namespace {

using namespace Island;

void StoreMaxIsland() {
    auto& prefs = IslandPrefs::Instance();
    MapGroundData ground;
    for (int bx = -2; bx <= 2; ++bx)
        for (int by = -2; by <= 2; ++by) ground.points.push_back({bx, by});
    prefs.SetMapGroundData(ground);
    MapConstructData layout;
    int n = 1;
    auto add = [&](int key, int x, int y) { layout.mapObjDatas.push_back({n++, key, Point(x, y)}); };
    add(1004, -1, -6);  // warehouse
    add(1007, 2, -6);   // machine workshop
    int crops = 0, animals = 0;
    for (int y = -19; y < 19 && n <= 300; y += 2)
        for (int x = -19; x < 19 && n <= 300; x += 3) {
            if (std::abs(x) < 6 && std::abs(y) < 8) continue;  // room around the start building
            if (crops < 60)
                add(2001 + crops++ % 25, x, y);
            else if (animals < 20)
                add(3001 + animals++ % 6, x, y);
            else
                add(1010, x, y);
        }
    prefs.SetMapConstructData(layout);
    prefs.SetIsShopInit(true);
    for (const auto& row : TBL_Robot::Instance().GetAllData()) prefs.RobotCount(row->Key, true, 4);
}

void BM_IslandFrameMaxScale(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    engine::Application::SetDataPath(COVE_BENCH_DATA_DIR);
    engine::Resources::SetRoot("");
    engine::RegisterRenderComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterAnimationComponents();
    RegisterIslandComponents();
    engine::Engine::Instance().Reset();
    engine::SingletonRegistry::ResetAll();
    StoreMaxIsland();
    BuildIslandScene();
    // Let the robots take tasks and walk before timing.
    engine::Engine::Instance().RunSeconds(10.0);
    if (state.range(0) == 1)
        engine::RenderPipeline::Instance().SetBackend(std::make_unique<bench_support::ListOnlyBackend>());
    else if (engine::Camera* cam = engine::Camera::main())
        cam->SetEnabled(false);
    for (auto _ : state) engine::Engine::Instance().RunFrames(1);
    state.counters["tasks"] = TaskMgr::Instance().TaskCount();
    state.counters["idle_wood_robots"] = RobotControl::Instance().IdleCount(TaskType::Tree);
    engine::RenderPipeline::Instance().SetBackend(nullptr);
    engine::Engine::Instance().Reset();
    engine::SingletonRegistry::ResetAll();
}
BENCHMARK(BM_IslandFrameMaxScale)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
