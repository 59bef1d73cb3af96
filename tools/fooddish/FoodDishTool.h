#pragma once
// The ingredient-to-dish index "FoodDishData", written from the readable dish and ingredient
// tables with the game's own dish rules, and the checks that keep those tables consistent: every
// ingredient a dish or a recipe names exists, every failed dish and recipe dish exists.

#include <string>
#include <vector>

namespace fooddish {

struct IndexResult {
    bool ok = false;
    /// The readable index: {"2001": [5001, 5012], ...}.
    std::string json;
    std::vector<std::string> problems;
};

/// The index of the tables' texts (JSON arrays of rows). `recipeJson` may be empty.
[[nodiscard]] IndexResult BuildIndex(const std::string& foodstuffJson, const std::string& dishJson,
                                     const std::string& recipeJson);

}  // namespace fooddish
