// Reads from the preference store with and without the in-memory cache, and the cost of a
// write-through set.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/FileUtil.h"
#include "engine/storage/PrefStore.h"

namespace {

constexpr int kEntries = 500;

std::filesystem::path BenchFolder() {
    return std::filesystem::temp_directory_path() / ("cove-bench-storage-" + std::to_string(::getpid()));
}

std::string Name(int i) {
    return "entry." + std::to_string(i);
}

std::unique_ptr<engine::PrefStore> FilledStore(bool cacheReads) {
    const auto folder = BenchFolder();
    // Clears what an earlier call left, so the store holds just the entries written below.
    engine::FileUtil::DeleteDirectory(folder);
    {
        // The inner scope closes the writing store before the folder is opened again, so the
        // returned store starts from saved data and not from values it was handed itself.
        auto store = engine::PrefStore::Open(folder);
        for (int i = 0; i < kEntries; ++i) store->SetString(Name(i), "value of " + Name(i));
    }
    return engine::PrefStore::Open(folder, {.cacheReads = cacheReads});
}

void BM_GetString(benchmark::State& state) {
    auto store = FilledStore(state.range(0) != 0);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetString(Name(i)));
        i = (i + 1) % kEntries;
    }
    // Closes the store before its folder is deleted.
    store.reset();
    engine::FileUtil::DeleteDirectory(BenchFolder());
}
BENCHMARK(BM_GetString)->ArgName("cached")->Arg(1)->Arg(0);

void BM_SetInt(benchmark::State& state) {
    auto store = FilledStore(true);
    int i = 0;
    for (auto _ : state) {
        // Keys repeat after 500 sets but the value keeps rising, so entry.0 gets 0, then 500, then
        // 1000, and no set repeats the stored value.
        store->SetInt(Name(i % kEntries), i);
        ++i;
    }
    store.reset();
    engine::FileUtil::DeleteDirectory(BenchFolder());
}
BENCHMARK(BM_SetInt);

}  // namespace

BENCHMARK_MAIN();
