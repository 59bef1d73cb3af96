/*
 * Decides which dish a pick of ingredients makes, and builds the ingredient-to-dish index from the
 * same test. SelectDish lets a must-fail ingredient decide first, then tries the candidates in
 * priority order through DishAccepts, which reads the sorted sets prepared once in FoodPick.
 * FailDish instead derives the result from a single main ingredient. BuildFoodDishIndex runs
 * DishAccepts over every possible pick, so a change to the acceptance rules also changes the index
 * it produces. The functions keep no state between calls.
 */
#include "src/Island/World/Rules/DishRules.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "src/Island/World/Data/TBL_Dish.h"
#include "src/Island/World/Data/TBL_Foodstuff.h"

namespace Island::Rules {

namespace {

template <class T>
bool Has(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool AnyKindIn(const TBL_FoodstuffData& row, const std::vector<FoodType>& kinds) {
    return std::any_of(row.foodTypes.begin(), row.foodTypes.end(),
                       [&](FoodType kind) { return Has(kinds, kind); });
}

template <class T>
std::vector<T> SortedUnique(std::vector<T> values) {
    // std::unique drops only neighbouring repeats, so the sort has to come first: 3, 1, 3 becomes
    // 1, 3. The parameter is a copy, which leaves the caller's slot order alone.
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// Whether every value of `list` is in the sorted `set`.
template <class T>
bool AllIn(const std::vector<T>& list, const std::vector<T>& set) {
    return std::all_of(list.begin(), list.end(),
                       [&](const T& value) { return std::binary_search(set.begin(), set.end(), value); });
}

bool SetWithin(const std::vector<int>& set, const std::vector<int>& a, const std::vector<int>& b,
               const std::vector<int>& c = {}) {
    // One key found in none of the three lists is enough to fail; an empty set passes.
    return std::all_of(set.begin(), set.end(),
                       [&](int key) { return Has(a, key) || Has(b, key) || Has(c, key); });
}

bool AnyKeyIn(const std::vector<int>& set, const std::vector<int>& list) {
    return std::any_of(set.begin(), set.end(), [&](int key) { return Has(list, key); });
}

const TBL_DishData* DishOrDefault(int key, const DishLookup& dishes, const TBL_DishData* defData) {
    // A missing lookup function and a key without a row both end at defData.
    const TBL_DishData* dish = dishes ? dishes(key) : nullptr;
    return dish ? dish : defData;
}

}  // namespace

// Foods and rows are held by reference, so both vectors must outlive the pick. A key without a row
// still appears in keys but adds nothing to kinds.
FoodPick::FoodPick(const std::vector<int>& foods_, const FoodRows& rows_)
    : foods(foods_), rows(rows_), keys(SortedUnique(foods_)) {
    for (const auto* row : rows_)
        if (row) kinds.insert(kinds.end(), row->foodTypes.begin(), row->foodTypes.end());
    kinds = SortedUnique(std::move(kinds));
}

std::set<FoodType> FoodTypeSet(const FoodRows& rows) {
    std::set<FoodType> kinds;
    for (const auto* row : rows)
        if (row) kinds.insert(row->foodTypes.begin(), row->foodTypes.end());
    return kinds;
}

// The first filled list picks the rule, in the order mustContainFood, mustFoodType, mustFood. A
// dish with all three empty is never accepted.
bool DishAccepts(const TBL_DishData& dish, const FoodPick& pick) {
    const auto& mf = dish.mustFood;
    const auto& mt = dish.mustFoodType;
    const auto& mc = dish.mustContainFood;
    const auto& cf = dish.containFood;

    if (!mc.empty()) {
        // Needs at least one key of mc, all of mf, and nothing outside the three lists. With mc
        // {1, 2}, mf {3} and cf {4}, the pick 1, 3, 4 passes; 3, 4, 4 fails for lack of an mc key,
        // and 1, 3, 5 fails because of 5.
        if (!AnyKeyIn(pick.keys, mc)) return false;
        if (!mf.empty() && !AllIn(mf, pick.keys)) return false;
        return SetWithin(pick.keys, mf, mc, cf);
    }
    if (!mt.empty()) {
        bool hasMustFood = false;
        // Each ingredient has to earn its place as a required food, as one of a required kind or
        // as a permitted extra; a single stranger rejects the pick.
        for (const auto* row : pick.rows) {
            if (!row) continue;
            if (!mf.empty() && Has(mf, row->Key)) {
                hasMustFood = true;
                continue;
            }
            if (AnyKindIn(*row, mt)) continue;
            if (!cf.empty() && Has(cf, row->Key)) continue;
            return false;
        }
        if (!mf.empty() && !hasMustFood) return false;
        // The kinds are checked over the whole pick, so one ingredient with two kinds can cover
        // two requirements, and a required food's kinds count too.
        if (!AllIn(mt, pick.kinds)) return false;
        if (!mf.empty()) return AllIn(mf, pick.keys);
        // Repeats shrink the key set: foods 5, 5, 7 leave two keys for three slots, which a dish
        // needing diverse food refuses.
        return !dish.isNeedDiverseFood || pick.keys.size() == pick.foods.size();
    }
    if (!mf.empty()) {
        // Compared as sets, so order and repeats don't matter: mf {1, 2} accepts 2, 1, 2. Anything
        // beyond mf has to be listed in cf, with every mf key still present.
        if (pick.keys == SortedUnique(mf)) return true;
        if (cf.empty()) return false;
        return AllIn(mf, pick.keys) && SetWithin(pick.keys, mf, cf);
    }
    return false;
}

const TBL_FoodstuffData* FirstMustFail(const FoodRows& rows) {
    for (const auto* row : rows)
        if (row && row->isMustFail) return row;
    return nullptr;
}

const TBL_DishData* SelectDish(const std::vector<int>& foods, const FoodRows& rows,
                               const std::vector<const TBL_DishData*>& candidates, const DishLookup& dishes,
                               const TBL_DishData* defData) {
    // Comes before the candidates, so even a dish that would accept the pick can't override a
    // must-fail ingredient.
    if (const auto* mustFail = FirstMustFail(rows))
        return DishOrDefault(mustFail->failedDishKey, dishes, defData);
    if (candidates.empty()) return defData;

    // Highest priority first; among equals the later-gathered candidate goes first.
    std::vector<const TBL_DishData*> ordered(candidates.rbegin(), candidates.rend());
    // A stable sort keeps the reversed order among equals: gathered as A(1), B(2), C(2), they are
    // tried as C, B, A. Candidates must not be null, as the comparison reads them.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TBL_DishData* a, const TBL_DishData* b) { return a->priority > b->priority; });

    const bool logging = engine::Log::IsEnabled();
    if (logging) {
        std::string names = "datas:  ";
        for (const auto* dish : ordered) names += dish->name + "  ";
        engine::Log::Info(names);
    }

    const FoodPick pick(foods, rows);
    std::vector<const TBL_DishData*> kept;
    // Goes on after the first match so that the log can list every dish that passes; kept stays in
    // priority order, which makes its front the winner.
    for (const auto* dish : ordered) {
        if (!DishAccepts(*dish, pick)) continue;
        if (logging) engine::Log::Info("add: ", dish->name);
        kept.push_back(dish);
    }
    if (kept.empty()) return defData;
    if (logging) {
        std::string passed = "符合条件有 ";
        for (const auto* dish : kept) passed += dish->name + "_" + std::to_string(dish->priority) + "   ";
        engine::Log::Info(passed);
    }
    return kept.front();
}

// The group that starts earliest wins, not the one that repeats soonest: keys 7, 4, 4, 7 give the
// first row of 7.
const TBL_FoodstuffData* FindDuplicateKey(const FoodRows& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        // Only the first row of a key starts a group.
        bool seenBefore = false;
        for (size_t j = 0; j < i && !seenBefore; ++j) seenBefore = rows[j] && rows[j]->Key == rows[i]->Key;
        if (seenBefore) continue;
        for (size_t j = i + 1; j < rows.size(); ++j)
            if (rows[j] && rows[j]->Key == rows[i]->Key) return rows[i];
    }
    return nullptr;
}

const TBL_FoodstuffData* GetMainData(const FoodRows& rows) {
    if (const auto* duplicate = FindDuplicateKey(rows)) return duplicate;
    for (const auto* row : rows) {
        if (!row) continue;
        for (const FoodType kind : row->foodTypes) {
            // Slot order decides between these kinds, so meat in the first slot beats fish in the
            // second.
            if (kind == FoodType::Fish || kind == FoodType::Seafood || kind == FoodType::Meat) {
                engine::Log::Info("Main item:", FoodTypeName(kind), " key: ", row->Key);
                return row;
            }
        }
    }
    return rows.empty() ? nullptr : rows.front();
}

const TBL_DishData* FailDish(const FoodRows& rows, const DishLookup& dishes, const TBL_DishData* defData) {
    if (const auto* main = GetMainData(rows)) {
        engine::Log::Info("main ", main->name);
        return DishOrDefault(main->failedDishKey, dishes, defData);
    }
    // Reached only without a main ingredient, for example when the first key has no row and no
    // later row qualifies; a must-fail row further on can still decide.
    if (const auto* mustFail = FirstMustFail(rows))
        return DishOrDefault(mustFail->failedDishKey, dishes, defData);
    return defData;
}

std::map<int, std::vector<int>> BuildFoodDishIndex(const FoodRows& foods,
                                                   const std::vector<const TBL_DishData*>& dishes,
                                                   int slots) {
    std::map<int, std::set<int>> found;
    // Creates an entry for each food up front, so one that no dish uses still appears in the
    // index, with an empty list.
    for (const auto* food : foods)
        if (food) found[food->Key];
    if (foods.empty() || slots <= 0) return {};

    // Every multiset of `slots` ingredients: slot order doesn't change whether a dish accepts.
    std::vector<size_t> at(static_cast<size_t>(slots), 0);
    std::vector<int> keys(at.size());
    FoodRows rows(at.size());
    while (true) {
        for (size_t i = 0; i < at.size(); ++i) {
            rows[i] = foods[at[i]];
            keys[i] = rows[i] ? rows[i]->Key : 0;
        }
        const FoodPick pick(keys, rows);
        for (const auto* dish : dishes) {
            if (!dish || !DishAccepts(*dish, pick)) continue;
            for (const int key : pick.keys) {
                // Using find instead of the index operator keeps the key 0 set for a null row from
                // gaining an entry of its own.
                auto it = found.find(key);
                if (it != found.end()) it->second.insert(dish->Key);
            }
        }
        // Next non-decreasing index tuple.
        size_t i = at.size();
        while (i > 0 && at[i - 1] == foods.size() - 1) --i;
        // The scan from the right passed every slot already at the last food; when that is all of
        // them, the final tuple has been tested.
        if (i == 0) break;
        // Raises the rightmost slot that can still grow and sets all slots after it to the same
        // index. With three foods and three slots, (0, 0, 2) goes to (0, 1, 1) and (0, 2, 2) to
        // (1, 1, 1), so 10 picks are tested instead of 27.
        const size_t next = at[i - 1] + 1;
        for (size_t j = i - 1; j < at.size(); ++j) at[j] = next;
    }
    std::map<int, std::vector<int>> index;
    for (const auto& [key, dishKeys] : found) index[key] = std::vector<int>(dishKeys.begin(), dishKeys.end());
    return index;
}

}  // namespace Island::Rules
