/*
 * Decides what dish a set of ingredient keys makes: the keys become TBL_Foodstuff rows, which go
 * to the functions in Rules together with a key-to-dish lookup and the default dish. BuildIndex
 * must have run before either question, as both hand on the defData it caches.
 */
#include "src/Island/World/Data/TBL_Dish.h"

#include "src/Island/World/Data/FoodDishData.h"
#include "src/Island/World/Data/TBL_Foodstuff.h"
#include "src/Island/World/Rules/DishRules.h"

namespace Island {

namespace {

Rules::DishLookup DishRows() {
    // Yields a borrowed pointer, valid only as long as the table holds the row.
    return [](int key) { return TBL_Dish::Instance().GetData(key).get(); };
}

}  // namespace

void TBL_Dish::BuildIndex() {
    defData = GetData(kDefaultDishKey).get();
    // An empty table leaves defData null without logging; only a filled table lacking the key is
    // reported.
    if (!defData && !dDataObj.empty()) engine::Log::Error(kTableName, ": no default dish ", kDefaultDishKey);
}

const TBL_DishData* TBL_Dish::GetDishData(const std::vector<int>& foods) const {
    const auto rows = TBL_Foodstuff::Instance().GetRows(foods);
    // A must-fail ingredient decides before any candidate is looked at.
    if (Rules::FirstMustFail(rows)) return Rules::SelectDish(foods, rows, {}, DishRows(), defData);
    return Rules::SelectDish(foods, rows, FoodDishData::Instance().GetTblDishDatas(foods), DishRows(),
                             defData);
}

const TBL_DishData* TBL_Dish::GetFailDishData(const std::vector<int>& foods) const {
    return Rules::FailDish(TBL_Foodstuff::Instance().GetRows(foods), DishRows(), defData);
}

const TBL_FoodstuffData* TBL_Dish::GetMainData(const std::vector<const TBL_FoodstuffData*>& rows) {
    return Rules::GetMainData(rows);
}

const TBL_FoodstuffData* TBL_Dish::FindDuplicateKey(const std::vector<const TBL_FoodstuffData*>& rows) {
    return Rules::FindDuplicateKey(rows);
}

}  // namespace Island
