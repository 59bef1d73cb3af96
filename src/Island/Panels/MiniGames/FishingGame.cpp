/*
 * Plays one cast as a state machine over isFishing, isBite and isCollecting: waiting, biting,
 * reeling, then an outcome that clears isFishing. Step is the entry for each frame and hands over
 * to Reeling once a bite is taken. Reeling first scores the positions left by the previous frame,
 * then moves the marker and the bar. Positions need the lengths from SetTrack, and Step does
 * nothing until Begin has followed Cast.
 */
#include "src/Island/Panels/MiniGames/FishingGame.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/util/Perlin.h"

namespace Island {
namespace {

const engine::Color kRed{1.0f, 0.356f, 0.25f, 1.0f};
const engine::Color kYellow{0.962f, 0.913f, 0.186f, 1.0f};
const engine::Color kGreen{0.329f, 0.886f, 0.513f, 1.0f};

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

engine::Color Blend(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

FishingGame::FishingGame(engine::RandomSource* source)
    : random(source ? source : &engine::Random::Source()) {}

void FishingGame::SetTrack(float trackHeight, float markerHeight) {
    height = trackHeight;
    fishMarkerHeight = markerHeight;
    fishRtHeight = height - fishMarkerHeight;
    slideHeight = height - curSlideSize;
}

void FishingGame::Cast() {
    noiseSeedX = Rand().Range(0.0f, 100.0f);
    noiseSeedY = Rand().Range(0.0f, 100.0f);
    isBite = false;
    isCollecting = false;
    isFishing = false;
    // curBiteTime stays as it is: it only restarts when a bite starts or ends.
    readyBiteTime = static_cast<float>(Rand().Range(3, 10));
    endBiteTime = Rand().Range(1.0f, 2.0f);
    targetSFTime = Rand().Range(0.5f, 2.0f);
    targetLFTime = Rand().Range(1.0f, 4.0f);
    targetSFValue = Rand().Range(-0.2f, 0.2f);
    targetLFValue = 0.2f;
    progressValue = 0.0f;
    curBreakAwayTime = 0.0f;
    curSizeTime = 0.0f;
    curSlideValue = 0.0f;
    curFishRtValue = 0.0f;
    curSFTime = 0.0f;
    curLFTime = 0.0f;
    sizeTime = Rand().Range(2.0f, 4.0f);
    progressPoint = {};
    // Taken at once, which also recomputes the bar's travel for the new cast.
    SetSlideSize(kStartSlideSize, false);
}

FishingGame::Event FishingGame::Step(float dt, float time, const FishingInput& input) {
    if (!isFishing) return Event::None;
    if (isCollecting) return Reeling(dt, time, input);
    if (!isBite) {
        if (input.down) {
            isFishing = false;
            return Event::Spoiled;
        }
        curBiteTime += dt;
        if (curBiteTime > readyBiteTime) {
            curBiteTime = 0.0f;
            isBite = true;
            // Draws the next wait now, for the case that this bite is not taken.
            readyBiteTime = static_cast<float>(Rand().Range(3, 10));
            return Event::Bite;
        }
        return Event::None;
    }
    // Tested before the timer, so a tap in the frame where the bite would run out still takes it.
    if (input.down) {
        isCollecting = true;
        return Event::Reel;
    }
    curBiteTime += dt;
    if (curBiteTime > endBiteTime) {
        endBiteTime = Rand().Range(1.0f, 2.0f);
        curBiteTime = 0.0f;
        isBite = false;
        return Event::BiteEnd;
    }
    return Event::None;
}

FishingGame::Event FishingGame::Reeling(float dt, float time, const FishingInput& input) {
    // At 0.15 a second, an empty progress needs about 6.7 seconds inside the bar to fill.
    progressValue += (PD_FishIsInSlide() ? kProgressSpeed : -kProgressSpeed) * dt;
    if (progressValue >= 1.0f) {
        progressValue = 1.0f;
        isFishing = false;
        return Event::Caught;
    }
    // Cleared every frame, so the shake shows only while the progress is at zero.
    progressPoint = {};
    if (progressValue <= 0.0f) {
        progressValue = 0.0f;
        // Not reset when the progress recovers: the limit counts the whole reeling phase.
        curBreakAwayTime += dt;
        if (curBreakAwayTime >= kBreakAwayTime) {
            curBreakAwayTime = 0.0f;
            isFishing = false;
            return Event::Escaped;
        }
        progressPoint = CalculatePerlinShake(time);
        if (debugLog) engine::Log::Info("FishingGame: shake ", progressPoint.x, ", ", progressPoint.y);
    }
    Fluctuate(dt);
    const float aim = Clamp01(targetLFValue + targetSFValue);
    // Closes the gap at a rate of 2 per second: a frame of 0.1 s covers a fifth of it. The cap
    // makes a frame of half a second or more land on the aim instead of overshooting.
    curFishRtValue = Clamp01(curFishRtValue + (aim - curFishRtValue) * std::min(2.0f * dt, 1.0f));
    if (input.down) {
        // Each press ends the fall, so the next release starts dropping from rest.
        dropVelocity = 0.0f;
        // Carries the hold across the frames between press and release.
        isPressed = true;
        IncreaseValue(dt);
    } else if (input.up) {
        isPressed = false;
        DropValue(dt);
    } else if (isPressed) {
        IncreaseValue(dt);
    } else {
        DropValue(dt);
    }
    ResizeSlide(dt);
    return Event::None;
}

void FishingGame::Fluctuate(float dt) {
    curSFTime += dt;
    if (curSFTime >= targetSFTime) {
        curSFTime = 0.0f;
        targetSFTime = Rand().Range(0.08f, 0.2f);
        targetSFValue = Rand().Range(-0.1f, 0.1f);
    }
    curLFTime += dt;
    if (curLFTime >= targetLFTime) {
        curLFTime = 0.0f;
        targetLFTime = Rand().Range(1.0f, 4.0f);
        const float v = targetLFValue;
        float next;
        // The current aim picks the band of the next one, which keeps the fish travelling: from
        // the starting 0.2 it goes to 0.4 to 0.6, and from 0.55 to anywhere in 0.1 to 0.6.
        if (v < 0.25f)
            next = Rand().Range(0.4f, 0.6f);
        else if (v < 0.5f)
            next = Rand().Range(0.6f, 0.9f);
        else if (v < 0.75f)
            next = Rand().Range(0.1f, 0.6f);
        else
            next = Rand().Range(0.4f, 0.6f);
        targetLFValue = std::clamp(next, 0.1f, 0.9f);
    }
}

void FishingGame::ResizeSlide(float dt) {
    curSizeTime += dt;
    if (curSizeTime >= sizeTime) {
        curSizeTime = 0.0f;
        sizeTime = Rand().Range(2.0f, 4.0f);
        // Relies on the integer Range leaving out its upper bound: three sizes give index 0, 1 or
        // 2. The draw may repeat the current size.
        SetSlideSize(kSlideSizes[static_cast<size_t>(Rand().Range(0, static_cast<int>(kSlideSizes.size())))],
                     true);
    }
    if (curSlideSize != targetSlideSize) {
        curSlideSize += (targetSlideSize - curSlideSize) * std::min(dt, 1.0f);
        // The travel is the track less the bar, so it must change with the size, or the bar would
        // run past the ends or stop short of them.
        slideHeight = height - curSlideSize;
    }
}

void FishingGame::SetSlideSize(float y, bool anim) {
    targetSlideSize = y;
    if (!anim) {
        curSlideSize = y;
        slideHeight = height - curSlideSize;
    }
}

void FishingGame::IncreaseValue(float dt) {
    curSlideValue = Clamp01(curSlideValue + kIncreaseSpeed * dt);
}

void FishingGame::DropValue(float dt) {
    // Speed grows before the move: from rest with frames of 0.1 s, the bar drops 0.02, then 0.04.
    // Reaching the bottom does not reset the speed; only a press does.
    dropVelocity += kGravity * dt;
    curSlideValue = std::max(curSlideValue - dropVelocity * dt, 0.0f);
}

float FishingGame::GetSlideHeightPos() const {
    // Measured from the middle of the track: a track of 600 with a bar of 150 puts the centre
    // between -225 and 225.
    return curSlideValue * slideHeight - slideHeight / 2.0f;
}

float FishingGame::GetFishHeightPos() const {
    return curFishRtValue * fishRtHeight - fishRtHeight / 2.0f;
}

bool FishingGame::PD_FishIsInSlide() const {
    const float fishY = GetFishHeightPos();
    const float slideY = GetSlideHeightPos();
    // Compares the marker's centre, not its edges. With both values at 0, a track of 600, a marker
    // of 40 and a bar of 150, the fish is at -280 and the bar spans -300 to -150, so it counts as
    // inside.
    return fishY >= slideY - curSlideSize / 2.0f && fishY <= slideY + curSlideSize / 2.0f;
}

engine::Color FishingGame::GetGradientColor(float value) {
    if (value < 0.2f) return kRed;
    // A value of 0.3 gives an even mix of red and yellow.
    if (value < 0.4f) return Blend(kRed, kYellow, (value - 0.2f) / 0.2f);
    if (value < 0.6f) return Blend(kYellow, kGreen, (value - 0.4f) / 0.2f);
    return kGreen;
}

engine::Vector2 FishingGame::CalculatePerlinShake(float time) const {
    // Stretches noise from 0..1 to -1..1, so 0.75 becomes an offset of 5. The two axes read the
    // noise along different directions with their own seeds, so they do not shake in step.
    const float x = 2.0f * engine::Perlin::Noise(time * kShakeFrequency + noiseSeedX, 0.0f) - 1.0f;
    const float y = 2.0f * engine::Perlin::Noise(0.0f, time * kShakeFrequency + noiseSeedY) - 1.0f;
    return {x * kShakeIntensity, y * kShakeIntensity};
}

}  // namespace Island
