/*
 * Shows a copy of one warehouse's goods in a pool of cells that grows as needed and is reused
 * between shows. Open stores the copy and the warehouse before it opens the window, because OnShow
 * fills the cells from them. Capacity is kept apart from the goods and drawn whenever it arrives
 * or the window shows. Closing notifies the warehouse and drops the pointer, so the next Open has
 * to supply it again.
 */
#include "src/Island/Panels/Windows/UIWarehouse.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "src/Common/UIButton.h"
#include "src/Common/UIText.h"
#include "src/Island/Panels/Windows/CellPulse.h"
#include "src/Island/Panels/Windows/UIItemDetails.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Objects/WarehouseObj.h"

namespace Island {

namespace {

// Gives null for a missing object, path or component alike, so callers need one test only.
template <class T>
T* Child(engine::GameObject* go, const char* path) {
    engine::Transform* t = go ? go->transform()->Find(path) : nullptr;
    return t ? t->GetComponent<T>() : nullptr;
}

}  // namespace

void UIWarehouseBpItem::Init(engine::GameObject* view) {
    game = view;
    if (auto* b = view ? view->GetComponent<Common::UIButton>() : nullptr) b->OnClick([this] { Click(); });
}

void UIWarehouseBpItem::Init(const std::string& itemKey, int itemCount) {
    key = itemKey;
    count = itemCount;
    if (auto* icon = Child<engine::Image>(game.Get(), "Icon")) icon->SetSprite(BackpackMgr::GetIcon(key));
    if (auto* text = Child<Common::UIText>(game.Get(), "Count")) text->SetText(std::to_string(count));
    SetActive(true);
}

// The flag is kept even when the cell has no view, so Active() still tells whether the cell is in
// use.
void UIWarehouseBpItem::SetActive(bool value) {
    active = value;
    if (auto* go = game.Get()) go->SetActive(value);
}

void UIWarehouseBpItem::Click() {
    VelkResFrame::UIMgr::GetUI<UIItemDetails>().Open(key, count, BackpackMgr::GetIcon(key));
    PulseCell(game.Get(), pulse);
}

void UIWarehouse::Open(const WarehouseBpDic& dic, WarehouseObj* obj) {
    bpDic = WarehouseBpDic(dic);  // the dictionary copies by construction only
    warehouseObj = obj;
    UIBase::Open();
}

void UIWarehouse::OnInit() {
    UIBase_Size::OnInit();
    if (engine::Transform* t = game()->transform()->Find("Root/Content/Warehouse/Layout/BpItem")) {
        itemTemplate = t->gameObject();
        t->gameObject()->SetActive(false);
    }
    if (auto* b = Find<Common::UIButton>("Root/Content/TakeOutBt")) {
        takeOutBt = b->gameObject();
        b->OnClick([this] { TakeOutClick(); });
    }
    if (auto* b = Find<Common::UIButton>("Root/Top/CloseBt")) b->OnClick([this] { Close(); });
}

void UIWarehouse::OnShow() {
    if (auto* bt = takeOutBt.Get()) bt->SetActive(!bpDic.empty());
    engine::GameObject* tpl = itemTemplate.Get();
    while (tpl && uIWarehouseBpItems.size() < bpDic.size()) {
        // The cell's click handler captures its address; held by unique_ptr, the cell stays in
        // place when the vector grows.
        auto item = std::make_unique<UIWarehouseBpItem>();
        item->Init(engine::Instantiate(*tpl, tpl->transform()->parent()));
        uIWarehouseBpItems.push_back(std::move(item));
    }
    size_t i = 0;
    for (const auto& [key, count] : bpDic) {
        // Without a template no cells can be added, so there may be fewer cells than goods; the
        // rest are not drawn.
        if (i >= uIWarehouseBpItems.size()) break;
        uIWarehouseBpItems[i++]->Init(key, count);
    }
    // Cells left from a fuller show are hidden, not destroyed: after 5 goods, a show with 3 fills
    // the first three and hides two.
    for (; i < uIWarehouseBpItems.size(); ++i) uIWarehouseBpItems[i]->SetActive(false);
    ShowCapacity();
}

void UIWarehouse::RefreshCapacity(const std::string& str, float value) {
    fillStr = str;
    fillValue = value;
    ShowCapacity();
}

void UIWarehouse::ShowCapacity() {
    // Capacity may be set before the window has an object; the values are kept and OnShow draws
    // them later.
    if (!game()) return;
    if (auto* fill = Find<engine::Image>("Root/Content/ProgressBar/Fill")) fill->SetFillAmount(fillValue);
    if (auto* text = Find<Common::UIText>("Root/Content/ProgressBar/Text")) text->SetText(fillStr);
}

// The goods are copied back after the move, so bpDic holds what stayed behind. This must come
// before Close, as OnClose clears the pointer.
void UIWarehouse::TakeOutClick() {
    if (warehouseObj) {
        warehouseObj->GivePlayerBp();
        bpDic = WarehouseBpDic(warehouseObj->BpDic());
    }
    Close();
}

void UIWarehouse::ForgetWarehouse(const WarehouseObj* obj) {
    // The comparison keeps the panel bound when some other warehouse goes.
    if (warehouseObj == obj) warehouseObj = nullptr;
}

void UIWarehouse::OnClose() {
    // The warehouse is told while the pointer is still set; after ForgetWarehouse it is null and
    // the call is skipped.
    if (warehouseObj) warehouseObj->CloseUI();
    warehouseObj = nullptr;
}

}  // namespace Island
