#pragma once
// Coins or diamonds for one rewarded ad, up to GameModel::EveryDayAdGoodsMax times a day per
// currency. The amounts grow with the progress rate and are recomputed on every showing; the
// reward window grants them.
//
//   UIMgr::GetUI<UIGoodsAd>().Open(Game::GoodsType::Diamond);
//
// Template "UI/UIGoodsAd": "Root/Bg" with "CloseBt", "TitleText", "ContentText1",
// "ContentText2", "AdBt". Texts "UIGoodsAd_Title_<Coin|Diamond>", "UIGoodsAd_<Coin|Diamond>"
// ({0} amount) and "UIGoodsAd_2" ({0} daily maximum, {1} watched today).
//
// Main thread only.

#include "src/App/Game/PropsTypes.h"
#include "src/Common/UIButton.h"
#include "src/Common/UIText.h"
#include "src/VelkResFrame/UIBase_Size.h"

namespace App {

class UIGoodsAd final : public VelkResFrame::UIBase_Size {
public:
    using UIBase::Open;
    /// Opens the offer of `goodsType`.
    void Open(Game::GoodsType type);
    void OnInit() override;

    void AdClick();

    engine::Handle<Common::UIText> titleText;
    engine::Handle<Common::UIText> contentText1;
    engine::Handle<Common::UIText> contentText2;
    Game::GoodsType goodsType = Game::GoodsType::Coin;
    engine::Handle<Common::UIButton> adBt;

protected:
    void OnShow() override;

private:
    /// Ads of the current currency watched today.
    [[nodiscard]] int TodayCount() const;
};

}  // namespace App
