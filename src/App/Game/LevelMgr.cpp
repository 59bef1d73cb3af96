/*
 * Turns a level number into a shared, read-only record. GetLevelData maps the number to a file,
 * loads and unscrambles its text, and keeps what ParseLevel accepts. A failure leaves the kept
 * record alone and yields an empty one, which IsPlayable answers with false.
 */
#include "src/App/Game/LevelMgr.h"

#include <cstdint>

#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "src/App/GamePrefs.h"
#include "src/Common/Utils.h"
#include "src/VelkResFrame/ResMgr.h"

namespace Game {

int LevelMgr::FileNumber(int level, int maxLevel) {
    // With maxLevel 30, level 30 gives 29 % 30 + 1 = 30 and level 31 gives 30 % 30 + 1 = 1. Zero
    // must leave here, as the remainder below would divide by it.
    if (maxLevel == 0) return level;
    // In 64 bits: level - 1 and the remainder by -1 can't overflow there.
    const int64_t n = (static_cast<int64_t>(level) - 1) % static_cast<int64_t>(maxLevel) + 1;
    return static_cast<int>(n);
}

std::string LevelMgr::FileName(int fileNumber) {
    return "Level_" + std::to_string(fileNumber);
}

std::optional<LevelData> LevelMgr::ParseLevel(std::string_view json) {
    auto parsed = engine::ParseJson(json);
    if (!parsed) return std::nullopt;
    if (!parsed->is_object()) {
        engine::Log::Warning("Level file is no JSON object but ", parsed->type_name());
        return std::nullopt;
    }
    auto level = engine::FromJsonSafe<LevelData>(*parsed);
    if (!level) return std::nullopt;
    if (level->showCards.size() > static_cast<size_t>(kMaxTableCards)) {
        // More than a table can show: not a level the game can deal.
        engine::Log::Warning("Level file has ", level->showCards.size(), " table cards, more than ",
                             kMaxTableCards);
        return std::nullopt;
    }
    // Has to happen before the record is shared, because it is const from then on.
    level->NormaliseTableCards();
    return level;
}

std::shared_ptr<const LevelData> LevelMgr::GetLevelData(int level) {
    const int n = FileNumber(level, App::GamePrefs::Instance().maxLevel);
    // Compares file numbers, not levels, so two levels that wrap to one file share the record. The
    // null check covers file number 0, which equals the initial lastLevel.
    if (n == lastLevel && levelData) return levelData;

    const std::string name = FileName(n);
    auto asset = VelkResFrame::Mgr::ResMgr::LoadAb<engine::TextAsset>(kFolder, name);
    std::optional<LevelData> parsed;
    if (asset) parsed = ParseLevel(Common::Utils::Unscramble(asset->text()));
    if (!parsed) {
        // The dealer and the economy expect a record with both lists, never none.
        engine::Log::Error("Level file ", kFolder, "/", name, " (level ", level,
                           ") is missing or unreadable; an empty level is used");
        return std::make_shared<const LevelData>();
    }
    levelData = std::make_shared<const LevelData>(std::move(*parsed));
    lastLevel = n;
    return levelData;
}

bool LevelMgr::IsPlayable(int level) {
    if (!GetLevelData(level)->showCards.empty()) return true;
    engine::Log::Error("Level ", level, " has no table cards; it can't be played");
    return false;
}

}  // namespace Game
