/*
 * Runs the spotlight as a small state machine around one routine handle. StartGuide places the
 * circle and computes its final radius, then EnterAnimation shrinks it and enables clicks; an
 * accepted click or ForceComplete runs ExitAnimation, which opens the circle and hides the object.
 * The current radius and centre are kept in the material instance, so drawing, hit testing and the
 * exit animation read the same values. Init must come first, because it creates that material.
 */
#include "src/Island/Panels/Guide/GuideController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routines.h"
#include "engine/routine/Waits.h"
#include "engine/ui/RectTransformUtility.h"

namespace Island {
namespace {

constexpr float kNoTargetRadius = 0.2f;
// A target's larger side in UI units → mask units: a 100-unit button gets 0.028 before scaling.
constexpr float kUnitsToRadius = 0.028f / 100.0f;
constexpr float kMinRadius = 0.01f;
constexpr float kMaxRadius = 0.8f;

}  // namespace

// Copies the settings alone. Target, listeners, material and running routine start empty in the
// copy, which therefore needs its own Init.
GuideController::GuideController(const GuideController& other)
    : ComponentT(other),
      enterDuration(other.enterDuration),
      exitDuration(other.exitDuration),
      featherAmount(other.featherAmount),
      backgroundOpacity(other.backgroundOpacity),
      circleScaleFactor(other.circleScaleFactor) {}

void GuideController::ReadFields(engine::FieldReader& reader) {
    reader.Read("enterDuration", enterDuration);
    reader.Read("exitDuration", exitDuration);
    reader.Read("featherAmount", featherAmount);
    reader.Read("backgroundOpacity", backgroundOpacity);
    reader.Read("circleScaleFactor", circleScaleFactor);
}

void GuideController::Init() {
    maskImage = GetComponent<engine::Image>();
    if (engine::Image* image = maskImage.Get()) {
        // A copy of its own: the template's material is shared by every instance of it.
        const auto& shared = image->material();
        materialInstance = shared ? std::make_shared<engine::Material>(*shared)
                                  : std::make_shared<engine::Material>(engine::shaders::kGuideMask);
        image->SetMaterial(materialInstance);
        materialInstance->SetFloat(kCircleRadius, 1.0f);
        materialInstance->SetFloat(kFeather, featherAmount);
        materialInstance->SetFloat(kBackgroundOpacity, backgroundOpacity);
    } else {
        engine::Log::Error("GuideController: no Image on ", gameObject()->name());
    }
    // Runs even without an image, so the object stays hidden until StartGuide.
    gameObject()->SetActive(false);
}

void GuideController::OnDestroy() {
    StopAnimation();
    materialInstance.reset();
}

void GuideController::StartGuideWithTarget(engine::RectTransform* target, std::function<void()> callback) {
    targetRect = target;
    if (callback) {
        // With an empty callback this block is skipped and the listeners added earlier stay.
        onGuideComplete.RemoveAllListeners();
        onGuideComplete.AddListener(std::move(callback));
    }
    StartGuide();
}

void GuideController::StartGuide() {
    if (!targetRect) {
        engine::Log::Error("目标RectTransform未设置！");
        return;
    }
    gameObject()->SetActive(true);
    // Has to precede EnterAnimation, which shrinks towards the targetRadius computed here.
    SetupMaskPosition();
    StopAnimation();
    StartAnimation(EnterAnimation());
}

// Works at any moment, even halfway through the shrinking, since ExitAnimation begins at the
// radius of that moment.
void GuideController::ForceComplete() {
    StopAnimation();
    StartAnimation(ExitAnimation());
}

bool GuideController::ToMaskUv(engine::Vector2 screen, engine::Vector2& uv) const {
    const engine::RectTransform* rect = gameObject()->rectTransform();
    if (!rect) return false;
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, nullptr, local))
        return false;
    const engine::Rect r = rect->rect();
    if (r.width <= 0.0f || r.height <= 0.0f) return false;
    // Subtracting the rect's corner moves the origin to the lower left. With r.x = -540 and a
    // width of 1080, a local x of 270 gives (270 + 540) / 1080 = 0.75.
    uv = {(local.x - r.x) / r.width, (local.y - r.y) / r.height};
    return true;
}

