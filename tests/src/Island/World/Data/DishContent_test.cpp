// The cooking tables as the asset build ships them: they agree with the item table, and the
// shipped ingredient-to-dish index gives, for every pick of three, the dish the rules give when
// every dish is tried.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "src/Common/CommonFixture.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/BpItemType.h"
#include "src/Island/World/Data/FoodDishData.h"
#include "src/Island/World/Data/TBL_Backpack.h"
#include "src/Island/World/Data/TBL_Dish.h"
#include "src/Island/World/Data/TBL_Foodstuff.h"
#include "src/Island/World/Data/TBL_Recipe.h"
#include "src/Island/World/Rules/DishRules.h"

namespace {

namespace fs = std::filesystem;
using namespace Island;

class DishContentTest : public common_test::CommonTest {
protected:
    void SetUp() override {
        CommonTest::SetUp();
        const char* data = std::getenv("COVE_DATA");
        // The null test comes first because a path can't be built from a null pointer. A fatal
        // failure in SetUp makes gtest skip the test body, though TearDown still runs.
        ASSERT_TRUE(data && fs::exists(fs::path(data) / "Resources/Table/FoodDishData.txt"))
            << "build the asset build first (COVE_DATA names its data folder)";
        engine::Application::SetDataPath(data);
        engine::Resources::SetRoot("");
    }
    // Undoes the steps in reverse: the application's data path goes first, then the base fixture's
    // own state.
    void TearDown() override {
        engine::Application::ResetForTests();
        CommonTest::TearDown();
    }
};

TEST_F(DishContentTest, TablesLoadAndAgreeWithTheItems) {
    // Capturing starts before the tables are first fetched here, so messages logged while they
    // load are counted too.
    engine::LogCapture log;
    const auto& foods = TBL_Foodstuff::Instance();
    const auto& dishes = TBL_Dish::Instance();
    const auto& recipes = TBL_Recipe::Instance();
    EXPECT_FALSE(FoodDishData::Instance().dic.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    ASSERT_EQ(foods.BpTypes().size(), 92u);
    for (const int key : foods.BpTypes()) {
        const auto item = TBL_Backpack::Instance().GetData(BpItemName(key));
        ASSERT_TRUE(item) << key;
        EXPECT_TRUE(item->isCooking) << key;
        EXPECT_EQ(item->name, foods.GetData(key)->name) << key;
        // Each ingredient names the dish made when cooking fails, and that key must lead to a real
        // row marked isDarkCuisine.
        const auto failed = dishes.GetData(foods.GetData(key)->failedDishKey);
        ASSERT_TRUE(failed) << key;
        EXPECT_TRUE(failed->isDarkCuisine) << key;
    }
    // Together with the loop over 5001 to 5051, the count of 51 shows that there are no gaps and
    // no dishes outside that range.
    ASSERT_EQ(dishes.GetAllData().size(), 51u);
    for (int key = 5001; key <= 5051; ++key) {
        const auto dish = dishes.GetData(key);
        ASSERT_TRUE(dish) << key;
        const auto item = TBL_Backpack::Instance().GetData(BpItemName(key));
        ASSERT_TRUE(item) << key;
        EXPECT_EQ(item->name, dish->name) << key;
        EXPECT_GT(dish->makeTime, 0) << key;
    }
    ASSERT_TRUE(dishes.DefData());
    EXPECT_EQ(dishes.DefData()->Key, 5049);
    // "无" is the text given for a type without recipes, so each of the six types must have at
    // least one.
    for (int type = 1; type <= 6; ++type) EXPECT_NE(recipes.GetDishRecipe(type), "无") << type;
}

// Compares the indexed lookup with a plain search over all dishes. An index entry left out by the
// asset build would show as a lower priority or as the default dish.
TEST_F(DishContentTest, EveryPickOfThreeMakesTheBestDishThatAcceptsIt) {
    const auto& foods = TBL_Foodstuff::Instance();
    const auto& dishes = TBL_Dish::Instance();
    (void)FoodDishData::Instance();
    const auto all = dishes.GetAllData();
    const auto& keys = foods.BpTypes();
    engine::Log::SetEnabled(false);
    std::set<int> made;
    // Starting b at a and c at b visits each combination once, repeats included and order ignored:
    // 92 ingredients give 92 * 93 * 94 / 6 = 134,044 picks.
    for (size_t a = 0; a < keys.size(); ++a)
        for (size_t b = a; b < keys.size(); ++b)
            for (size_t c = b; c < keys.size(); ++c) {
                const std::vector<int> pick = {keys[a], keys[b], keys[c]};
                const auto rows = foods.GetRows(pick);
                const TBL_DishData* dish = dishes.GetDishData(pick);
                ASSERT_TRUE(dish);
                made.insert(dish->Key);
                // A must-fail ingredient decides the result before any dish is tried, so such
                // picks skip the priority search.
                if (const auto* mustFail = Rules::FirstMustFail(rows)) {
                    ASSERT_EQ(dish->Key, mustFail->failedDishKey);
                    continue;
                }
                const Rules::FoodPick foodPick(pick, rows);
                // Stays -1 when no dish accepts the pick, which is how the default-dish case is
                // told apart below.
                int best = -1;
                for (const auto& row : all) {
                    if (Rules::DishAccepts(*row, foodPick)) best = std::max(best, row->priority);
                }
                if (best < 0) {
                    ASSERT_EQ(dish, dishes.DefData()) << pick[0] << " " << pick[1] << " " << pick[2];
                } else {
                    // Acceptance and priority are checked instead of the key, so when two accepted
                    // dishes tie for the highest priority, either one passes.
                    ASSERT_TRUE(Rules::DishAccepts(*dish, foodPick))
                        << pick[0] << " " << pick[1] << " " << pick[2];
                    ASSERT_EQ(dish->priority, best) << pick[0] << " " << pick[1] << " " << pick[2];
                }
            }
    engine::Log::SetEnabled(true);
    // Every dish but the failed ones and the default can be cooked from some pick.
    for (const auto& row : all) {
        // Dark dishes come from failure or as the default and not from a recipe match, so they
        // needn't appear in `made`.
        if (row->isDarkCuisine) continue;
        EXPECT_TRUE(made.count(row->Key)) << row->Key;
    }
}

}  // namespace
