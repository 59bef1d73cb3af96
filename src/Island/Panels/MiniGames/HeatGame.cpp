/*
 * Advances the heat game by one frame at a time, with no access to views or input devices. Measure
 * supplies the lengths that positions are computed from, Begin resets a round, and Frame then
 * scores the bar, moves the fire, eases the slide's width and applies the pointer. The isSlider
 * flag gates the whole cycle: Begin sets it, and StepBar clears it when it answers Won or Lost.
 */
#include "src/Island/Panels/MiniGames/HeatGame.h"

#include <algorithm>

#include "engine/util/Random.h"

namespace Island {

namespace {

engine::Color Blend(const engine::Color& a, const engine::Color& b, float t) {
    return engine::Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                         a.a + (b.a - a.a) * t};
}

}  // namespace

HeatRandom HeatRandom::Engine() {
    return {[](float min, float max) { return engine::Random::Range(min, max); },
            [](int min, int max) { return engine::Random::Range(min, max); }};
}

// Call this before Begin. The ranges are what is left of the track after the marker's own size, so
// a centre placed at either end keeps the marker within the track.
void HeatGame::Measure(float trackLength, float fireHeight, int screenHalfWidth) {
    height = trackLength;
    fishRtHeight = height - fireHeight;
    screenWidthR = screenHalfWidth;
    slideHeight = height - curSlideSize;
}

void HeatGame::Begin(const HeatRandom& random) {
    progressValue = kStartProgress;
    curBreakAwayTime = 0;
    isSlider = true;
    SetSlideSize(kSlideSizes[1], false);
    curFishRtValue = 0;
    // The fire's goal is a slow target (LF) plus a small quick offset (SF), each with its own
    // timer. The opening offset may reach 0.2 either way; later ones stay within 0.1.
    targetSFTime = random.range(0.5f, 2.0f);
    targetLFTime = random.range(1.0f, 2.5f);
    targetSFValue = random.range(-0.2f, 0.2f);
    curSFTime = curLFTime = 0;
    targetLFValue = 0.2f;
    curSlideValue = 0;
}

HeatGame::Outcome HeatGame::StepBar(float dt, bool fireInSlide) {
    // Filling and draining run at 0.3 per second. From the starting 0.3, about 2.3 seconds inside
    // win, while 1 second outside empties the bar and starts the losing count.
    progressValue += fireInSlide ? dt * kProgressSpeed : -dt * kProgressSpeed;
    if (progressValue >= 1) {
        isSlider = false;
        progressValue = 1;
        return Outcome::Won;
    }
    if (progressValue <= 0) {
        progressValue = 0;
        // The empty-bar seconds add up over the whole game, recoveries included.
        curBreakAwayTime += dt;
        if (curBreakAwayTime >= kBreakAwayTime) {
            curBreakAwayTime = 0;
            isSlider = false;
            return Outcome::Lost;
        }
    }
    return Outcome::Running;
}

HeatGame::Outcome HeatGame::Frame(float dt, const HeatPointer& pointer, const HeatRandom& random) {
    if (!isSlider) return Outcome::Running;
    // The bar is scored on the positions left by the last frame, since fire and slide move further
    // down. A frame that ends the game returns here and draws no random numbers.
    const Outcome bar = StepBar(dt, PD_FishIsInSlide());
    if (bar != Outcome::Running) return bar;

    curSFTime += dt;
    if (curSFTime >= targetSFTime) {
        curSFTime = 0;
        targetSFTime = random.range(0.08f, 0.2f);
        targetSFValue = random.range(-0.1f, 0.1f);
    }
    curLFTime += dt;
    if (curLFTime >= targetLFTime) {
        curLFTime = 0;
        targetLFTime = random.range(1.0f, 2.5f);
        const float old = targetLFValue;
        // The next target depends on the band of the old one, which keeps the fire travelling: 0.2
        // leads to 0.4-0.65, 0.45 to 0.7-0.9, 0.6 to 0.1-0.45, and 0.8 back to 0.4-0.6.
        if (old < 0.25f)
            targetLFValue = random.range(0.4f, 0.65f);
        else if (old < 0.5f)
            targetLFValue = random.range(0.7f, 0.9f);
        else if (old < 0.75f)
            targetLFValue = random.range(0.1f, 0.45f);
        else
            targetLFValue = random.range(0.4f, 0.6f);
        targetLFValue = std::clamp(targetLFValue, 0.1f, 0.9f);
    }
    const float goal = std::clamp(targetLFValue + targetSFValue, 0.0f, 1.0f);
    // Each frame covers a share of the remaining distance: with dt 0.1 the share is 0.12, so from
    // 0 towards 0.5 the fire moves to 0.06. Capping the share at 1 keeps a long frame from
    // overshooting the goal.
    curFishRtValue += (goal - curFishRtValue) * std::clamp(kFireFollow * dt, 0.0f, 1.0f);
    curFishRtValue = std::clamp(curFishRtValue, 0.0f, 1.0f);
    fireRtValue = curFishRtValue;

    curSizeTime += dt;
    // sizeTime begins at 0, so the first frame of a fresh object already picks a width.
    if (curSizeTime >= sizeTime) {
        curSizeTime = 0;
        sizeTime = random.range(2.0f, 4.0f);
        // The draw's upper bound is exclusive, giving 0 to 2. The clamp keeps the index valid for
        // any supplied draw. Only the target changes here; the width eases towards it below.
        SetSlideSize(kSlideSizes[static_cast<size_t>(std::clamp(random.intRange(0, 3), 0, 2))], true);
    }
    const float diff = targetSlideSize - curSlideSize;
    if (diff * diff >= 1e-10f) {
        curSlideSize += diff * std::clamp(dt, 0.0f, 1.0f);
        // The range must follow the width, or the slide would leave the track or stop short of its
        // end. On a 500 track a 230 slide has range 270: at value 1 its centre is 135 and its
        // right edge 250, the track's end.
        slideHeight = height - curSlideSize;
    }

    if (pointer.held) {
        // A hold exactly at the middle counts as the right half.
        curSlideValue += pointer.x >= static_cast<float>(screenWidthR) ? dt : -dt;
        curSlideValue = std::clamp(curSlideValue, 0.0f, 1.0f);
    }
    return Outcome::Running;
}

void HeatGame::SetSlideSize(float width, bool anim) {
    targetSlideSize = width;
    if (anim) return;
    curSlideSize = width;
    slideHeight = height - curSlideSize;
}

// Tests the fire's centre alone, edges included: a 200 wide slide centred on 0 holds it from -100
// to 100.
bool HeatGame::PD_FishIsInSlide() const {
    const float fire = GetFireHeightPos();
    const float slide = GetSlideHeightPos();
    return fire >= slide - curSlideSize / 2 && fire <= slide + curSlideSize / 2;
}

engine::Color HeatGame::GetGradientColor(float value) {
    if (value < 0.2f) return kColors[0];
    // The blend runs over a fifth of the bar: 0.3 gives t = 0.5, halfway between the first two
    // colours. Below 0.2 and from 0.6 up the colour is constant.
    if (value < 0.4f) return Blend(kColors[0], kColors[1], (value - 0.2f) / 0.2f);
    if (value < 0.6f) return Blend(kColors[1], kColors[2], (value - 0.4f) / 0.2f);
    return kColors[2];
}

}  // namespace Island
