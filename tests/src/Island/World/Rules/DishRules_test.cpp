// The dish rules on small rows made here: which rule a dish's lists select, how candidates are
// ordered, what a failed cook makes, and the index the asset build writes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "src/Island/World/Data/TBL_Dish.h"
#include "src/Island/World/Data/TBL_Foodstuff.h"
#include "src/Island/World/Rules/DishRules.h"

namespace {

using namespace Island;
using FT = FoodType;

// Ingredients: fruits 11-13, vegetables 21-23, meat 31, fish 41, plain keys 1-4 with no kind,
// must-fail 91 and 92. Failed dishes: 9000 + key.
class DishRulesTest : public ::testing::Test {
protected:
    // Key 31 has two kinds, so one row can meet two kind demands, and 91 is a fruit as well as
    // must-fail, so a fruit dish would accept it. Key 500 is deliberately given no row; the tests
    // use it for an ingredient that cannot be found.
    DishRulesTest() {
        for (int k : {1, 2, 3, 4}) Food(k, {});
        for (int k : {11, 12, 13}) Food(k, {FT::Fruit});
        for (int k : {21, 22, 23}) Food(k, {FT::Vegetable});
        Food(31, {FT::Vegetable, FT::Meat});
        Food(41, {FT::Fish});
        Food(91, {FT::Fruit}, true);
        Food(92, {}, true);
        def_.Key = TBL_Dish::kDefaultDishKey;
        def_.name = "default";
    }

    // Calling this again with the same key frees the earlier row, so pointers obtained through
    // Rows for that key must not be kept across such a call.
    void Food(int key, std::vector<FT> kinds, bool mustFail = false) {
        auto row = std::make_unique<TBL_FoodstuffData>();
        row->Key = key;
        row->name = "food" + std::to_string(key);
        row->foodTypes = std::move(kinds);
        row->failedDishKey = 9000 + key;
        row->isMustFail = mustFail;
        foods_[key] = std::move(row);
    }
    // The short parameters fill mustFood, mustFoodType, mustContainFood and containFood in that
    // order. A repeated key replaces and frees the earlier row, so the returned reference holds
    // only until the next call with the same key.
    TBL_DishData& Dish(int key, int priority, std::vector<int> mf, std::vector<FT> mt, std::vector<int> mc,
                       std::vector<int> cf, bool diverse = false) {
        auto& row = dishes_[key];
        row = std::make_unique<TBL_DishData>();
        row->Key = key;
        row->name = "dish" + std::to_string(key);
        row->priority = priority;
        row->mustFood = std::move(mf);
        row->mustFoodType = std::move(mt);
        row->mustContainFood = std::move(mc);
        row->containFood = std::move(cf);
        row->isNeedDiverseFood = diverse;
        return *row;
    }
    // The result keeps one entry per slot, with null for a key that has no row, so that position i
    // in the rows still belongs to position i in the keys.
    Rules::FoodRows Rows(const std::vector<int>& foods) const {
        Rules::FoodRows rows;
        for (int k : foods) rows.push_back(foods_.count(k) ? foods_.at(k).get() : nullptr);
        return rows;
    }
    // FoodPick gets the keys beside the rows because a slot may have a key without a row.
    bool Accepts(const TBL_DishData& dish, const std::vector<int>& foods) const {
        const auto rows = Rows(foods);
        return Rules::DishAccepts(dish, Rules::FoodPick(foods, rows));
    }
    // The returned function captures the fixture by pointer and must not outlive it. It answers
    // null for an unknown key, which is how the tests reach the fallback to the default dish.
    Rules::DishLookup Lookup() const {
        return [this](int key) -> const TBL_DishData* {
            // Keys from 9000 up are failed dishes made on demand; anything lower has to be in
            // dishes_. A failed dish key of 4444 therefore finds nothing.
            if (key >= 9000) {
                // Failed dishes exist for every ingredient but 4.
                if (key == 9004) return nullptr;
                auto& row = failed_[key];
                // The row is made at the first request and kept, so later lookups of the same key
                // return the same pointer.
                if (!row) {
                    row = std::make_unique<TBL_DishData>();
                    row->Key = key;
                }
                return row.get();
            }
            auto it = dishes_.find(key);
            return it == dishes_.end() ? nullptr : it->second.get();
        };
    }
    // The order of candidateKeys is the order of gathering, which decides ties. Each of these keys
    // must have been made with Dish before, as at() throws otherwise. The result is dereferenced
    // directly, relying on def_ as the fallback when nothing is selected.
    int Select(const std::vector<int>& foods, const std::vector<int>& candidateKeys) const {
        std::vector<const TBL_DishData*> candidates;
        for (int k : candidateKeys) candidates.push_back(dishes_.at(k).get());
        return Rules::SelectDish(foods, Rows(foods), candidates, Lookup(), &def_)->Key;
    }
    // Goes straight to the failed-cook rule, without candidates, so its order of decisions can be
    // tested apart from selection.
    int Fail(const std::vector<int>& foods) const {
        return Rules::FailDish(Rows(foods), Lookup(), &def_)->Key;
    }

