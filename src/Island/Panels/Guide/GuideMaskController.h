#pragma once
// A simpler spotlight for scenes: a dark mask image with a hole image moved over the target and
// shrunk onto it from the size of the whole canvas. A click on the mask inside the hole raises
// OnClickInsideHole and then presses the stored button (when it is interactable); a click
// elsewhere raises OnClickOutsideHole. Offered as a component; the tutorial uses GuideController.
//
// Serialized fields: "maskImage" (the dark image), "holeTransform" (the hole's rect),
// "maskAlpha", "animationDuration".

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/render/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Camera;
}

namespace Island {

class GuideMaskController final : public engine::ComponentT<GuideMaskController>,
                                  public engine::IPointerClickHandler {
public:
    static constexpr std::string_view kTypeName = "GuideMaskController";

    GuideMaskController() = default;
    GuideMaskController(const GuideMaskController& other);

    /// Finds the canvas and its camera and darkens the mask to maskAlpha.
    void Init();
    void ShowGuide(engine::RectTransform* target) { ShowGuide(target, nullptr); }
    /// Without a target: an error and nothing else.
    void ShowGuide(engine::RectTransform* target, engine::Button* targetBtn);
    void HideGuide();
    /// A click on the mask at the pointer's position.
    void OnMaskClicked();
    void OnMaskClicked(engine::Vector2 screen);
    void OnPointerClick(engine::PointerEventData& eventData) override { OnMaskClicked(eventData.position); }
    void SetMaskColor(engine::Color color);
    void SetHoleColor(engine::Color color);

    /// Screen centre and absolute screen size of a rect.
    [[nodiscard]] engine::Vector2 GetRectCenterInScreenSpace(const engine::RectTransform* rect) const;
    [[nodiscard]] engine::Vector2 GetRectSizeInScreenSpace(const engine::RectTransform* rect) const;

    void ReadFields(engine::FieldReader& reader) override;
    void RemapReferences(const Remap& map) override;

    engine::Handle<engine::Image> maskImage;
    engine::Handle<engine::RectTransform> holeTransform;
    float maskAlpha = 0.7f;
    float animationDuration = 0.5f;
    engine::AnimationCurve animationCurve{{0.0f, 0.0f}, {1.0f, 1.0f}};
    engine::UiEvent<> OnClickOutsideHole;
    engine::UiEvent<> OnClickInsideHole;

private:
    engine::Routine HoleIE(engine::Vector2 centre, float startRadius, float targetRadius);
    void SetHole(engine::Vector2 centre, float radius);

    engine::Handle<engine::Canvas> canvas;
    engine::Handle<engine::Camera> uiCamera;
    engine::Handle<engine::Button> targetButton;
    engine::Handle<engine::RectTransform> canvasRect;
    engine::RoutineHandle animationCoroutine;
};

}  // namespace Island
