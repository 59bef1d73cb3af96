#pragma once
// Which dish three ingredients make, as plain functions over table rows, so the tables, the
// asset tool that writes the ingredient-to-dish index and the tests all use the same rules.
//
// A pick is the ingredient keys in slot order, duplicates allowed; its rows are the foodstuff row
// of each key (nullptr for a key without one: such a key is skipped by every row scan, has no
// kinds and never decides a failed cook).

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "src/Island/World/Data/FoodType.h"

namespace Island {
struct TBL_FoodstuffData;
struct TBL_DishData;
}  // namespace Island

namespace Island::Rules {

using FoodRows = std::vector<const TBL_FoodstuffData*>;
/// The dish row of a key; nullptr when there is none.
using DishLookup = std::function<const TBL_DishData*(int dishKey)>;

/// One pick with its ingredient set (distinct keys) and kind set (union of the rows' kinds),
/// each sorted without repeats (small vectors: the rules test them for every candidate).
struct FoodPick {
    FoodPick(const std::vector<int>& foods, const FoodRows& rows);

    const std::vector<int>& foods;
    const FoodRows& rows;
    std::vector<int> keys;
    std::vector<FoodType> kinds;
};

[[nodiscard]] std::set<FoodType> FoodTypeSet(const FoodRows& rows);

/// Whether the dish's one rule (chosen by which of its lists are filled) accepts the pick.
[[nodiscard]] bool DishAccepts(const TBL_DishData& dish, const FoodPick& pick);

/// The first must-fail row of the pick; nullptr when none.
[[nodiscard]] const TBL_FoodstuffData* FirstMustFail(const FoodRows& rows);

/// The dish the pick makes from `candidates` (in gathered order): a must-fail ingredient gives
/// its failed dish; else the highest-priority candidate that accepts the pick, equal priorities
/// going to the later-gathered one; else `defData`. Logs the candidates and the ones that pass.
[[nodiscard]] const TBL_DishData* SelectDish(const std::vector<int>& foods, const FoodRows& rows,
                                             const std::vector<const TBL_DishData*>& candidates,
                                             const DishLookup& dishes, const TBL_DishData* defData);

/// The first row whose key is given more than once (its first row); nullptr when none is.
[[nodiscard]] const TBL_FoodstuffData* FindDuplicateKey(const FoodRows& rows);
/// The ingredient deciding a failed cook: the first duplicate, else the first fish, seafood or
/// meat, else the first row (nullptr when the first key has no row).
[[nodiscard]] const TBL_FoodstuffData* GetMainData(const FoodRows& rows);
/// The dish a failed cook of the pick makes: the main ingredient's failed dish, else the first
/// must-fail ingredient's, else `defData`.
[[nodiscard]] const TBL_DishData* FailDish(const FoodRows& rows, const DishLookup& dishes,
                                           const TBL_DishData* defData);

/// For every ingredient, the keys (ascending) of the dishes it takes part in: every dish that
/// accepts some pick of `slots` ingredients (repeats allowed) holding it. This is the index the
/// asset build ships as "FoodDishData", so with it the candidates of a pick always include every
/// dish that accepts it.
[[nodiscard]] std::map<int, std::vector<int>> BuildFoodDishIndex(
    const FoodRows& foods, const std::vector<const TBL_DishData*>& dishes, int slots = 3);

}  // namespace Island::Rules
