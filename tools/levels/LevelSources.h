#pragma once
// The readable sources of the levels (assets/levels/): the generator settings and hand-made
// layouts. See assets/levels/README.md for the formats.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/levels/Assemble.h"
#include "tools/levels/Geometry.h"
#include "tools/levels/LevelText.h"

namespace levels {

/// A value that grows (or shrinks) with difficulty: `from` at difficulty 0, `to` at 1.
struct Span {
    double from = 0;
    double to = 0;
    [[nodiscard]] double At(double difficulty) const { return from + (to - from) * difficulty; }
};

/// When and how often one special kind turns up.
struct SpecialPace {
    int intro = 0;      ///< first level with the kind (0: never)
    int showcase = 0;   ///< levels from the intro on that always have it
    double chance = 0;  ///< chance of the kind on a later level
    Span count{1, 1};   ///< how many, by difficulty
};

struct Settings {
    uint32_t seed = 1;
    int count = 300;
    CardSize card;
    Box table{-5.0, -1.8, 5.0, 5.9};
    double depthStep = 0.7;
    int trialDeals = 60;   ///< played deals per candidate layout
    int candidates = 6;    ///< candidate layouts compared per level
    int checkDeals = 200;  ///< deals the final check may play before it finds a cleared one
    std::vector<std::pair<int, double>> curve;  ///< (level, difficulty) points, level ascending
    std::vector<double> rhythm;                 ///< added to the curve, repeating
    Span cards{10, 44};
    Span depth{2, 7};
    Span tilt{0, 24};
    Span clearRate{0.9, 0.35};
    SpecialPace vine, lockKey, wild, clearThree, tornado;
    int kindsPerLevel = 2;            ///< most special kinds on one level …
    int moreKindsFrom = 100;          ///< … before this level, one more from it
    std::map<int, std::string> hand;  ///< level → hand-made source, relative to the sources folder
};

/// Reads settings.json; every problem is added to `errors` with the member's path.
[[nodiscard]] std::optional<Settings> ReadSettings(std::string_view json, std::vector<std::string>& errors);

/// Difficulty 0 … 1 of a level: the curve between its points plus the rhythm.
[[nodiscard]] double Difficulty(const Settings& settings, int level);

/// A hand-made layout, or a level already in the file format ("showCards" at the top).
struct HandLevel {
    std::string name;
    std::vector<TableCard> cards;
    std::vector<bool> explicitSuit;
    /// How problems name each card: "card 3", or "mirror of card 3" for a mirrored copy.
    std::vector<std::string> labels;
    std::vector<LevelCardTypeData> stock;
    std::optional<LevelData> raw;
};

/// Card and stock problems name the entry's position in the source ("card 3").
[[nodiscard]] std::optional<HandLevel> ReadHandLevel(std::string_view json, const Settings& settings,
                                                     std::vector<std::string>& errors);

/// Rank token: "?" or 0 → 0, "A" 1, "2" … "10", "J" 11, "Q" 12, "K" 13.
[[nodiscard]] std::optional<int> ParseRank(std::string_view token);

}  // namespace levels
