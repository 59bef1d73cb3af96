#pragma once
// Store purchases and the shop rows that grant a purchase row's goods. Launching a purchase
// sends nothing to the platform: the reward arrives later as the platform's
// "GiveUserPurchaseReward" (parsed by the app face into product and quantity), and only that
// path counts as money spent (it turns the ads off).
//
// Each purchase row of the product is granted, and a limited gift records its row key as
// bought, all in one store transaction together with the ads switch and the product's callback:
// a purchase is kept whole or not at all. The reward window UIReward then shows the goods once
// a scene change has started (no window can show in the start scene). A quantity above
// kMaxQuantity is refused and logged; no platform reports that many units.
//
// A callback given to LaunchPurchaseFlow belongs to its product: it runs once, after the
// platform reports a grant of that product, and is then dropped. Shop rows paid by ad, for free
// or with diamonds grant through GiveShopReward, which runs no callback and leaves the ads on.
//
// Store prices are cached per product in the plain preference "InAppPrice_" + product.
// Main thread only.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "src/App/ShopTypes.h"

namespace App {

struct TBL_PurchaseData;

class InAppPurchaseMgr {
public:
    /// The most units one report may grant.
    static constexpr int kMaxQuantity = 10000;

    static InAppPurchaseMgr& Instance();

    /// Remembers `action` for `product` (replacing an earlier one) and logs the purchase.
    void LaunchPurchaseFlow(const std::string& product, std::function<void()> action);
    /// The platform reported `quantity` units of `product`: no more ads, every row of the
    /// product granted, then the product's callback (if any). A quantity of 0 or less grants
    /// nothing and changes nothing (logged); a quantity above kMaxQuantity turns the ads off and
    /// grants nothing (logged).
    void GiveUserPurchaseReward(const std::string& product, int quantity);
    /// A shop row paid by ad, for free or with diamonds: every row of the product granted, and
    /// nothing else. A quantity of 0 or less, or above kMaxQuantity, grants nothing (logged).
    void GiveShopReward(const std::string& product, int quantity);
    /// Grants `quantity` units of one row in one transaction (joining an open one) and shows them
    /// once it is stored.
    void RewardPurchase(const TBL_PurchaseData& row, int quantity);

    /// Fills the price cache from the platform's price text ("product-|-price" pieces joined by
    /// "=|="); that text is always empty in this game, so nothing changes.
    void RefreshInAppPrices();
    /// The cached price of `product`, stored first when isSave.
    std::string InAppPrice(std::string_view product, bool isSave = false, std::string_view value = {});

    /// Products with a callback waiting.
    [[nodiscard]] bool HasPendingAction(const std::string& product) const {
        return actions_.count(product) != 0;
    }

private:
    InAppPurchaseMgr() = default;

    /// Grants every row of `product`; the number of rows granted.
    int GrantRows(const std::string& product, int quantity);

    std::map<std::string, std::function<void()>, std::less<>> actions_;
};

}  // namespace App
