/*
 * Holds one ingredient choice, draws its count label and tells a tap from a long press. InitData
 * fills the slot; Hide clears only isExist and the visuals, so the last item's type, counts and
 * sprite stay behind. For cooking, the needs per item arrive as a CountDic, against which the held
 * count is compared, and SubBpItem then writes the remainder to the backpack. Pointer down starts
 * a timer on the window, and pointer up decides whether the press was a tap.
 */
#include "src/Island/Panels/Windows/FoodMatItem.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/EventTrigger.h"
#include "src/Island/Panels/Windows/UICooking.h"
#include "src/Island/Panels/Windows/UIItemDetails.h"
#include "src/Island/World/Data/BackpackMgr.h"

namespace Island {

void FoodMatItem::Init(engine::GameObject* slotView, UICooking* window, int slot) {
    view = slotView;
    ui = window;
    index = slot;
    if (!slotView) return;
    if (engine::Transform* t = slotView->transform()->Find("Icon"))
        icon = t->gameObject()->GetComponent<engine::Image>();
    if (engine::Transform* t = slotView->transform()->Find("Count"))
        countText = t->gameObject()->GetComponent<Common::UIText>();
    auto* trigger = slotView->GetComponent<engine::EventTrigger>();
    // An existing trigger is reused and the entries are appended to it, so a second Init on the
    // same view would register both handlers again.
    if (!trigger) trigger = slotView->AddComponent<engine::EventTrigger>();
    engine::EventTrigger::Entry down;
    down.eventID = engine::EventTriggerType::PointerDown;
    down.callback.AddListener([this](engine::BaseEventData&) { OnPointerDown(); });
    trigger->triggers.push_back(std::move(down));
    engine::EventTrigger::Entry up;
    up.eventID = engine::EventTriggerType::PointerUp;
    up.callback.AddListener([this](engine::BaseEventData&) { OnPointerUp(); });
    trigger->triggers.push_back(std::move(up));
}

void FoodMatItem::InitData(int type, std::shared_ptr<engine::Sprite> itemSprite, int64_t held,
                           int64_t perDish) {
    bpType = type;
    sprite = std::move(itemSprite);
    count = held;
    groupCount = perDish;
    isExist = true;
    if (icon) {
        icon->SetSprite(sprite);
        icon->gameObject()->SetActive(true);
    }
    if (countText) {
        countText->SetText(std::to_string(count));
        countText->gameObject()->SetActive(true);
    }
}

void FoodMatItem::Hide() {
    isExist = false;
    if (icon) icon->gameObject()->SetActive(false);
    if (countText) countText->gameObject()->SetActive(false);
}

void FoodMatItem::Click() {
    if (index == 0 || !isExist) return;
    Hide();
    if (!ui) return;
    ui->RefreshCookingPanel();
    ui->RefreshTarget();
}

void FoodMatItem::RefreshCount() {
    if (isExist) count = BackpackMgr::Instance().GetCount(bpType);
}

void FoodMatItem::SetCookingCount(int64_t cookingCount, const CountDic& dic) {
    const auto it = dic.find(bpType);
    if (!isExist || it == dic.end() || !countText) return;
    // The left number is this slot's own need, while the colour follows the total over all slots.
    // For 3 dishes at 2 pieces each, with another slot needing 3 of the same item, the total is 9,
    // so 8 held reads 6/8 with the 8 in red.
    const std::string held =
        count < it->second ? "<color=#FF3939>" + std::to_string(count) + "</color>" : std::to_string(count);
    countText->SetText(std::to_string(GetCount(cookingCount)) + "/" + held);
}

bool FoodMatItem::PD_IsCanCooking(int64_t cookingCount, const CountDic& dic) const {
    const auto it = dic.find(bpType);
    // The total decides when there is one, so two slots of the same item can't both pass on the
    // same pieces; without an entry the slot's own need is used.
    return count >= (it != dic.end() ? it->second : GetCount(cookingCount));
}

void FoodMatItem::SubBpItem(int64_t cookingCount) {
    BackpackMgr& bp = BackpackMgr::Instance();
    // Reads the backpack again instead of the cached count, so slots sharing an item each take
    // their part: from 10, shares of 6 and 3 leave 4, then 1. Enough must be held beforehand, as
    // the subtraction has no lower bound.
    count = bp.GetCount(bpType) - GetCount(cookingCount);
    bp.Set(static_cast<BpItemType>(bpType), count);
}

void FoodMatItem::StopPress() {
    if (ui) cor = ui->StopCor(cor);
}

void FoodMatItem::OnPointerDown() {
    StopPress();
    isHolding = true;
    isDetails = false;
    if (!ui) return;
    cor = ui->Wait(pressDuration, [this] {
        // The timer has fired, so its handle is dropped before anything else. A slot that was
        // emptied during the press opens nothing.
        cor.Reset();
        if (!isHolding || !isExist) return;
        isDetails = true;
        engine::Log::Info("长按事件触发");
        VelkResFrame::UIMgr::GetUI<UIItemDetails>().Open(bpType, count, sprite);
    });
}

void FoodMatItem::OnPointerUp() {
    StopPress();
    const bool wasHolding = isHolding;
    isHolding = false;
    // isDetails is set once the long press has opened the details, which keeps the release from
    // also emptying the slot. A release without a press before it is ignored.
    if (wasHolding && !isDetails) Click();
    isDetails = false;
}

}  // namespace Island
