/*
 * Finds a level's country by integer division, counting levels and keys from 1: with a gap of 5,
 * levels 1 to 5 give key 1 and level 6 gives key 2.
 */
#include "src/App/LevelMap/TBL_MapCountry.h"

#include "src/App/AppFaceMgr.h"

namespace LevelMap {

std::pair<int, bool> TBL_MapCountry::GetKey(int level) const {
    const int key = (level - 1) / Gap() + 1;
    return {key, key <= maxKey};
}

int TBL_MapCountry::GetIndex(int level) const {
    if (!GetKey(level).second) return -1;
    return (level - 1) % Gap();
}

TBL_MapCountry::RowPtr TBL_MapCountry::GetData_Lv(int level) const {
    auto [key, ok] = GetKey(level);
    if (!ok) return nullptr;
    return GetData(key);
}

std::pair<bool, std::string> TBL_MapCountry::GetTrivia(int triviaNum) const {
    // triviaNum 3 gives key 2 with n 1, and 4 gives key 2 with n 2.
    const int key = (triviaNum - 1) / 2 + 1;
    const int n = (triviaNum - 1) % 2 + 1;
    if (key > maxKey) return {false, {}};
    auto& face = App::AppFaceMgr::Instance();
    std::string text = face.GetLanguage("Country_Country_" + std::to_string(key));
    text += " ";
    text += face.GetLanguage("Country_Trivia" + std::to_string(n) + "_" + std::to_string(key));
    return {true, text};
}

}  // namespace LevelMap
