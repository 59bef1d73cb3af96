#pragma once
// The cooking window's heat game ("Root/FireHourPanel" of "UICooking"): HeatGame's rules shown on
// the panel's children — the bar "Panel/FireProgress/FireProgressPoint/Progress" (filled, coloured
// by its value, its holder shaken while empty), the fire "Panel/FireSlide/Fire" and the player's
// window "Panel/FireSlide/Slide". The result goes once to the callback given at Init.
//
// The game advances only while the panel is active. Update feeds it the frame time and the
// primary pointer; tests call Tick with input of their own.

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "src/Island/Panels/MiniGames/HeatGame.h"

namespace Island {

class SliderControl final : public engine::ComponentT<SliderControl> {
public:
    static constexpr std::string_view kTypeName = "SliderControl";
    using CompleteAction = std::function<void(bool isSuccess)>;

    SliderControl() = default;
    /// A copy (a template instantiated) finds its own children at its Init.
    SliderControl(const SliderControl& other) : ComponentT(other) {}

    /// Finds the children, keeps the callback and measures the track and the screen.
    void Init(CompleteAction callback);
    /// Starts a game.
    void OnShow();
    /// One frame of `dt` seconds with this pointer.
    void Tick(float dt, const HeatPointer& pointer);
    void Update() override;

    void SetSlideSize(float width, bool anim);
    [[nodiscard]] bool PD_FishIsInSlide() const { return game.PD_FishIsInSlide(); }
    void Success();
    void Fail();
    /// The empty bar's shake offset at the game clock `time`.
    [[nodiscard]] engine::Vector2 CalculatePerlinShake(float time) const;
    [[nodiscard]] static engine::Color GetGradientColor(float value) {
        return HeatGame::GetGradientColor(value);
    }

    [[nodiscard]] const HeatGame& Game() const { return game; }
    [[nodiscard]] HeatGame& Game() { return game; }
    /// The random draws of the game; tests set their own.
    HeatRandom random = HeatRandom::Engine();

    engine::Vector2 shakeDirection{1, 1};
    float intensity = 10;
    float frequency = 10;
    float noiseSeedX = 0;
    float noiseSeedY = 0;

private:
    void PlaceViews();

    HeatGame game;
    CompleteAction fireCompleteAction;
    engine::Handle<engine::RectTransform> panel;
    engine::Handle<engine::RectTransform> progressPoint;
    engine::Handle<engine::Image> progress;
    engine::Handle<engine::RectTransform> slide;
    engine::Handle<engine::RectTransform> fireRt;
    engine::Vector2 progressRest;
    /// The game clock, for the shake noise.
    float clock = 0;
};

}  // namespace Island
