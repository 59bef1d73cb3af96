/*
 * Pages through the rules with a single step number that names both the animation state and the
 * text. Opening starts again at page 1, the buttons keep the step between 1 and the page limit,
 * and each change is drawn by the same routine.
 */
#include "src/App/Game/UIHint.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/tween/Tweening.h"
#include "src/App/AppFaceMgr.h"
#include "src/Common/UIButton.h"

namespace Game {

void UIHint::OnInit() {
    panelRect = Find<engine::RectTransform>("Root/Panel");
    panelText = Find<Common::UIText>("Root/Panel/UIText");
    anim = Find<engine::Animator>("Root/Anim");
    nextBt = Find("Root/NextBt");
    upBt = Find("Root/UpBt");
    if (auto* bt = Find<Common::UIButton>("Root/NextBt")) bt->OnClick([this] { NextClick(); });
    if (auto* bt = Find<Common::UIButton>("Root/UpBt")) bt->OnClick([this] { UpClick(); });
    if (auto* bt = Find<Common::UIButton>("Root/Bt_Close")) bt->OnClick([this] { Close(); });
}

void UIHint::OnLanguage() {
    UIBase::OnLanguage();
    // A hidden window needs no new text, because the next opening draws its page afresh.
    if (IsShow() && panelText)
        panelText->SetText(App::AppFaceMgr::Instance().GetLanguage("Hint_" + std::to_string(step)));
}

void UIHint::OnShow() {
    step = 1;
    ShowHint();
}

void UIHint::NextClick() {
    if (step >= maxStep) return;
    ++step;
    ShowHint();
}

void UIHint::UpClick() {
    if (step <= 1) return;
    --step;
    ShowHint();
}

// Expects a step within the limits. The button that would lead past an end is hidden: on page 1 of
// 10 only next shows, on page 10 only back.
void UIHint::ShowHint() {
    const std::string key = "Hint_" + std::to_string(step);
    if (anim) anim->Play(key);
    if (panelRect) {
        // The page opens sideways, from a thin line to its full width.
        panelTween_.Kill(false);
        panelRect->SetLocalScale({0.0f, 1.0f, 1.0f});
        panelTween_ = engine::DoScaleX(panelRect.Get(), 1.0f, kPanelGrowTime);
    }
    if (panelText) panelText->SetText(App::AppFaceMgr::Instance().GetLanguage(key));
    if (upBt) upBt->SetActive(step > 1);
    if (nextBt) nextBt->SetActive(step < maxStep);
}

}  // namespace Game
