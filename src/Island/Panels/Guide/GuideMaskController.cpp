/*
 * Moves and sizes a hole image over a target and decides whether clicks fall inside it. ShowGuide
 * measures the canvas and the target in screen pixels and starts HoleIE, which calls SetHole each
 * frame with a shrinking radius. OnMaskClicked measures the hole as it stands, so the hole's rect
 * is the shared state between animation and hit test. Init must run before ShowGuide, because the
 * starting radius and the pixel scale come from the canvas it finds.
 */
#include "src/Island/Panels/Guide/GuideMaskController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routines.h"
#include "engine/routine/Waits.h"

namespace Island {
namespace {

constexpr float kHoleScale = 1.2f;

// UI world space is screen pixels in this engine, whichever way the canvas renders, so screen
// points and world points of UI objects are the same numbers.
engine::Vector2 Flat(engine::Vector3 v) {
    return {v.x, v.y};
}

}  // namespace

// Listeners, the target button, the canvas found by Init and the running routine are not carried
// over.
GuideMaskController::GuideMaskController(const GuideMaskController& other)
    : ComponentT(other),
      maskImage(other.maskImage),
      holeTransform(other.holeTransform),
      maskAlpha(other.maskAlpha),
      animationDuration(other.animationDuration),
      animationCurve(other.animationCurve) {}

void GuideMaskController::ReadFields(engine::FieldReader& reader) {
    reader.ReadComponentRef("maskImage", maskImage);
    reader.ReadComponentRef("holeTransform", holeTransform);
    reader.Read("maskAlpha", maskAlpha);
    reader.Read("animationDuration", animationDuration);
}

void GuideMaskController::RemapReferences(const Remap& map) {
    // The serialized references are replaced by what the map returns for them; a result of another
    // type becomes null through the cast.
    if (maskImage) maskImage = dynamic_cast<engine::Image*>(map.Map(maskImage.Get()));
    if (holeTransform) holeTransform = dynamic_cast<engine::RectTransform*>(map.Map(holeTransform.Get()));
}

void GuideMaskController::Init() {
    canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    if (engine::Canvas* c = canvas.Get()) {
        canvasRect = c->gameObject()->rectTransform();
        // An overlay canvas draws without a camera, hence null.
        uiCamera = c->renderMode() == engine::RenderMode::ScreenSpaceOverlay ? nullptr : c->worldCamera();
    }
    if (engine::Image* mask = maskImage.Get()) {
        engine::Color color = mask->color();
        // Replaces the alpha and keeps the image's own red, green and blue.
        color.a = maskAlpha;
        mask->SetColor(color);
    }
}

void GuideMaskController::ShowGuide(engine::RectTransform* target, engine::Button* targetBtn) {
    if (!target) {
        engine::Log::Error("目标RectTransform不能为空!");
        return;
    }
    gameObject()->SetActive(true);
    targetButton = targetBtn;
    engine::Routines::Stop(animationCoroutine);
    const engine::Vector2 canvasSize =
        canvasRect ? GetRectSizeInScreenSpace(canvasRect.Get()) : engine::Vector2{};
    // The canvas diagonal reaches every corner from any centre on the canvas: 1080 by 1920 gives
    // about 2203 pixels.
    const float startRadius = std::sqrt(canvasSize.x * canvasSize.x + canvasSize.y * canvasSize.y);
    const engine::Vector2 size = GetRectSizeInScreenSpace(target);
    // Half the larger side plus a 20 percent margin: a 200 by 100 target gives 100 * 1.2 = 120.
    const float targetRadius = std::max(size.x, size.y) * 0.5f * kHoleScale;
    animationCoroutine =
        engine::Routines::Start(HoleIE(GetRectCenterInScreenSpace(target), startRadius, targetRadius), this);
}

void GuideMaskController::HideGuide() {
    engine::Routines::Stop(animationCoroutine);
    animationCoroutine = {};
    gameObject()->SetActive(false);
}

void GuideMaskController::SetHole(engine::Vector2 centre, float radius) {
    engine::RectTransform* hole = holeTransform.Get();
    if (!hole) return;
    // Only x and y move; the hole keeps its depth.
    hole->SetPosition({centre.x, centre.y, hole->position().z});
    // The radius is in screen pixels, the hole's size in canvas units.
    const float scale = canvas ? std::max(canvas->scaleFactor(), 1e-6f) : 1.0f;
    // Twice the radius is the diameter, divided by the canvas scale: radius 120 at scale 2 gives a
    // side of 120 units. The lower bound on scale prevents division by zero.
    hole->SetSizeDelta({2.0f * radius / scale, 2.0f * radius / scale});
}

// The centre and both radii are fixed at the start, so a target that moves later is not followed.
engine::Routine GuideMaskController::HoleIE(engine::Vector2 centre, float startRadius, float targetRadius) {
    float elapsed = 0.0f;
    SetHole(centre, startRadius);
    while (elapsed < animationDuration) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime;
        const float p = std::clamp(animationDuration > 0.0f ? elapsed / animationDuration : 1.0f, 0.0f, 1.0f);
        // Eased in and out: the curve is linear between its keys.
        const float eased = animationCurve.Evaluate(p * p * (3.0f - 2.0f * p));
        SetHole(centre, startRadius + (targetRadius - startRadius) * eased);
    }
    // Lands exactly on the target radius, whatever the curve or the last frame gave.
    SetHole(centre, targetRadius);
}

void GuideMaskController::OnMaskClicked() {
    const engine::Vector3 m = engine::Input::mousePosition();
    OnMaskClicked({m.x, m.y});
}

void GuideMaskController::OnMaskClicked(engine::Vector2 screen) {
    // Half the width serves as radius because SetHole keeps the hole square. A click during the
    // shrinking is tested against the size at that moment; without a hole each click counts as
    // outside.
    const engine::RectTransform* hole = holeTransform.Get();
    const bool inside = hole && (screen - GetRectCenterInScreenSpace(hole)).magnitude() <=
                                    GetRectSizeInScreenSpace(hole).x * 0.5f;
    if (!inside) {
        OnClickOutsideHole.Invoke();
        return;
    }
    OnClickInsideHole.Invoke();
    // The button is looked up after the event, so a listener that calls ShowGuide also changes
    // which button is pressed here.
    if (engine::Button* bt = targetButton.Get(); bt && bt->IsInteractable()) bt->onClick.Invoke();
}

void GuideMaskController::SetMaskColor(engine::Color color) {
    if (engine::Image* mask = maskImage.Get()) mask->SetColor(color);
}

void GuideMaskController::SetHoleColor(engine::Color color) {
    engine::RectTransform* hole = holeTransform.Get();
    if (auto* image = hole ? hole->gameObject()->GetComponent<engine::Image>() : nullptr)
        image->SetColor(color);
}

engine::Vector2 GuideMaskController::GetRectCenterInScreenSpace(const engine::RectTransform* rect) const {
    return rect ? Flat(rect->position()) : engine::Vector2{};
}

engine::Vector2 GuideMaskController::GetRectSizeInScreenSpace(const engine::RectTransform* rect) const {
    if (!rect) return {};
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are opposite each other; the absolute value keeps the size positive for a
    // mirrored rect.
    return {std::fabs(corners[2].x - corners[0].x), std::fabs(corners[2].y - corners[0].y)};
}

}  // namespace Island
