#pragma once
// The game's button: the toolkit button plus a click sound. A pointer click runs the button's
// own click handling (its listeners, when it is active and interactable) and then always plays
// the click sound of audio row `clickAudioId` through the app face, also on a button that is
// not interactable, so a refused tap still sounds.
//
//   Utils::Find<UIButton>(root, "Root/CloseBt")->OnClick([this] { Close(); });
//
// Serialized fields: the toolkit button's, and "clickAudioId".

#include <functional>
#include <string_view>

#include "engine/ui/Button.h"

namespace Common {

class UIButton final : public engine::ComponentT<UIButton, engine::Button> {
public:
    static constexpr std::string_view kTypeName = "UIButton";

    /// Audio row of the click sound; 9 is the taps-and-buttons sound.
    int clickAudioId = 9;

    void OnPointerClick(engine::PointerEventData& eventData) override;

    /// Adds a click listener; returns the button, so registrations chain.
    UIButton& OnClick(std::function<void()> action);
    /// Adds a listener that is given this button.
    UIButton& OnClick(std::function<void(UIButton&)> action);

    void ReadFields(engine::FieldReader& reader) override;
};

}  // namespace Common
