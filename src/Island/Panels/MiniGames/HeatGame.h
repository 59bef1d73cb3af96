#pragma once
// The rules of the cooking heat game, apart from its views: a fire marker wanders along a track,
// the player's window (the slide) moves left or right while the pointer is held on that half of
// the screen, and a bar fills while the fire is inside the slide and drains while it is outside.
// A full bar wins; three seconds in total on an empty bar, over the whole game, lose.
//
// Positions are 0 (left end) … 1 (right end) along a range; a value v on a range t sits at the
// anchored x v × t − t / 2 (the track centred on 0). Random draws come from a HeatRandom, so
// tests choose them.

#include <array>
#include <functional>

#include "engine/util/MathTypes.h"

namespace Island {

/// Uniform draws: a float in [min, max] and an int in [min, max).
struct HeatRandom {
    std::function<float(float, float)> range;
    std::function<int(int, int)> intRange;

    /// The engine's random numbers.
    static HeatRandom Engine();
};

/// The primary pointer this frame.
struct HeatPointer {
    bool held = false;
    /// Screen x in pixels.
    float x = 0;
};

class HeatGame {
public:
    enum class Outcome { Running, Won, Lost };

    static constexpr float kStartProgress = 0.3f;
    static constexpr float kProgressSpeed = 0.3f;
    static constexpr float kBreakAwayTime = 3.0f;
    static constexpr std::array<float, 3> kSlideSizes = {200.0f, 230.0f, 260.0f};
    /// The fire follows its goal at this rate per second.
    static constexpr float kFireFollow = 1.2f;
    static inline const std::array<engine::Color, 3> kColors = {engine::Color{1.0f, 0.356f, 0.25f, 1.0f},
                                                                engine::Color{0.962f, 0.913f, 0.186f, 1.0f},
                                                                engine::Color{0.329f, 0.886f, 0.513f, 1.0f}};

    /// Track measures: the track length (the slide frame's width − 10), the fire marker's height
    /// and half the screen width in pixels.
    void Measure(float trackLength, float fireHeight, int screenHalfWidth);

    /// Starts a game. The slide-width timer keeps running from the game before, and the fire
    /// marker stays where that game left it until the first frame moves it from the left end.
    void Begin(const HeatRandom& random);
    /// One frame; Won or Lost is answered once, on the frame the game ends.
    Outcome Frame(float dt, const HeatPointer& pointer, const HeatRandom& random);
    /// Steps 1-3 of a frame, the bar alone: Running, Won or Lost.
    Outcome StepBar(float dt, bool fireInSlide);

    /// The target slide width; without `anim` also the current one at once.
    void SetSlideSize(float width, bool anim);
    [[nodiscard]] bool PD_FishIsInSlide() const;
    /// Where the fire marker stands: the fire as of the last frame, so a new game starts with
    /// the marker (and its first in-slide test) where the last game left it.
    [[nodiscard]] float GetFireHeightPos() const { return Place(fireRtValue, fishRtHeight); }
    [[nodiscard]] float GetSlideHeightPos() const { return Place(curSlideValue, slideHeight); }
    [[nodiscard]] static engine::Color GetGradientColor(float value);
    [[nodiscard]] static float Place(float value, float range) { return value * range - range / 2; }

    bool isSlider = false;
    float progressValue = 0;
    float curBreakAwayTime = 0;
    float curSlideSize = 0;
    float targetSlideSize = 0;
    float curSizeTime = 0;
    float sizeTime = 0;
    float height = 0;
    float slideHeight = 0;
    float fishRtHeight = 0;
    float curSlideValue = 0;
    float curFishRtValue = 0;
    /// The fire marker's position 0 … 1: curFishRtValue placed at the end of each frame.
    float fireRtValue = 0;
    float curSFTime = 0, targetSFTime = 0, targetSFValue = 0;
    float curLFTime = 0, targetLFTime = 0, targetLFValue = 0;
    int screenWidthR = 0;
};

}  // namespace Island
