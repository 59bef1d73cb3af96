/*
 * Fades a window's background image around the base Show and Close, looking the image up again at
 * each Show.
 */
#include "src/VelkResFrame/UIBase_BgAlpha.h"

namespace VelkResFrame {

void UIBase_BgAlpha::Show() {
    engine::GameObject* view = game();
    engine::Transform* bg = view ? view->transform()->Find("BG") : nullptr;
    bgImg = bg ? bg->gameObject()->GetComponent<engine::Image>() : nullptr;
    // Read before the base Show, so that showing an open window again skips the fade.
    const bool wasShown = IsShow();
    UIBase::Show();
    if (!wasShown && bgImg) {
        bgImg->CrossFadeAlpha(0.0f, 0.0f, true);
        bgImg->CrossFadeAlpha(1.0f, 0.25f, true);
    }
}

void UIBase_BgAlpha::Close() {
    if (!game()) return;
    SetIsShow(false);
    if (bgImg) bgImg->CrossFadeAlpha(0.0f, 0.2f, true);
    UIBase::Close();
}

}  // namespace VelkResFrame
