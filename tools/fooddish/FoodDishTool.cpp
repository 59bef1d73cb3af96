/*
 * Turns the JSON text of the ingredient, dish and recipe tables into one JSON object that maps
 * each indexed ingredient key to its list from the shared dish rules. The rows are parsed first,
 * then the keys by which the tables refer to one another are checked, and only tables without a
 * problem reach the index builder. Problems gather in the result as text, and ok and json are set
 * only at the very end.
 */
#include "tools/fooddish/FoodDishTool.h"

#include <memory>
#include <set>

#include "engine/util/Json.h"
#include "src/Island/World/Data/TBL_Dish.h"
#include "src/Island/World/Data/TBL_Foodstuff.h"
#include "src/Island/World/Data/TBL_Recipe.h"
#include "src/Island/World/Rules/DishRules.h"

namespace fooddish {

namespace {

// Stops at the first row that can't be read and names it by its index from 0. Rows read before it
// stay in the list, so the caller must not use the list after a false.
template <class Row>
bool ReadRows(const std::string& name, const std::string& text, std::vector<Row>& rows,
              std::vector<std::string>& problems) {
    auto json = engine::ParseJson(text);
    if (!json || !json->is_array()) {
        problems.push_back(name + ": not a JSON array of rows");
        return false;
    }
    for (size_t i = 0; i < json->size(); ++i) {
        try {
            rows.push_back((*json)[i].template get<Row>());
        } catch (const std::exception& e) {
            problems.push_back(name + ": row " + std::to_string(i) + " can't be read (" + e.what() + ")");
            return false;
        }
    }
    return true;
}

}  // namespace

IndexResult BuildIndex(const std::string& foodstuffJson, const std::string& dishJson,
                       const std::string& recipeJson) {
    IndexResult result;
    std::vector<Island::TBL_FoodstuffData> foods;
    std::vector<Island::TBL_DishData> dishes;
    std::vector<Island::TBL_RecipeData> recipes;
    // Returns at once, because checking references against a half-read table would report keys as
    // missing that are merely unread.
    if (!ReadRows("TBL_Foodstuff", foodstuffJson, foods, result.problems)) return result;
    if (!ReadRows("TBL_Dish", dishJson, dishes, result.problems)) return result;
    // The recipe table is optional: empty text leaves the list empty, and the recipe check below
    // then has nothing to do.
    if (!recipeJson.empty() && !ReadRows("TBL_Recipe", recipeJson, recipes, result.problems)) return result;

    std::set<int> foodKeys, dishKeys;
    for (const auto& food : foods) foodKeys.insert(food.Key);
    for (const auto& dish : dishes) dishKeys.insert(dish.Key);
    // Adds a problem for each unknown key and carries on, so a dish with two wrong ingredients
    // gets two messages.
    const auto checkFoods = [&](const Island::TBL_DishData& dish, const std::vector<int>& keys,
                                const char* list) {
        for (const int key : keys)
            if (!foodKeys.count(key))
                result.problems.push_back("TBL_Dish " + std::to_string(dish.Key) + ": " + list + " names " +
                                          std::to_string(key) + ", which is no ingredient");
    };
    for (const auto& dish : dishes) {
        checkFoods(dish, dish.mustFood, "mustFood");
        checkFoods(dish, dish.mustContainFood, "mustContainFood");
        checkFoods(dish, dish.containFood, "containFood");
    }
    // There is no exempt value: a failedDishKey of 0 also needs a dish with key 0.
    for (const auto& food : foods)
        if (!dishKeys.count(food.failedDishKey))
            result.problems.push_back("TBL_Foodstuff " + std::to_string(food.Key) + ": failedDishKey " +
                                      std::to_string(food.failedDishKey) + " is no dish");
    for (const auto& recipe : recipes)
        if (!dishKeys.count(recipe.dishKey))
            result.problems.push_back("TBL_Recipe " + std::to_string(recipe.Key) + ": dishKey " +
                                      std::to_string(recipe.dishKey) + " is no dish");
    if (!dishKeys.count(Island::TBL_Dish::kDefaultDishKey))
        result.problems.push_back("TBL_Dish: no default dish " +
                                  std::to_string(Island::TBL_Dish::kDefaultDishKey));
    // Placed after all the reference checks so that one run reports every broken reference, not
    // just the first.
    if (!result.problems.empty()) return result;

    // The index is built from pointers into foods and dishes, so neither vector may grow or go
    // away while these rows are in use.
    Island::Rules::FoodRows foodRows;
    for (const auto& food : foods) foodRows.push_back(&food);
    std::vector<const Island::TBL_DishData*> dishRows;
    for (const auto& dish : dishes) dishRows.push_back(&dish);
    const auto index = Island::Rules::BuildFoodDishIndex(foodRows, dishRows);

    engine::Json out = engine::Json::object();
    // JSON object keys are text, so the ingredient number is written as a string.
    for (const auto& [food, list] : index) out[std::to_string(food)] = list;
    result.json = out.dump();
    result.ok = true;
    return result;
}

}  // namespace fooddish
