#pragma once
// Internal to engine/ui: the walk of a canvas's tree in draw order that drawing and raycasting
// share. Inactive objects, disabled graphics and nested canvases that sort on their own are
// skipped; canvas groups and masks are folded into the state handed to each graphic.

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiCast.h"

namespace engine::ui_detail {

struct WalkState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // screen pixels, origin bottom-left
};

/// `enter(go, state)` is asked before the children of `go` are walked (with the state they will
/// get) and may return false to skip them; `visit(graphic, state, hidden)` gets each enabled
/// graphic in draw order (`hidden` for the graphic of a Mask that doesn't show it).
template <class Enter, class Visit>
void WalkObject(GameObject* go, WalkState state, bool isCanvasRoot, Enter& enter, Visit& visit) {
    if (!go->activeInHierarchy()) return;
    const Mask* mask = nullptr;
    const RectMask2D* rectMask = nullptr;
    for (const auto& c : go->components()) {
        Component* comp = c.get();
        if (comp->IsDestroying() || !comp->enabled()) continue;
        if (auto* canvas = UiCast<Canvas>(comp)) {
            if (!isCanvasRoot && canvas->overrideSorting()) return;  // drawn as its own canvas
        } else if (auto* group = UiCast<CanvasGroup>(comp)) {
            if (group->ignoreParentGroups()) {
                state.alpha = group->alpha();
                state.interactable = group->interactable();
                state.blocksRaycasts = group->blocksRaycasts();
            } else {
                state.alpha *= group->alpha();
                state.interactable = state.interactable && group->interactable();
                state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
            }
        } else if (auto* m = UiCast<Mask>(comp)) {
            mask = m;
        } else if (auto* rm = UiCast<RectMask2D>(comp)) {
            rectMask = rm;
        }
    }
    for (const auto& c : go->components()) {
        if (c->IsDestroying() || !c->enabled()) continue;
        if (auto* g = UiCast<Graphic>(c.get())) visit(*g, state, mask && !mask->showMaskGraphic);
    }
    if (rectMask || mask) {
        Rect r;
        if (rectMask)
            r = rectMask->ScreenClipRect();
        else if (RectTransform* rt = RectOf(go))
            r = ScreenBounds(*rt);
        state.clip = state.clipped ? Intersect(state.clip, r) : r;
        state.clipped = true;
    }
    if (!enter(go, state)) return;
    const auto& children = go->children();
    for (size_t i = 0; i < children.size(); ++i) WalkObject(children[i].get(), state, false, enter, visit);
}

template <class Enter, class Visit>
void WalkCanvas(Canvas& canvas, Enter enter, Visit visit) {
    WalkObject(canvas.gameObject(), WalkState{}, true, enter, visit);
}

}  // namespace engine::ui_detail
