#pragma once
// Buys one kind of pre-game booster for coins, 1 to 10 at a time. The price of one is the
// booster's base price (TBL_AllProps NeedCoin) scaled by the progress rate, fixed when the window
// opens; a booster priced 0 is never offered. A short balance opens the shop on top.
//
//   UIMgr::GetUI<UIBuyProps>().Open(Game::PregamePropsType::PregameProps_1);
//
// Template "UI/UIBuyProps": "VagueBg" (blurred backdrop), "Root/Panel" with "Bt_Close",
// "Bt_Buy/Text", "Count/Bt_Sub", "Count/Bt_Add", "Count/Text", "Icon", and "Root/Top/Coin" with
// "UIText" and "Icon".
//
// Main thread only.

#include "engine/ui/Image.h"
#include "src/App/Game/PropsTypes.h"
#include "src/App/VagueBg.h"
#include "src/Common/BaseModel.h"
#include "src/Common/UIText.h"
#include "src/VelkResFrame/UIBase_Size.h"

namespace App {

class UIBuyProps final : public VelkResFrame::UIBase_Size, public Common::BaseModelEvent {
public:
    static constexpr int kMinCount = 1;
    static constexpr int kMaxCount = 10;
    static constexpr float kBlurOutDuration = 0.1f;

    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }

    using UIBase::Open;
    /// Prices `pregamePropsType` and opens, unless its price is 0.
    void Open(Game::PregamePropsType type);
    void OnInit() override;
    /// Blurs out, then the pop-out close.
    void Close() override;

    void Click_Buy();
    void Click_Sub();
    void Click_Add();
    void RefreshCount();
    void RefreshCoinText();

    void UpdateData(int code) override;
    using Common::BaseModelEvent::UpdateData;

    int count = kMinCount;
    int needCoin = 0;
    engine::Handle<Common::UIText> needCoinText;
    engine::Handle<Common::UIText> countText;
    engine::Handle<Common::UIText> coinText;
    Game::PregamePropsType pregamePropsType = Game::PregamePropsType::PregameProps_0;
    engine::Handle<engine::Image> icon;
    engine::Handle<VagueBg> vagueBg;

protected:
    void OnShow() override;
    void OnClose() override;

private:
    bool registered_ = false;
};

}  // namespace App
