// The island player's costs, parts of the largest island's frame: one fixed step of the player's
// work trigger with 30 objects in reach (nearest search, tool check, a work cycle), and a whole
// frame of an island with 60 growing crop plots and 20 wandering animals.

#include <benchmark/benchmark.h>

#include "engine/animation/RegisterAnimation.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderComponents.h"
#include "engine/storage/PrefStore.h"
#include "engine/util/Random.h"
#include "src/Island/RegisterIsland.h"
#include "src/Island/World/Actors/Player.h"
#include "src/Island/World/Actors/PlayerTrigger.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Data/TBL_Construct.h"
#include "src/Island/World/Data/TBL_Tool.h"
#include "src/Island/World/Grid/MapConstructControl.h"
#include "src/Island/World/Grid/UtilsIsland.h"
#include "src/Island/World/Objects/AnimalObj.h"
#include "src/Island/World/Objects/CropObj.h"
#include "src/Island/World/Scene/IslandScene.h"

namespace {

using namespace Island;

// Keys of rows in the construct table. The benchmarks dereference what GetData returns for them,
// so the data folder has to hold both rows.
constexpr int kWheat = 2001;
constexpr int kHen = 3001;

// Comes first in each benchmark: EnterGrownIsland builds its scene from the data folder and
// component types set up here.
void UseShippedData() {
    engine::Log::SetEnabled(false);
    engine::Application::SetDataPath(COVE_BENCH_DATA_DIR);
    engine::Resources::SetRoot("");
    engine::RegisterRenderComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterAnimationComponents();
    RegisterIslandComponents();
}

// Starts from a reset engine, reset singletons and a closed store, then unlocks the land from (-2,
// -2) to (2, 2), 5 × 5 = 25 blocks. No placed objects are stored; each benchmark adds its own.
void EnterGrownIsland() {
    engine::Engine::Instance().Reset();
    engine::SingletonRegistry::ResetAll();
    engine::PlayerPrefs::Close();  // a fresh store: nothing of the last island
    // A fixed seed makes the random choices repeat from run to run, so timings stay comparable.
    engine::Random::InitState(5);
    auto& prefs = IslandPrefs::Instance();
    MapGroundData ground;
    for (int bx = -2; bx <= 2; ++bx)
        for (int by = -2; by <= 2; ++by) ground.points.push_back({bx, by});
    // The land is stored before BuildIslandScene, which sets the scene up from the stored data.
    prefs.SetMapGroundData(ground);
    prefs.SetIsShopInit(true);
    BuildIslandScene();
    engine::Engine::Instance().RunFrames(1);
}

// Gives null both when creation was refused and when the object carries no CropObj, so one test at
// the caller covers both cases.
CropObj* AsCrop(BaseMapObj* obj) {
    return obj ? obj->gameObject()->GetComponent<CropObj>() : nullptr;
}

void Leave() {
    engine::Engine::Instance().Reset();
    engine::SingletonRegistry::ResetAll();
}

void BM_PlayerTriggerStep30InReach(benchmark::State& state) {
    UseShippedData();
    EnterGrownIsland();
    // Every tool, so each object's check passes and one of them is worked.
    for (int t = 1; t <= 6; ++t) {
        // The item goes into the backpack before the refresh, because the tool flag is derived
        // from what the backpack holds.
        IslandModel::Instance().AddBp(kToolItemOffset + t, 1);
        TBL_Tool::Instance().RefreshIsHaveTool(kToolItemOffset + t);
    }
    Player& player = Player::Instance();
    const engine::Vector3 at = UtilsIsland::AxisToWorld(engine::Vector3Int{10, 10, 0});
    player.transform()->SetPosition(at);
    // The body is moved along with the transform, so that physics and the scene agree on where the
    // player stands.
    if (auto* rb = player.GetComponent<engine::Rigidbody2D>()) rb->SetPosition({at.x, at.y});
    const TBL_ConstructData& hen = *TBL_Construct::Instance().GetData(kHen);
    for (int i = 0; i < 30; ++i)
        if (BaseMapObj* a = MapConstructControl::Instance()->CreateNewObj_NoSave({10, 10, 0}, hen)) {
            // All the hens are created on the player's cell, then spread along x: the first at
            // distance 0, the last at 29 × 0.02 = 0.58.
            a->transform()->SetPosition({at.x + 0.02f * static_cast<float>(i), at.y, 0.0f});
            a->SetEnabled(false);  // standing still: only the trigger's step is timed
        }
    // Lets the engine run with the hens in place before the trigger is timed.
    engine::Engine::Instance().RunFrames(3);
    PlayerTrigger* trigger = player.Trigger();
    // Calling the step directly leaves the rest of the frame out of the measurement.
    for (auto _ : state) trigger->FixedUpdate();
    state.counters["in_reach"] = trigger->NearbyCount();
    Leave();
}
BENCHMARK(BM_PlayerTriggerStep30InReach)->Unit(benchmark::kMicrosecond);

void BM_FrameOf60CropsAnd20Animals(benchmark::State& state) {
    UseShippedData();
    EnterGrownIsland();
    auto* construct = MapConstructControl::Instance();
    const TBL_ConstructData& wheat = *TBL_Construct::Instance().GetData(kWheat);
    const TBL_ConstructData& hen = *TBL_Construct::Instance().GetData(kHen);
    int crops = 0;
    // Tries every third cell until 60 crops stand; an occupied or refused cell is passed over
    // uncounted. CreateNewObj takes cells centred on zero while GetMapObj counts from the corner,
    // hence the half-size shift: on a 40-wide map x = -18 becomes 2.
    for (int y = -18; y < 18 && crops < 60; y += 3)
        for (int x = -18; x < 18 && crops < 60; x += 3)
            if (!construct->GetMapObj(x + UtilsIsland::Width() / 2, y + UtilsIsland::Height() / 2))
                if (auto* c = AsCrop(construct->CreateNewObj({x, y, 0}, wheat))) {
                    c->DoTasks({0, 0, 0}, 1.0f);  // hoed: growing from now on
                    ++crops;
                }
    int animals = 0;
    // The remainder applies to 2 * i, so x wraps after 16 hens: i = 15 gives (14, 1), i = 16 gives
    // (-16, 0). Since y drops each time, no two hens share a cell.
    for (int i = 0; i < 20; ++i)
        if (construct->CreateNewObj_NoSave({-16 + 2 * i % 32, 16 - i, 0}, hen)) ++animals;
    engine::Engine::Instance().RunFrames(60);
    for (auto _ : state) engine::Engine::Instance().RunFrames(1);
    // The counters show how many objects were really created, as either loop can end below its
    // target.
    state.counters["crops"] = crops;
    state.counters["animals"] = animals;
    Leave();
}
BENCHMARK(BM_FrameOf60CropsAnd20Animals)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
