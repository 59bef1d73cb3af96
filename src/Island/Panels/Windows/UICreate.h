#pragma once
// The create bar of placement: the price of the object being placed, Create and Cancel. Create
// builds at the ghost when the spot is valid and the price is still there, pays, and either goes
// on with the next one of the kind or ends placement.
//
// - The price is tested again at Create ("资源不足" when short): the balance may have changed
//   since the menu, and nothing is ever built underpaid.
// - Coins, wood and stone of one build are stored in one transaction.
//
// Template "UIIsland/UICreate": "Root/Layout/{Coin,Wood,Stone}" with "Text",
// "Root/Bottom/Create", "Root/Bottom/Cancel". Layer Top.

#include <string>

#include "engine/core/GameObject.h"
#include "src/VelkResFrame/UIBase.h"

namespace engine {
class Text;
}

namespace Island {

class CScrollCardItem;

class UICreate final : public VelkResFrame::UIBase {
public:
    static constexpr const char* kNotEnough = "资源不足";

    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }

    void OnInit() override;
    using UIBase::Open;
    void Open(CScrollCardItem* card, int coin, int wood, int stone);
    void RefreshText();
    void CreateClick();
    void CancelClick();

    CScrollCardItem* cScrollCardItem = nullptr;
    engine::Handle<engine::Text> coinText, woodText, stoneText;
    int needCoin = 0;
    int needWood = 0;
    int needStone = 0;
    engine::Handle<engine::GameObject> coinObj, woodObj, stoneObj;

protected:
    void OnShow() override;
};

}  // namespace Island
