/*
 * Gives a UI control its look for the states normal, highlighted, pressed, selected and disabled.
 * Pointer and selection events only set flags; one function derives the state from them by fixed
 * priority, and another shows it as a tint or a replacement sprite. Setters and events end in
 * EvaluateAndTransitionToSelectionState, which does nothing while the component is inactive, so
 * OnEnable applies the look afresh. Canvas groups can also disable the control, and Update watches
 * their version number for that.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiUtil.h"

namespace engine {

void Selectable::SetInteractable(bool v) {
    if (interactable_ == v) return;
    interactable_ = v;
    if (!v) {
        // Dropped here so that a press begun before the control was disabled doesn't show as
        // pressed once it is enabled again.
        isPointerDown_ = false;
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransitionToSelectionState();
}

// The control's own flag is not enough: the canvas groups must allow interaction too, and without
// a game object the answer is false.
bool Selectable::IsInteractable() const {
    return interactable_ && gameObject() && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::SetTransition(Transition t) {
    transition_ = t;
    EvaluateAndTransitionToSelectionState(true);
}

// Falls back to a graphic on the same object when no target is set, so the result can still be
// null and callers check it.
Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = targetGraphic_.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    targetGraphic_ = g;
    EvaluateAndTransitionToSelectionState(true);
}

// Null when the target is some other kind of graphic; a sprite swap then has no effect.
Image* Selectable::image() const {
    return dynamic_cast<Image*>(targetGraphic());
}

void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::SetSpriteState(const SpriteState& s) {
    spriteState_ = s;
    EvaluateAndTransitionToSelectionState();
}

// The order of the tests is the priority. A selected control under the pointer shows as selected,
// not highlighted, and a disabled one ignores the other flags, though they stay recorded and count
// again once it is enabled.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // A selection change in progress is not interrupted by another one started from its own
    // callbacks.
    if (!es || es->alreadySelecting()) return;
    // The flag behind the selected look is not touched here; it follows when OnSelect arrives.
    es->SetSelectedGameObject(gameObject());
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    switch (transition_) {
        case Transition::ColorTint: {
            Graphic* g = targetGraphic();
            if (!g) return;
            // Also the colour used if the state matches none of the cases below.
            Color c = colors_.normalColor;
            switch (state) {
                case SelectionState::Normal:
                    c = colors_.normalColor;
                    break;
                case SelectionState::Highlighted:
                    c = colors_.highlightedColor;
                    break;
                case SelectionState::Pressed:
                    c = colors_.pressedColor;
                    break;
                case SelectionState::Selected:
                    c = colors_.selectedColor;
                    break;
                case SelectionState::Disabled:
                    c = colors_.disabledColor;
                    break;
            }
            // The multiplier scales the chosen colour before the fade. An instant change is a fade
            // of length 0.
            g->CrossFadeColor(c * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true, true);
            break;
        }
        case Transition::SpriteSwap: {
            Image* img = image();
            if (!img) return;
            // Stays null for the normal state, which removes the override and so brings back the
            // image's own sprite. A state without a sprite of its own ends up the same way.
            std::shared_ptr<Sprite> s;
            switch (state) {
                case SelectionState::Normal:
                    break;
                case SelectionState::Highlighted:
                    s = spriteState_.highlightedSprite;
                    break;
                case SelectionState::Pressed:
                    s = spriteState_.pressedSprite;
                    break;
                case SelectionState::Selected:
                    s = spriteState_.selectedSprite;
                    break;
                case SelectionState::Disabled:
                    s = spriteState_.disabledSprite;
                    break;
            }
            img->SetOverrideSprite(s);
            break;
        }
        // Neither of these changes the graphic here.
        case Transition::None:
        case Transition::Animation:
            break;
    }
}

void Selectable::EvaluateAndTransitionToSelectionState(bool instant) {
    if (!isActiveAndEnabled()) return;
    // Noted only once the component is known to be active, so a group change that happens while it
    // is inactive is still picked up by Update or OnEnable. Without this line Update would
    // evaluate again in every frame after the first change.
    seenGroupVersion_ = CanvasGroup::version();
    DoStateTransition(currentSelectionState(), instant);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    // Other buttons neither press nor release the control, so letting go of the right button
    // doesn't end a left press.
    if (e.button != PointerEventData::InputButton::Left) return;
    isPointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // The look after the release depends on the remaining flags: selected if the control holds the
    // selection, otherwise highlighted if the pointer is still inside, otherwise normal.
    isPointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnEnable() {
    // Applied without a fade, so the control appears in its right state at once.
    EvaluateAndTransitionToSelectionState(true);
}

void Selectable::OnDisable() {
    // Cleared because the matching exit, release or deselect event may not arrive while the
    // component is off, and a stale flag would show after it is enabled again.
    isPointerInside_ = isPointerDown_ = hasSelection_ = false;
    if (transition_ == Transition::ColorTint) {
        // The look is reset directly, since the usual evaluation returns early for an inactive
        // component. White leaves the graphic's own colour untinted.
        if (Graphic* g = targetGraphic()) g->CrossFadeColor(Color::white(), 0.0f, true, true);
    } else if (transition_ == Transition::SpriteSwap) {
        if (Image* img = image()) img->SetOverrideSprite(nullptr);
    }
}

void Selectable::Update() {
    // A canvas group above changed: the disabled look may have to follow.
    if (seenGroupVersion_ != CanvasGroup::version()) EvaluateAndTransitionToSelectionState();
}

void Selectable::OnTransformParentChanged() {
    // The new parents may bring other canvas groups with them, which can change whether
    // interaction is allowed.
    EvaluateAndTransitionToSelectionState();
}

void Selectable::ReadFields(FieldReader& reader) {
    reader.Read("interactable", interactable_);
    reader.ReadEnum("transition", transition_, {"None", "ColorTint", "SpriteSwap", "Animation"});
    reader.ReadComponentRef("targetGraphic", targetGraphic_);
    // The nested object gets a reader of its own. If it is absent or not an object, the colours
    // keep the values they had.
    if (const Json* c = reader.Raw("colors"); c && c->is_object()) {
        FieldReader sub(*c, "colors", gameObject());
        sub.Read("normalColor", colors_.normalColor);
        sub.Read("highlightedColor", colors_.highlightedColor);
        sub.Read("pressedColor", colors_.pressedColor);
        sub.Read("selectedColor", colors_.selectedColor);
        sub.Read("disabledColor", colors_.disabledColor);
        sub.Read("colorMultiplier", colors_.colorMultiplier);
        sub.Read("fadeDuration", colors_.fadeDuration);
        // The nested reader's errors would be lost with it, so they are handed to the outer one.
        // Keys that nobody read are reported with their path: a misspelt "normalColour" becomes
        // "unknown field colors.normalColour".
        for (const auto& e : sub.errors()) reader.AddError(e);
        for (const auto& u : sub.UnreadFields()) reader.AddError("unknown field colors." + u);
    }
    // Handled like the colours, but the entries are sprite assets.
    if (const Json* s = reader.Raw("spriteState"); s && s->is_object()) {
        FieldReader sub(*s, "spriteState", gameObject());
        sub.ReadAsset("highlightedSprite", spriteState_.highlightedSprite);
        sub.ReadAsset("pressedSprite", spriteState_.pressedSprite);
        sub.ReadAsset("selectedSprite", spriteState_.selectedSprite);
        sub.ReadAsset("disabledSprite", spriteState_.disabledSprite);
        for (const auto& e : sub.errors()) reader.AddError(e);
        for (const auto& u : sub.UnreadFields()) reader.AddError("unknown field spriteState." + u);
    }
}

void Selectable::RemapReferences(const Remap& map) {
    RemapHandle(targetGraphic_, map);
}

}  // namespace engine
