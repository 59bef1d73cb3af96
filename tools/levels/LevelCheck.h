#pragma once
// Validation of a level: the format, its size (at most Game::kMaxTableCards table cards), the cover lists (no
// card on itself, no circle of cards covering each other), the stock (no vine, lock or key: turned from the
// stock they would hang in the air), whether every table card can ever leave the table, and optionally played
// deals. Problems name the card or stock entry; callers add the file name.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/levels/Geometry.h"
#include "tools/levels/LevelText.h"

namespace levels {

struct Problem {
    bool error = true;  ///< false: a warning, the level still passes
    std::string text;
};

struct CheckOptions {
    int levelNumber = 1;  ///< sizes a computed stock for the played deals
    int deals = 0;        ///< played deals; 0 skips the play check
    uint32_t seed = 1;
    /// When set, the cover lists are compared with the card outlines and the outlines with the
    /// table area (warnings only: the rules read the lists, not the positions).
    std::optional<CardSize> cardSize;
    std::optional<Box> table;
    /// How problems name the table cards, by index ("card 3" when empty): a hand-made source
    /// names them as its author wrote them.
    std::vector<std::string> cardNames;
    /// Table cards whose file has no downCards (allowed): not compared with the cover lists.
    std::vector<int> withoutDownCards;
};

[[nodiscard]] std::vector<Problem> CheckLevel(const LevelData& level, const CheckOptions& options);
/// Reads the unscrambled JSON text first; a missing list or a member of the wrong type is an error.
[[nodiscard]] std::vector<Problem> CheckLevelText(std::string_view json, const CheckOptions& options);

[[nodiscard]] bool HasErrors(const std::vector<Problem>& problems);

/// A circle of cards each covering the next, as card indices (first not repeated), or empty.
[[nodiscard]] std::vector<int> FindCoverCycle(const LevelData& level);

/// Cards that can never leave the table, whatever ranks are dealt (locks without a partner
/// they can meet, wilds with no wild in the stock, anything under those).
[[nodiscard]] std::vector<int> StuckCards(const LevelData& level);

}  // namespace levels
