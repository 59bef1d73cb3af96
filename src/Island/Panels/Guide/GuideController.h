#pragma once
// The tutorial's spotlight: a component on the overlay's mask image ("Root/Mask" of UIGuide).
// The screen darkens except for a soft-edged circle that shrinks from the whole mask onto a
// target button; once it has settled, a tap inside the circle opens it up again and raises
// onGuideComplete, and taps anywhere else stay on the mask (nothing below sees them).
//
// The mask draws through its own copy of the image's material (shader "UI/GuideMask"), so two
// masks never share a radius; the copy goes with the component. Circle centre and radius are in
// the mask's normalised coordinates (0..1 from its lower-left corner), so on a screen taller
// than wide the accepted area is taller than wide in pixels, as the circle drawn is.
//
// Serialized fields: "enterDuration", "exitDuration", "featherAmount", "backgroundOpacity",
// "circleScaleFactor".

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"

namespace Island {

class GuideController final : public engine::ComponentT<GuideController>,
                              public engine::IPointerClickHandler {
public:
    static constexpr std::string_view kTypeName = "GuideController";
    static constexpr const char* kCircleCenter = "_CircleCenter";
    static constexpr const char* kCircleRadius = "_CircleRadius";
    static constexpr const char* kFeather = "_Feather";
    static constexpr const char* kBackgroundOpacity = "_BackgroundOpacity";

    GuideController() = default;
    GuideController(const GuideController& other);

    /// Gives the image its own material copy, the whole mask open, and hides the mask. Once,
    /// from the overlay's set-up.
    void Init();
    /// Points at `target`; a given callback replaces every listener of onGuideComplete.
    void StartGuideWithTarget(engine::RectTransform* target, std::function<void()> callback);
    /// Shows the mask over the target and shrinks the circle onto it. Without a target: an
    /// error, and the mask stays as it is.
    void StartGuide();
    /// Opens up without raising the event.
    void ForceComplete();

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnDestroy() override;
    void ReadFields(engine::FieldReader& reader) override;

    /// 0.2 without a target; else the target's larger side (its own UI units) scaled into mask
    /// units, within 0.01 … 0.8.
    [[nodiscard]] float CalculateTargetRadius() const;
    /// The ease of both animations: 3p² − 2p³ over p in 0..1.
    [[nodiscard]] static float Ease(float p);

    [[nodiscard]] bool IsClickable() const { return isClickable; }
    [[nodiscard]] float TargetRadius() const { return targetRadius; }
    [[nodiscard]] const std::shared_ptr<engine::Material>& MaterialInstance() const {
        return materialInstance;
    }

    engine::Handle<engine::RectTransform> targetRect;
    float enterDuration = 0.8f;
    float exitDuration = 0.4f;
    float featherAmount = 0.005f;
    float backgroundOpacity = 0.7f;
    float circleScaleFactor = 1.2f;
    engine::UiEvent<> onGuideComplete;

private:
    void SetupMaskPosition();
    /// A screen point in the mask's normalised coordinates; false when the mask has no area.
    bool ToMaskUv(engine::Vector2 screen, engine::Vector2& uv) const;
    void StopAnimation();
    void StartAnimation(engine::Routine routine);
    engine::Routine EnterAnimation();
    engine::Routine ExitAnimation();
    [[nodiscard]] float Radius() const;
    void SetRadius(float radius);

    engine::Handle<engine::Image> maskImage;
    std::shared_ptr<engine::Material> materialInstance;
    engine::RoutineHandle animationCoroutine;
    bool isClickable = false;
    float targetRadius = 0.2f;
};

}  // namespace Island
