/*
 * Turns a purchase row and a quantity into the goods to grant, scaling only the coins by progress
 * and clamping each product.
 */
#include "src/App/TBL_Purchase.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/util/Mathf.h"
#include "src/App/GameModel.h"

namespace App {
namespace {

// Quantities come from the platform: a large one must not overflow the count.
int Times(int quantity, int perUnit) {
    // Multiplied in 64 bits, then clamped: 1,000,000 × 3,000 gives 2,147,483,647 instead of
    // wrapping.
    const int64_t product = static_cast<int64_t>(quantity) * perUnit;
    return static_cast<int>(std::clamp<int64_t>(product, INT_MIN, INT_MAX));
}

}  // namespace

RewardDic TBL_Purchase::GetRewardDic(const TBL_PurchaseData& row, int quantity) {
    const float rate = GameModel::Instance().GetCurPassLevelGoodsRate();
    RewardDic dic;
    // The rate is applied and cut to a whole number per unit, before the quantity: 5 coins at rate
    // 1.5 are 7, so three units give 21, not 22.
    if (row.Reward1 > 0)
        dic[AllPropsType::Coin] = Times(quantity, engine::FloatToInt(rate * static_cast<float>(row.Reward1)));
    if (row.Reward2 > 0) dic[AllPropsType::Diamond] = Times(quantity, row.Reward2);
    if (row.Reward3 > 0) dic[AllPropsType::PregameProps_0] = Times(quantity, row.Reward3);
    if (row.Reward4 > 0) dic[AllPropsType::PregameProps_1] = Times(quantity, row.Reward4);
    if (row.Reward5 > 0) dic[AllPropsType::PregameProps_2] = Times(quantity, row.Reward5);
    return dic;
}

}  // namespace App
