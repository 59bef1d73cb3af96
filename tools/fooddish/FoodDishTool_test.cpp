// The index step on small tables: the index it writes, and the table faults it refuses.
#include "tools/fooddish/FoodDishTool.h"

#include <gtest/gtest.h>

#include "engine/util/Json.h"

namespace {

// Apple and strawberry share food type 2 while wheat has type 3, so a rule on type 2 separates
// them. Every failedDishKey points at 5046, which kDishes defines, so these rows raise no problem
// of their own.
const char* kFoods = R"([
    {"Key": 2016, "name": "苹果", "foodTypes": [2], "failedDishKey": 5046},
    {"Key": 2010, "name": "草莓", "foodTypes": [2], "failedDishKey": 5046},
    {"Key": 2001, "name": "小麦", "foodTypes": [3], "failedDishKey": 5046}])";
const char* kDishes = R"([
    {"Key": 5007, "name": "果汁", "priority": 5, "mustFoodType": [2]},
    {"Key": 5008, "name": "苹果馅饼", "priority": 18, "mustFood": [2016, 2001]},
    {"Key": 5046, "name": "焦菜", "isDarkCuisine": true},
    {"Key": 5049, "name": "不明糊糊", "isDarkCuisine": true}])";

TEST(FoodDishToolTest, TheIndexListsTheDishesEachIngredientCanMake) {
    const auto result = fooddish::BuildIndex(kFoods, kDishes, R"([{"Key": 1, "type": 6, "dishKey": 5007}])");
    ASSERT_TRUE(result.ok);
    // 5007 asks for type 2 and so lands under 2010 and 2016; 5008 names 2016 and 2001 and lands
    // under those. The dark dishes 5046 and 5049 appear in no list. Parsing both sides keeps
    // spacing out of the comparison.
    EXPECT_EQ(engine::ParseJson(result.json),
              engine::ParseJson(R"({"2001": [5008], "2010": [5007], "2016": [5007, 5008]})"));
}

TEST(FoodDishToolTest, TablesThatDisagreeAreRefusedNamingTheRow) {
    struct Case {
        const char* foods;
        const char* dishes;
        const char* recipes;
        const char* problem;
    };
    // Each row breaks one reference and keeps the others intact: the first still defines 5049 and
    // 5046, so that 9999 is the dish fault.
    const Case cases[] = {
        {kFoods, R"([{"Key": 5049}, {"Key": 5046}, {"Key": 5001, "containFood": [9999]}])", "",
         "TBL_Dish 5001: containFood names 9999"},
        {R"([{"Key": 2016, "failedDishKey": 5050}])", kDishes, "", "TBL_Foodstuff 2016: failedDishKey 5050"},
        {kFoods, kDishes, R"([{"Key": 3, "type": 1, "dishKey": 5999}])", "TBL_Recipe 3: dishKey 5999"},
        {kFoods, R"([{"Key": 5046}])", "", "no default dish 5049"},
        {"not json", kDishes, "", "TBL_Foodstuff: not a JSON array"},
    };
    for (const auto& c : cases) {
        const auto result = fooddish::BuildIndex(c.foods, c.dishes, c.recipes);
        EXPECT_FALSE(result.ok) << c.problem;
        bool named = false;
        // A substring match lets a table report further problems beside the expected one.
        for (const auto& p : result.problems) named = named || p.find(c.problem) != std::string::npos;
        EXPECT_TRUE(named) << c.problem;
    }
}

}  // namespace
