/*
 * Loads the ingredient-to-dish index once and answers which dish rows a set of ingredients may
 * lead to. Instance unscrambles the asset text and hands it to Parse, and GetTblDishDatas joins
 * the resulting key lists with the rows of TBL_Dish. Load failures end in an empty index, so
 * lookups need no error path.
 */
#include "src/Island/World/Data/FoodDishData.h"

#include <algorithm>

#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/util/Json.h"
#include "src/Common/ABTypePath.h"
#include "src/Common/Singleton.h"
#include "src/Common/Utils.h"
#include "src/Island/World/Data/TBL_Dish.h"
#include "src/Island/World/IAppFace.h"

namespace Island {

FoodDishData& FoodDishData::Instance() {
    return Common::detail::SingletonSlot<FoodDishData>::Get(
        [] {
            auto asset =
                AppFace::Instance().LoadAb<engine::TextAsset>(Common::Core::ABTypePath::Table, kAssetName);
            if (!asset) {
                engine::Log::Error(kAssetName, ": no asset; every cook makes the default dish");
                return std::make_unique<FoodDishData>();
            }
            return std::make_unique<FoodDishData>(Parse(Common::Utils::Unscramble(asset->text())));
        },
        [](FoodDishData&) {});
}

FoodDishData FoodDishData::Parse(std::string_view text) {
    FoodDishData data;
    auto json = engine::ParseJson(text);
    if (!json || !json->is_object()) {
        engine::Log::Error(kAssetName, ": not a JSON object; every cook makes the default dish");
        return data;
    }
    for (auto it = json->begin(); it != json->end(); ++it) {
        std::vector<int> dishes;
        // Turns false at the first element that is no integer and ends the loop; an empty list
        // passes.
        bool ok = it.value().is_array();
        for (size_t i = 0; ok && i < it.value().size(); ++i) {
            const auto& value = it.value()[i];
            ok = value.is_number_integer();
            if (ok) dishes.push_back(value.get<int>());
        }
        if (!ok) {
            engine::Log::Error(kAssetName, ": the dishes of ", it.key(),
                               " are not a list of keys; every cook makes the default dish");
            // One bad list discards the entries read so far too, so a half-filled index is never
            // returned.
            return FoodDishData();
        }
        data.dic[it.key()] = std::move(dishes);
    }
    return data;
}

// With 2001 → [5001, 5012] and 2002 → [5012, 5003], the picks 2001 and 2002 give 5001, 5012, 5003.
// The result holds plain pointers, which do not keep the rows alive.
std::vector<const TBL_DishData*> FoodDishData::GetTblDishDatas(const std::vector<int>& foodKeys) const {
    std::vector<const TBL_DishData*> result;
    const auto& dishTable = TBL_Dish::Instance();
    for (const int food : foodKeys) {
        auto it = dic.find(std::to_string(food));
        if (it == dic.end()) continue;
        for (const int dishKey : it->second) {
            const TBL_DishData* dish = dishTable.GetData(dishKey).get();
            if (dish && std::find(result.begin(), result.end(), dish) == result.end()) result.push_back(dish);
        }
    }
    return result;
}

}  // namespace Island
