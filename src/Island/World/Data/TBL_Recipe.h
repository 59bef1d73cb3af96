#pragma once
// Recipe books: which dishes each recipe type lists. The finished texts (dish name, " : " and
// what it needs) are built once when the table loads, from TBL_Dish and TBL_Foodstuff.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "src/Island/World/Data/FoodType.h"
#include "src/Island/World/Data/IndexedTable.h"

namespace Island {

struct TBL_DishData;

struct TBL_RecipeData : Common::TBL_DataKey {
    int Key = 0;
    /// A RecipeType value.
    int type = 0;
    int dishKey = 0;

    [[nodiscard]] std::string Only_Key() const override { return std::to_string(Key); }
};
COVE_JSON_RECORD(TBL_RecipeData, Key, type, dishKey)

class TBL_Recipe final : public IndexedTable<TBL_Recipe, TBL_RecipeData> {
public:
    static constexpr std::string_view kTableName = "TBL_Recipe";
    /// The text of a recipe type without rows.
    static constexpr std::string_view kNoRecipe = "无";

    /// Recipe type → finished text.
    std::map<int, std::string> dishDic;

    /// The recipe text of a RecipeType value; "无" for a type without rows.
    [[nodiscard]] std::string GetDishRecipe(int type) const;

    /// One dish's line without its trailing blank lines: name + " : " + its requirement text.
    [[nodiscard]] static std::string GetContent(const TBL_DishData& dish);
    /// Ingredient names joined by " + ".
    [[nodiscard]] static std::string GetMustFoodStr(const std::vector<int>& foods);
    /// Kind words joined by " + ".
    [[nodiscard]] static std::string GetMustFoodTypeStr(const std::vector<FoodType>& types);
    /// "任意：" and the ingredient names joined by ", ".
    [[nodiscard]] static std::string GetMustContainFoodStr(const std::vector<int>& foods);

protected:
    void BuildIndex() override;

private:
    friend class Common::TBL_CfgMgr<TBL_Recipe, TBL_RecipeData>;
    TBL_Recipe() = default;
};

}  // namespace Island
