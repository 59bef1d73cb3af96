#include "src/App/InAppPurchaseMgr.h"

#include <exception>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PrefStore.h"
#include "src/App/GamePrefs.h"
#include "src/App/GameToPlatform.h"
#include "src/App/TBL_Purchase.h"
#include "src/App/Transition.h"
#include "src/App/UIReward.h"
#include "src/Common/Singleton.h"
#include "src/VelkResFrame/UIMgr.h"

namespace App {
namespace {

// Empty pieces are dropped: "a=|==|=b" split at "=|=" gives "a" and "b". The pieces are views into
// text, which must outlive them. The separator must not be empty, because start would then stop
// advancing and the loop would not end.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        const size_t end = at == std::string_view::npos ? text.size() : at;
        if (end > start) pieces.push_back(text.substr(start, end - start));
        if (at == std::string_view::npos) break;
        start = at + separator.size();
    }
    return pieces;
}

}  // namespace

InAppPurchaseMgr& InAppPurchaseMgr::Instance() {
    return Common::detail::SingletonSlot<InAppPurchaseMgr>::Get(
        [] { return std::unique_ptr<InAppPurchaseMgr>(new InAppPurchaseMgr()); }, [](InAppPurchaseMgr&) {});
}

void InAppPurchaseMgr::LaunchPurchaseFlow(const std::string& product, std::function<void()> action) {
    // Stored before the launch, so the callback is already in place whenever the grant is
    // reported.
    actions_[product] = std::move(action);
    GameToPlatform::Instance().LaunchPurchaseFlow(product);
}

void InAppPurchaseMgr::GiveUserPurchaseReward(const std::string& product, int quantity) {
    if (quantity <= 0) {
        engine::Log::Warning("InAppPurchaseMgr: quantity ", quantity, " of ", product, "; nothing granted");
        return;
    }
    // Ads switch, goods, gift record and the callback's own writes: one purchase, one commit.
    engine::PrefBatch batch;
    GamePrefs::Instance().SetIsNoAds(true);
    if (quantity > kMaxQuantity) {
        engine::Log::Error("InAppPurchaseMgr: quantity ", quantity, " of ", product, " is above ",
                           kMaxQuantity, "; refused, nothing granted");
        return;
    }
    if (GrantRows(product, quantity) == 0) {
        engine::Log::Error("InAppPurchaseMgr: no purchase row sells ", product);
        return;
    }
    auto it = actions_.find(product);
    if (it == actions_.end()) return;
    // Dropped before it runs: the callback may start the next purchase of the same product.
    std::function<void()> action = std::move(it->second);
    actions_.erase(it);
    if (action) action();
}

void InAppPurchaseMgr::GiveShopReward(const std::string& product, int quantity) {
    if (quantity <= 0 || quantity > kMaxQuantity) {
        engine::Log::Warning("InAppPurchaseMgr: shop quantity ", quantity, " of ", product,
                             "; nothing granted");
        return;
    }
    engine::PrefBatch batch;
    if (GrantRows(product, quantity) == 0)
        engine::Log::Error("InAppPurchaseMgr: no purchase row holds ", product);
}

// Several rows may name the same product; each of them is granted with the full quantity. A result
// of 0 tells the caller that the product is unknown.
int InAppPurchaseMgr::GrantRows(const std::string& product, int quantity) {
    int granted = 0;
    for (const auto& row : TBL_Purchase::Instance().GetAllData()) {
        if (row->Product != product) continue;
        RewardPurchase(*row, quantity);
        ++granted;
    }
    return granted;
}

void InAppPurchaseMgr::RewardPurchase(const TBL_PurchaseData& row, int quantity) {
    engine::Log::Info("RewardPurchase ", row.Key, "  ", quantity);
    engine::PrefBatch batch;
    RewardDic dic = TBL_Purchase::GetRewardDic(row, quantity);
    (void)UIReward::Grant(dic);
    if (row.GiftType == GiftType::LimitedGift) GamePrefs::Instance().SetLimitedGiftKeyBuy(row.Key);
    // The window waits for the commit, so it shows only what is stored.
    if (Transition::curSceneType != SceneType::Load)
        VelkResFrame::UIMgr::GetUI<UIReward>().Show(std::move(dic));
}

void InAppPurchaseMgr::RefreshInAppPrices() {
    // Kept in a local because the pieces from Split point into this text during the whole loop.
    const std::string prices = GameToPlatform::Instance().GetInAppPrices();
    for (std::string_view piece : Split(prices, "=|=")) {
        try {
            const auto parts = Split(piece, "-|-");
            // Split drops empty parts, so a piece without a price, such as "gold-|-", yields one
            // part and is skipped instead of storing an empty price.
            if (parts.size() >= 2) InAppPrice(parts[0], true, parts[1]);
        } catch (const std::exception& e) {
            engine::Log::Error("GetInAppPrices", e.what());
        }
    }
}

std::string InAppPurchaseMgr::InAppPrice(std::string_view product, bool isSave, std::string_view value) {
    const std::string key = "InAppPrice_" + std::string(product);
    if (isSave) engine::PlayerPrefs::SetString(key, value);
    return engine::PlayerPrefs::GetString(key, "");
}

}  // namespace App
