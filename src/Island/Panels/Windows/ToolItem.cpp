/*
 * Ties one tool row to one card view and forwards taps to the window, handing ClickList both the
 * row and the card. A tap doesn't mark the card here; the mark changes only through Select.
 */
#include "src/Island/Panels/Windows/ToolItem.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "src/Common/UIButton.h"
#include "src/Common/UIText.h"
#include "src/Island/Panels/Windows/UIWorkbench.h"
#include "src/Island/World/Data/BackpackMgr.h"

namespace Island {

void ToolItem::Init(engine::GameObject* go, RowPtr row, UIWorkbench* window) {
    view = engine::Handle<engine::GameObject>(go);
    data = std::move(row);
    ui = window;
    // The row and window are stored before this check, so Data and Icon work without a view.
    if (!go || !data) return;
    engine::Transform* t = go->transform();
    if (auto* s = t->Find("Select")) {
        select = engine::Handle<engine::GameObject>(s->gameObject());
        s->gameObject()->SetActive(false);
    }
    if (auto* i = t->Find("Icon"))
        if (auto* image = i->gameObject()->GetComponent<engine::Image>()) image->SetSprite(Icon());
    if (auto* n = t->Find("NameText"))
        if (auto* text = n->gameObject()->GetComponent<Common::UIText>()) text->SetText(data->name);
    // The handler captures this, so the card must keep its address while the button can fire.
    if (auto* bt = go->GetComponent<Common::UIButton>()) bt->OnClick([this] { Click(); });
}

void ToolItem::Click() {
    if (ui && data) ui->ClickList(data, this);
}

void ToolItem::Select(bool selected) {
    if (auto* s = select.Get()) s->SetActive(selected);
}

bool ToolItem::IsSelected() const {
    // The mark's own active flag is the selection state, so a card without a Select child reads as
    // unselected.
    const auto* s = select.Get();
    return s && s->activeSelf();
}

std::shared_ptr<engine::Sprite> ToolItem::Icon() const {
    return data ? BackpackMgr::GetIcon(data->Key) : nullptr;
}

}  // namespace Island
