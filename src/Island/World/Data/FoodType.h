#pragma once
// Ingredient kinds and recipe types of the island's cooking, with the words the recipe texts use.

#include <string_view>

namespace Island {

enum class FoodType : int {
    None = 0,
    Vegetable = 1,
    Fruit = 2,
    Grain = 3,
    Beans = 4,
    Egg = 5,
    Milk = 6,
    Meat = 7,
    Seafood = 8,
    Fish = 9,
    Crust = 10,
    Shellfish = 11,
    Mollusk = 12,
    /// Means nothing to the rules; only the recipe texts show it.
    All = 100,
};

/// The kind's word in recipe texts; empty for None and for values outside the list.
[[nodiscard]] std::string_view FoodTypeWord(FoodType type);
/// The member name ("Fish"); empty for values outside the list.
[[nodiscard]] std::string_view FoodTypeName(FoodType type);

/// The recipe books; recipe item 6000 + n shows the text of type n.
enum class RecipeType : int {
    StapleFood = 1,
    VegetarianDish = 2,
    MeatDish = 3,
    Fish = 4,
    Seafood = 5,
    Drinks = 6,
};

}  // namespace Island
