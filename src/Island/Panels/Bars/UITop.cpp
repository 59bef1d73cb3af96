/*
 * Shows the player's coins, stamina, wood and stone as formatted text. Coins and stamina come from
 * IslandPrefs, wood and stone from ItemGoods by item type. The window listens to IslandModel
 * between OnShow and OnClose, and Refresh rewrites all four texts from the current values.
 */
#include "src/Island/Panels/Bars/UITop.h"

#include "engine/ui/Text.h"
#include "src/Common/BigIntegerFormatter.h"
#include "src/Island/Panels/Windows/ItemGoods.h"
#include "src/Island/World/Data/BpItemType.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Data/IslandModelEvent.h"
#include "src/Island/World/Data/IslandPrefs.h"

namespace Island {

void UITop::OnInit() {
    coinText = Find<engine::Text>("Root/Top/Coin/UIText");
    staminaText = Find<engine::Text>("Root/Top/Stamina/UIText");
    woodText = Find<engine::Text>("Root/Top/Wood/UIText");
    stoneText = Find<engine::Text>("Root/Top/Stone/UIText");
    if (auto* root = Find("Root")) AdjustSafeArea(root->GetComponent<engine::RectTransform>());
}

void UITop::OnShow() {
    IslandModel::Instance().RegisterDataUpdate(this);
    // Changes made while the bar was closed did not reach it, so the texts are read afresh here.
    Refresh();
}

void UITop::OnClose() {
    // Pairs with the registration in OnShow.
    IslandModel::Instance().UnRegisterDataUpdate(this);
}

void UITop::UpdateData(int code) {
    if (code == static_cast<int>(IslandModelEvent::RefreshGoods)) Refresh();
}

std::string UITop::StaminaText(int stamina) {
    return Common::BigIntegerFormatter::FormatWithCommas(engine::BigInt(stamina));
}

void UITop::Refresh() {
    using Common::BigIntegerFormatter;
    // Each text is tested by itself, so a template without one of them still updates the others.
    if (coinText) coinText->SetText(BigIntegerFormatter::ToStr(IslandPrefs::Instance().Coin()));
    if (staminaText) staminaText->SetText(StaminaText(IslandPrefs::Instance().Stamina()));
    if (woodText)
        woodText->SetText(BigIntegerFormatter::ToStr(ItemGoods::Held(static_cast<int>(BpItemType::Wood))));
    if (stoneText)
        stoneText->SetText(BigIntegerFormatter::ToStr(ItemGoods::Held(static_cast<int>(BpItemType::Stone))));
}

}  // namespace Island
