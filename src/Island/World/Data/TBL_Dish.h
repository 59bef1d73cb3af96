#pragma once
// Dishes and which three ingredients make each. GetDishData and GetFailDishData are the cooking
// window's two questions; the rules themselves live in World/Rules/DishRules.h.

#include <string>
#include <string_view>
#include <vector>

#include "src/Island/World/Data/FoodType.h"
#include "src/Island/World/Data/IndexedTable.h"

namespace Island {

struct TBL_FoodstuffData;

struct TBL_DishData : Common::TBL_DataKey {
    /// The dish's BpItemType value (5001-5051).
    int Key = 0;
    /// The recipe book the dish is listed in; the texts come from TBL_Recipe.
    int recipe = 0;
    std::string name;
    /// Higher is tried first.
    int priority = 0;
    /// Ingredient keys the dish requires.
    std::vector<int> mustFood;
    /// Kinds the dish requires.
    std::vector<FoodType> mustFoodType;
    /// Ingredient keys of which the dish needs at least one.
    std::vector<int> mustContainFood;
    /// Further ingredient keys the dish accepts.
    std::vector<int> containFood;
    /// Three different keys (only for dishes defined by kinds alone).
    bool isNeedDiverseFood = false;
    /// Cooking seconds per dish.
    double makeTime = 0;
    /// A ruined dish: no heat game, no proficiency shown.
    bool isDarkCuisine = false;

    [[nodiscard]] std::string Only_Key() const override { return std::to_string(Key); }
};
COVE_JSON_RECORD(TBL_DishData, Key, recipe, name, priority, mustFood, mustFoodType, mustContainFood,
                 containFood, isNeedDiverseFood, makeTime, isDarkCuisine)

class TBL_Dish final : public IndexedTable<TBL_Dish, TBL_DishData> {
public:
    static constexpr std::string_view kTableName = "TBL_Dish";
    /// The dish given whenever no rule gives another.
    static constexpr int kDefaultDishKey = 5049;

    /// The row of the default dish; nullptr only when the table lacks it.
    [[nodiscard]] const TBL_DishData* DefData() const { return defData; }

    /// The dish three ingredient keys make (duplicates allowed); the default dish when no rule
    /// gives another. Candidates come from FoodDishData.
    [[nodiscard]] const TBL_DishData* GetDishData(const std::vector<int>& foods) const;
    /// The dish a failed cook of these ingredients makes.
    [[nodiscard]] const TBL_DishData* GetFailDishData(const std::vector<int>& foods) const;
    /// The ingredient that decides a failed cook (see Rules::GetMainData).
    [[nodiscard]] static const TBL_FoodstuffData* GetMainData(
        const std::vector<const TBL_FoodstuffData*>& rows);
    /// The first ingredient given more than once; nullptr when none is.
    [[nodiscard]] static const TBL_FoodstuffData* FindDuplicateKey(
        const std::vector<const TBL_FoodstuffData*>& rows);

protected:
    void BuildIndex() override;

private:
    friend class Common::TBL_CfgMgr<TBL_Dish, TBL_DishData>;
    TBL_Dish() = default;

    const TBL_DishData* defData = nullptr;
};

}  // namespace Island
