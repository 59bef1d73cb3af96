/*
 * Binds one grid cell to its view objects, fills it with an item and passes its tap on. Init looks
 * the parts up once; Show stores the key and count that Click later sends to the grid, along with
 * the sprite the icon holds at that moment. A missing view, child or button leaves a null handle,
 * and the steps that need it are skipped.
 */
#include "src/Island/Panels/Windows/BpItem.h"

#include <string>

#include "src/Island/Panels/Windows/BpPanel.h"
#include "src/Island/Panels/Windows/ItemGoods.h"

namespace Island {
namespace {

template <class T>
T* ChildComponent(engine::GameObject* view, std::string_view path) {
    engine::Transform* t = view ? view->transform()->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void BpItem::Init(engine::GameObject* viewObject, BpPanel* grid) {
    view = engine::Handle<engine::GameObject>(viewObject);
    bpPanel = grid;
    rect = engine::Handle<engine::RectTransform>(viewObject ? viewObject->rectTransform() : nullptr);
    bt =
        engine::Handle<Common::UIButton>(viewObject ? viewObject->GetComponent<Common::UIButton>() : nullptr);
    // The callback captures this, so the cell must stay at one address while the button can fire.
    // BpPanel holds its cells by unique_ptr, so growth of its vector doesn't move them.
    if (bt) bt->OnClick([this] { Click(); });
    icon = engine::Handle<engine::Image>(ChildComponent<engine::Image>(viewObject, "Icon"));
    countText = engine::Handle<Common::UIText>(ChildComponent<Common::UIText>(viewObject, "Count"));
}

void BpItem::Show(int type, int64_t held) {
    bpType = type;
    count = held;
    if (icon) {
        icon->SetSprite(ItemGoods::Icon(type));
        icon->SetEnabled(icon->sprite() != nullptr);  // no white box for a missing icon
    }
    if (countText) countText->SetText(std::to_string(held));
    SetActive(true);
}

void BpItem::SetActive(bool active) {
    isShow = active;
    if (view) view->SetActive(active);
}

std::shared_ptr<engine::Sprite> BpItem::Icon() const {
    return icon ? icon->sprite() : nullptr;
}

void BpItem::Click() {
    if (bpPanel) bpPanel->ItemClick(bpType, count, Icon());
}

}  // namespace Island
