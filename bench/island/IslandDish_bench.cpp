// The cooking rules over the shipped tables: the dish of every pick of three ingredients (all
// 134 044 unordered picks, repeats allowed), as the cooking window asks whenever a slot changes;
// and writing the ingredient-to-dish index, which the asset build does once per table change.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "src/Island/World/Data/FoodDishData.h"
#include "src/Island/World/Data/TBL_Dish.h"
#include "src/Island/World/Data/TBL_Foodstuff.h"
#include "src/Island/World/Rules/DishRules.h"

namespace {

using namespace Island;

void UseShippedData() {
    engine::Log::SetEnabled(false);
    engine::Application::SetDataPath(COVE_BENCH_DATA_DIR);
    engine::Resources::SetRoot("");
    (void)FoodDishData::Instance();
}

std::vector<std::vector<int>> AllPicks() {
    const auto& keys = TBL_Foodstuff::Instance().BpTypes();
    std::vector<std::vector<int>> picks;
    for (size_t a = 0; a < keys.size(); ++a)
        for (size_t b = a; b < keys.size(); ++b)
            for (size_t c = b; c < keys.size(); ++c) picks.push_back({keys[a], keys[b], keys[c]});
    return picks;
}

void BM_DishOfEveryPick(benchmark::State& state) {
    UseShippedData();
    const auto picks = AllPicks();
    const auto& dishes = TBL_Dish::Instance();
    for (auto _ : state) {
        int sum = 0;
        for (const auto& pick : picks) sum += dishes.GetDishData(pick)->Key;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["picks"] = static_cast<double>(picks.size());
}
BENCHMARK(BM_DishOfEveryPick)->Unit(benchmark::kMillisecond);

void BM_BuildFoodDishIndex(benchmark::State& state) {
    UseShippedData();
    Rules::FoodRows foods;
    for (const auto& row : TBL_Foodstuff::Instance().GetAllData()) foods.push_back(row.get());
    std::vector<const TBL_DishData*> dishRows;
    for (const auto& row : TBL_Dish::Instance().GetAllData()) dishRows.push_back(row.get());
    for (auto _ : state) benchmark::DoNotOptimize(Rules::BuildFoodDishIndex(foods, dishRows));
}
BENCHMARK(BM_BuildFoodDishIndex)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
