#pragma once
// The base of the interactive widgets: whether it can be used (interactable, and every canvas
// group above allows interaction), and how it looks in each state — pressed, highlighted (pointer
// over it), selected, disabled — through its target graphic: a colour tint (cross-faded) or a
// sprite swap. The target graphic is the graphic on the same object unless another is set.
//
// Serialized fields: "interactable", "transition" ("None" | "ColorTint" | "SpriteSwap" |
// "Animation"), "targetGraphic" (object path), "colors" {"normalColor", "highlightedColor",
// "pressedColor", "selectedColor", "disabledColor", "colorMultiplier", "fadeDuration"},
// "spriteState" {"highlightedSprite", "pressedSprite", "selectedSprite", "disabledSprite"}.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class Graphic;
class Image;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Selectable() = default;
    /// A copy takes the settings, not the pointer state (pressed, hovered, selected).
    Selectable(const Selectable& other)
        : Component(other),
          interactable_(other.interactable_),
          transition_(other.transition_),
          targetGraphic_(other.targetGraphic_),
          colors_(other.colors_),
          spriteState_(other.spriteState_) {}

    [[nodiscard]] bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    /// interactable, active, and allowed by every canvas group above.
    [[nodiscard]] bool IsInteractable() const;

    [[nodiscard]] Transition transition() const { return transition_; }
    void SetTransition(Transition t);
    [[nodiscard]] Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    /// The target graphic as an image (sprite swap), or nullptr.
    [[nodiscard]] Image* image() const;
    [[nodiscard]] const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c);
    [[nodiscard]] const SpriteState& spriteState() const { return spriteState_; }
    void SetSpriteState(const SpriteState& s);

    [[nodiscard]] SelectionState currentSelectionState() const;
    /// Makes this the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTransformParentChanged() override;
    void ReadFields(FieldReader& reader) override;
    void RemapReferences(const Remap& map) override;

protected:
    [[nodiscard]] bool IsPressed() const { return isPointerDown_ && isPointerInside_; }
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransitionToSelectionState(bool instant = false);

private:
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    Handle<Graphic> targetGraphic_;
    ColorBlock colors_;
    SpriteState spriteState_;
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;
    uint64_t seenGroupVersion_ = 0;
};

}  // namespace engine
