#pragma once
// The shop's vocabularies, and the goods of one reward. Values come from tables, so a value
// without a member is possible; code compares with members and treats others as none.

#include <map>

#include "src/App/AllPropsType.h"

namespace App {

/// Where an offer is shown; LimitedGift rows mark the limited offer as bought.
enum class GiftType : int { None = 0, BigGift = 1, LittleGift = 2, LimitedGift = 3 };

/// How a shop row is paid.
enum class PurchaseType : int { Purchase = 0, Ad = 1, Free = 2, Coin = 3, Diamond = 4 };

/// What a shop row without a purchase row gives.
enum class OtherShopRewardType : int { None = 0, Coin = 1, Diamond = 2 };

/// Goods to grant and show, by kind, in the kinds' order (coins first).
using RewardDic = std::map<AllPropsType, int>;

}  // namespace App
