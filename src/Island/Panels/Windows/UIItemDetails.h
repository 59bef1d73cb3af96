#pragma once
// An item's details: name, description, base price, held count and icon, and a use button that
// only the backpack's slots offer (BpOpen), and only for items whose row allows it. A recipe
// item's use button opens its recipe. Tapping the backdrop closes it.
//
//   UIMgr::GetUI<UIItemDetails>().Open(2003, held, icon);          // cooking, marketplace rows
//   UIMgr::GetUI<UIItemDetails>().BpOpen("Recipe_2", held, icon);  // a backpack slot
//
// An item without an item-table row shows only its held count and icon, without the button.
// Template "UIIsland/UIItemDetails": "Root/Panel/Name", "Root/Panel/IconPanel/Icon",
// "Root/Panel/Details/CoinItem/Text", "Root/Panel/Details/CountItem/Text",
// "Root/Panel/Content/Text", "Root/Panel/ClickBt" with its "Text", and the backdrop "BG".
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "src/Common/UIButton.h"
#include "src/Common/UIText.h"
#include "src/VelkResFrame/UIBase_Size.h"

namespace Island {

class UIItemDetails final : public VelkResFrame::UIBase_Size {
public:
    static constexpr int kFirstRecipe = 6001;
    static constexpr int kLastRecipe = 6006;

    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }

    using UIBase::Open;
    /// The item by its BpItemType value; no use button.
    void Open(int bpType, int64_t count, std::shared_ptr<engine::Sprite> sprite);
    /// The item by name; no use button.
    void Open(const std::string& bpKey, int64_t count, std::shared_ptr<engine::Sprite> sprite);
    /// The item by name, with the use button where its row allows it.
    void BpOpen(const std::string& bpKey, int64_t count, std::shared_ptr<engine::Sprite> sprite);
    /// Stores the item and opens.
    void MainOpen(const std::string& bpKey, int64_t count, std::shared_ptr<engine::Sprite> sprite);
    /// The use button: a recipe item opens its recipe; other items do nothing.
    void Click();

    void OnInit() override;

    std::string bpKey;
    int bpItemType = 0;
    int64_t count = 0;
    std::shared_ptr<engine::Sprite> sprite;
    bool isShowClick = false;

protected:
    void OnShow() override;

private:
    engine::Handle<Common::UIText> nameText;
    engine::Handle<engine::Image> icon;
    engine::Handle<Common::UIText> coinText;
    engine::Handle<Common::UIText> countText;
    engine::Handle<Common::UIText> contentText;
    engine::Handle<Common::UIButton> clickBt;
    engine::Handle<Common::UIText> clickText;
};

}  // namespace Island
