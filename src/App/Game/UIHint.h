#pragma once
// The rules window of the card game: ten illustrated pages, each a drawn picture (animation
// state "Hint_<n>" of "Root/Anim") above a short text (language key "Hint_<n>"), paged with the
// back and next buttons. Opened by the table at level 1 and by the pause window. Template
// "UI/UIHint". Main thread only.

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Sequence.h"
#include "src/Common/UIText.h"
#include "src/VelkResFrame/UIBase.h"

namespace Game {

class UIHint final : public VelkResFrame::UIBase {
public:
    static constexpr int kMaxStep = 10;
    static constexpr float kPanelGrowTime = 0.3f;

    [[nodiscard]] Layer UILayer() const override { return Layer::Guide; }

    void OnInit() override;
    /// Re-texts the page in the new language.
    void OnLanguage() override;
    /// One page on, while there is one.
    void NextClick();
    /// One page back, while there is one.
    void UpClick();
    /// Shows page `step`.
    void ShowHint();

    [[nodiscard]] int Step() const { return step; }

    int step = 1;
    int maxStep = kMaxStep;

    engine::Handle<engine::RectTransform> panelRect;
    engine::Handle<Common::UIText> panelText;
    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::GameObject> nextBt;
    engine::Handle<engine::GameObject> upBt;

protected:
    void OnShow() override;

private:
    engine::Tween panelTween_;
};

}  // namespace Game
