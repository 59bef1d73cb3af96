/*
 * Runs the toolkit's click handling before the sound, and feeds both listener forms into the same
 * onClick list, one of them through a wrapper that supplies the button.
 */
#include "src/Common/UIButton.h"

#include "engine/core/ComponentRegistry.h"
#include "src/Common/AppFace.h"

namespace Common {

void UIButton::OnPointerClick(engine::PointerEventData& eventData) {
    engine::Button::OnPointerClick(eventData);
    AppFace::Self().iFace().PlayClickAuio(clickAudioId);
}

UIButton& UIButton::OnClick(std::function<void()> action) {
    onClick.AddListener(std::move(action));
    return *this;
}

UIButton& UIButton::OnClick(std::function<void(UIButton&)> action) {
    // Stops here because an empty function wrapped in the lambda would count as callable and throw
    // on the click.
    if (!action) return *this;
    // A handle, not `this`: the listener must not reach a button that is gone.
    engine::Handle<UIButton> self(this);
    onClick.AddListener([self, action = std::move(action)] {
        if (self) action(*self);
    });
    return *this;
}

void UIButton::ReadFields(engine::FieldReader& reader) {
    engine::Button::ReadFields(reader);
    reader.Read("clickAudioId", clickAudioId);
}

}  // namespace Common
