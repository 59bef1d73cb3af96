/*
 * Drives a HeatGame from frame time and pointer, and copies its state onto the panel's views. Init
 * finds the views and measures them, OnShow begins a round, and Update passes input to Tick, which
 * steps the game and then either reports the result or redraws. All rules and positions live in
 * the game object; this code adds the pop-in and the shake of the empty bar.
 */
#include "src/Island/Panels/MiniGames/SliderControl.h"

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweening.h"
#include "engine/util/Perlin.h"

namespace Island {

namespace {

constexpr float kPopTime = 0.2f;
// The fire frame is inset a little at both ends of the track.
constexpr float kTrackInset = 10.0f;

// A missing child or component is logged and comes back as null, so the code that uses the views
// tests each one first.
template <class T>
T* Child(engine::Transform* root, std::string_view path) {
    engine::Transform* child = root ? root->Find(path) : nullptr;
    T* found = child ? child->gameObject()->GetComponent<T>() : nullptr;
    if (!found) engine::Log::Error("SliderControl: no ", path);
    return found;
}

}  // namespace

void SliderControl::Init(CompleteAction callback) {
    fireCompleteAction = std::move(callback);
    auto* root = transform();
    panel = Child<engine::RectTransform>(root, "Panel");
    progressPoint = Child<engine::RectTransform>(root, "Panel/FireProgress/FireProgressPoint");
    progress = Child<engine::Image>(root, "Panel/FireProgress/FireProgressPoint/Progress");
    slide = Child<engine::RectTransform>(root, "Panel/FireSlide/Slide");
    fireRt = Child<engine::RectTransform>(root, "Panel/FireSlide/Fire");
    auto* track = Child<engine::RectTransform>(root, "Panel/FireSlide");
    // The rest position is taken once, before any shake. Shake offsets are added to it rather than
    // to the current position, so they cannot build up into a drift.
    if (progressPoint) progressRest = progressPoint->anchoredPosition();
    // The half width is an integer division: a 1081 pixel screen gives 540. The screen is measured
    // here only, not at each OnShow.
    game.Measure(track ? track->size().x - kTrackInset : 0, fireRt ? fireRt->size().y : 0,
                 engine::Screen::width() / 2);
}

void SliderControl::OnShow() {
    clock = 0;
    // A lost game ends while its bar is empty and shaking, so the holder may still be off its rest
    // position.
    if (progressPoint) progressPoint->SetAnchoredPosition(progressRest);
    if (panel) {
        panel->SetLocalScale({0, 0, 1});
        engine::DoScale(panel.Get(), 1.0f, kPopTime);
    }
    // Begin comes before the writes below, which read the new progress and slide width from the
    // game.
    game.Begin(random);
    if (progress) {
        progress->SetFillAmount(game.progressValue);
        progress->SetColor(GetGradientColor(game.progressValue));
    }
    // The fire shows where the last game left it and starts from the left on the next frame.
    if (fireRt) fireRt->SetAnchoredPosition({game.GetFireHeightPos(), fireRt->anchoredPosition().y});
    if (slide) {
        slide->SetSizeDelta({game.curSlideSize, slide->sizeDelta().y});
        slide->SetAnchoredPosition({game.GetSlideHeightPos(), slide->anchoredPosition().y});
    }
}

void SliderControl::Update() {
    if (!game.isSlider) return;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    Tick(engine::Time::deltaTime, HeatPointer{engine::Input::GetMouseButton(0), mouse.x});
}

void SliderControl::Tick(float dt, const HeatPointer& pointer) {
    // Tick checks for itself because it can be called without Update. Between games neither the
    // clock nor the views move.
    if (!game.isSlider) return;
    clock += dt;
    const HeatGame::Outcome outcome = game.Frame(dt, pointer, random);
    if (outcome == HeatGame::Outcome::Won) {
        if (progress) progress->SetFillAmount(1);
        // Nothing may follow the callback in this frame: it may call OnShow, and the game and
        // views then belong to the new round. The same holds for Fail below.
        Success();
        return;
    }
    if (outcome == HeatGame::Outcome::Lost) {
        Fail();
        return;
    }
    if (progressPoint) {
        // StepBar stops the bar at exactly 0, so the shake lasts while the bar is empty and ends
        // on the first frame that refills it.
        if (game.progressValue <= 0) {
            const engine::Vector2 shake = CalculatePerlinShake(clock);
            engine::Log::Info("shake ", shake.x, " ", shake.y);
            progressPoint->SetAnchoredPosition({progressRest.x + shake.x, progressRest.y + shake.y});
        } else {
            progressPoint->SetAnchoredPosition(progressRest);
        }
    }
    PlaceViews();
}

void SliderControl::PlaceViews() {
    if (progress) {
        progress->SetFillAmount(game.progressValue);
        progress->SetColor(GetGradientColor(game.progressValue));
    }
    if (fireRt) fireRt->SetAnchoredPosition({game.GetFireHeightPos(), fireRt->anchoredPosition().y});
    if (slide) {
        slide->SetSizeDelta({game.curSlideSize, slide->sizeDelta().y});
        slide->SetAnchoredPosition({game.GetSlideHeightPos(), slide->anchoredPosition().y});
    }
}

// With anim only the target changes, and the view follows through PlaceViews as Frame eases the
// width.
void SliderControl::SetSlideSize(float width, bool anim) {
    game.SetSlideSize(width, anim);
    if (!anim && slide) slide->SetSizeDelta({game.curSlideSize, slide->sizeDelta().y});
}

void SliderControl::Success() {
    engine::Log::Info("Success");
    // Calling an empty std::function throws, so a control without a callback just logs its result.
    if (fireCompleteAction) fireCompleteAction(true);
}

void SliderControl::Fail() {
    engine::Log::Info("Fail");
    if (fireCompleteAction) fireCompleteAction(false);
}

// The two axes read the noise along different lines of its field, each shifted by its own seed.
// The same time and settings give the same offset.
engine::Vector2 SliderControl::CalculatePerlinShake(float time) const {
    const float nx = engine::Perlin::Noise(time * frequency + noiseSeedX, 0);
    const float ny = engine::Perlin::Noise(0, time * frequency + noiseSeedY);
    // Noise of about 0 to 1 is spread to -1 to 1, so 0.5 means no offset. With intensity 10 and
    // direction 1, a noise of 0.75 shifts the holder by 5.
    return {(2 * nx - 1) * shakeDirection.x * intensity, (2 * ny - 1) * shakeDirection.y * intensity};
}

}  // namespace Island
