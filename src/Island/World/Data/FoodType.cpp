/*
 * Translates ingredient kinds into recipe words and into member names through two separate
 * switches. A new kind needs a case in both, otherwise it falls through to the empty text. The
 * views returned point at string literals, so they stay valid for the whole run.
 */
#include "src/Island/World/Data/FoodType.h"

namespace Island {

std::string_view FoodTypeWord(FoodType type) {
    switch (type) {
        case FoodType::Vegetable:
            return "蔬菜";
        case FoodType::Fruit:
            return "水果";
        case FoodType::Grain:
            return "谷物";
        case FoodType::Beans:
            return "豆";
        case FoodType::Egg:
            return "蛋";
        case FoodType::Milk:
            return "奶";
        case FoodType::Meat:
            return "肉";
        case FoodType::Seafood:
            return "海鲜";
        case FoodType::Fish:
            return "鱼";
        case FoodType::Crust:
            return "甲壳";
        case FoodType::Shellfish:
            return "贝";
        case FoodType::Mollusk:
            return "软体动物";
        case FoodType::All:
            return "任意";
        // Leaves the switch to share the empty result with numbers cast from outside the list.
        case FoodType::None:
            break;
    }
    return "";
}

// Unlike FoodTypeWord, this gives None a text of its own, so an empty result here means the value
// is not in the list.
std::string_view FoodTypeName(FoodType type) {
    switch (type) {
        case FoodType::None:
            return "None";
        case FoodType::Vegetable:
            return "Vegetable";
        case FoodType::Fruit:
            return "Fruit";
        case FoodType::Grain:
            return "Grain";
        case FoodType::Beans:
            return "Beans";
        case FoodType::Egg:
            return "Egg";
        case FoodType::Milk:
            return "Milk";
        case FoodType::Meat:
            return "Meat";
        case FoodType::Seafood:
            return "Seafood";
        case FoodType::Fish:
            return "Fish";
        case FoodType::Crust:
            return "Crust";
        case FoodType::Shellfish:
            return "Shellfish";
        case FoodType::Mollusk:
            return "Mollusk";
        case FoodType::All:
            return "All";
    }
    return "";
}

}  // namespace Island
