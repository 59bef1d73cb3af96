#include "src/Island/Panels/Windows/UIWarehouse.h"

#include "src/Island/World/Objects/WarehouseObj.h"

namespace Island {

void UIWarehouse::Open(const WarehouseBpDic& dic, WarehouseObj* obj) {
    bpDic = WarehouseBpDic(dic);  // the dictionary copies by construction only
    warehouseObj = obj;
    UIBase::Open();
}

void UIWarehouse::RefreshCapacity(const std::string& str, float value) {
    fillStr = str;
    fillValue = value;
}

void UIWarehouse::TakeOutClick() {
    if (warehouseObj) {
        warehouseObj->GivePlayerBp();
        bpDic = WarehouseBpDic(warehouseObj->BpDic());
    }
    Close();
}

void UIWarehouse::ForgetWarehouse(const WarehouseObj* obj) {
    if (warehouseObj == obj) warehouseObj = nullptr;
}

void UIWarehouse::OnClose() {
    if (warehouseObj) warehouseObj->CloseUI();
    warehouseObj = nullptr;
}

}  // namespace Island
