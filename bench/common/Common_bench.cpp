// The foundation's costs on the paths the game takes often: loading every shipped table, the
// nesting check that runs before every parse (against the parse itself, on the largest shipped
// table), and a preference read from the cache and from the engine store (Base64, AES, UTF-8).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/storage/FileUtil.h"
#include "engine/util/Json.h"
#include "src/Common/BaseGamePrefsSecret.h"
#include "src/Common/DataGameCfg.h"
#include "src/Common/TBL_ImgRes.h"
#include "src/Common/Utils.h"

namespace {

void UseShippedData() {
    engine::Log::SetEnabled(false);  // a table load logs its whole text
    engine::Application::SetDataPath(COVE_BENCH_DATA_DIR);
    engine::Resources::SetRoot("");
}

// Every table of the data folder: read the asset, unscramble, parse the JSON.
void BM_LoadAllShippedTables(benchmark::State& state) {
    UseShippedData();
    std::vector<std::string> names;
    for (const auto& file : engine::FileUtil::ListFiles(engine::Resources::root() + "/Table", ".txt"))
        names.push_back(file.stem().string());
    if (names.empty()) {
        state.SkipWithError("no shipped tables: build cove_tables first");
        return;
    }
    size_t rows = 0;
    for (auto _ : state) {
        engine::Resources::ClearCache();
        for (const auto& name : names) {
            auto asset = engine::Resources::Load<engine::TextAsset>("Table/" + name);
            if (!asset) continue;
            auto json = engine::ParseJson(Common::Utils::Unscramble(asset->text()));
            rows += json ? json->size() : 0;
        }
    }
    benchmark::DoNotOptimize(rows);
    state.counters["tables"] = static_cast<double>(names.size());
}
BENCHMARK(BM_LoadAllShippedTables);

// The unscrambled text of the largest shipped table; empty when there is none.
std::string LargestTableText() {
    UseShippedData();
    std::string largest;
    for (const auto& file : engine::FileUtil::ListFiles(engine::Resources::root() + "/Table", ".txt")) {
        auto asset = engine::Resources::Load<engine::TextAsset>("Table/" + file.stem().string());
        if (!asset) continue;
        std::string text = Common::Utils::Unscramble(asset->text());
        if (text.size() > largest.size()) largest = std::move(text);
    }
    return largest;
}

// The nesting scan alone; compare with BM_ParseLargestTable (the scan must stay a small part of
// a parse).
void BM_DepthScanLargestTable(benchmark::State& state) {
    const std::string text = LargestTableText();
    if (text.empty()) {
        state.SkipWithError("no shipped tables: build cove_tables first");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine::JsonTextDepthAtMost(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_DepthScanLargestTable);

// ParseJson on the same text: the scan followed by the parse.
void BM_ParseLargestTable(benchmark::State& state) {
    const std::string text = LargestTableText();
    if (text.empty()) {
        state.SkipWithError("no shipped tables: build cove_tables first");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine::ParseJson(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseLargestTable);

// The sample tables as the game loads them: into their typed rows, through the app face.
void BM_LoadSampleTablesTyped(benchmark::State& state) {
    UseShippedData();
    for (auto _ : state) {
        engine::SingletonRegistry::ResetAll();
        engine::Resources::ClearCache();
        benchmark::DoNotOptimize(Common::DataGameCfg::Instance().GetAllData().size());
        benchmark::DoNotOptimize(Common::TBL_ImgRes::Instance().GetAllData().size());
    }
    engine::SingletonRegistry::ResetAll();
}
BENCHMARK(BM_LoadSampleTablesTyped);

class BenchPrefs : public Common::BaseGamePrefsSecret<BenchPrefs> {
public:
    using GamePrefsSecretCore::GetInt;
    using GamePrefsSecretCore::SetInt;

protected:
    void Init(std::string) override { key = "RW1"; }
};

void BM_PrefsReadCached(benchmark::State& state) {
    BenchPrefs& prefs = BenchPrefs::Instance();
    prefs.SetInt("Coin", 123456);
    for (auto _ : state) benchmark::DoNotOptimize(prefs.GetInt("Coin", 0));
}
BENCHMARK(BM_PrefsReadCached);

void BM_PrefsReadUncached(benchmark::State& state) {
    BenchPrefs& prefs = BenchPrefs::Instance();
    prefs.SetInt("Coin", 123456);
    for (auto _ : state) {
        prefs.ClearCache();
        benchmark::DoNotOptimize(prefs.GetInt("Coin", 0));
    }
}
BENCHMARK(BM_PrefsReadUncached);

}  // namespace

BENCHMARK_MAIN();
