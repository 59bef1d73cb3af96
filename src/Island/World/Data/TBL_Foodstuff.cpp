/*
 * Resolves ingredient keys to rows and gathers their kinds through Rules, with a key list rebuilt
 * in table order.
 */
#include "src/Island/World/Data/TBL_Foodstuff.h"

#include "src/Island/World/Rules/DishRules.h"

namespace Island {

void TBL_Foodstuff::BuildIndex() {
    bpTypes.clear();
    for (const auto& row : dDataObj) bpTypes.push_back(row->Key);
}

std::vector<const TBL_FoodstuffData*> TBL_Foodstuff::GetRows(const std::vector<int>& foods) const {
    std::vector<const TBL_FoodstuffData*> rows;
    rows.reserve(foods.size());
    // A key without a row still adds a nullptr, so rows[i] belongs to foods[i]; check before
    // dereferencing.
    for (const int key : foods) rows.push_back(GetData(key).get());
    return rows;
}

std::set<FoodType> TBL_Foodstuff::GetFoodTypeSet(const std::vector<int>& foods) const {
    return Rules::FoodTypeSet(GetRows(foods));
}

}  // namespace Island
