#pragma once
// The card mode's shop: one offer row per shop-table row (big gifts, the rotating limited gift,
// small rows of which some stay folded until "More" is tapped) under the coin and diamond
// balances. One limited gift, picked at random among the limited rows, is offered at a time; it
// changes every two hours of network time (stored, so it survives restarts) and hides once
// bought. Opened from the main menu and whenever a coin payment falls short.
//
//   UIMgr::GetUI<UIShop>().Open();
//
// Template "UI/UIShop": "Root/Coin/UIText", "Root/Coin/Icon", "Root/Diamond/UIText",
// "Root/CloseBt", the scroll view "Root/Panel/Scr" with the big-row template
// "Layout/BigGiftItem" and the small-row group "Layout/LayoutLittle" (its template
// "LittleGiftItem" and "MoreBt"). Rows are described in ShopGiftItem.h.
//
// Main thread only.

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/ScrollRect.h"
#include "src/App/ShopGiftItem.h"
#include "src/Common/BaseModel.h"
#include "src/Common/UIButton.h"
#include "src/Common/UIText.h"
#include "src/VelkResFrame/UIBase_BgAlpha.h"

namespace App {

class UIShop final : public VelkResFrame::UIBase_BgAlpha, public Common::BaseModelEvent {
public:
    /// Seconds between limited-gift changes.
    static constexpr int kLimitedGap = 7200;

    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }
    void OnInit() override;

    void UpdateData(int code) override;
    using Common::BaseModelEvent::UpdateData;

    /// Balance texts from the store.
    void RefreshCoinText();
    /// Each row visible only while it is meant to be shown and below its daily limit.
    void RefreshBuyLimit();
    /// Unfolds the folded rows; "More" then stays hidden for the run.
    void MoreClick();
    /// Changes the limited gift when its time is up (or none was chosen) and shows the current one.
    void RefreshLimited();

    std::vector<std::unique_ptr<ShopGiftItem>> shopGiftItems;
    /// Rows taking part in the limited rotation (non-owning, into shopGiftItems).
    std::vector<ShopGiftItem*> limitedGiftItems;
    engine::Handle<Common::UIButton> moreBt;
    int limitedGap = kLimitedGap;
    engine::Handle<Common::UIText> coinText;
    engine::Handle<Common::UIText> diamondText;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::RoutineHandle limitedCor;

    /// The first wait of the window has run (scrolling may be enabled from then on).
    [[nodiscard]] bool FirstWaitDone() const { return firstWaitDone_; }

protected:
    void OnShow() override;
    void OnClose() override;

private:
    engine::Routine LimitedIE();
    engine::Routine EnableScrollIE();
    void SetScrollable(bool value);

    bool firstWaitDone_ = false;
    bool scrollWaiting_ = false;
    bool registered_ = false;
};

/// Registers the shop-side windows (UIShop, UIAdorn, UIBuyProps, UIGoodsAd, UISetting) and their
/// test scenes (RegisterApp.h points the card table's shop request at UIShop).
void RegisterShopWindows();

}  // namespace App
