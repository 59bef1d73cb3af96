#include "src/Island/World/Data/TBL_PlayerLevel.h"

namespace Island {

int TBL_PlayerLevel::GetMaxLevel() {
    if (maxLevel == 0) maxLevel = static_cast<int>(dDataObj.size());
    return maxLevel;
}

int TBL_PlayerLevel::GetNeedExperience(int level) const {
    if (auto row = GetData(level)) return row->experience;
    // An empty table has no last row to fall back on.
    if (dDataObj.empty()) return 0;
    return dDataObj.Rows().back()->experience;
}

std::vector<int> TBL_PlayerLevel::GetAllNeedExperience() const {
    std::vector<int> all;
    all.reserve(dDataObj.size());
    for (const auto& row : dDataObj) all.push_back(row->experience);
    return all;
}

}  // namespace Island
