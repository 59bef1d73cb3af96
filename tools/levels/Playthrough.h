#pragma once
// Plays a level with the table's own rules (src/App/Game/CardRules.h), to judge whether it can be cleared:
// the deal (rank pools, computed or preset stock), face-up cards from the cover lists, rank adjacency with
// king and ace adjacent, wilds, vines, locks paired with keys, clear-three and tornado turned from
// the stock, and the two purchases of five extra cards once the stock is empty. Undo and the
// boosters chosen before a level are left out. The player is a simple greedy one that only looks
// at face-up cards, so its clear rate is a measure of difficulty, not of what a person manages.

#include <cstdint>
#include <vector>

#include "engine/util/Random.h"
#include "tools/levels/LevelText.h"

namespace levels {

/// The stock size the dealer computes for a level without a preset stock (the game's rule).
[[nodiscard]] inline int ComputedStockSize(int tableCards, int level) {
    return Game::StockSize(tableCards, level);
}

struct DealResult {
    bool cleared = false;
    int tableLeft = 0;    ///< table cards still on the table at the end
    int stockLeft = 0;    ///< stock cards left when the table was cleared
    int extraBought = 0;  ///< purchases of extra cards (0 to 2)
    int moves = 0;
};

/// One deal and one game. `level` is the level number (it sizes a computed stock).
[[nodiscard]] DealResult PlayDeal(const LevelData& level, int levelNumber, engine::RandomSource& random);

struct PlayStats {
    int deals = 0;
    int cleared = 0;
    int clearedWithoutExtra = 0;
    double averageStockLeft = 0;  ///< over cleared deals
    [[nodiscard]] double ClearRate() const { return deals ? static_cast<double>(cleared) / deals : 0; }
};

/// `deals` games from `seed`; with stopAtFirstClear the run ends at the first cleared deal.
[[nodiscard]] PlayStats PlayDeals(const LevelData& level, int levelNumber, int deals, uint32_t seed,
                                  bool stopAtFirstClear = false);

}  // namespace levels
