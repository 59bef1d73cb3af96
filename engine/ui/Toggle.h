#pragma once
// An on/off switch: a click flips isOn (unless its group keeps it on) and invokes
// onValueChanged(isOn). The check graphic fades in and out with the state.
//
// Serialized fields (besides Selectable's): "isOn", "graphic" (object path of the check mark
// graphic), "group" (object path of a ToggleGroup), "toggleTransition" ("None" | "Fade").

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public ComponentT<Toggle, Selectable>, public IPointerClickHandler, public ISubmitHandler {
public:
    static constexpr std::string_view kTypeName = "Toggle";
    enum class ToggleTransition { None = 0, Fade = 1 };
    using ToggleEvent = UiEvent<bool>;

    ToggleEvent onValueChanged;
    ToggleTransition toggleTransition = ToggleTransition::Fade;

    [[nodiscard]] bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    [[nodiscard]] ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);
    [[nodiscard]] Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* g);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void ReadFields(FieldReader& reader) override;
    void RemapReferences(const Remap& map) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void PlayEffect(bool instant);
    void InternalToggle();
    void JoinGroup(ToggleGroup* group);
    bool isOn_ = false;
    Handle<ToggleGroup> group_;
    Handle<ToggleGroup> joined_;
    Handle<Graphic> graphic_;
};

}  // namespace engine
