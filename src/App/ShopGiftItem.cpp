/*
 * Binds one shop row to its view, then takes a tap through payment, grant and daily count. Init
 * must run first: it copies the table row and finds the view parts that the other methods use. A
 * tap goes from PurchaseTypeBts through the stored action to ClickBuy, which either leads to
 * Reward or starts a store purchase or an ad that finishes in a callback. Tickets, diamonds and
 * counts live in GamePrefs, and after a change there RefreshShopBuy is raised. isShow holds
 * whether the row is meant to be visible, apart from whether it is sold out.
 */
#include "src/App/ShopGiftItem.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/storage/PrefStore.h"
#include "engine/tween/TransformTweens.h"
#include "engine/util/Mathf.h"
#include "src/App/AdMgr.h"
#include "src/App/AppFaceMgr.h"
#include "src/App/Game/ResGameMgr.h"
#include "src/App/GameModel.h"
#include "src/App/GamePrefs.h"
#include "src/App/InAppPurchaseMgr.h"
#include "src/App/TBL_AllProps.h"
#include "src/App/UIReward.h"
#include "src/Common/TimeMgr.h"
#include "src/Common/Utils.h"
#include "src/VelkResFrame/UIMgr.h"

namespace App {
namespace {

const char* TypeName(PurchaseType type) {
    switch (type) {
        case PurchaseType::Purchase:
            return "Purchase";
        case PurchaseType::Ad:
            return "Ad";
        case PurchaseType::Free:
            return "Free";
        case PurchaseType::Coin:
            return "Coin";
        case PurchaseType::Diamond:
            return "Diamond";
    }
    return "Unknown";
}

// Optional parts of a row: a missing one is not an error worth a log line per row.
engine::GameObject* Child(engine::GameObject* go, std::string_view path) {
    if (!go) return nullptr;
    engine::Transform* t = go->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

// A missing child and a child without the component both give nullptr, so callers test one
// pointer.
template <class T>
T* ChildOf(engine::GameObject* go, std::string_view path) {
    engine::GameObject* child = Child(go, path);
    return child ? child->GetComponent<T>() : nullptr;
}

std::shared_ptr<engine::Sprite> GoodsSprite(AllPropsType type) {
    return TBL_AllProps::Instance().GetPropsSprite(type);
}

float Rate() {
    return GameModel::Instance().GetCurPassLevelGoodsRate();
}

// Applied to coin amounts only; diamonds are shown and granted as the table has them. With a rate
// of 1.5, a table value of 100 becomes 150.
int Scaled(float rate, int value) {
    return engine::FloatToInt(rate * static_cast<float>(value));
}

// Callers write the tickets or the day's count first and raise this last, so that a listener
// reading GamePrefs finds the new values.
void RaiseShopBuy() {
    GameModel::Instance().DataUpdate(GameModelEvent::RefreshShopBuy);
}

}  // namespace

// ---- PurchaseTypeBts

void PurchaseTypeBts::Init(engine::GameObject* go, PurchaseType purchaseType, std::function<void()> action) {
    // The handle and the action are stored even when the row has no button group; the button, text
    // and image handles then stay empty and the Init... setters do nothing.
    gameObject = engine::Handle<engine::GameObject>(go);
    call = std::move(action);
    if (!go) {
        engine::Log::Error("PurchaseTypeBts: row without PurchaseTypeBts");
        return;
    }
    struct Slot {
        PurchaseType type;
        const char* name;
        engine::Handle<Common::UIButton>* field;
    };
    // Each slot points at the member handle it fills, so one loop can bind all five buttons.
    const Slot slots[] = {{PurchaseType::Purchase, "PurchaseBt", &purchaseBt},
                          {PurchaseType::Ad, "AdBt", &adBt},
                          {PurchaseType::Free, "FreeBt", &freeBt},
                          {PurchaseType::Coin, "CoinBt", &coinBt},
                          {PurchaseType::Diamond, "DiamondBt", &diamondBt}};
    for (const Slot& slot : slots) {
        auto* bt = ChildOf<Common::UIButton>(go, slot.name);
        *slot.field = engine::Handle<Common::UIButton>(bt);
        if (!bt) continue;
        bt->gameObject()->SetActive(slot.type == purchaseType);
        // The handler keeps a raw pointer to this object, which therefore must stay at the same
        // address for as long as its buttons can be tapped.
        bt->OnClick([this] { Click(); });
        // Text and images are taken from the shown button alone. For a Diamond row, text is
        // "DiamondBt/Text" and icon is "DiamondBt/Img", while btIcon stays empty and InitBtIcon
        // has no effect.
        if (slot.type != purchaseType) continue;
        const std::string name = slot.name;
        text = engine::Handle<Common::UIText>(ChildOf<Common::UIText>(go, name + "/Text"));
        if (purchaseType == PurchaseType::Ad)
            btIcon = engine::Handle<engine::Image>(bt->gameObject()->GetComponent<engine::Image>());
        if (purchaseType == PurchaseType::Coin || purchaseType == PurchaseType::Diamond)
            icon = engine::Handle<engine::Image>(ChildOf<engine::Image>(go, name + "/Img"));
    }
    // The Free label is written once here; neither ShopGiftItem::Init nor RefreshValue sets a text
    // for Free rows.
    if (purchaseType == PurchaseType::Free) InitText(AppFaceMgr::Instance().GetLanguage("Free"));
}

void PurchaseTypeBts::Click() {
    // Calling an empty std::function throws, hence the test.
    if (call) call();
}

void PurchaseTypeBts::InitText(const std::string& value) {
    if (text) text->SetText(value);
}

void PurchaseTypeBts::InitIcon(std::shared_ptr<engine::Sprite> sprite) {
    if (icon) icon->SetSprite(std::move(sprite));
}

void PurchaseTypeBts::InitBtIcon(std::shared_ptr<engine::Sprite> sprite) {
    if (btIcon) btIcon->SetSprite(std::move(sprite));
}

// ---- ShopGiftItem

bool ShopGiftItem::LoadPurchase() {
    // Cleared first, so a failed lookup cannot leave the goods of an earlier row behind. Callers
    // read purchaseData only after this method has returned true.
    purchaseData.reset();
    // Key 0 means the row names no purchase row, which is normal and not logged; a non-zero key
    // without a row gets the warning below.
    if (data.PurchaseKey == 0) return false;
    if (auto row = TBL_Purchase::Instance().GetData(data.PurchaseKey)) {
        purchaseData = *row;
        return true;
    }
    engine::Log::Warning("ShopGiftItem: shop row ", data.Key, " names no purchase row ", data.PurchaseKey,
                         "; treated as a row without one");
    return false;
}

bool ShopGiftItem::IsBigRow() const {
    return data.GiftType == GiftType::BigGift || data.GiftType == GiftType::LimitedGift;
}

bool ShopGiftItem::HasBuysLeft() const {
    // The arguments false and 0 only read today's count; a purchase is recorded with true and 1.
    // The comparison is strict: with a Limit of 3, counts 0, 1 and 2 still allow a purchase and 3
    // does not.
    return GamePrefs::Instance().EveryDayShopBuyCount(data.Key, false, 0) < data.Limit;
}

void ShopGiftItem::Init(engine::GameObject* go, const TBL_ShopData& row) {
    gameObject = engine::Handle<engine::GameObject>(go);
    // Copied before the buttons and LoadPurchase, which both work from data.
    data = row;
    // The action captures this, so the item, like its button group, must not move in memory after
    // Init.
    purchaseTypeBts.Init(Child(go, "PurchaseTypeBts"), data.PurchaseType, [this] { ClickBuy(); });
    goods = engine::Handle<engine::Image>(ChildOf<engine::Image>(go, "Goods"));
    goodsText = engine::Handle<Common::UIText>(ChildOf<Common::UIText>(go, "Panel/GoodsText"));
    red = engine::Handle<engine::GameObject>(Child(go, "Red"));

    const bool paidByPurchaseOrAd =
        data.PurchaseType == PurchaseType::Purchase || data.PurchaseType == PurchaseType::Ad;
    // Non-paid rows may still name a purchase row (its goods are what they grant).
    const bool hasPurchase = LoadPurchase();
    // A Purchase or Ad row with a purchase row shows a coin when Reward1 is positive and a diamond
    // otherwise. The other rows go by OtherRewardType, even if they name a purchase row; when that
    // gives no sprite, the Goods image is hidden.
    std::shared_ptr<engine::Sprite> goodsSprite;
    if (paidByPurchaseOrAd && hasPurchase)
        goodsSprite = GoodsSprite(purchaseData->Reward1 > 0 ? AllPropsType::Coin : AllPropsType::Diamond);
    else
        goodsSprite = OtherRewardShow();
    if (goods) {
        goods->SetSprite(goodsSprite);
        goods->gameObject()->SetActive(goodsSprite != nullptr);
    }
    if (auto* icon = ChildOf<engine::Image>(go, "Icon"))
        if (!data.AtlasName.empty() && !data.Icon.empty())
            icon->SetSprite(Game::ResGameMgr::LoadSpriteWithAtlas(data.AtlasName, data.Icon));
    if (auto* content = ChildOf<Common::UIText>(go, "Panel/ContentText")) content->SetText(data.Content);

    switch (data.PurchaseType) {
        case PurchaseType::Diamond:
            purchaseTypeBts.InitIcon(GoodsSprite(AllPropsType::Diamond));
            purchaseTypeBts.InitText(std::to_string(data.NeedCount));
            break;
        case PurchaseType::Coin:
            purchaseTypeBts.InitIcon(GoodsSprite(AllPropsType::Coin));
            purchaseTypeBts.InitText(std::to_string(data.NeedCount));
            break;
        case PurchaseType::Free:
            break;
        case PurchaseType::Purchase:
        case PurchaseType::Ad:
            if (IsBigRow()) {
                discount = engine::Handle<engine::GameObject>(Child(go, "Discount"));
                limiteTime = engine::Handle<engine::GameObject>(Child(go, "LimiteTime"));
                discountText = engine::Handle<Common::UIText>(ChildOf<Common::UIText>(go, "Discount/Text"));
                limiteTimeText =
                    engine::Handle<Common::UIText>(ChildOf<Common::UIText>(go, "LimiteTime/Text"));
                // Both badges stay hidden until ShowLimitedGift turns them on.
                if (discount) discount->SetActive(false);
                if (limiteTime) limiteTime->SetActive(false);
                if (discountText) discountText->SetText(data.Discount);
                engine::GameObject* up = Child(go, "Up/PropsIcon");
                engine::GameObject* down = Child(go, "Down/PropsIcon");
                if (hasPurchase) {
                    int i = 0;
                    // Coins and diamonds are skipped before i advances, so only the remaining
                    // goods alternate between the two lines. If the dictionary yields coins, then
                    // A, B and C, A goes up, B down and C up. A missing template drops its goods
                    // but keeps the alternation.
                    for (const auto& [type, count] : TBL_Purchase::GetRewardDic(*purchaseData, 1)) {
                        if (type == AllPropsType::Coin || type == AllPropsType::Diamond) continue;
                        engine::GameObject* tpl = i % 2 == 0 ? up : down;
                        ++i;
                        if (!tpl) continue;
                        engine::GameObject* copy = engine::Instantiate(*tpl, tpl->transform()->parent());
                        if (!copy) continue;
                        copy->SetActive(true);
                        RefreshItem(copy, type, count);
                    }
                }
                // The templates are hidden only after the loop has copied them, which leaves just
                // the copies visible beside them.
                if (up) up->SetActive(false);
                if (down) down->SetActive(false);
            }
            purchaseTypeBts.InitText(std::to_string(GamePrefs::Instance().AdTicket()) + "/" +
                                     std::to_string(data.NeedCount));
            break;
    }

    // The full size has to be read before a hidden row is folded below, because MoreShow and
    // ShowLimitedGift restore it from defSize. A 300 by 200 row folds to 0 by 200: the width goes
    // and the height stays.
    if (engine::RectTransform* rect = go ? go->rectTransform() : nullptr) defSize = rect->sizeDelta();
    if (!data.Show) {
        if (go) {
            go->SetActive(false);
            if (engine::RectTransform* rect = go->rectTransform()) rect->SetSizeDelta({0.0f, defSize.y});
        }
        isShow = false;
    } else {
        isShow = true;
    }
}

void ShopGiftItem::Show() {
    if (red) red->SetActive(TBL_Shop::Instance().PD_IsRedPoint(data.Key));
    RefreshValue();
}

void ShopGiftItem::RefreshValue() {
    const float rate = Rate();
    const bool hasPurchase = LoadPurchase();
    GamePrefs& prefs = GamePrefs::Instance();
    if (data.PurchaseType == PurchaseType::Ad) {
        const int tickets = prefs.AdTicket();
        // Tickets held against tickets needed: one ticket with a NeedCount of 3 reads "1/3". The
        // button image changes once the tickets suffice, the same condition under which ClickBuy
        // claims the row instead of playing an ad.
        purchaseTypeBts.InitText(std::to_string(tickets) + "/" + std::to_string(data.NeedCount));
        purchaseTypeBts.InitBtIcon(Game::ResGameMgr::LoadSpriteWithAtlas(
            data.AtlasName, tickets < data.NeedCount ? "Price" : "FreeBt"));
    } else if (data.PurchaseType == PurchaseType::Purchase && hasPurchase) {
        // The store's own price text comes first; the table's price stands in while the store
        // gives none.
        std::string price = InAppPurchaseMgr::Instance().InAppPrice(purchaseData->Product);
        if (price.empty()) price = purchaseData->Price;
        purchaseTypeBts.InitPurchase(price);
    }
    // The purchase row takes precedence over OtherRewardValue. At a rate of 1.5, a Reward1 of 100
    // shows 150; with Reward1 at 0 and Reward2 at 20 it shows 20, unscaled.
    int amount = 0;
    if (hasPurchase)
        amount = purchaseData->Reward1 > 0 ? Scaled(rate, purchaseData->Reward1) : purchaseData->Reward2;
    else if (data.OtherRewardType == OtherShopRewardType::Coin)
        amount = Scaled(rate, data.OtherRewardValue);
    else
        amount = data.OtherRewardValue;
    if (goodsText) {
        goodsText->SetText(std::to_string(amount));
        // Rows that give only boosters have no amount worth a line.
        goodsText->gameObject()->SetActive(amount != 0);
    }
}

void ShopGiftItem::MoreShow() {
    // The limited gift is left to ShowLimitedGift, which has its own timing. The isShow test makes
    // a second call harmless: the unfolding starts once.
    if (data.GiftType == GiftType::LimitedGift || isShow || !HasBuysLeft()) return;
    isShow = true;
    engine::GameObject* go = gameObject.Get();
    if (!go) return;
    go->SetActive(true);
    if (engine::RectTransform* rect = go->rectTransform())
        sizeTween_ = engine::DoSizeDelta(rect, defSize, kUnfoldDuration);
}

void ShopGiftItem::ShowLimitedGift(int64_t secondsLeft) {
    // Sold out for today: the offer waits for tomorrow (or the next gift).
    if (!HasBuysLeft()) {
        HideLimitedGift();
        return;
    }
    isShow = true;
    engine::GameObject* go = gameObject.Get();
    if (!go) return;
    go->SetActive(true);
    go->transform()->SetAsFirstSibling();
    if (discount) discount->SetActive(true);
    if (limiteTime) limiteTime->SetActive(true);
    RefreshLimitedGiftTime(secondsLeft);
    // Set outright, without a tween, because Init may have folded the row to zero width.
    if (engine::RectTransform* rect = go->rectTransform()) rect->SetSizeDelta(defSize);
}

void ShopGiftItem::HideLimitedGift() {
    // Clearing isShow as well keeps a later RefreshBuyLimit from bringing the offer back.
    isShow = false;
    if (engine::GameObject* go = gameObject.Get()) go->SetActive(false);
}

void ShopGiftItem::RefreshLimitedGiftTime(int64_t secondsLeft) {
    if (limiteTimeText)
        limiteTimeText->SetText(Common::TimeMgr::FormatTime_2(static_cast<double>(secondsLeft)));
}

void ShopGiftItem::RefreshBuyLimit() {
    // isShow is left alone, so a row hidden as sold out returns on a later call once today's count
    // is below Limit again, while a folded row stays hidden.
    if (engine::GameObject* go = gameObject.Get()) go->SetActive(isShow && HasBuysLeft());
}

void ShopGiftItem::ClickBuy() {
    engine::Log::Info("ShopGiftItem ClickBuy ", TypeName(data.PurchaseType), " ", data.Key);
    // Past today's limit nothing is claimed, whatever a view still shows.
    if (!HasBuysLeft()) {
        engine::Log::Info("ShopGiftItem: row ", data.Key, " reached its daily limit ", data.Limit);
        return;
    }
    // The batch below is a local that lasts until this method returns, so it spans the price taken
    // here and the count written in Reward. It has to be declared before the first value is
    // changed.
    GamePrefs& prefs = GamePrefs::Instance();
    // The price paid, the goods and the day's count are kept together or not at all.
    engine::PrefBatch batch;
    switch (data.PurchaseType) {
        case PurchaseType::Purchase: {
            if (!LoadPurchase()) return;
            // The key is copied so that the callback does not need this item, which may be gone by
            // the time the store answers. The day's count rises in that callback, not at the tap.
            const int key = data.Key;
            InAppPurchaseMgr::Instance().LaunchPurchaseFlow(purchaseData->Product, [key] {
                GamePrefs::Instance().EveryDayShopBuyCount(key, true, 1);
                RaiseShopBuy();
            });
            break;
        }
        case PurchaseType::Ad:
            // Too few tickets: this tap plays an ad and claims nothing. With a NeedCount of 2 and
            // one ticket held, a paid ad raises the tickets to 2, and the next tap spends both and
            // claims the row.
            if (prefs.AdTicket() < data.NeedCount) {
                AppFaceMgr::Instance().PlayRewardedAd(static_cast<int>(AdRewardedType::Shop),
                                                      [](Common::AdCallBackData result) {
                                                          // An ad that was not completed earns no ticket and
                                                          // raises no event.
                                                          if (!result.ok) return;
                                                          GamePrefs& p = GamePrefs::Instance();
                                                          p.SetAdTicket(p.AdTicket() + 1);
                                                          RaiseShopBuy();
                                                      });
                return;
            }
            // Only the price is taken, so surplus tickets remain: 5 held with a NeedCount of 2
            // leaves 3.
            prefs.SetAdTicket(prefs.AdTicket() - data.NeedCount);
            Reward();
            break;
        case PurchaseType::Free:
            Reward();
            break;
        case PurchaseType::Coin:
            break;
        case PurchaseType::Diamond:
            // An exact balance is enough: 50 diamonds pay a price of 50 and leave 0. When short,
            // the tap ends with nothing taken, granted or counted.
            if (prefs.Diamond() < data.NeedCount) return;
            prefs.SetDiamond(prefs.Diamond() - data.NeedCount);
            Reward();
            break;
    }
}

// Runs after the price has been taken. Goods come from the purchase row when there is one,
// otherwise from the row's own OtherReward fields; the count and the event follow in either case.
void ShopGiftItem::Reward() {
    if (data.PurchaseType == PurchaseType::Ad || data.PurchaseType == PurchaseType::Free ||
        data.PurchaseType == PurchaseType::Diamond) {
        if (LoadPurchase()) {
            // Not a store purchase: no store callback runs and the ads stay on.
            InAppPurchaseMgr::Instance().GiveShopReward(purchaseData->Product, 1);
        } else {
            RewardDic dic;
            if (data.OtherRewardType == OtherShopRewardType::Diamond)
                dic[AllPropsType::Diamond] = data.OtherRewardValue;
            else if (data.OtherRewardType == OtherShopRewardType::Coin)
                dic[AllPropsType::Coin] = Scaled(Rate(), data.OtherRewardValue);
            // A reward type other than coin or diamond leaves the dictionary empty, and no reward
            // window opens.
            if (!dic.empty()) VelkResFrame::UIMgr::GetUI<UIReward>().Open(std::move(dic));
        }
    }
    GamePrefs::Instance().EveryDayShopBuyCount(data.Key, true, 1);
    RaiseShopBuy();
}

void ShopGiftItem::RefreshItem(engine::GameObject* copy, AllPropsType allPropsType, int count) {
    if (!copy) return;
    if (auto* image = copy->GetComponent<engine::Image>()) image->SetSprite(GoodsSprite(allPropsType));
    if (auto* text = ChildOf<Common::UIText>(copy, "Panel/Text")) text->SetText("x" + std::to_string(count));
}

std::shared_ptr<engine::Sprite> ShopGiftItem::OtherRewardShow() const {
    switch (data.OtherRewardType) {
        case OtherShopRewardType::Coin:
            return GoodsSprite(AllPropsType::Coin);
        case OtherShopRewardType::Diamond:
            return GoodsSprite(AllPropsType::Diamond);
        // No sprite tells Init to hide the Goods image.
        default:
            return nullptr;
    }
}

}  // namespace App
