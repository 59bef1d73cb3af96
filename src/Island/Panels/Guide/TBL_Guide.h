#pragma once
// The island tutorial's steps, one row per step number. A step advances on a tap (type 1), pays
// its rewards and advances (type 2), or closes the overlay and waits for world events (type 3).
// The row's spotlight target and its waited event share one vocabulary (GuideTaskType).

#include <string>
#include <string_view>
#include <vector>

#include "src/Common/TBL_CfgMgr.h"
#include "src/Island/Panels/Guide/GuideTaskType.h"
#include "src/Island/Panels/Windows/UIRewardData.h"

namespace Island {

struct TBL_GuideData : Common::TBL_DataKey {
    /// The step number, 1, 2, 3 …
    int Key = 0;
    /// 1 advance on tap, 2 advance on tap and pay, 3 close and wait for task events.
    int type = 0;
    /// Show the button "Root/Click".
    bool needClick = false;
    /// Show the text frame "Root/Item".
    bool needItem = false;
    /// Spotlight the target named by guideTaskType.
    bool needMask = false;
    /// A GuideTaskType value: the event a type 3 step waits for, or the spotlight's target.
    int guideTaskType = 0;
    /// Events a type 3 step needs.
    int guideTaskCount = 0;
    /// Island coins of a type 2 step (0: none).
    int rewardCoin = 0;
    /// Items (BpItemType values) of a type 2 step, pairwise with rewardCounts; a missing count is 1.
    std::vector<int> rewardTypes;
    std::vector<int> rewardCounts;
    std::string content;

    [[nodiscard]] GuideTaskType TaskType() const { return static_cast<GuideTaskType>(guideTaskType); }
    [[nodiscard]] std::string Only_Key() const override { return std::to_string(Key); }
};
COVE_JSON_RECORD(TBL_GuideData, Key, type, needClick, needItem, needMask, guideTaskType, guideTaskCount,
                 rewardCoin, rewardTypes, rewardCounts, content)

class TBL_Guide final : public Common::TBL_CfgMgr<TBL_Guide, TBL_GuideData> {
public:
    static constexpr std::string_view kTableName = "TBL_Guide";

    /// The row of step `key`; nullptr when there is none.
    [[nodiscard]] RowPtr GetGuideData(int key) const { return GetData(key); }
    /// What a type 2 step pays, in order: its coins first (when above 0), then each item with its
    /// count (1 where the counts run out).
    [[nodiscard]] static std::vector<UIRewardData> GetRewardData(const TBL_GuideData& data);

private:
    friend class Common::TBL_CfgMgr<TBL_Guide, TBL_GuideData>;
    TBL_Guide() = default;
};

}  // namespace Island
