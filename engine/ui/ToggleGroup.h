#pragma once
// Keeps at most one of its toggles on: turning one on turns the others off. Without
// allowSwitchOff one always stays on (the first registered one is turned on at start when none
// is), and clicking the one that is on keeps it on.
//
// Serialized fields: "allowSwitchOff".

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public ComponentT<ToggleGroup> {
public:
    static constexpr std::string_view kTypeName = "ToggleGroup";

    ToggleGroup() = default;
    /// A copy starts without toggles: the copied toggles register with it as they turn on.
    ToggleGroup(const ToggleGroup& other)
        : ComponentT<ToggleGroup>(other), allowSwitchOff_(other.allowSwitchOff_) {}

    [[nodiscard]] bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool v) { allowSwitchOff_ = v; }

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    /// Turns every other toggle off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    [[nodiscard]] bool AnyTogglesOn() const;
    [[nodiscard]] std::vector<Toggle*> ActiveToggles() const;
    [[nodiscard]] Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    /// Without allowSwitchOff: one on (the first) when none is; one only when several are.
    void EnsureValidState();

    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }
    void ReadFields(FieldReader& reader) override;

private:
    std::vector<Handle<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace engine
