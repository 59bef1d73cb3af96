/*
 * Flips an on/off state and keeps the check graphic and the toggle group in step with it. Clicks,
 * submits and the public setters end in Set, which stores the value, lets the group react, starts
 * the fade and then calls the listeners. group_ is the group assigned, joined_ the one registered
 * with; they can differ while the toggle is disabled.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiUtil.h"

namespace engine {

void Toggle::JoinGroup(ToggleGroup* group) {
    // Leaving the old group first keeps the toggle out of two lists at once; null only leaves.
    if (ToggleGroup* old = joined_.Get(); old && old != group) old->UnregisterToggle(this);
    joined_ = group;
    if (group) group->RegisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    group_ = group;
    if (isActiveAndEnabled()) {
        JoinGroup(group);
        if (group && isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    PlayEffect(true);
}

void Toggle::Set(bool value, bool sendCallback) {
    if (isOn_ == value) return;
    isOn_ = value;
    ToggleGroup* g = group_.Get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // The new value is already stored, so AnyTogglesOn counts it. Switching off the last lit
        // toggle of a strict group therefore sets isOn_ back to true, and listeners get true.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            isOn_ = true;
            g->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    // Comes last because a listener may destroy this toggle.
    if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = graphic_.Get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::InternalToggle() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) {
    InternalToggle();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    JoinGroup(group_.Get());
    PlayEffect(true);
}

void Toggle::OnDisable() {
    // group_ stays set, so OnEnable can join again.
    JoinGroup(nullptr);
    Selectable::OnDisable();
}

void Toggle::Start() {
    PlayEffect(true);
}

void Toggle::ReadFields(FieldReader& reader) {
    Selectable::ReadFields(reader);
    reader.Read("isOn", isOn_);
    reader.ReadComponentRef("graphic", graphic_);
    reader.ReadComponentRef("group", group_);
    reader.ReadEnum("toggleTransition", toggleTransition, {"None", "Fade"});
}

void Toggle::RemapReferences(const Remap& map) {
    Selectable::RemapReferences(map);
    RemapHandle(graphic_, map);
    RemapHandle(group_, map);
    // Cleared instead of remapped: JoinGroup registers afresh, with no earlier group to leave.
    joined_.Reset();
}

}  // namespace engine
