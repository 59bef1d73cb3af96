#pragma once
// The ingredient-to-dish index "FoodDishData" (folder "Table"): for each ingredient key, the
// dishes it can take part in. The asset build writes it from TBL_Dish and TBL_Foodstuff with the
// dish rules themselves, so it always lists every dish a pick could make.
//
// The asset is one scrambled JSON object: {"2001": [5001, 5012], ...}. An asset that is missing
// or unreadable is logged and gives an empty index: every cook then makes the default dish.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Island {

struct TBL_DishData;

class FoodDishData {
public:
    static constexpr std::string_view kAssetName = "FoodDishData";

    /// The index, read from its asset on first use.
    static FoodDishData& Instance();

    /// The index of an (unscrambled) text; empty, with an error logged, for anything but a JSON
    /// object of integer arrays.
    [[nodiscard]] static FoodDishData Parse(std::string_view text);

    /// Ingredient key (decimal text) → dish keys.
    std::map<std::string, std::vector<int>> dic;

    /// The dish rows of the keys' lists, in first-appearance order, each once; keys without a
    /// list and dish keys without a row are skipped.
    [[nodiscard]] std::vector<const TBL_DishData*> GetTblDishDatas(const std::vector<int>& foodKeys) const;
};

}  // namespace Island
