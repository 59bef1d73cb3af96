/*
 * Both open calls store the text before opening, because OnShow copies it into the view. Showing
 * and closing share one timer handle, so each cancels the other's pending step.
 */
#include "src/VelkResFrame/UINotice.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "src/Common/LanguageMgr.h"
#include "src/Common/UIText.h"

namespace VelkResFrame {

void UINotice::Open(const std::string& key) {
    str = Common::LanguageMgr::Instance().GetLanguage(key);
    UIBase::Open();
}

void UINotice::OpenMsg(const std::string& text) {
    str = text;
    UIBase::Open();
}

void UINotice::OnInit() {
    engine::GameObject* panel = Find("Root/BackGround");
    backGround = panel ? panel->transform() : nullptr;
    contentText = Find<Common::UIText>("Root/BackGround/ContentText");
}

void UINotice::OnShow() {
    // A timer left from the previous message would close this one early.
    cor = StopCor(cor);
    if (backGround) {
        engine::Tweens::Kill(backGround.Get());
        backGround->SetLocalScale({1.0f, 0.0f, 1.0f});
        engine::DoScaleY(backGround.Get(), 1.0f, 0.3f);
    }
    if (contentText) contentText->SetText(str);
    cor = Wait(2.0f, [this] { Close(); });
}

void UINotice::Close() {
    if (!game()) return;
    cor = StopCor(cor);
    if (backGround) {
        // An unfold still running would fight the fold over the same scale.
        engine::Tweens::Kill(backGround.Get());
        engine::DoScaleY(backGround.Get(), 0.0f, 0.2f);
    }
    // The real close waits out the 0.2 s fold, so the panel stays visible while it shrinks.
    cor = Wait(0.2f, [this] { UIBase::Close(); });
}

}  // namespace VelkResFrame
