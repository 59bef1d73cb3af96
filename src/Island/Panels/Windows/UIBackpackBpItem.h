#pragma once
// One slot of the backpack window: a frame that shows a held stack (icon and count) or nothing.
// An empty slot keeps its frame but shows no icon or count and its button is off. Tapping a
// filled slot opens the item's details with the use button and pulses the slot.
// Children of the slot: "Icon" (image), "Count" (text); the button is on the slot itself.

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "src/Common/UIButton.h"
#include "src/Common/UIText.h"

namespace Island {

class UIBackpackBpItem {
public:
    /// Binds the slot's view (its copy of the slot template) and its button; empty at first.
    void Init(engine::GameObject* view);
    /// Shows `count` of the item named `key`.
    void Init(const std::string& key, int64_t count);
    void SetActive(bool active);
    /// Nothing for an empty slot; else the details with the use button and a pulse.
    void Click();

    [[nodiscard]] engine::GameObject* View() const { return view.Get(); }
    [[nodiscard]] bool IsActive() const { return isActive; }

    std::string key;
    int64_t count = 0;

private:
    engine::Handle<engine::GameObject> view;
    engine::Handle<Common::UIText> countText;
    engine::Handle<engine::Image> icon;
    engine::Handle<Common::UIButton> bt;
    engine::Tween pulse_;
    bool isActive = false;
};

}  // namespace Island
