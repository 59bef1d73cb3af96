#include "src/Island/Panels/Windows/UIRainCollector.h"

#include <string>

#include "engine/util/NumberText.h"

#include "src/Island/World/Objects/BaseWaterCollectionObj.h"

namespace Island {

void UIRainCollector::Open(BaseWaterCollectionObj* building) {
    obj = building;
    UIBase::Open();
}

void UIRainCollector::Refresh() {
    if (!obj) return;
    countStr = std::to_string(obj->Count()) + "/" + std::to_string(obj->MaxCount());
    const float total = obj->TotalTime();
    fillValue = total > 0.0f ? obj->CurTime() / total : 0.0f;
    fillStr = "进度: " + engine::FormatFloat(obj->CurTime()) + "/" + engine::FormatFloat(total);
}

void UIRainCollector::Click() {
    if (!obj || obj->Count() <= 0) return;
    obj->Get();
    Close();
}

void UIRainCollector::ForgetCollector(const BaseWaterCollectionObj* building) {
    if (obj == building) obj = nullptr;
}

void UIRainCollector::OnClose() {
    if (obj) obj->UIClose();
    obj = nullptr;
}

}  // namespace Island
