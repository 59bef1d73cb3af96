/*
 * Binds one copy of the row template and fills it with a reward. The Init taking an object must
 * run first, as it finds the icon and count that the Init taking data writes to; the latter also
 * stores the reward that Click reads.
 */
#include "src/Island/Panels/Windows/UIOfflineRewardsBpItem.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/Common/UIButton.h"
#include "src/Island/Panels/Windows/CellPulse.h"
#include "src/Island/Panels/Windows/UIItemDetails.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {

void UIOfflineRewardsBpItem::Init(engine::GameObject* go) {
    game = engine::Handle<engine::GameObject>(go);
    // A failed copy leaves the row unbound; the later calls then skip its missing parts.
    if (!go) return;
    if (auto* bt = go->GetComponent<Common::UIButton>()) bt->OnClick([this] { Click(); });
    if (auto* t = go->transform()->Find("Icon")) icon = t->gameObject()->GetComponent<engine::Image>();
    if (auto* t = go->transform()->Find("Count")) countText = t->gameObject()->GetComponent<engine::Text>();
}

void UIOfflineRewardsBpItem::Init(const UIRewardData& data) {
    uIRewardData = data;
    count = data.count;
    if (icon) {
        icon->SetSprite(data.sprite);
        // Without a sprite the image is switched off rather than drawn blank.
        icon->SetEnabled(data.sprite != nullptr);
    }
    if (countText) countText->SetText(std::to_string(count));
    SetActive(true);
}

void UIOfflineRewardsBpItem::SetActive(bool active) {
    if (game) game->SetActive(active);
}

void UIOfflineRewardsBpItem::Click() {
    // Empty until the first reward is shown; coins have no details to open.
    if (!uIRewardData || !uIRewardData->IsBpType()) return;
    VelkResFrame::UIMgr::GetUI<UIItemDetails>().Open(uIRewardData->bpType, count, uIRewardData->sprite);
    PulseCell(game.Get(), pulse);
}

}  // namespace Island
