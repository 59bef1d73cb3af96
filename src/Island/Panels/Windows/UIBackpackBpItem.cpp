/*
 * The two Init overloads split the work: one binds the view and its button, the other fills the
 * bound slot with a stack and may run again at each refresh. Both finish through SetActive, whose
 * flag decides whether Click opens the details.
 */
#include "src/Island/Panels/Windows/UIBackpackBpItem.h"

#include "src/Island/Panels/Windows/CellPulse.h"
#include "src/Island/Panels/Windows/ItemGoods.h"
#include "src/Island/Panels/Windows/UIItemDetails.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {
namespace {

template <class T>
T* ChildComponent(engine::GameObject* go, std::string_view path) {
    engine::Transform* t = go ? go->transform()->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void UIBackpackBpItem::Init(engine::GameObject* slot) {
    view = engine::Handle<engine::GameObject>(slot);
    countText = engine::Handle<Common::UIText>(ChildComponent<Common::UIText>(slot, "Count"));
    icon = engine::Handle<engine::Image>(ChildComponent<engine::Image>(slot, "Icon"));
    bt = engine::Handle<Common::UIButton>(slot ? slot->GetComponent<Common::UIButton>() : nullptr);
    // Captures this, so the slot object must not move or die while its button can fire.
    if (bt) bt->OnClick([this] { Click(); });
    SetActive(false);
}

void UIBackpackBpItem::Init(const std::string& itemKey, int64_t held) {
    // Click passes this pair on, so the details get the count as of the last fill.
    key = itemKey;
    count = held;
    if (icon) {
        icon->SetSprite(ItemGoods::Icon(itemKey));
        icon->SetEnabled(icon->sprite() != nullptr);  // no white box for a missing icon
    }
    if (countText) countText->SetText(std::to_string(held));
    SetActive(true);
}

void UIBackpackBpItem::SetActive(bool active) {
    // The key and count stay as they were, so an emptied slot still carries its former stack and
    // only isActive tells the difference.
    isActive = active;
    // The frame stays; only what it shows goes.
    if (icon) icon->gameObject()->SetActive(active);
    if (countText) countText->gameObject()->SetActive(active);
    if (bt) bt->SetInteractable(active);
}

void UIBackpackBpItem::Click() {
    if (!isActive) return;
    VelkResFrame::UIMgr::GetUI<UIItemDetails>().BpOpen(key, count, icon ? icon->sprite() : nullptr);
    PulseCell(view.Get(), pulse_);
}

}  // namespace Island
