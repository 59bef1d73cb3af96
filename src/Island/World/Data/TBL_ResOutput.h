#pragma once
// Trees and stones: the work kind they post, work per action, the item and yield they pay and
// their regrowth time.

#include <string>
#include <string_view>

#include "src/Common/TBL_CfgMgr.h"

namespace Island {

struct TBL_ResOutputData : Common::TBL_DataKey {
    int Key = 0;
    /// TaskType value of the work.
    int taskType = 0;
    double taskTime = 0;
    /// Item paid (BpItemType value).
    int bpItemType = 0;
    int rewardCount = 0;
    /// Seconds until it regrows.
    double regenerationTime = 0;

    [[nodiscard]] std::string Only_Key() const override { return std::to_string(Key); }
};
COVE_JSON_RECORD(TBL_ResOutputData, Key, taskType, taskTime, bpItemType, rewardCount, regenerationTime)

class TBL_ResOutput final : public Common::TBL_CfgMgr<TBL_ResOutput, TBL_ResOutputData> {
public:
    static constexpr std::string_view kTableName = "TBL_ResOutput";

private:
    friend class Common::TBL_CfgMgr<TBL_ResOutput, TBL_ResOutputData>;
    TBL_ResOutput() = default;
};

}  // namespace Island
