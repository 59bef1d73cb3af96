#pragma once
// The shop's rows: gifts and offers paid by store purchase, ad tickets, for free, coins or
// diamonds, each limited per day (the daily counter GamePrefs::EveryDayShopBuyCount of its key).
// A row with a PurchaseKey grants that purchase row's goods; one without grants its
// OtherRewardType. The table also knows which free rows still wait today (the red dots).

#include <string>
#include <vector>

#include "src/App/ShopTypes.h"
#include "src/Common/TBL_CfgMgr.h"

namespace App {

struct TBL_ShopData : Common::TBL_DataKey {
    int Key = 0;
    App::PurchaseType PurchaseType = App::PurchaseType::Purchase;
    /// The TBL_Purchase row whose goods the row grants; 0 for none.
    int PurchaseKey = 0;
    App::GiftType GiftType = App::GiftType::None;
    /// Listed in the shop.
    bool Show = false;
    std::string Discount;
    std::string Content;
    std::string AtlasName;
    std::string Icon;
    /// Remark; not read.
    std::string r;
    /// Purchases allowed per day.
    int Limit = 0;
    /// Ad tickets needed (Ad rows) or the diamond price (Diamond rows).
    int NeedCount = 0;
    App::OtherShopRewardType OtherRewardType = App::OtherShopRewardType::None;
    int OtherRewardValue = 0;

    [[nodiscard]] std::string Only_Key() const override { return std::to_string(Key); }
};
COVE_JSON_RECORD(TBL_ShopData, Key, PurchaseType, PurchaseKey, GiftType, Show, Discount, Content, AtlasName,
                 Icon, r, Limit, NeedCount, OtherRewardType, OtherRewardValue)

class TBL_Shop final : public Common::TBL_CfgMgr<TBL_Shop, TBL_ShopData> {
public:
    static constexpr std::string_view kTableName = "TBL_Shop";

    /// Keys of the Free rows, in table order; rebuilt whenever the rows change.
    std::vector<int> redKeys;

    /// Some free row still has purchases left today (the main menu's shop dot).
    [[nodiscard]] bool PD_MainShopIconIsRedPoint() const;
    /// `key` is a free row with purchases left today.
    [[nodiscard]] bool PD_IsRedPoint(int key) const;

    const Common::RowMap<TBL_ShopData>& LoadData() override;
    const Common::RowMap<TBL_ShopData>& RestartLoadData(const std::string& json) override;
    const Common::RowMap<TBL_ShopData>& AddData(const std::string& json) override;

private:
    friend class Common::TBL_CfgMgr<TBL_Shop, TBL_ShopData>;
    TBL_Shop() = default;

    void BuildRedKeys();
    [[nodiscard]] bool HasPurchasesLeft(const TBL_ShopData& row) const;
};

}  // namespace App
