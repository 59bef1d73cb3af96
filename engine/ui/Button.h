#pragma once
// A button: a click (press and release on it, see EventSystem.h) with the left button or a
// finger, while it is active and interactable, invokes onClick's listeners in the order added.
// OnPointerClick is virtual so a game button can add its own reaction (a click sound) around it.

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
    /// button is inactive or not interactable.
    void Press();
};

}  // namespace engine
