#pragma once
// Special cards of the generated levels: which kinds a level gets and how many (the settings'
// pace), and where they go. Vines, locks, keys and wilds go on the table; a wild, clear-three or
// tornado in the stock makes the level carry a preset stock, the computed stock size plus those.

#include <string>
#include <vector>

#include "tools/levels/LevelRandom.h"
#include "tools/levels/LevelSources.h"
#include "tools/levels/LevelText.h"

namespace levels {

struct SpecialPlan {
    int vines = 0;
    int lockPairs = 0;
    int tableWilds = 0;
    int stockWilds = 0;
    int clearThree = 0;
    int tornado = 0;
    [[nodiscard]] bool NeedsPresetStock() const { return stockWilds + clearThree + tornado > 0; }
};

/// Depends only on the settings and the level number.
[[nodiscard]] SpecialPlan PlanSpecials(const Settings& settings, int level);

/// Gives cards of `level` (plain cards dealt back to front) the planned kinds and builds its
/// stock. Locks and keys never lie on one another, so no pair waits for itself; table wilds lie
/// near the top. False when the layout cannot take the plan.
[[nodiscard]] bool PlaceSpecials(LevelData& level, const SpecialPlan& plan, int levelNumber, Rng& rng);

/// "vine x2", "lock+key x1", "wild x1+2" (table + stock), "clear3 x1", "tornado x1".
[[nodiscard]] std::vector<std::string> SpecialNames(const LevelData& level);

}  // namespace levels
