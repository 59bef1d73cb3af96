#pragma once
// A button: a click (press and release on it, see EventSystem.h) with the left button or a
// finger, while it is active and interactable, invokes onClick's listeners in the order added.
// OnPointerClick is virtual so a game button can add its own reaction (a click sound) around it.

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public ComponentT<Button, Selectable>, public IPointerClickHandler, public ISubmitHandler {
public:
    static constexpr std::string_view kTypeName = "Button";
    using ButtonClickedEvent = UiEvent<>;

    ButtonClickedEvent onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    /// Runs the click listeners as a click would (automation, tutorials); nothing when the
    /// button is inactive, not interactable, or refused by a press gate.
    void Press();

    /// Asked before a click runs the listeners; false refuses it without changing the button's
    /// look (the window layer refuses presses on a window that is closing). Gates are kept by
    /// owner name, a second one of the same owner replaces the first, an empty one removes it;
    /// every gate must agree.
    using PressGate = std::function<bool(const Button&)>;
    static void SetPressGate(std::string_view owner, PressGate gate);
    [[nodiscard]] bool PassesPressGates() const;
};

}  // namespace engine
