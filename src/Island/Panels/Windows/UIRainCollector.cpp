/*
 * Shows the stored water of one building and lets the player collect it. Open binds the building,
 * Refresh copies its state into the texts and the bar, and closing tells the building and unbinds
 * it.
 */
#include "src/Island/Panels/Windows/UIRainCollector.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/util/NumberText.h"
#include "src/Common/UIButton.h"
#include "src/Common/UIText.h"
#include "src/Island/World/Data/BackpackMgr.h"

#include "src/Island/World/Objects/BaseWaterCollectionObj.h"

namespace Island {

void UIRainCollector::Open(BaseWaterCollectionObj* building) {
    // Bound before opening, because OnShow refreshes from it.
    obj = building;
    UIBase::Open();
}

void UIRainCollector::OnInit() {
    UIBase_Size::OnInit();
    if (auto* icon = Find<engine::Image>("Root/Panel/Target/Item/Icon"))
        icon->SetSprite(BackpackMgr::GetIcon(BaseWaterCollectionObj::kWater));
    if (auto* text = Find<Common::UIText>("Root/Panel/Content/Text"))
        if (auto row = BackpackMgr::Instance().GetData(BaseWaterCollectionObj::kWater))
            text->SetText(row->content);
    if (auto* b = Find<Common::UIButton>("Root/Panel/CollectBt")) b->OnClick([this] { Click(); });
    if (auto* b = Find<Common::UIButton>("Root/Top/CloseBt")) b->OnClick([this] { Close(); });
}

void UIRainCollector::Refresh() {
    if (!obj) return;
    countStr = std::to_string(obj->Count()) + "/" + std::to_string(obj->MaxCount());
    const float total = obj->TotalTime();
    // A total time of 0 would divide by zero, so the bar stays empty.
    fillValue = total > 0.0f ? obj->CurTime() / total : 0.0f;
    fillStr = "进度: " + engine::FormatFloat(obj->CurTime()) + "/" + engine::FormatFloat(total);
    // The values above are kept even without a window object, so the getters still answer.
    if (!game()) return;
    if (auto* t = Find<Common::UIText>("Root/Panel/Target/Item/Count")) t->SetText(countStr);
    if (auto* fill = Find<engine::Image>("Root/Panel/ProgressBar/Fill")) fill->SetFillAmount(fillValue);
    if (auto* t = Find<Common::UIText>("Root/Panel/ProgressBar/Text")) t->SetText(fillStr);
}

void UIRainCollector::Click() {
    if (!obj || obj->Count() <= 0) return;
    obj->Get();
    Close();
}

// Drops the pointer if it is this building, so later calls don't reach a building that is gone;
// another building's panel is left alone.
void UIRainCollector::ForgetCollector(const BaseWaterCollectionObj* building) {
    if (obj == building) obj = nullptr;
}

void UIRainCollector::OnClose() {
    // Told before the pointer is cleared; a forgotten building is not called.
    if (obj) obj->UIClose();
    obj = nullptr;
}

}  // namespace Island
