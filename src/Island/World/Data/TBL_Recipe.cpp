/*
 * Turns recipe rows into finished display text, one string per recipe type. BuildIndex walks the
 * rows, fetches the dish of each and appends the line GetContent makes from the dish's requirement
 * lists; ingredient numbers become names through TBL_Foodstuff. GetDishRecipe then only reads
 * dishDic, so changes in the dish or ingredient tables show after the next BuildIndex.
 */
#include "src/Island/World/Data/TBL_Recipe.h"

#include "src/Island/World/Data/TBL_Dish.h"
#include "src/Island/World/Data/TBL_Foodstuff.h"

namespace Island {

namespace {

// An unknown ingredient keeps its place in the text as its number, so one missing row doesn't cost
// the whole line.
std::string FoodName(int key) {
    const auto row = TBL_Foodstuff::Instance().GetData(key);
    if (!row) engine::Log::Warning(TBL_Recipe::kTableName, ": no ingredient ", key, " for a recipe text");
    return row ? row->name : std::to_string(key);
}

std::string JoinNames(const std::vector<int>& foods, std::string_view separator) {
    std::string text;
    for (size_t i = 0; i < foods.size(); ++i) {
        if (i > 0) text += separator;
        text += FoodName(foods[i]);
    }
    return text;
}

}  // namespace

void TBL_Recipe::BuildIndex() {
    // Without clearing, a second build would append the same lines again.
    dishDic.clear();
    const auto& dishes = TBL_Dish::Instance();
    for (const auto& row : dDataObj) {
        // The entry is made before the dish is looked up, so a type whose dishes are all missing
        // yields empty text, not kNoRecipe.
        std::string& text = dishDic[row->type];
        const auto dish = dishes.GetData(row->dishKey);
        if (!dish) {
            engine::Log::Warning(kTableName, ": row ", row->Key, " names no dish ", row->dishKey);
            continue;
        }
        text += GetContent(*dish) + "\n\n";
    }
}

std::string TBL_Recipe::GetDishRecipe(int type) const {
    auto it = dishDic.find(type);
    return it == dishDic.end() ? std::string(kNoRecipe) : it->second;
}

// Empty lists add no piece and so no stray separator. Ingredients A and B in mustFood with C and D
// in mustContainFood give "name : A + B + 任意：C, D".
std::string TBL_Recipe::GetContent(const TBL_DishData& dish) {
    std::vector<std::string> pieces;
    if (!dish.mustFood.empty()) pieces.push_back(GetMustFoodStr(dish.mustFood));
    if (!dish.mustFoodType.empty()) pieces.push_back(GetMustFoodTypeStr(dish.mustFoodType));
    if (!dish.mustContainFood.empty()) pieces.push_back(GetMustContainFoodStr(dish.mustContainFood));
    if (!dish.containFood.empty()) pieces.push_back(GetMustFoodStr(dish.containFood));
    std::string text = dish.name + " : ";
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) text += " + ";
        text += pieces[i];
    }
    return text;
}

std::string TBL_Recipe::GetMustFoodStr(const std::vector<int>& foods) {
    return JoinNames(foods, " + ");
}

std::string TBL_Recipe::GetMustFoodTypeStr(const std::vector<FoodType>& types) {
    std::string text;
    for (size_t i = 0; i < types.size(); ++i) {
        if (i > 0) text += " + ";
        text += FoodTypeWord(types[i]);
    }
    return text;
}

std::string TBL_Recipe::GetMustContainFoodStr(const std::vector<int>& foods) {
    return "任意：" + JoinNames(foods, ", ");
}

}  // namespace Island
