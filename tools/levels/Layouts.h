#pragma once
// Layout families of the generated levels (pyramids, peaks, rows, diamonds, mirrored pairs,
// towers, stacked shapes, chevrons, piles, fans, flowers), sized by what a level aims at, and
// the judgement of a drawn layout: it fits the table, covered cards look covered and separate
// cards look separate, and its cover depth and card count suit the level.

#include <optional>
#include <vector>

#include "tools/levels/LevelRandom.h"
#include "tools/levels/LevelSources.h"
#include "tools/levels/LevelText.h"

namespace levels {

/// What a level aims at, from its difficulty.
struct Aim {
    int level = 1;
    double d = 0;
    int cards = 10;
    int cardsMin = 8;
    int cardsMax = 12;
    int depthMin = 1;
    int depthMax = 2;
    double tiltCap = 0;
    double clear = 0.9;
};

[[nodiscard]] Aim AimFor(const Settings& settings, int level);

enum class Family { Pyramid, Rows, Peaks, Diamond, Twin, Towers, Stacked, Chevrons, Piles, Fan, Flower };

struct FamilyInfo {
    Family family;
    const char* name;
    double minDifficulty;
    double minTilt;
    int minDepth;
};

/// The families a level may use, in the order it tries them; never the same first family as the
/// level before.
[[nodiscard]] std::vector<FamilyInfo> FamilyOrder(const Settings& settings, int level);

/// One draw of the family: the table cards with depths and cover lists (all plain, no stock), or
/// nullopt when the draw does not suit the aim.
[[nodiscard]] std::optional<LevelData> DrawLayout(Family family, Rng& rng, const Aim& aim,
                                                  const Settings& settings);

[[nodiscard]] int FaceUpCount(const LevelData& level);
[[nodiscard]] double MaxTilt(const LevelData& level);
[[nodiscard]] std::vector<std::vector<int>> UpLists(const LevelData& level);
[[nodiscard]] bool Fits(const Box& bounds, const Box& table);

}  // namespace levels
