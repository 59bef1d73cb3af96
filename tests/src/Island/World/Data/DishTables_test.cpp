// The cooking tables on small tables written by the test: the dish a pick makes through the
// shipped index, what an unreadable index gives, the ingredient list and the recipe texts.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "IslandDataFixture.h"
#include "engine/core/Log.h"
#include "src/Island/World/Data/FoodDishData.h"
#include "src/Island/World/Data/TBL_Dish.h"
#include "src/Island/World/Data/TBL_Foodstuff.h"
#include "src/Island/World/Data/TBL_Recipe.h"

namespace {

using namespace Island;

// Writes the ingredient and dish tables before each test, while the index is left to the tests
// that need it. Dish 5049 must be among the rows, as it is the default that several tests expect.
class DishTablesTest : public island_data_test::IslandDataTest {
protected:
    void SetUp() override {
        IslandDataTest::SetUp();
        WriteTable("TBL_Foodstuff", R"([
            {"Key": 2016, "name": "苹果", "foodTypes": [2], "failedDishKey": 5046},
            {"Key": 2010, "name": "草莓", "foodTypes": [2], "failedDishKey": 5046},
            {"Key": 2001, "name": "小麦", "foodTypes": [3], "failedDishKey": 5046},
            {"Key": 3101, "name": "鸡肉", "foodTypes": [7], "failedDishKey": 5047},
            {"Key": 2018, "name": "棉花", "foodTypes": [], "failedDishKey": 5050, "isMustFail": true}])");
        WriteTable("TBL_Dish", R"([
            {"Key": 5007, "name": "果汁", "priority": 5, "mustFoodType": [2], "containFood": [2001]},
            {"Key": 5008, "name": "苹果馅饼", "priority": 18, "mustFood": [2016, 2001]},
            {"Key": 5014, "name": "炸鸡", "priority": 14, "mustFood": [3101], "mustContainFood": [2001, 2010]},
            {"Key": 5046, "name": "焦菜", "isDarkCuisine": true},
            {"Key": 5047, "name": "焦肉", "isDarkCuisine": true},
            {"Key": 5049, "name": "不明糊糊", "isDarkCuisine": true},
            {"Key": 5050, "name": "怪物", "isDarkCuisine": true}])");
    }
    // Reads the result without a null test, so even a pick that matches nothing has to give a
    // dish.
    int Dish(const std::vector<int>& foods) { return TBL_Dish::Instance().GetDishData(foods)->Key; }
};

