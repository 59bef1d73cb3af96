#pragma once
// Animals: work per collection, product and yield, product and meat timers, meat item.

#include <string>
#include <string_view>

#include "src/Common/TBL_CfgMgr.h"
#include "src/Island/World/Data/ItemCounts.h"

namespace Island {

struct TBL_AnimalData : Common::TBL_DataKey {
    int Key = 0;
    double taskTime = 0;
    /// Product item (BpItemType value).
    int bpItemType = 0;
    int rewardCount = 0;
    /// Seconds to make a product.
    double regenerationTime = 0;
    /// Seconds between meat drops.
    int lifeTime = 0;
    /// Meat item (BpItemType value).
    int meatType = 0;
    /// Seconds a dropped meat lasts.
    int meatLifeTime = 0;

    [[nodiscard]] std::string Only_Key() const override { return std::to_string(Key); }
};
COVE_JSON_RECORD(TBL_AnimalData, Key, taskTime, bpItemType, rewardCount, regenerationTime, lifeTime, meatType,
                 meatLifeTime)

class TBL_Animal final : public Common::TBL_CfgMgr<TBL_Animal, TBL_AnimalData> {
public:
    static constexpr std::string_view kTableName = "TBL_Animal";

    /// Offline yield of `count` products of animal `key`: its product × count and, when count > 2,
    /// its meat × (count div 3). Empty for an animal without a row.
    [[nodiscard]] ItemCounts GetFishWeightDic(int key, int count) const;

private:
    friend class Common::TBL_CfgMgr<TBL_Animal, TBL_AnimalData>;
    TBL_Animal() = default;
};

}  // namespace Island
