// The card rules over the shipped levels, as the level tool's check runs them: every level file
// read, unscrambled and checked with its played deals (settings' checkDeals, the tool's seeds,
// the card outlines against the cover lists). Then the deal alone as a level grows from 100 to
// 2,000 cards: dealing the ranks, building the cover counts and clearing the table card by card
// must stay linear in the number of cards.

#include <benchmark/benchmark.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/levels/LevelCheck.h"
#include "tools/levels/LevelSources.h"
#include "tools/levels/Scramble.h"

namespace {

std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Shipped {
    std::vector<std::string> texts;  // unscrambled, level 1 first
    levels::Settings settings;
};

const Shipped* ShippedLevels() {
    static const std::optional<Shipped> shipped = []() -> std::optional<Shipped> {
        Shipped s;
        std::vector<std::string> errors;
        auto settingsText = ReadText(COVE_BENCH_LEVEL_SETTINGS);
        if (!settingsText) return std::nullopt;
        auto settings = levels::ReadSettings(*settingsText, errors);
        if (!settings) return std::nullopt;
        s.settings = *settings;
        const std::string dir = std::string(COVE_BENCH_DATA_DIR) + "/Resources/Level/VelkLevel/Encrypt/";
        for (int n = 1;; ++n) {
            auto text = ReadText(dir + "Level_" + std::to_string(n) + ".txt");
            if (!text) break;
            s.texts.push_back(levels::ScrambleText(*text, levels::GameTextKey()));
        }
        if (s.texts.empty()) return std::nullopt;
        return s;
    }();
    return shipped ? &*shipped : nullptr;
}

void BM_CheckShippedLevels(benchmark::State& state) {
    const Shipped* shipped = ShippedLevels();
    if (!shipped) {
        state.SkipWithError("no shipped level files: build app_levels first");
        return;
    }
    int errors = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < shipped->texts.size(); ++i) {
            levels::CheckOptions options;
            const int number = static_cast<int>(i) + 1;
            options.levelNumber = number;
            options.deals = shipped->settings.checkDeals;
            options.seed = static_cast<uint32_t>(number) * 2654435761u;
            options.cardSize = shipped->settings.card;
            options.table = shipped->settings.table;
            const auto problems = levels::CheckLevelText(shipped->texts[i], options);
            errors += levels::HasErrors(problems) ? 1 : 0;
            benchmark::DoNotOptimize(problems.data());
        }
    }
    state.counters["levels"] = static_cast<double>(shipped->texts.size());
    if (errors) state.SkipWithError("a shipped level fails its check");
}
BENCHMARK(BM_CheckShippedLevels)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

// The check above also builds against the level tool as it was before it used the game's rules,
// for comparing the two; the deal benchmark needs the game's dealer.
#if __has_include("src/App/Game/Dealer.h")
#include "src/App/Game/CardRules.h"
#include "src/App/Game/Dealer.h"

namespace {

// A pyramid-like table of `n` cards: every card lies under the next two, ranks random.
Game::LevelData WideLevel(int n) {
    Game::LevelData level;
    level.showCards.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        for (int up : {2 * i + 1, 2 * i + 2})
            if (up < n) level.showCards[static_cast<size_t>(i)].upCards.push_back(up);
    return level;
}

void BM_DealAndClear(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Game::LevelData level = WideLevel(n);
    engine::RandomSource random(1);
    for (auto _ : state) {
        Game::Dealer dealer(random);
        const Game::Deal deal = dealer.DealLevel(level, 100);
        std::vector<std::vector<int>> up;
        up.reserve(level.showCards.size());
        for (const auto& c : level.showCards) up.push_back(c.upCards);
        Game::TableCover cover(up);
        // Clear from the front of the table (the last cards are the uncovered ones).
        int cleared = 0;
        for (int i = n - 1; i >= 0; --i)
            if (cover.IsUncovered(i)) {
                cover.Remove(i);
                ++cleared;
            }
        benchmark::DoNotOptimize(deal.stock.data());
        benchmark::DoNotOptimize(cleared);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_DealAndClear)->RangeMultiplier(2)->Range(100, 2000)->Complexity()->Unit(benchmark::kMicrosecond);

}  // namespace
#endif

BENCHMARK_MAIN();