TEST_F(DishTablesTest, APickMakesTheDishItsIndexedCandidatesAllow) {
    WriteTable("FoodDishData",
               R"({"2016": [5007, 5008], "2010": [5007, 5014], "2001": [5008, 5007, 5014], "3101": [5014]})");
    engine::LogCapture log;
    // Of the candidates 5007, 5008 and 5014, dish 5008 has the highest priority, 18, and both its
    // required foods, 2016 and 2001, are in the pick.
    EXPECT_EQ(Dish({2016, 2016, 2001}), 5008);
    // 5008 lacks 2001 and 5014 lacks 3101, which leaves 5007 in spite of its low priority of 5.
    EXPECT_EQ(Dish({2016, 2010, 2016}), 5007);
    EXPECT_EQ(Dish({3101, 2010, 3101}), 5014);
    // The only candidate, 5014, also wants 2001 or 2010 beside the chicken, so the default is
    // made.
    EXPECT_EQ(Dish({3101, 3101, 3101}), 5049) << "no candidate passes";
    // Without 2018 this pick would hold all that 5008 needs; the must-fail row overrides that and
    // gives its own failedDishKey.
    EXPECT_EQ(Dish({2016, 2018, 2001}), 5050) << "a must-fail ingredient";
    EXPECT_EQ(Dish({9999, 9999, 9999}), 5049) << "keys without a row";
    // The failed keys here are 5046, 5047 and 5046, and 5047 wins though it is neither first nor
    // in the majority.
    EXPECT_EQ(TBL_Dish::Instance().GetFailDishData({2016, 3101, 2001})->Key, 5047);
    EXPECT_EQ(TBL_Dish::Instance().GetFailDishData({2016, 2010, 2010})->Key, 5046);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(DishTablesTest, AMissingOrUnreadableIndexIsLoggedAndEveryCookMakesTheDefaultDish) {
    // The empty text stands for a missing asset, as no file is written for it. In the fourth text
    // one bad element spoils the whole index: `dic` ends up empty, without the valid 5008.
    for (const char* text : {"", "not json", "[5001]", R"({"2016": [5008, "x"]})", R"({"2016": 5008})"}) {
        SCOPED_TRACE(text);
        // Each text needs a fresh start, or the index loaded for the previous one would still be
        // in use.
        Restart();
        if (*text) WriteTable("FoodDishData", text);
        engine::LogCapture log;
        // With a readable index this same pick makes 5008 in the test above, so the default here
        // comes from the index alone.
        EXPECT_EQ(Dish({2016, 2016, 2001}), 5049);
        EXPECT_TRUE(FoodDishData::Instance().dic.empty());
        EXPECT_TRUE(log.Contains("FoodDishData")) << "the error names the asset";
        EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
    }
}

TEST_F(DishTablesTest, CandidatesAreTheUnionInFirstAppearanceOrder) {
    // 2010 gives 5014 and 5007, then 2001 adds only 5008. Key 4242 has no dish row and ingredient
    // 1234 has no index entry, so both are passed over without a null in the result.
    const auto data = FoodDishData::Parse(R"({"2010": [5014, 5007], "2001": [5008, 5007, 4242, 5014]})");
    std::vector<int> keys;
    for (const auto* dish : data.GetTblDishDatas({2010, 2001, 1234})) keys.push_back(dish->Key);
    EXPECT_EQ(keys, (std::vector<int>{5014, 5007, 5008}));
}

TEST_F(DishTablesTest, IngredientsKeepTableOrderAndTheirKindsUnite) {
    auto& foods = TBL_Foodstuff::Instance();
    // The order is that of the table rows and not of the numbers, so 2016 comes before 2001.
    EXPECT_EQ(foods.BpTypes(), (std::vector<int>{2016, 2010, 2001, 3101, 2018}));
    // Both fruits add the same kind once, and 9999, which has no row, adds nothing.
    EXPECT_EQ(foods.GetFoodTypeSet({2016, 3101, 9999, 2010}),
              (std::set<FoodType>{FoodType::Fruit, FoodType::Meat}));
    EXPECT_EQ(TBL_Dish::Instance().DefData()->Key, 5049);
}

TEST_F(DishTablesTest, RecipeTextsListEachDishWithWhatItNeeds) {
    WriteTable("TBL_Recipe", R"([
        {"Key": 1, "type": 6, "dishKey": 5007},
        {"Key": 2, "type": 1, "dishKey": 5008},
        {"Key": 3, "type": 6, "dishKey": 5014}])");
    const auto& recipes = TBL_Recipe::Instance();
    // Recipes of one type follow table order, each ending in a blank line. For 5014 the
    // mustContainFood entries share one "任意：" part, since any one of them will do.
    EXPECT_EQ(recipes.GetDishRecipe(6), "果汁 : 水果 + 小麦\n\n炸鸡 : 鸡肉 + 任意：小麦, 草莓\n\n");
    EXPECT_EQ(recipes.GetDishRecipe(1), "苹果馅饼 : 苹果 + 小麦\n\n");
    EXPECT_EQ(recipes.GetDishRecipe(3), "无");
    // The value 55 has no name and is left out, separator included. The last kind keeps its
    // trailing " + ", so a caller has to append more text or cut it off.
    EXPECT_EQ(TBL_Recipe::GetMustFoodTypeStr({FoodType::Mollusk, FoodType::All, static_cast<FoodType>(55)}),
              "软体动物 + 任意 + ");
}

}  // namespace
