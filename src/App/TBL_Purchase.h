#pragma once
// Store purchases: what one unit of a product id gives. Coins scale with the player's progress
// (GameModel::GetCurPassLevelGoodsRate); diamonds and boosters don't. Several rows may share a
// product id: a purchase of it grants every one of them.

#include <string>

#include "src/App/ShopTypes.h"
#include "src/Common/TBL_CfgMgr.h"

namespace App {

struct TBL_PurchaseData : Common::TBL_DataKey {
    int Key = 0;
    /// Coins per unit, before the progress rate.
    int Reward1 = 0;
    /// Diamonds per unit.
    int Reward2 = 0;
    /// PregameProps_0, PregameProps_1 and PregameProps_2 boosters per unit.
    int Reward3 = 0;
    int Reward4 = 0;
    int Reward5 = 0;
    App::GiftType GiftType = App::GiftType::None;
    /// The store's product id, as the platform reports it.
    std::string Product;
    /// Price text shown until the store's own price is known.
    std::string Price;
    /// Remark; not read.
    std::string r;

    [[nodiscard]] std::string Only_Key() const override { return std::to_string(Key); }
};
COVE_JSON_RECORD(TBL_PurchaseData, Key, Reward1, Reward2, Reward3, Reward4, Reward5, GiftType, Product, Price,
                 r)

class TBL_Purchase final : public Common::TBL_CfgMgr<TBL_Purchase, TBL_PurchaseData> {
public:
    static constexpr std::string_view kTableName = "TBL_Purchase";

    /// The goods of `quantity` units of `row`, each kind only when its field is above 0: coins
    /// quantity × (int)(rate × Reward1), the others quantity × their field. Counts saturate at
    /// the int range.
    [[nodiscard]] static RewardDic GetRewardDic(const TBL_PurchaseData& row, int quantity);

private:
    friend class Common::TBL_CfgMgr<TBL_Purchase, TBL_PurchaseData>;
    TBL_Purchase() = default;
};

}  // namespace App
