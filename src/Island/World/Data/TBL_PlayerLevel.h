#pragma once
// Player levels: the experience needed to pass each.

#include <string>
#include <string_view>
#include <vector>

#include "src/Common/TBL_CfgMgr.h"

namespace Island {

struct TBL_PlayerLevelData : Common::TBL_DataKey {
    /// The level.
    int Key = 0;
    /// Experience needed to pass it.
    int experience = 0;

    [[nodiscard]] std::string Only_Key() const override { return std::to_string(Key); }
};
COVE_JSON_RECORD(TBL_PlayerLevelData, Key, experience)

class TBL_PlayerLevel final : public Common::TBL_CfgMgr<TBL_PlayerLevel, TBL_PlayerLevelData> {
public:
    static constexpr std::string_view kTableName = "TBL_PlayerLevel";

    /// The number of rows, counted on the first call.
    [[nodiscard]] int GetMaxLevel();
    /// The experience of that level's row; the last row's for a level without one; 0 for a table
    /// without rows.
    [[nodiscard]] int GetNeedExperience(int level) const;
    /// Every row's experience in table order (entry level − 1).
    [[nodiscard]] std::vector<int> GetAllNeedExperience() const;

private:
    friend class Common::TBL_CfgMgr<TBL_PlayerLevel, TBL_PlayerLevelData>;
    TBL_PlayerLevel() = default;

    /// 0 until counted.
    int maxLevel = 0;
};

}  // namespace Island
