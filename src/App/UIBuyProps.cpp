/*
 * Prices one kind of booster, lets the player choose how many, and trades coins for them. Open
 * runs first, because it stores the type and unit price that both the display and the purchase
 * read. The plus and minus handlers change one clamped count, and Click_Buy multiplies that count
 * by the unit price. While shown, the window listens to GameModel so that its coin balance follows
 * GoodsValue events.
 */
#include "src/App/UIBuyProps.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/util/Mathf.h"
#include "src/App/Game/Utils_Game.h"
#include "src/App/GameModel.h"
#include "src/App/GamePrefs.h"
#include "src/App/TBL_AllProps.h"
#include "src/App/UIShop.h"
#include "src/Common/UIButton.h"
#include "src/VelkResFrame/UIMgr.h"

namespace App {

void UIBuyProps::Open(Game::PregamePropsType type) {
    engine::Log::Info("UIBuyProps ", Game::MemberName(type));
    pregamePropsType = type;
    const AllPropsType allProps = Game::Utils_Game::ToAllPropsType(type);
    const auto row = TBL_AllProps::Instance().GetData(static_cast<int>(allProps));
    const float rate = GameModel::Instance().GetCurPassLevelGoodsRate();
    engine::Log::Info("UIBuyProps rate ", rate);
    // The scaled price becomes an integer before the count multiplies it, so the total is an exact
    // multiple of the unit price. With a rate of 1.5 and NeedCoin 100, one costs 150 and three
    // cost 450. A missing table row gives 0 and is turned away below.
    needCoin = row ? engine::FloatToInt(rate * static_cast<float>(row->NeedCoin)) : 0;
    if (needCoin <= 0) {
        engine::Log::Warning("UIBuyProps: ", Game::MemberName(type), " has no price; not offered");
        return;
    }
    UIBase::Open();
}

void UIBuyProps::OnInit() {
    UIBase_Size::OnInit();
    if (auto* bt = Find<Common::UIButton>("Root/Panel/Bt_Close")) bt->OnClick([this] { Close(); });
    if (auto* bt = Find<Common::UIButton>("Root/Panel/Bt_Buy")) bt->OnClick([this] { Click_Buy(); });
    if (auto* bt = Find<Common::UIButton>("Root/Panel/Count/Bt_Sub")) bt->OnClick([this] { Click_Sub(); });
    if (auto* bt = Find<Common::UIButton>("Root/Panel/Count/Bt_Add")) bt->OnClick([this] { Click_Add(); });
    needCoinText = engine::Handle<Common::UIText>(Find<Common::UIText>("Root/Panel/Bt_Buy/Text"));
    countText = engine::Handle<Common::UIText>(Find<Common::UIText>("Root/Panel/Count/Text"));
    coinText = engine::Handle<Common::UIText>(Find<Common::UIText>("Root/Top/Coin/UIText"));
    icon = engine::Handle<engine::Image>(Find<engine::Image>("Root/Panel/Icon"));
    vagueBg = engine::Handle<VagueBg>(Find<VagueBg>("VagueBg"));
    if (auto* coinIcon = Find<engine::Image>("Root/Top/Coin/Icon"))
        coinIcon->SetSprite(TBL_AllProps::Instance().GetPropsSprite(AllPropsType::Coin));
}

void UIBuyProps::OnShow() {
    if (icon)
        icon->SetSprite(
            TBL_AllProps::Instance().GetPropsSprite(Game::Utils_Game::ToAllPropsType(pregamePropsType)));
    // The flag keeps one registration per showing even if OnShow runs again before OnClose, which
    // undoes it.
    if (!registered_) {
        GameModel::Instance().RegisterDataUpdate(this);
        registered_ = true;
    }
    // Resets the count left from an earlier showing; RefreshCount reads it, so this comes first.
    count = kMinCount;
    RefreshCount();
    RefreshCoinText();
}

void UIBuyProps::OnClose() {
    if (registered_) {
        GameModel::Instance().UnRegisterDataUpdate(this);
        registered_ = false;
    }
}

void UIBuyProps::Close() {
    if (vagueBg) vagueBg->Close(0.0f, kBlurOutDuration);
    UIBase_Size::Close();
}

void UIBuyProps::UpdateData(int code) {
    if (code == static_cast<int>(GameModelEvent::GoodsValue)) RefreshCoinText();
}

void UIBuyProps::RefreshCount() {
    if (countText) countText->SetText(std::to_string(count));
    // Widened before multiplying, exactly as in Click_Buy, so the price shown is the price
    // charged.
    if (needCoinText) needCoinText->SetText(std::to_string(static_cast<int64_t>(count) * needCoin));
}

void UIBuyProps::RefreshCoinText() {
    if (coinText) coinText->SetText(std::to_string(GamePrefs::Instance().Coin()));
}

void UIBuyProps::Click_Sub() {
    // At 1 the subtraction gives 0 and the clamp lifts it back to 1, so a purchase never has a
    // zero total.
    count = std::max(count - 1, kMinCount);
    RefreshCount();
}

void UIBuyProps::Click_Add() {
    count = std::min(count + 1, kMaxCount);
    RefreshCount();
}

void UIBuyProps::Click_Buy() {
    const int64_t total = static_cast<int64_t>(count) * needCoin;
    GamePrefs& prefs = GamePrefs::Instance();
    // A balance equal to the total is enough and leaves 0. When it is short, nothing is spent and
    // this window stays open with its count.
    if (prefs.Coin() < total) {
        VelkResFrame::UIMgr::GetUI<UIShop>().Open();
        return;
    }
    // Coins and boosters are both stored before the events go out, so listeners that read
    // GamePrefs see the finished purchase.
    prefs.SetCoin(prefs.Coin() - total);
    prefs.PregamePropsAdd(pregamePropsType, true, count);
    GameModel& model = GameModel::Instance();
    model.DataUpdate(GameModelEvent::RefreshLivesProps);
    model.DataUpdate(GameModelEvent::RefreshPregameProps);
    model.DataUpdate(GameModelEvent::GoodsValue);
    Close();
}

}  // namespace App
