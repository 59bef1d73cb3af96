#pragma once
// The decoration shop: two tabbed pages listing every vehicle and every table background, each
// bought once with coins (unscaled prices) and then selectable. Buying puts the item on at once.
// The window only writes the stored choices (GamePrefs::CurVehicleKey, CurGameBgKey) and
// announces them (RefreshVehicle, RefreshBackground); the map, the win window and the table read
// them. Always opens on the backgrounds tab. Too few coins opens the shop instead.
//
//   UIMgr::GetUI<UIAdorn>().Open();
//
// Template "UI/UIAdorn": "Root/CloseBt", "Root/Coin/UIText", tab buttons
// "Root/Panel/Top/VehicleBt" and "Root/Panel/Top/BackgroundBt", pages "Root/Panel/Scr1"
// (vehicles) and "Root/Panel/Scr2" (backgrounds), each with the item template "Layout/Item"
// ("CoinBt" with "Text", "UpBt", "SelectedBt" with "Yes" and "No", "Icon", for vehicles
// "ContentText"). Sprites from the atlas "UIAdorn".
//
// Main thread only.

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "src/App/Game/TBL_Background.h"
#include "src/App/Game/TBL_Vehicle.h"
#include "src/Common/BaseModel.h"
#include "src/Common/UIButton.h"
#include "src/Common/UIText.h"
#include "src/VelkResFrame/UIBase_BgAlpha.h"

namespace App {

/// One buyable row of a page; Row is TBL_VehicleData or TBL_BackgroundData.
template <class Row>
class UIAdornItem {
public:
    void Init(engine::GameObject* go, const Row& row);
    /// Buy/selected state from the store.
    void Show();
    /// Buy: too few coins opens the shop.
    void Click();
    void UpClick() {}
    /// Put on an owned item.
    void SelectedClick();

    [[nodiscard]] bool Unlocked() const;
    [[nodiscard]] bool IsCurrent() const;

    engine::Handle<engine::GameObject> gameObject;
    Row data;
    engine::Handle<Common::UIButton> coinBt;
    engine::Handle<Common::UIButton> upBt;
    engine::Handle<Common::UIButton> selectedBt;
    engine::Handle<engine::GameObject> yes;
    engine::Handle<engine::GameObject> no;
};

using UIAdorn_VehicleItem = UIAdornItem<Game::TBL_VehicleData>;
using UIAdorn_BackgroundItem = UIAdornItem<Game::TBL_BackgroundData>;

/// One page: its items in table order.
template <class Item>
class UIAdornPage {
public:
    std::vector<std::unique_ptr<Item>> items;
    engine::Handle<engine::GameObject> gameObject;
};

using UIAdorn_Vehicle = UIAdornPage<UIAdorn_VehicleItem>;
using UIAdorn_Background = UIAdornPage<UIAdorn_BackgroundItem>;

class UIAdorn final : public VelkResFrame::UIBase_BgAlpha, public Common::BaseModelEvent {
public:
    static constexpr int kVehicleTab = 1;
    static constexpr int kBackgroundTab = 2;

    void OnInit() override;

    void UpdateData(int code) override;
    using Common::BaseModelEvent::UpdateData;

    void ClickVehicle();
    void ClickBackground();
    void RefreshVehicle() { RefreshScr(); }
    void RefreshBackground() { RefreshScr(); }
    void RefreshCoinText();
    /// Shows the open tab's page and refreshes its items.
    void RefreshScr();

    engine::Handle<Common::UIText> coinText;
    UIAdorn_Vehicle uIAdorn_Vehicle;
    UIAdorn_Background uIAdorn_Background;
    engine::Handle<engine::Image> vehicleImg;
    engine::Handle<engine::Image> backgroundImg;
    int num = kBackgroundTab;

protected:
    void OnShow() override;
    void OnClose() override;

private:
    template <class Page, class Table>
    void BuildPage(Page& page, const char* path);

    bool registered_ = false;
};

}  // namespace App
