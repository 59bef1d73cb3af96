#pragma once
// Crops: growth time, plants shown, work per action, product and yield, one sprite per growth
// step. The table also reads and writes each plot's stored growth (IslandPrefs::CropCurTime).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "src/Common/TBL_CfgMgr.h"

namespace Island {

struct TBL_CropData : Common::TBL_DataKey {
    int Key = 0;
    /// Total growth seconds.
    int time = 0;
    /// Plants shown on the plot.
    int count = 0;
    /// Work seconds per action.
    double taskTime = 0;
    /// Product item (BpItemType value).
    int bpItemType = 0;
    /// Items per harvest.
    int rewardCount = 0;
    /// One sprite per growth step; its length is the number of steps.
    std::vector<std::string> resNames;

    [[nodiscard]] std::string Only_Key() const override { return std::to_string(Key); }
};
COVE_JSON_RECORD(TBL_CropData, Key, time, count, taskTime, bpItemType, rewardCount, resNames)

class TBL_Crop final : public Common::TBL_CfgMgr<TBL_Crop, TBL_CropData> {
public:
    static constexpr std::string_view kTableName = "TBL_Crop";

    /// Carried; nothing uses it.
    std::map<int, int> objNum_CurTime_Dic;

    /// Stored growth seconds of the plot with serial `objNum` (0 when none).
    [[nodiscard]] int GetCurTime(int objNum) const;
    void SetCurTime(int objNum, int value) const;

private:
    friend class Common::TBL_CfgMgr<TBL_Crop, TBL_CropData>;
    TBL_Crop() = default;
};

}  // namespace Island
