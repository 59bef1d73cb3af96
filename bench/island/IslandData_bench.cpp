// The island data's costs on the scene's start and on a warehouse take-out: loading and indexing
// every island table (part of the island scene's load; goal at most 50 ms), and IslandModel's
// AddBpDic of ten items into a backpack of 168 stacks, its store write included.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/storage/PrefStore.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Data/TBL_Animal.h"
#include "src/Island/World/Data/TBL_Audio_Island.h"
#include "src/Island/World/Data/TBL_Backpack.h"
#include "src/Island/World/Data/TBL_Construct.h"
#include "src/Island/World/Data/TBL_Crop.h"
#include "src/Island/World/Data/TBL_Fish.h"
#include "src/Island/World/Data/TBL_PlayerLevel.h"
#include "src/Island/World/Data/TBL_ResOutput.h"
#include "src/Island/World/Data/TBL_Robot.h"
#include "src/Island/World/Data/TBL_TechTree.h"
#include "src/Island/World/Data/TBL_Tool.h"

namespace {

using namespace Island;

void UseShippedData() {
    engine::Log::SetEnabled(false);  // a table load logs its whole text
    engine::Application::SetDataPath(COVE_BENCH_DATA_DIR);
    engine::Resources::SetRoot("");
}

// Every island table from its shipped asset into typed rows with its indexes (the construction
// menu's grouping, the fish weights, the tool flags from the backpack, the tech-tree bonuses
// from the store), as on the first island visit.
void BM_LoadIslandTables(benchmark::State& state) {
    UseShippedData();
    size_t rows = 0;
    for (auto _ : state) {
        engine::SingletonRegistry::ResetAll();
        engine::Resources::ClearCache();
        rows += TBL_Construct::Instance().GetDic().size();
        rows += TBL_Crop::Instance().GetDic().size();
        rows += TBL_Animal::Instance().GetDic().size();
        rows += TBL_Fish::Instance().GetDic().size();
        rows += TBL_ResOutput::Instance().GetDic().size();
        rows += TBL_Robot::Instance().GetDic().size();
        rows += TBL_Tool::Instance().GetDic().size();
        rows += TBL_PlayerLevel::Instance().GetDic().size();
        rows += TBL_Backpack::Instance().GetDic().size();
        rows += TBL_TechTree::Instance().GetDic().size();
        rows += TBL_Audio_Island::Instance().GetDic().size();
    }
    if (TBL_Backpack::Instance().GetDic().empty())
        state.SkipWithError("no shipped tables: build cove_tables first");
    engine::SingletonRegistry::ResetAll();
    benchmark::DoNotOptimize(rows);
    state.counters["rows"] = static_cast<double>(TBL_Construct::Instance().GetDic().size());
}
BENCHMARK(BM_LoadIslandTables)->Unit(benchmark::kMillisecond);

// Ten held items into a backpack of capacity 168 holding a stack of every item (158). Arg 0:
// the in-memory store; arg 1: the store file, each save a real write.
void BM_AddBpDicInto168Stacks(benchmark::State& state) {
    const bool onDisk = state.range(0) == 1;
    const auto folder =
        std::filesystem::temp_directory_path() / ("cove-bench-island-" + std::to_string(::getpid()));
    engine::Log::SetEnabled(false);
    if (onDisk) engine::PlayerPrefs::Open(folder);
    engine::SingletonRegistry::ResetAll();
    IslandPrefs::Instance().SetBackpackCapacity(168);
    BackpackMgr& bp = BackpackMgr::Instance();
    for (BpItemType type : AllBpItemTypes()) bp.Add(static_cast<int>(type), 5);
    BpCountDic items;
    for (int n = 1; n <= 10; ++n) items[BpItemName(4000 + 5 * n)] = 1;
    for (auto _ : state) {
        auto refused = IslandModel::Instance().AddBpDic(items);
        benchmark::DoNotOptimize(refused);
    }
    state.counters["stacks"] = bp.StackCount();
    engine::SingletonRegistry::ResetAll();
    if (onDisk) {
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(folder);
    }
}
BENCHMARK(BM_AddBpDicInto168Stacks)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