void GuideController::SetupMaskPosition() {
    engine::RectTransform* target = targetRect.Get();
    engine::Image* image = maskImage.Get();
    if (!target || !materialInstance) return;
    if (!image || !image->canvas()) {
        engine::Log::Error("GuideController: the mask is not on a canvas");
        return;
    }
    // UI world space is screen pixels: the target's world position is its screen point.
    const engine::Vector3 world = target->position();
    engine::Vector2 uv;
    // If the conversion fails, the circle keeps its former centre; the radius is updated either
    // way.
    if (ToMaskUv({world.x, world.y}, uv))
        materialInstance->SetVector(kCircleCenter, {uv.x, uv.y, 0.0f, 0.0f});
    targetRadius = CalculateTargetRadius();
}

float GuideController::CalculateTargetRadius() const {
    const engine::RectTransform* target = targetRect.Get();
    if (!target) return kNoTargetRadius;
    const engine::Vector2 size = target->size();
    // A 200 by 100 target at the default factor gives 1.2 * 200 * 0.00028 = 0.0672, within the
    // limits.
    return std::clamp(circleScaleFactor * std::max(size.x, size.y) * kUnitsToRadius, kMinRadius, kMaxRadius);
}

float GuideController::Ease(float p) {
    p = std::clamp(p, 0.0f, 1.0f);
    // The slope is zero at both ends, so the circle starts and stops softly: 0.25 gives 0.156, 0.5
    // gives 0.5.
    return p * p * (3.0f - 2.0f * p);
}

float GuideController::Radius() const {
    return materialInstance ? materialInstance->GetFloat(kCircleRadius, 1.0f) : 1.0f;
}

void GuideController::SetRadius(float radius) {
    // The drawing reads the parameters each frame; the mesh itself stays as it is.
    if (materialInstance) materialInstance->SetFloat(kCircleRadius, radius);
}

void GuideController::StopAnimation() {
    engine::Routines::Stop(animationCoroutine);
    animationCoroutine = {};
}

void GuideController::StartAnimation(engine::Routine routine) {
    animationCoroutine = engine::Routines::Start(std::move(routine), this);
}

engine::Routine GuideController::EnterAnimation() {
    // Taps are refused until the circle has settled.
    isClickable = false;
    float elapsed = 0.0f;
    SetRadius(1.0f);
    while (elapsed < enterDuration) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime;
        const float p = enterDuration > 0.0f ? elapsed / enterDuration : 1.0f;
        SetRadius(1.0f + (targetRadius - 1.0f) * Ease(p));
    }
    // Sets the exact end value; with a duration of zero the loop is skipped and this line alone
    // places the circle.
    SetRadius(targetRadius);
    isClickable = true;
}

engine::Routine GuideController::ExitAnimation() {
    isClickable = false;
    // Starting from the current radius avoids a jump when the enter animation was cut short.
    const float from = Radius();
    float elapsed = 0.0f;
    while (elapsed < exitDuration) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime;
        const float p = exitDuration > 0.0f ? elapsed / exitDuration : 1.0f;
        SetRadius(from + (1.0f - from) * Ease(p));
    }
    SetRadius(1.0f);
    gameObject()->SetActive(false);
}

void GuideController::OnPointerClick(engine::PointerEventData& eventData) {
    if (!isClickable || !materialInstance) return;
    engine::Vector2 uv;
    if (!ToMaskUv(eventData.position, uv)) return;
    const engine::Vector4 c = materialInstance->GetVector(kCircleCenter);
    // Compared with the radius in the material, in the same normalised units. The edge itself
    // counts as inside.
    if (std::hypot(uv.x - c.x, uv.y - c.y) > Radius()) return;
    StopAnimation();
    // Started before the listeners run: one that calls StartGuide then stops this exit and keeps
    // its own animation. In the reverse order the exit would cancel the new guide.
    StartAnimation(ExitAnimation());
    onGuideComplete.Invoke();
}

}  // namespace Island
