#pragma once
// Level numbers to level records. Level n reads the scrambled text asset "Level_" + file number
// from the folder "Level/VelkLevel/Encrypt", where the file number wraps levels beyond the last
// file (GamePrefs::maxLevel) back to the first. The last record read is kept and handed out
// again, the same object, while the file number doesn't change; records are shared and nobody
// changes them after loading.
//
// A file that is missing, doesn't unscramble to a JSON object, or isn't a level gives a fresh
// empty record (both lists empty) and an error line; the kept record and lastLevel stay as they
// were, so the next request tries the file again. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "src/App/Game/LevelData.h"
#include "src/VelkResFrame/BaseControl.h"

namespace Game {

class LevelMgr final : public VelkResFrame::GameCore::BaseControl<LevelMgr> {
public:
    static constexpr std::string_view kFolder = "Level/VelkLevel/Encrypt";
    /// The language key of the notice for a level that can't be played.
    static constexpr const char* kBrokenNotice = "Notice_LevelBroken";

    /// The record of `level` (never null).
    [[nodiscard]] std::shared_ptr<const LevelData> GetLevelData(int level);
    /// Whether `level` can be played: its file loads and deals at least one table card. A level
    /// that can't would be won at once, on an empty table.
    [[nodiscard]] bool IsPlayable(int level);

    /// The file that serves `level` when the map has `maxLevel` levels: ((level - 1) mod
    /// maxLevel) + 1, the remainder taking the dividend's sign; no wrap when maxLevel is 0.
    [[nodiscard]] static int FileNumber(int level, int maxLevel);
    /// "Level_" + the number in decimal.
    [[nodiscard]] static std::string FileName(int fileNumber);
    /// The record of a level file's unscrambled text, table cards normalised; nullopt (with a
    /// warning) when the text is no JSON object or has more than kMaxTableCards table cards.
    [[nodiscard]] static std::optional<LevelData> ParseLevel(std::string_view json);

    /// The file number of the kept record; 0 before the first successful load.
    [[nodiscard]] int LastLevel() const { return lastLevel; }
    /// The kept record; null before the first successful load.
    [[nodiscard]] const std::shared_ptr<const LevelData>& KeptLevelData() const { return levelData; }

private:
    friend class VelkResFrame::GameCore::BaseControl<LevelMgr>;
    LevelMgr() = default;

    std::shared_ptr<const LevelData> levelData;
    int lastLevel = 0;
};

}  // namespace Game
