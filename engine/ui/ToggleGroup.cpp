/*
 * Enforces the one-on rule over a list of registered toggles held by handle. A toggle calls
 * NotifyToggleOn from its own Set, and the group answers by calling Set on the others, so the two
 * classes recurse into each other; Set returning early on an unchanged value ends the recursion.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (!toggle) return;
    for (auto& h : toggles_)
        if (h.Get() == toggle) return;
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Also sweeps out handles whose toggle is gone.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [toggle](const Handle<Toggle>& h) { return !h || h.Get() == toggle; }),
                   toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Iterates a copy, since listeners run by SetIsOn may register or unregister toggles.
    auto snapshot = toggles_;
    for (auto& h : snapshot) {
        Toggle* t = h.Get();
        if (!t || t == toggle) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& h : toggles_)
        if (Toggle* t = h.Get(); t && t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& h : toggles_)
        if (Toggle* t = h.Get(); t && t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff_;
    // Without this, Set would switch the last lit toggle of a strict group straight back on.
    allowSwitchOff_ = true;
    auto snapshot = toggles_;
    for (auto& h : snapshot)
        if (Toggle* t = h.Get()) {
            if (sendCallback)
                t->SetIsOn(false);
            else
                t->SetIsOnWithoutNotify(false);
        }
    allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff_) return;
    auto on = ActiveToggles();
    if (on.empty()) {
        for (auto& h : toggles_)
            if (Toggle* t = h.Get()) {
                t->SetIsOn(true);
                // Set skips the group while either side is inactive, so the others are told here
                // too; those already off ignore it.
                NotifyToggleOn(t);
                return;
            }
        return;
    }
    // The earliest registered of the lit toggles wins.
    if (on.size() > 1) NotifyToggleOn(on.front());
}

void ToggleGroup::ReadFields(FieldReader& reader) {
    reader.Read("allowSwitchOff", allowSwitchOff_);
}

}  // namespace engine
