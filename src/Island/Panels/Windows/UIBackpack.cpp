#include "src/Island/Panels/Windows/UIBackpack.h"

#include <algorithm>
#include <string>

#include "engine/routine/Waits.h"
#include "src/Island/Panels/Windows/ItemGoods.h"
#include "src/Island/World/IAppFace.h"

namespace Island {

void UIBackpack::OnInit() {
    UIBase_Size::OnInit();
    slotTemplate = engine::Handle<engine::GameObject>(Find("Root/Content/Bp/Layout/BpItem"));
    if (slotTemplate) slotTemplate->SetActive(false);
    if (auto* close = Find<Common::UIButton>("Root/Top/CloseBt")) close->OnClick([this] { Close(); });
    addBpItem = engine::Handle<Common::UIButton>(Find<Common::UIButton>("Root/Content/Bp/Layout/AddItem"));
    if (addBpItem) addBpItem->OnClick([this] { AddBackpackClick(); });
    if (auto* more = Find<Common::UIText>(addBpItem ? addBpItem->gameObject() : nullptr, "Text", true))
        more->SetText("+" + std::to_string(ItemGoods::ExtendSize()));
    uIBackpackBpItems.clear();
    // The grid settles in its first frame; scrolling comes after.
    sr = engine::Handle<engine::ScrollRect>(Find<engine::ScrollRect>("Root/Content/Bp"));
    if (sr) {
        sr->SetEnabled(false);
        StartCor(EnableScrollIE());
    }
}

engine::Routine UIBackpack::EnableScrollIE() {
    co_await engine::WaitForEndOfFrame();
    if (sr) sr->SetEnabled(true);
}

void UIBackpack::OnShow() {
    RefreshBpCapacity();
    size_t next = 0;
    for (const auto& [key, count] : ItemGoods::Stacks()) {
        if (count < 1) continue;
        if (next >= uIBackpackBpItems.size()) break;  // never more stacks than capacity
        uIBackpackBpItems[next++]->Init(key, count);
    }
    for (; next < uIBackpackBpItems.size(); ++next) uIBackpackBpItems[next]->SetActive(false);
    if (addBpItem) addBpItem->transform()->SetAsLastSibling();
    // Opened before its first frame ended, the scroll view waits no more than that.
    if (sr && !sr->enabled()) StartCor(EnableScrollIE());
}

void UIBackpack::RefreshBpCapacity() {
    const int capacity = ItemGoods::Capacity();
    while (slotTemplate && static_cast<int>(uIBackpackBpItems.size()) < capacity) {
        engine::GameObject* copy = engine::Instantiate(*slotTemplate, slotTemplate->transform()->parent());
        if (!copy) break;
        // Named by position, so each slot has a path of its own.
        copy->SetName("BpItem_" + std::to_string(uIBackpackBpItems.size()));
        copy->SetActive(true);
        auto slot = std::make_unique<UIBackpackBpItem>();
        slot->Init(copy);
        uIBackpackBpItems.push_back(std::move(slot));
    }
    if (addBpItem) {
        addBpItem->gameObject()->SetActive(capacity < ItemGoods::CapacityMax());
        addBpItem->transform()->SetAsLastSibling();
    }
}

void UIBackpack::AddBackpackClick() {
    AppFace::Instance().PlayRewardedAd(kAdType, [](const Common::AdCallBackData& result) {
        if (!result.ok) return;
        // The button may have been tapped twice before the ads paid: never past the largest size.
        const int capacity = ItemGoods::Capacity();
        if (capacity >= ItemGoods::CapacityMax()) return;
        ItemGoods::SetCapacity(std::min(capacity + ItemGoods::ExtendSize(), ItemGoods::CapacityMax()));
        VelkResFrame::UIMgr::GetUI<UIBackpack>().RefreshBpCapacity();
    });
}

}  // namespace Island
