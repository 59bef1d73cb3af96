#pragma once
// The warehouse panel: the goods robots stored in one warehouse, its capacity bar and the
// Take-out button that moves everything into the backpack. The warehouse pushes its capacity
// while the panel shows it; closing tells the warehouse to stop.

#include <string>

#include "src/Island/World/Data/IslandPrefs.h"
#include "src/VelkResFrame/UIBase_Size.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {

class WarehouseObj;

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

protected:
    void OnClose() override;

private:
    WarehouseBpDic bpDic;
    WarehouseObj* warehouseObj = nullptr;
    std::string fillStr;
    float fillValue = 0.0f;
};

}  // namespace Island
