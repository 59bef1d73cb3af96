#pragma once
// Ingredients: every item the cooking window offers, with its kinds and the dish it turns into
// when a cook fails. Keys are BpItemType values.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "src/Island/World/Data/FoodType.h"
#include "src/Island/World/Data/IndexedTable.h"

namespace Island {

struct TBL_FoodstuffData : Common::TBL_DataKey {
    /// The ingredient's BpItemType value.
    int Key = 0;
    /// Shown in recipe texts.
    std::string name;
    /// The ingredient's kinds, in table order.
    std::vector<FoodType> foodTypes;
    /// The dish a failed cook decided by this ingredient makes (and any cook holding it when it
    /// is must-fail).
    int failedDishKey = 0;
    /// Ruins any dish it is in.
    bool isMustFail = false;

    [[nodiscard]] std::string Only_Key() const override { return std::to_string(Key); }
};
COVE_JSON_RECORD(TBL_FoodstuffData, Key, name, foodTypes, failedDishKey, isMustFail)

class TBL_Foodstuff final : public IndexedTable<TBL_Foodstuff, TBL_FoodstuffData> {
public:
    static constexpr std::string_view kTableName = "TBL_Foodstuff";

    /// Every ingredient key in table order: what the cooking window offers.
    [[nodiscard]] const std::vector<int>& BpTypes() const { return bpTypes; }
    /// The union of the kinds of the rows of `foods`; keys without a row add nothing.
    [[nodiscard]] std::set<FoodType> GetFoodTypeSet(const std::vector<int>& foods) const;
    /// The row of each key, same order, nullptr for a key without one.
    [[nodiscard]] std::vector<const TBL_FoodstuffData*> GetRows(const std::vector<int>& foods) const;

protected:
    void BuildIndex() override;

private:
    friend class Common::TBL_CfgMgr<TBL_Foodstuff, TBL_FoodstuffData>;
    TBL_Foodstuff() = default;

    std::vector<int> bpTypes;
};

}  // namespace Island
