/*
 * Pointer clicks and submits both end in Press, which invokes onClick only if the button is active
 * and interactable and every gate in one map shared by all buttons agrees.
 */
#include "engine/ui/Button.h"

#include <map>

namespace engine {

namespace {

// Built on first call, so registering a gate doesn't depend on static initialization order;
// std::less<> lets find take a string_view.
std::map<std::string, Button::PressGate, std::less<>>& Gates() {
    static std::map<std::string, Button::PressGate, std::less<>> gates;
    return gates;
}

}  // namespace

void Button::SetPressGate(std::string_view owner, PressGate gate) {
    if (gate)
        Gates()[std::string(owner)] = std::move(gate);
    else if (auto it = Gates().find(owner); it != Gates().end())
        Gates().erase(it);
}

bool Button::PassesPressGates() const {
    for (const auto& [owner, gate] : Gates())
        if (!gate(*this)) return false;
    return true;
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable() || !PassesPressGates()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
}

}  // namespace engine
