#pragma once
// The warehouse panel: the goods robots stored in one warehouse, its capacity bar and the
// Take-out button that moves everything into the backpack. The warehouse pushes its capacity
// while the panel shows it; closing tells the warehouse to stop.

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/VelkResFrame/UIBase_Size.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {

class WarehouseObj;

/// One cell of the warehouse panel: an item's icon and count; tapping it shows the item's details
/// and pulses the cell.
class UIWarehouseBpItem {
public:
    void Init(engine::GameObject* view);
    void Init(const std::string& key, int count);
    void SetActive(bool active);
    void Click();

    [[nodiscard]] const std::string& Key() const { return key; }
    [[nodiscard]] int Count() const { return count; }
    [[nodiscard]] bool Active() const { return active; }

private:
    engine::Handle<engine::GameObject> game;
    std::string key;
    int count = 0;
    bool active = false;
    engine::Tween pulse;
};

class UIWarehouse final : public VelkResFrame::UIBase_Size {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Top; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }

    using UIBase::Open;
    /// Shows the warehouse's goods; the warehouse sets the capacity bar right after.
    void Open(const WarehouseBpDic& dic, WarehouseObj* obj);
    /// The bar's fill and text.
    void RefreshCapacity(const std::string& str, float fillValue);
    /// Moves the goods into the backpack (what doesn't fit stays) and closes.
    void TakeOutClick();
    /// The warehouse is going: the panel no longer reaches it.
    void ForgetWarehouse(const WarehouseObj* obj);

    [[nodiscard]] WarehouseObj* Warehouse() const { return warehouseObj; }
    [[nodiscard]] const WarehouseBpDic& BpDic() const { return bpDic; }
    [[nodiscard]] const std::string& FillText() const { return fillStr; }
    [[nodiscard]] float FillValue() const { return fillValue; }
    [[nodiscard]] const std::vector<std::unique_ptr<UIWarehouseBpItem>>& Items() const {
        return uIWarehouseBpItems;
    }

protected:
    void OnInit() override;
    void OnShow() override;
    void OnClose() override;

private:
    void ShowCapacity();

    std::vector<std::unique_ptr<UIWarehouseBpItem>> uIWarehouseBpItems;
    engine::Handle<engine::GameObject> itemTemplate;
    engine::Handle<engine::GameObject> takeOutBt;
    WarehouseBpDic bpDic;
    WarehouseObj* warehouseObj = nullptr;
    std::string fillStr;
    float fillValue = 0.0f;
};

}  // namespace Island
