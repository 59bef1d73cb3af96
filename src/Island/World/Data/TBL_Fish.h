#pragma once
// Fish: names, rarity and the draw weight of each. Fishing, the fishing platform and the offline
// rewards draw fish by weight.

#include <string>
#include <string_view>
#include <vector>

#include "src/Island/World/Data/IndexedTable.h"
#include "src/Island/World/Data/ItemCounts.h"

namespace Island {

struct TBL_FishData : Common::TBL_DataKey {
    /// The fish's BpItemType value.
    int Key = 0;
    std::string name;
    std::string nameUs;
    int rarity = 0;
    /// Draw weight.
    int weight = 0;

    [[nodiscard]] std::string Only_Key() const override { return std::to_string(Key); }
};
COVE_JSON_RECORD(TBL_FishData, Key, name, nameUs, rarity, weight)

class TBL_Fish final : public IndexedTable<TBL_Fish, TBL_FishData> {
public:
    static constexpr std::string_view kTableName = "TBL_Fish";

    /// Row weights and keys, in table order.
    std::vector<int> weights;
    std::vector<int> fishKey;

    /// A fish key drawn by weight; 0 ("no fish") when the table has no rows.
    [[nodiscard]] int GetFishWeightKey() const;
    /// `count` draws: each fish key with how often it came up, in order of first draw. Empty when
    /// the table has no rows.
    [[nodiscard]] ItemCounts GetFishWeightDic(int count) const;

protected:
    void BuildIndex() override;

private:
    friend class Common::TBL_CfgMgr<TBL_Fish, TBL_FishData>;
    TBL_Fish() = default;
};

}  // namespace Island
