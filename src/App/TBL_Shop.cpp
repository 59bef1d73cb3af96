/*
 * Keeps a list of the free rows beside the shop table and answers the red-dot questions from it.
 * Each way of loading rows rebuilds the list after the base class has changed them; the daily
 * count is read anew on each question.
 */
#include "src/App/TBL_Shop.h"

#include <algorithm>

#include "src/App/GamePrefs.h"

namespace App {

const Common::RowMap<TBL_ShopData>& TBL_Shop::LoadData() {
    TBL_CfgMgr::LoadData();
    BuildRedKeys();
    return dDataObj;
}

const Common::RowMap<TBL_ShopData>& TBL_Shop::RestartLoadData(const std::string& json) {
    TBL_CfgMgr::RestartLoadData(json);
    BuildRedKeys();
    return dDataObj;
}

const Common::RowMap<TBL_ShopData>& TBL_Shop::AddData(const std::string& json) {
    TBL_CfgMgr::AddData(json);
    BuildRedKeys();
    return dDataObj;
}

// Starts from an empty list, so rows added later don't enter earlier keys twice.
void TBL_Shop::BuildRedKeys() {
    redKeys.clear();
    for (const auto& row : dDataObj)
        if (row->PurchaseType == PurchaseType::Free) redKeys.push_back(row->Key);
}

// With a Limit of 2, counts 0 and 1 leave a purchase and 2 doesn't; a Limit of 0 leaves none.
bool TBL_Shop::HasPurchasesLeft(const TBL_ShopData& row) const {
    return GamePrefs::Instance().EveryDayShopBuyCount(row.Key, false, 0) < row.Limit;
}

bool TBL_Shop::PD_MainShopIconIsRedPoint() const {
    for (int key : redKeys) {
        auto row = GetData(key);
        if (row && HasPurchasesLeft(*row)) return true;
    }
    return false;
}

bool TBL_Shop::PD_IsRedPoint(int key) const {
    // Paid rows get no dot, even with purchases left.
    if (std::find(redKeys.begin(), redKeys.end(), key) == redKeys.end()) return false;
    auto row = GetData(key);
    return row && HasPurchasesLeft(*row);
}

}  // namespace App
