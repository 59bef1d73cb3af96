#pragma once
// The market: a sell tab over the held items (an item grid) and a buy tab of the six recipes.
//
//   UIMgr::GetUI<UIMarketplace>().Open();
//
// Selling n pieces of an item of base price b pays a = b × n plus the market bonus of the tech
// tree (line 7) on it, truncated: a + (long)(bonus × a), the product taken in single precision.
// A sale always counts from what the backpack holds at that moment and never sells more than
// that; the coins and the backpack change in one store transaction.
//
// Template "UIIsland/UIMarketplace": the grid "Root/Content/BpPanel" (BpPanel), the sell panel
// "Root/Content/SellPanel" (target icon and count, description, count buttons and input, sell
// button), the buy panel "Root/Content/BuyPanel" with ten rows
// "Root/Content/BuyPanel/Bp/Layout/Item (i)", the tab buttons "Root/Content/SellPanelBt" and
// "Root/Content/BuyBt" (each with its unselected look "NoSelect"), close "Root/Top/CloseBt".
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "src/Common/UIButton.h"
#include "src/Common/UIText.h"
#include "src/Island/Panels/Guide/GuideTarget.h"
#include "src/Island/Panels/Windows/BpPanel.h"
#include "src/Island/Panels/Windows/BpPanelIf.h"
#include "src/Island/Panels/Windows/BuyItem.h"
#include "src/VelkResFrame/UIBase_Size.h"

namespace Island {

class UIMarketplace final : public VelkResFrame::UIBase_Size, public BpPanelIf {
public:
    /// The sound of a sale.
    static constexpr int kSellSound = 107;
    /// Buy rows in the template, and the recipe items they offer (from 6001, below 6007).
    static constexpr int kBuyRows = 10;
    static constexpr int kFirstRecipe = 6001;
    static constexpr int kRecipeEnd = 6007;

    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }

    /// What n pieces of base price `basePrice` fetch with the market bonus `bonus`; saturates
    /// at the largest 64-bit value instead of wrapping.
    [[nodiscard]] static int64_t SellPrice(int64_t basePrice, int64_t n, float bonus);
    /// Sells up to `wanted` pieces of `bpType` from what the backpack holds now, at `bonus`: the
    /// stack shrinks and the coins grow in one store transaction. Returns the pieces sold (0 when
    /// nothing was wanted or held, or the item has no row).
    static int64_t Sell(int bpType, int64_t wanted, float bonus);

    void OnInit() override;
    void ItemClick(int bpType, int64_t count, std::shared_ptr<engine::Sprite> sprite) override;
    void RefreshSellPanel();
    void SellClick();
    void Add();
    void Sub();
    void AddRedouble();
    void SubRedouble();
    void All();
    void OnInputFieldClicked();
    /// A typed count: a 32-bit integer sets the count within 0 … held; anything else changes
    /// nothing.
    void OnEndEdit(const std::string& value);
    void TechTree_Price(float value);
    void ShowSellTab();
    void ShowBuyTab();

    [[nodiscard]] GuideTarget GetGuideBpRect(int bpItemType) const;
    [[nodiscard]] GuideTarget GetGuideSellBtRect() const;

    [[nodiscard]] bool IsSelect() const { return isSelect; }
    [[nodiscard]] int BpType() const { return bpType; }
    [[nodiscard]] int64_t Count() const { return count; }
    [[nodiscard]] int64_t SellCount() const { return sellCount; }
    [[nodiscard]] float TreePrice() const { return treePrice; }
    [[nodiscard]] const std::vector<std::unique_ptr<BuyItem>>& BuyItems() const { return buyItems; }
    [[nodiscard]] BpPanel* Grid() const { return bpPanel.Get(); }

protected:
    void OnShow() override;

private:
    void ClearSelect();
    /// Floors a lowered count: 1 while something is held, else 0.
    void SetLowered(int64_t value);

    engine::Handle<BpPanel> bpPanel;
    engine::Handle<engine::Image> icon;
    engine::Handle<Common::UIText> countText;
    engine::Handle<Common::UIText> contentText;
    int bpType = 0;
    int64_t count = 0;
    std::shared_ptr<engine::Sprite> sprite;
    int64_t sellCount = 0;
    engine::Handle<Common::UIText> sellText;
    engine::Handle<engine::InputField> inputCount;
    engine::Handle<engine::Text> inputTextToStr;
    engine::Handle<engine::Text> inputText;
    bool isSelect = false;
    engine::Handle<engine::GameObject> countPanel;
    engine::Handle<Common::UIButton> sellBt;
    float treePrice = 0;
    engine::Handle<engine::GameObject> sellPanel;
    engine::Handle<engine::GameObject> buyPanel;
    engine::Handle<engine::GameObject> sellNoSelect;
    engine::Handle<engine::GameObject> buyNoSelect;
    std::vector<std::unique_ptr<BuyItem>> buyItems;
};

}  // namespace Island
