#pragma once
// Animation: the legacy player. It holds a list of clips in order, each with its own playing
// state (time, speed, wrap mode), and plays one at a time by name: Play stops the others.
//
// Each frame (the animation pass, see AnimationSystem.h) a playing state advances by
// deltaTime × its speed (not in the frame it started: a clip is first shown at its time, 0
// unless set) and its clip is sampled. Wrap modes (the state's, else the component's, else the
// clip's, else Once):
//   Once          at the end the last frame is shown and the clip stops (its time goes back to 0);
//   ClampForever  the last frame is held and the clip counts as playing until stopped;
//   Loop, PingPong repeat until stopped.
// Playing a clip that is already playing doesn't restart it (Rewind does). Stop leaves the
// objects as the clip last drew them. While the component or its object is off, nothing
// advances; playing states carry on when it is back.
//
// Serialized fields: "clips" (asset paths of .anim.json clips, in order), "clip" (the default
// clip: a path, or the name of one in "clips"; else the first), "playAutomatically" (default
// true: the default clip plays when the component is enabled and nothing plays), "wrapMode".

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipBinding.h"
#include "engine/core/Component.h"

namespace engine {

/// One clip of an Animation and how it plays.
class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
        : name_(std::move(name)), clip_(std::move(clip)) {}

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
    [[nodiscard]] float length() const { return clip_ ? clip_->length : 0.0f; }

    /// Seconds into the clip (not wrapped).
    [[nodiscard]] float time() const { return time_; }
    /// The next sample shows this time (events from here on fire again).
    void SetTime(float t);
    [[nodiscard]] float normalizedTime() const { return length() > 0.0f ? time_ / length() : 0.0f; }
    void SetNormalizedTime(float t) { SetTime(t * length()); }
    [[nodiscard]] float speed() const { return speed_; }
    void SetSpeed(float s);
    /// Default: the component's wrap mode, then the clip's.
    [[nodiscard]] WrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode m) { wrapMode_ = m; }
    /// Playing.
    [[nodiscard]] bool enabled() const { return playing_; }

private:
    friend class Animation;
    void Halt() {
        playing_ = false;
        time_ = 0.0f;
        fresh_ = true;
    }
    std::string name_;
    std::shared_ptr<AnimationClip> clip_;
    float time_ = 0.0f;
    float speed_ = 1.0f;
    WrapMode wrapMode_ = WrapMode::Default;
    bool playing_ = false;
    bool fresh_ = true;  // not yet sampled at its current time
};

class Animation : public ComponentT<Animation> {
public:
    static constexpr std::string_view kTypeName = "Animation";

    /// The default clip (Play() plays it); nullptr when there are no clips.
    [[nodiscard]] std::shared_ptr<AnimationClip> clip() const;
    /// Adds the clip when it isn't one of them yet.
    void SetClip(std::shared_ptr<AnimationClip> clip);
    [[nodiscard]] bool playAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool v) { playAutomatically_ = v; }
    [[nodiscard]] WrapMode wrapMode() const { return wrapMode_; }
    /// Also sets the wrap mode of every state, as the original engine does.
    void SetWrapMode(WrapMode m);

    /// Appends a clip under `name` (default: the clip's own name); a clip of the same name is
    /// replaced in place.
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name = {});
    void RemoveClip(std::string_view name);
    [[nodiscard]] int GetClipCount() const { return static_cast<int>(states_.size()); }
    [[nodiscard]] std::shared_ptr<AnimationClip> GetClip(std::string_view name) const;
    /// The states in clip order. Pointers into it stay valid until clips are added or removed.
    [[nodiscard]] const std::vector<AnimationState>& states() const { return states_; }
    /// nullptr when out of range / missing.
    [[nodiscard]] AnimationState* GetState(int index);
    [[nodiscard]] AnimationState* GetState(std::string_view name);
    AnimationState* operator[](std::string_view name) { return GetState(name); }

    /// Plays the default clip. False when there is none.
    bool Play();
    /// Stops the others and plays this one (without restarting it when it plays already). False
    /// (and a log line) when there is no clip of that name.
    bool Play(std::string_view name);
    /// No blending here: the same as Play.
    bool CrossFade(std::string_view name, float /*fadeLength*/ = 0.3f) { return Play(name); }
    /// Stops every clip and puts their times back to 0; the objects keep their pose.
    void Stop();
    void Stop(std::string_view name);
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool IsPlaying(std::string_view name) const;
    void Rewind();
    void Rewind(std::string_view name);
    /// Draws the playing clips at their current times now (no events, no advancing).
    void Sample();
    /// Binds the clips afresh (after objects below were added or renamed).
    void Rebind() { bindings_.Clear(); }

    /// Advances by `deltaTime` seconds now (the frame pass calls this).
    void Evaluate(float deltaTime);

    void OnEnable() override;
    void ReadFields(FieldReader& reader) override;

private:
    [[nodiscard]] int IndexOf(std::string_view name) const;
    [[nodiscard]] WrapMode ModeOf(const AnimationState& s) const;
    /// Samples one state at its time; false when a handler or curve stopped this player.
    bool SampleState(int index, float prevTime, bool includeStart, bool events);

    std::vector<AnimationState> states_;
    std::string defaultClip_;  // state name
    bool playAutomatically_ = true;
    WrapMode wrapMode_ = WrapMode::Default;
    ClipBindingCache bindings_;
    uint64_t generation_ = 0;  // counts Play/Stop/Add calls, so a pass notices a handler's
};

}  // namespace engine
