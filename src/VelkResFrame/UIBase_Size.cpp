/*
 * Wraps the base Show and Close in a scale animation of "Root" and a fade of "BG". Both directions
 * keep their tween in sq, so each can cancel what the other left running.
 */
#include "src/VelkResFrame/UIBase_Size.h"

#include "engine/tween/TransformTweens.h"

namespace VelkResFrame {

void UIBase_Size::FindParts() {
    engine::GameObject* view = game();
    root = view ? view->transform()->Find("Root") : nullptr;
    bg = view ? view->transform()->Find("BG") : nullptr;
    bgImg = bg ? bg->gameObject()->GetComponent<engine::Image>() : nullptr;
}

void UIBase_Size::Show() {
    FindParts();
    // An open window keeps its scale, and a pop-in under way isn't restarted.
    if (IsShow()) {
        UIBase::Show();
        return;
    }
    if (root) root->SetLocalScale(engine::Vector3::zero());
    // A pending pop-out must never finish: its completion would close the window again.
    sq.Kill(false);
    UIBase::Show();
    if (root) {
        sq = engine::Sequence::Create()
                 .Append(engine::DoScale(root.Get(), 1.1f, 0.2f))
                 .Append(engine::DoScale(root.Get(), 1.0f, 0.05f))
                 .SetEase(engine::Ease::OutQuad)
                 .SetOwner(game());
    }
    if (bgImg) {
        bgImg->CrossFadeAlpha(0.0f, 0.0f, true);
        bgImg->CrossFadeAlpha(1.0f, 0.25f, true);
    }
}

void UIBase_Size::Close() {
    if (!game()) return;
    // Cleared before the fold starts, so a Show during it takes the full pop-in path.
    SetIsShow(false);
    sq.Kill(false);
    if (bgImg) bgImg->CrossFadeAlpha(0.0f, 0.2f, true);
    // With nothing to fold there is no completion to wait for.
    if (!root) {
        UIBase::Close();
        return;
    }
    sq = engine::DoScale(root.Get(), 0.0f, 0.2f)
             .SetEase(engine::Ease::OutQuad)
             .SetOwner(game())
             .OnComplete([this] { UIBase::Close(); });
}

}  // namespace VelkResFrame
