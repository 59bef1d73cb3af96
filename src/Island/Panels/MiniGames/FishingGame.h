#pragma once
// The fishing game's rules, apart from its window: the wait for a bite, the short bite window,
// and the reeling, where the player holds the screen to lift a catch bar against gravity while a
// fish marker wanders along the same track. Progress fills while the fish is inside the bar and
// drains otherwise; a full progress lands the fish, three seconds at zero progress lets it go.
//
// The window feeds it one frame at a time (frame time, game time and the pointer) and shows what
// it reads back; Step answers what happened in that frame. Random draws come from the source
// given (the game's shared stream by default), so tests replay a cast exactly.
//
// Two habits of the game are kept on purpose: the bite timer carries over between casts (it is
// only reset when a bite starts or ends), and the time at zero progress adds up over the whole
// reeling phase instead of restarting when the progress recovers.

#include <array>

#include "engine/util/MathTypes.h"
#include "engine/util/Random.h"

namespace Island {

/// The pointer in one frame: pressed this frame, released this frame, or held from before.
struct FishingInput {
    bool down = false;
    bool up = false;
    bool held = false;
};

class FishingGame {
public:
    /// What a frame changed.
    enum class Event {
        None,
        Bite,     ///< a fish bites: the rod shows it
        BiteEnd,  ///< the bite was not taken: back to waiting
        Reel,     ///< the bite was taken: reeling starts
        Caught,   ///< progress full: the fish is landed
        Escaped,  ///< three seconds at zero progress
        Spoiled,  ///< a tap while waiting: the cast ends without a fish
    };

    static constexpr float kProgressSpeed = 0.15f;
    static constexpr float kBreakAwayTime = 3.0f;
    static constexpr float kIncreaseSpeed = 1.0f;
    static constexpr float kGravity = 2.0f;
    static constexpr float kStartSlideSize = 150.0f;
    static constexpr std::array<float, 3> kSlideSizes{120.0f, 150.0f, 180.0f};
    static constexpr float kShakeIntensity = 10.0f;
    static constexpr float kShakeFrequency = 10.0f;

    /// The shake offset is logged every frame it applies, only while this is set (a debugging
    /// aid: a line a frame would flood the log).
    static inline bool debugLog = false;

    /// Experience of landing fish item `fishBpKey`: 10 for the first fish, one more for each next.
    [[nodiscard]] static int FishExperience(int fishBpKey) { return fishBpKey - 3991; }

    /// `random` must outlive the game; nullptr takes the shared stream.
    explicit FishingGame(engine::RandomSource* random = nullptr);

    /// The track: its length (the slide's height − 10) and the fish marker's height.
    void SetTrack(float height, float fishMarkerHeight);
    /// A new cast: new times and noise seeds, progress and positions back to the bottom, the bar
    /// 150 high. The game does not run until Begin.
    void Cast();
    /// The cast has settled: frames count from now on.
    void Begin() { isFishing = true; }
    /// Stops the game without an outcome (the window closes).
    void Stop() { isFishing = false; }

    /// One frame. Nothing happens before Begin or after the game ended.
    Event Step(float dt, float time, const FishingInput& input);

    /// Aims the bar at height `y`; without `anim` it takes it at once.
    void SetSlideSize(float y, bool anim);
    void IncreaseValue(float dt);
    void DropValue(float dt);

    /// Anchored y of the bar's and the fish marker's centres on the track.
    [[nodiscard]] float GetSlideHeightPos() const;
    [[nodiscard]] float GetFishHeightPos() const;
    [[nodiscard]] bool PD_FishIsInSlide() const;
    /// Red below 0.2, to yellow by 0.4, to green by 0.6, green from there.
    [[nodiscard]] static engine::Color GetGradientColor(float value);
    /// Offset of the progress point's shake at game time `time`, up to ±10 units each way.
    [[nodiscard]] engine::Vector2 CalculatePerlinShake(float time) const;

    [[nodiscard]] bool IsFishing() const { return isFishing; }
    [[nodiscard]] bool IsBite() const { return isBite; }
    [[nodiscard]] bool IsCollecting() const { return isCollecting; }
    [[nodiscard]] bool IsPressed() const { return isPressed; }
    [[nodiscard]] float Progress() const { return progressValue; }
    [[nodiscard]] float SlideValue() const { return curSlideValue; }
    [[nodiscard]] float FishValue() const { return curFishRtValue; }
    [[nodiscard]] float SlideSize() const { return curSlideSize; }
    [[nodiscard]] float TargetSlideSize() const { return targetSlideSize; }
    [[nodiscard]] float CurBiteTime() const { return curBiteTime; }
    [[nodiscard]] float ReadyBiteTime() const { return readyBiteTime; }
    [[nodiscard]] float EndBiteTime() const { return endBiteTime; }
    [[nodiscard]] float BreakAwayTime() const { return curBreakAwayTime; }
    [[nodiscard]] float TargetLFValue() const { return targetLFValue; }
    [[nodiscard]] float DropVelocity() const { return dropVelocity; }
    /// The progress point's offset this frame: the shake at zero progress, else (0, 0).
    [[nodiscard]] engine::Vector2 ProgressPoint() const { return progressPoint; }

    /// Tests set up a moment of the game directly.
    void SetForTests(float slideValue, float fishValue, float progress) {
        curSlideValue = slideValue;
        curFishRtValue = fishValue;
        progressValue = progress;
    }
    void SetFishAimForTests(float longValue, float shortValue, float holdSeconds) {
        targetLFValue = longValue;
        targetSFValue = shortValue;
        targetLFTime = targetSFTime = sizeTime = holdSeconds;
        curLFTime = curSFTime = curSizeTime = 0.0f;
    }

private:
    Event Reeling(float dt, float time, const FishingInput& input);
    void Fluctuate(float dt);
    void ResizeSlide(float dt);
    [[nodiscard]] engine::RandomSource& Rand() const { return *random; }

    engine::RandomSource* random;
    float height = 0.0f;
    float fishMarkerHeight = 0.0f;
    float slideHeight = 0.0f;
    float fishRtHeight = 0.0f;
    float curSlideValue = 0.0f;
    float curFishRtValue = 0.0f;
    float progressValue = 0.0f;
    bool isFishing = false;
    bool isBite = false;
    bool isCollecting = false;
    float curBiteTime = 0.0f;
    float readyBiteTime = 0.0f;
    float endBiteTime = 0.0f;
    float curBreakAwayTime = 0.0f;
    float curSFTime = 0.0f, targetSFTime = 0.0f, targetSFValue = 0.0f;
    float curLFTime = 0.0f, targetLFTime = 0.0f, targetLFValue = 0.0f;
    float noiseSeedX = 0.0f, noiseSeedY = 0.0f;
    float dropVelocity = 0.0f;
    bool isPressed = false;
    float curSlideSize = kStartSlideSize;
    float targetSlideSize = kStartSlideSize;
    float curSizeTime = 0.0f;
    float sizeTime = 0.0f;
    engine::Vector2 progressPoint;
};

}  // namespace Island