    // The rows are held by pointer, so adding further rows does not move those already handed to
    // the rules.
    std::map<int, std::unique_ptr<TBL_FoodstuffData>> foods_;
    std::map<int, std::unique_ptr<TBL_DishData>> dishes_;
    // Mutable because the lookup is built in a const method and still adds the failed dishes it is
    // asked for.
    mutable std::map<int, std::unique_ptr<TBL_DishData>> failed_;
    TBL_DishData def_;
};

// The lists stand in the same order as the parameters of Dish, and the case table fills them by
// position, so a reordered field would silently change the meaning of the cases.
struct AcceptCase {
    const char* what;
    std::vector<int> mf;
    std::vector<FT> mt;
    std::vector<int> mc;
    std::vector<int> cf;
    bool diverse;
    std::vector<int> foods;
    bool accepted;
};

// In the case names A to D are the plain keys 1 to 4, and F, G and H the fruits 11 to 13. The
// table also fixes which list takes precedence: with a must-contain list the kinds are ignored,
// and the diversity flag counts for kinds alone but not once must-food is present as well.
TEST_F(DishRulesTest, EachListCombinationSelectsItsRule) {
    const std::vector<AcceptCase> cases = {
        // Must-food only: the set of keys equals it, or it is all there with the rest accepted.
        {"MF AB takes A A B", {1, 2}, {}, {}, {}, false, {1, 1, 2}, true},
        {"MF AB rejects A B C", {1, 2}, {}, {}, {}, false, {1, 2, 3}, false},
        {"MF AB with CF C takes A B C", {1, 2}, {}, {}, {3}, false, {1, 2, 3}, true},
        {"MF AB with CF C rejects A C C", {1, 2}, {}, {}, {3}, false, {1, 3, 3}, false},
        {"MF AB with CF C rejects A B D", {1, 2}, {}, {}, {3}, false, {1, 2, 4}, false},
        // Must-contain: one of it, the rest from it or CF.
        {"MC AB CF C rejects C C C", {}, {}, {1, 2}, {3}, false, {3, 3, 3}, false},
        {"MC AB CF C takes A C C", {}, {}, {1, 2}, {3}, false, {1, 3, 3}, true},
        {"MC AB CF C rejects A C D", {}, {}, {1, 2}, {3}, false, {1, 3, 4}, false},
        // Must-contain with must-food: all of MF, one of MC, nothing else outside the lists.
        {"MF A MC BC takes A B B", {1}, {}, {2, 3}, {}, false, {1, 2, 2}, true},
        {"MF A MC BC rejects A A A", {1}, {}, {2, 3}, {}, false, {1, 1, 1}, false},
        {"MF A MC BC rejects B C C", {1}, {}, {2, 3}, {}, false, {2, 3, 3}, false},
        {"MF A MC BC rejects A B D", {1}, {}, {2, 3}, {}, false, {1, 2, 4}, false},
        {"MC ignores MT", {}, {FT::Fish}, {1}, {}, false, {1, 1, 1}, true},
        // Must-food with kinds: each row is MF, of a kind, or in CF.
        {"MF A MT fruit rejects three fruits", {1}, {FT::Fruit}, {}, {}, false, {11, 12, 13}, false},
        {"MF A MT fruit takes A and two fruits", {1}, {FT::Fruit}, {}, {}, false, {1, 11, 12}, true},
        {"MF A MT fruit rejects A fruit vegetable", {1}, {FT::Fruit}, {}, {}, false, {1, 11, 21}, false},
        {"MF A MT fruit CF veg takes A fruit vegetable",
         {1},
         {FT::Fruit},
         {},
         {21},
         false,
         {1, 11, 21},
         true},
        {"MF A MT fruit rejects A A A (no fruit)", {1}, {FT::Fruit}, {}, {}, false, {1, 1, 1}, false},
        {"MF A MT fruit ignores diversity", {1}, {FT::Fruit}, {}, {}, true, {1, 11, 11}, true},
        // Kinds only.
        {"MT fruit diverse rejects F F G", {}, {FT::Fruit}, {}, {}, true, {11, 11, 12}, false},
        {"MT fruit diverse takes F G H", {}, {FT::Fruit}, {}, {}, true, {11, 12, 13}, true},
        {"MT fruit takes F F G", {}, {FT::Fruit}, {}, {}, false, {11, 11, 12}, true},
        {"MT veg meat needs both kinds", {}, {FT::Vegetable, FT::Meat}, {}, {}, false, {21, 22, 23}, false},
        {"MT veg meat takes a row with both",
         {},
         {FT::Vegetable, FT::Meat},
         {},
         {},
         false,
         {21, 31, 31},
         true},
        {"MT fruit with CF takes a plain key", {}, {FT::Fruit}, {}, {1}, false, {11, 1, 12}, true},
        {"MT fruit skips a key without a row", {}, {FT::Fruit}, {}, {}, false, {11, 500, 12}, true},
        // No lists: never.
        {"no lists", {}, {}, {}, {}, false, {1, 1, 1}, false},
    };
    // Each round replaces the row under key 1000, so the reference is used only within its own
    // round. A failing case is reported by name and the remaining ones still run.
    for (const auto& c : cases) {
        const auto& dish = Dish(1000, 1, c.mf, c.mt, c.mc, c.cf, c.diverse);
        EXPECT_EQ(Accepts(dish, c.foods), c.accepted) << c.what;
    }
}

TEST_F(DishRulesTest, SelectionOrdersByPriorityThenLaterGathered) {
    Dish(1, 5, {1}, {}, {}, {2, 3});  // takes 1 2 3
    Dish(2, 5, {1, 2}, {}, {}, {3});  // takes 1 2 3
    Dish(3, 9, {4}, {}, {}, {});      // takes 4 4 4 only
    Dish(4, 2, {1}, {}, {}, {2, 3});  // takes 1 2 3, lower
    // The capture starts before the selections because the log checks at the end look for lines
    // written by the third of them.
    engine::LogCapture log;
    EXPECT_EQ(Select({1, 2, 3}, {1, 2}), 2) << "equal priority: the later-gathered one";
    EXPECT_EQ(Select({1, 2, 3}, {2, 1}), 1);
    // Dish 3 has the highest priority, 9, but needs ingredient 4 and drops out. Of the two that
    // accept the pick, priority 5 beats priority 2.
    EXPECT_EQ(Select({1, 2, 3}, {4, 1, 3}), 1) << "a higher priority wins over a later one";
    EXPECT_EQ(Select({1, 2, 3}, {3}), TBL_Dish::kDefaultDishKey) << "no candidate passes";
    EXPECT_EQ(Select({1, 2, 3}, {}), TBL_Dish::kDefaultDishKey) << "no candidates";
    // The first line lists the gathered candidates by falling priority, 9, 5, 2, before any is
    // tested. The second holds only those that accept the pick, each with its priority after the
    // underscore, so dish3 is gone.
    EXPECT_TRUE(log.Contains("datas:  dish3  dish1  dish4  "));
    EXPECT_TRUE(log.Contains("符合条件有 dish1_5   dish4_2   "));
}

TEST_F(DishRulesTest, AMustFailIngredientDecidesBeforeAnyCandidate) {
    Dish(1, 5, {}, {FT::Fruit}, {}, {});  // would take 11 91 12
    // Dish 1 would accept this pick because 91 is a fruit. The must-fail row in the last slot
    // still wins and yields 9000 + 91.
    EXPECT_EQ(Select({11, 12, 91}, {1}), 9091);
    EXPECT_EQ(Select({92, 11, 91}, {1}), 9092) << "the earlier slot decides";
    EXPECT_EQ(Select({11, 12, 13}, {1}), 1);
    // The failed dish is looked up like any other key, and a miss ends in the default dish, not in
    // a null result or in the candidate.
    foods_[92]->failedDishKey = 4444;  // no such dish
    EXPECT_EQ(Select({92, 11, 12}, {1}), TBL_Dish::kDefaultDishKey);
}

TEST_F(DishRulesTest, AFailedCookIsDecidedByTheMainIngredient) {
    // The steps run in a fixed order. For 21 31 41 nothing repeats, and 21 is only a vegetable, so
    // the meat 31 in the second slot gives 9031. For 500 21 22 the first slot has no row and
    // nothing is must-fail, so the result is the default dish and not 9021.
    const std::vector<std::pair<std::vector<int>, int>> cases = {
        {{21, 21, 11}, 9021},  // a duplicate first
        {{11, 21, 21}, 9021},
        {{11, 12, 11}, 9011},
        {{21, 31, 41}, 9031},  // then the first meat, fish or seafood
        {{21, 41, 31}, 9041},
        {{21, 22, 23}, 9021},   // then the first ingredient
        {{500, 21, 92}, 9092},  // first key without a row: the first must-fail one
        {{500, 21, 22}, TBL_Dish::kDefaultDishKey},
        {{4, 21, 22}, TBL_Dish::kDefaultDishKey},  // a failed dish without a row
    };
    // The message reads three slots, so each case must list at least three keys.
    for (const auto& [foods, expected] : cases)
        EXPECT_EQ(Fail(foods), expected) << foods[0] << " " << foods[1] << " " << foods[2];
}

TEST_F(DishRulesTest, TheDuplicateIsTheFirstRepeatedKeyInOrderOfFirstAppearance) {
    // The 2 is the first to be repeated while scanning, but 1 appears earlier and also repeats, so
    // 1 is the answer.
    EXPECT_EQ(Rules::FindDuplicateKey(Rows({1, 2, 2, 1})), foods_[1].get());
    // The 3 appears first but only once, so it is passed over.
    EXPECT_EQ(Rules::FindDuplicateKey(Rows({3, 2, 1, 2})), foods_[2].get());
    EXPECT_EQ(Rules::FindDuplicateKey(Rows({1, 2, 3})), nullptr);
    EXPECT_EQ(Rules::FindDuplicateKey(Rows({500, 500, 3})), nullptr) << "keys without rows are skipped";
}

// The index maps an ingredient key to the dishes that some accepted pick with it can make. An
// ingredient of no such pick keeps an entry with an empty list.
TEST_F(DishRulesTest, TheIndexListsExactlyTheIngredientsOfAcceptedPicks) {
    Dish(1, 1, {1, 2}, {}, {}, {});        // only picks of 1 and 2
    Dish(2, 1, {}, {FT::Fruit}, {}, {3});  // fruits, with 3 accepted too
    Dish(3, 1, {}, {}, {}, {});            // never
    // The rows come out of an ordered map, so they are passed in ascending key order.
    Rules::FoodRows foods;
    for (const auto& [key, row] : foods_) foods.push_back(row.get());
    const auto index =
        Rules::BuildFoodDishIndex(foods, {dishes_[1].get(), dishes_[2].get(), dishes_[3].get()});
    // Ingredient 91 is listed under dish 2 although cooking it fails, because the index follows
    // acceptance alone and 91 is a fruit. Ingredient 3 is there through the accepted extras, while
    // 4 fits no list.
    const std::map<int, std::vector<int>> expected = {{1, {1}},  {2, {1}},  {3, {2}},  {4, {}},  {11, {2}},
                                                      {12, {2}}, {13, {2}}, {21, {}},  {22, {}}, {23, {}},
                                                      {31, {}},  {41, {}},  {91, {2}}, {92, {}}};
    EXPECT_EQ(index, expected);
}

}  // namespace
