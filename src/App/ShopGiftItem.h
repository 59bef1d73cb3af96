#pragma once
// One offer row of the shop: a plain object bound to a copied row view and one TBL_Shop row. It
// shows what the row gives, offers the single pay button of the row's PurchaseType
// (PurchaseTypeBts), pays, grants and counts the row's purchases per day against its Limit. Ad
// rows are paid with ad tickets: each completed "Shop" ad watched from the row earns one, and the
// row is claimed by spending NeedCount of them.
//
// Row view children: "PurchaseTypeBts" (with "PurchaseBt", "AdBt", "FreeBt", "CoinBt",
// "DiamondBt", each with "Text", and "Img" inside "CoinBt" and "DiamondBt"), "Goods",
// "Panel/GoodsText", "Red"; big rows also "Discount/Text", "LimiteTime/Text", "Icon",
// "Up/PropsIcon" and "Down/PropsIcon" (each with "Panel/Text").
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/util/MathTypes.h"
#include "src/App/ShopTypes.h"
#include "src/App/TBL_Purchase.h"
#include "src/App/TBL_Shop.h"
#include "src/Common/UIButton.h"
#include "src/Common/UIText.h"

namespace App {

/// The five pay buttons of a row; only the one of the row's PurchaseType is shown.
class PurchaseTypeBts {
public:
    void Init(engine::GameObject* go, PurchaseType purchaseType, std::function<void()> action);
    /// Runs the row's action, when set.
    void Click();
    void InitPurchase(const std::string& price) { InitText(price); }
    void InitText(const std::string& value);
    void InitIcon(std::shared_ptr<engine::Sprite> sprite);
    void InitBtIcon(std::shared_ptr<engine::Sprite> sprite);

    engine::Handle<engine::GameObject> gameObject;
    engine::Handle<Common::UIButton> purchaseBt;
    engine::Handle<Common::UIButton> adBt;
    engine::Handle<Common::UIButton> freeBt;
    engine::Handle<Common::UIButton> coinBt;
    engine::Handle<Common::UIButton> diamondBt;
    std::function<void()> call;
    engine::Handle<Common::UIText> text;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Image> btIcon;
};

class ShopGiftItem {
public:
    /// Seconds the unfolding of a folded row takes.
    static constexpr float kUnfoldDuration = 0.3f;

    void Init(engine::GameObject* go, const TBL_ShopData& row);
    /// Red dot, then values.
    void Show();
    /// Pay-button text and image, goods amount.
    void RefreshValue();
    /// Unfolds a folded row that still has purchases left today (not the limited gift).
    void MoreShow();
    void ShowLimitedGift(int64_t secondsLeft);
    void HideLimitedGift();
    void RefreshLimitedGiftTime(int64_t secondsLeft);
    /// Active exactly while meant to be shown and below today's limit.
    void RefreshBuyLimit();
    void ClickBuy();
    void Reward();
    void RefreshItem(engine::GameObject* copy, AllPropsType allPropsType, int count);
    [[nodiscard]] std::shared_ptr<engine::Sprite> OtherRewardShow() const;

    /// Purchases of this row today are below its Limit.
    [[nodiscard]] bool HasBuysLeft() const;
    [[nodiscard]] const TBL_ShopData& Data() const { return data; }
    [[nodiscard]] engine::GameObject* game() const { return gameObject.Get(); }

    engine::Handle<engine::GameObject> gameObject;
    TBL_ShopData data;
    /// The purchase row of PurchaseKey, for Purchase and Ad rows that name an existing one.
    std::optional<TBL_PurchaseData> purchaseData;
    engine::Vector2 defSize;
    bool isShow = false;
    engine::Handle<engine::GameObject> red;
    engine::Handle<engine::GameObject> discount;
    engine::Handle<engine::GameObject> limiteTime;
    engine::Handle<Common::UIText> discountText;
    engine::Handle<Common::UIText> limiteTimeText;
    engine::Handle<Common::UIText> goodsText;
    engine::Handle<engine::Image> goods;
    PurchaseTypeBts purchaseTypeBts;

private:
    /// Reloads purchaseData from PurchaseKey; false when the row names none (or a missing one).
    bool LoadPurchase();
    [[nodiscard]] bool IsBigRow() const;

    engine::Tween sizeTween_;
};

}  // namespace App
