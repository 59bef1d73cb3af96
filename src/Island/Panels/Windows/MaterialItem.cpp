/*
 * Init binds a slot's children once, and each InitData call repaints them from the backpack count
 * at that moment, so a later change in the backpack shows only after another InitData.
 */
#include "src/Island/Panels/Windows/MaterialItem.h"

#include "engine/core/Transform.h"
#include "src/Island/World/Data/BackpackMgr.h"

namespace Island {

void MaterialItem::Init(engine::GameObject* go) {
    view = engine::Handle<engine::GameObject>(go);
    if (!go) return;
    if (auto* t = go->transform()->Find("Icon"))
        icon = engine::Handle<engine::Image>(t->gameObject()->GetComponent<engine::Image>());
    if (auto* t = go->transform()->Find("Count"))
        countText = engine::Handle<Common::UIText>(t->gameObject()->GetComponent<Common::UIText>());
}

std::string MaterialItem::Label(int64_t need, int64_t held) {
    const std::string heldText = std::to_string(held);
    // The need comes first: 5 needed with 3 held reads 5/3 with the 3 in red, and 5 held reads a
    // plain 5/5.
    return std::to_string(need) + "/" + (held < need ? "<color=#FF3939>" + heldText + "</color>" : heldText);
}

void MaterialItem::InitData(int needMaterialsType, int need) {
    if (auto* go = view.Get()) go->SetActive(true);
    isShow = true;
    bpItemType = needMaterialsType;
    needCount = need;
    const int64_t held = BackpackMgr::Instance().GetCount(bpItemType);
    isMeet = held >= need;
    if (auto* i = icon.Get()) i->SetSprite(BackpackMgr::GetIcon(bpItemType));
    if (auto* t = countText.Get()) t->SetText(Label(need, held));
}

void MaterialItem::Hide() {
    if (auto* go = view.Get()) go->SetActive(false);
    // The type, need and isMeet keep their last values, so IsMeet can still be true for a hidden
    // slot.
    isShow = false;
}

}  // namespace Island
