/*
 * Fills the shop from TBL_Shop and keeps a limited gift on offer for a set time. OnInit copies a
 * template for each table row and sets the limited gifts apart. OnShow refreshes the items and
 * starts LimitedIE, which calls RefreshLimited once a second to show the current gift or draw a
 * new one. A purchase event runs OnShow again while the window is open, so its steps must bear
 * repeating. OnClose stops the loop and unregisters from GameModel.
 */
#include "src/App/UIShop.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/routine/Waits.h"
#include "engine/util/Random.h"
#include "src/App/GameModel.h"
#include "src/App/GamePrefs.h"
#include "src/App/InAppPurchaseMgr.h"
#include "src/App/ShopTestScene.h"
#include "src/App/TBL_AllProps.h"
#include "src/App/TBL_Shop.h"
#include "src/App/UIAdorn.h"
#include "src/App/UIBuyProps.h"
#include "src/App/UIGoodsAd.h"
#include "src/App/UISetting.h"
#include "src/Common/TimeMgr.h"
#include "src/Common/TimeUtil.h"
#include "src/VelkResFrame/UIMgr.h"

namespace App {
namespace {

constexpr int kScrollWaitFrames = 3;
constexpr float kLimitedTick = 1.0f;

}  // namespace

void UIShop::OnInit() {
    UIBase_BgAlpha::OnInit();
    coinText = engine::Handle<Common::UIText>(Find<Common::UIText>("Root/Coin/UIText"));
    diamondText = engine::Handle<Common::UIText>(Find<Common::UIText>("Root/Diamond/UIText"));
    if (auto* icon = Find<engine::Image>("Root/Coin/Icon"))
        icon->SetSprite(TBL_AllProps::Instance().GetPropsSprite(AllPropsType::Coin));

    scrollRect = engine::Handle<engine::ScrollRect>(Find<engine::ScrollRect>("Root/Panel/Scr"));
    // Scrolling stays off until EnableScrollIE, or a later OnShow, turns it on.
    SetScrollable(false);
    moreBt =
        engine::Handle<Common::UIButton>(Find<Common::UIButton>("Root/Panel/Scr/Layout/LayoutLittle/MoreBt"));
    if (moreBt) moreBt->OnClick([this] { MoreClick(); });

    engine::GameObject* big = Find("Root/Panel/Scr/Layout/BigGiftItem");
    engine::GameObject* little = Find("Root/Panel/Scr/Layout/LayoutLittle/LittleGiftItem");
    engine::GameObject* littleGroup = Find("Root/Panel/Scr/Layout/LayoutLittle");
    // shopGiftItems owns the items and limitedGiftItems only points into it, so the two are
    // emptied and filled together.
    shopGiftItems.clear();
    limitedGiftItems.clear();
    for (const auto& row : TBL_Shop::Instance().GetAllData()) {
        // Little gifts use the small template and all other types the big one; a row whose
        // template is missing is left out.
        engine::GameObject* tpl = row->GiftType == GiftType::LittleGift ? little : big;
        if (!tpl) continue;
        engine::GameObject* copy = engine::Instantiate(*tpl, tpl->transform()->parent());
        if (!copy) continue;
        // Named by shop key, so each row has a path of its own.
        copy->SetName(tpl->name() + "_" + std::to_string(row->Key));
        copy->SetActive(true);
        auto item = std::make_unique<ShopGiftItem>();
        item->Init(copy, *row);
        // Any type other than big or little counts as limited. The plain pointer is taken before
        // the move below empties `item`, and it stays valid because the vector moves only the
        // owning pointers.
        if (row->GiftType != GiftType::BigGift && row->GiftType != GiftType::LittleGift)
            limitedGiftItems.push_back(item.get());
        shopGiftItems.push_back(std::move(item));
    }
    // The templates have done their work once the copies exist; the copies were switched on one by
    // one above.
    if (big) big->SetActive(false);
    if (little) little->SetActive(false);
    // The copies share these parents, so the button is moved to the end of its group, and the
    // group to the end of the list.
    if (moreBt) moreBt->transform()->SetAsLastSibling();
    if (littleGroup) littleGroup->transform()->SetAsLastSibling();

    if (auto* close = Find<Common::UIButton>("Root/CloseBt")) close->OnClick([this] { Close(); });
}

// Lets three frame ends pass before scrolling is allowed. firstWaitDone_ then stays true, so later
// showings skip the wait.
engine::Routine UIShop::EnableScrollIE() {
    for (int i = 0; i < kScrollWaitFrames; ++i) co_await engine::WaitForEndOfFrame();
    firstWaitDone_ = true;
    scrollWaiting_ = false;
    SetScrollable(true);
}

void UIShop::SetScrollable(bool value) {
    if (scrollRect) scrollRect->SetEnabled(value);
}

void UIShop::OnShow() {
    engine::Log::Info("GetCurPassLevelGoodsRate:", GameModel::Instance().GetCurPassLevelGoodsRate());
    // The first wait is restarted until it completes once: a close stops it.
    if (firstWaitDone_) {
        SetScrollable(true);
    } else if (!scrollWaiting_) {
        // Marks the wait as running, so that a repeated OnShow doesn't start a second one.
        scrollWaiting_ = true;
        StartCor(EnableScrollIE());
    }
    InAppPurchaseMgr::Instance().RefreshInAppPrices();
    for (auto& item : shopGiftItems) item->Show();
    // Without this stop, each purchase event would leave one more loop running beside the old one.
    limitedCor = StopCor(limitedCor);
    limitedCor = StartCor(LimitedIE());
    // Keeps repeated calls of OnShow down to one registration, which OnClose takes back once.
    if (!registered_) {
        GameModel::Instance().RegisterDataUpdate(this);
        registered_ = true;
    }
    RefreshCoinText();
    RefreshBuyLimit();
}

engine::Routine UIShop::LimitedIE() {
    while (true) {
        // Refreshes before the first wait, so the limited gift is right as soon as the window
        // shows. The loop has no end of its own and runs until it is stopped.
        RefreshLimited();
        co_await engine::WaitForSeconds(kLimitedTick);
    }
}

void UIShop::OnClose() {
    limitedCor = StopCor(limitedCor);
    // Closing stops every sequence of the window, the scroll wait included.
    scrollWaiting_ = false;
    if (registered_) {
        GameModel::Instance().UnRegisterDataUpdate(this);
        registered_ = false;
    }
}

void UIShop::UpdateData(int code) {
    switch (static_cast<GameModelEvent>(code)) {
        case GameModelEvent::RefreshShopBuy:
            // A purchase can change the items, the buy limits and the limited gift, so the whole
            // showing is redone.
            OnShow();
            break;
        case GameModelEvent::GoodsValue:
            RefreshCoinText();
            break;
        default:
            break;
    }
}

void UIShop::RefreshCoinText() {
    GamePrefs& prefs = GamePrefs::Instance();
    if (coinText) coinText->SetText(std::to_string(prefs.Coin()));
    if (diamondText) diamondText->SetText(std::to_string(prefs.Diamond()));
}

void UIShop::RefreshBuyLimit() {
    for (auto& item : shopGiftItems) item->RefreshBuyLimit();
}

// Passes the click on to every item, then hides the button.
void UIShop::MoreClick() {
    for (auto& item : shopGiftItems) item->MoreShow();
    if (moreBt) moreBt->gameObject()->SetActive(false);
}

void UIShop::RefreshLimited() {
    GamePrefs& prefs = GamePrefs::Instance();
    const int64_t now = Common::TimeUtil::ToTimeSecond(Common::TimeMgr::Instance().NowTime());
    // The store keeps the end time in seconds, not the time left: an end of 1000 at time 940
    // leaves 60.
    int64_t left = prefs.LimitedGiftTime() - now;
    int key = prefs.LimitedGiftKey();
    int bought = prefs.LimitedGiftKeyBuy();
    // A new gift is drawn when the time is up or when key 0 says none was chosen yet. Without
    // limited gifts in the table nothing is drawn or stored.
    if ((left <= 0 || key == 0) && !limitedGiftItems.empty()) {
        // The upper bound has to be exclusive: three gifts give index 0, 1 or 2.
        const int index = engine::Random::Range(0, static_cast<int>(limitedGiftItems.size()));
        prefs.SetLimitedGiftTime(now + limitedGap);
        key = limitedGiftItems[static_cast<size_t>(index)]->Data().Key;
        prefs.SetLimitedGiftKey(key);
        // Clears the purchase mark of the previous gift, so the new one can be shown even if the
        // same gift is drawn again.
        prefs.SetLimitedGiftKeyBuy(-1);
        // The local values follow the stored ones, so the loop below shows the new gift in this
        // same tick.
        left = limitedGap;
        bought = -1;
    }
    for (ShopGiftItem* item : limitedGiftItems) {
        // The gift is chosen by Key, but a purchase is recorded by PurchaseKey. Once bought, the
        // gift stays hidden until the time runs out and another is drawn.
        if (item->Data().Key == key && item->Data().PurchaseKey != bought)
            item->ShowLimitedGift(left);
        else
            item->HideLimitedGift();
    }
}

// Besides the shop itself, this covers the decoration, ad and settings windows that the main
// menu's buttons open.
void RegisterShopWindows() {
    VelkResFrame::UIMgr::RegisterWindow<UIShop>();
    VelkResFrame::UIMgr::RegisterWindow<UIAdorn>();
    VelkResFrame::UIMgr::RegisterWindow<UIBuyProps>();
    VelkResFrame::UIMgr::RegisterWindow<UIGoodsAd>();
    VelkResFrame::UIMgr::RegisterWindow<UISetting>();
    RegisterShopTestScenes();
}

}  // namespace App
