#pragma once
// Makes the levels from the settings: hand-made levels from their sources, every other level
// from a family of layouts (pyramids, peaks, rows, diamonds, mirrored pairs, towers, stacked
// shapes, chevrons, piles, fans, flowers) sized by the level's difficulty, with special cards
// brought in at the settings' pace. Each level depends only on the settings and its number, so
// one level can be rebuilt (or pinned by a test) without the others. Candidates are played
// (Playthrough.h) and the one closest to the level's aimed clear rate is kept.

#include <optional>
#include <string>
#include <vector>

#include "tools/levels/LevelSources.h"
#include "tools/levels/LevelText.h"

namespace levels {

struct LevelReport {
    int level = 0;
    std::string family;  ///< layout family, or "hand:<file>"
    double difficulty = 0;
    int cards = 0;
    int stock = 0;  ///< cards in the stock as dealt at this level
    bool presetStock = false;
    int depth = 0;                      ///< longest chain of covering cards
    int faceUp = 0;                     ///< table cards face up at the deal
    double maxTilt = 0;                 ///< degrees
    std::vector<std::string> specials;  ///< "vine x2", "lock+key x1", "wild x1+2", …
    double clearRate = 0;               ///< of the trial player
};

struct GeneratedLevel {
    LevelData data;
    LevelReport report;
};

class Generator {
public:
    /// `sourceDir` is the folder of settings.json, where hand-made sources are looked up.
    Generator(Settings settings, std::string sourceDir);

    /// Level `level` (1-based); nullopt with the reasons in `errors` when it cannot be made.
    [[nodiscard]] std::optional<GeneratedLevel> Make(int level, std::vector<std::string>& errors) const;

    [[nodiscard]] const Settings& GetSettings() const { return settings_; }

private:
    std::optional<GeneratedLevel> MakeHand(int level, const std::string& file,
                                           std::vector<std::string>& errors) const;
    std::optional<GeneratedLevel> MakeGenerated(int level, std::vector<std::string>& errors) const;

    Settings settings_;
    std::string sourceDir_;
};

/// One line of the level report (a table row).
[[nodiscard]] std::string ReportLine(const LevelReport& report);
[[nodiscard]] std::string ReportHeader();

}  // namespace levels
