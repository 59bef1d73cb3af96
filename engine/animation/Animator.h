#pragma once
// Animator: plays an AnimatorController's state machine on its object and the objects below.
//
// Each frame (the animation pass, see AnimationSystem.h) an active and enabled animator:
//   1. advances the current state's time by deltaTime × speed × the state's speed (not in the
//      frame a state was entered: a state is first shown at its start time);
//   2. samples the state's clip there and calls the clip's events it passed;
//   3. tries the transitions, any-state ones first, then the current state's, in file order;
//      the first whose conditions hold (and whose exit time has come) is taken at once: the
//      triggers it tested are used up, and the new state is sampled at its start.
// At most one transition a frame. A non-looping state holds its last frame; its normalized time
// keeps growing past 1, so "finished" is normalizedTime ≥ 1 (AnimatorStateInfo::IsFinished).
//
// Disabling (the component or its object) puts the machine back at the default state with every
// parameter at its default, ready for the next enable, unless keepAnimatorStateOnDisable is set;
// values set while disabled are kept for the next enable. What the clips wrote stays as it was.
//
// Parameters that don't exist (or of another type) are logged once per animator and name and
// otherwise ignored. SetBool and SetTrigger both work on bool and trigger parameters.
//
// Serialized fields: "controller" (asset path of a .controller.json), "speed",
// "updateMode" ("Normal" or "UnscaledTime"), "keepAnimatorStateOnDisable".

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipBinding.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 1 };

/// A snapshot of the current state, as GetCurrentAnimatorStateInfo gives it.
struct AnimatorStateInfo {
    std::string name;
    std::string tag;
    /// Passes through the state: 0 at its start, 1 at its end, above 1 after more.
    float normalizedTime = 0.0f;
    /// Seconds of one pass at the state's speed.
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    /// The state's name, or "Base Layer.<name>".
    [[nodiscard]] bool IsName(std::string_view stateName) const;
    [[nodiscard]] bool IsTag(std::string_view stateTag) const { return tag == stateTag; }
    /// A non-looping state that has reached its end.
    [[nodiscard]] bool IsFinished() const { return !loop && normalizedTime >= 1.0f; }
};

class Animator : public ComponentT<Animator> {
public:
    static constexpr std::string_view kTypeName = "Animator";

    [[nodiscard]] const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const {
        return controller_;
    }
    /// Starts the new controller over: default state, default parameters, clips bound afresh.
    void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);

    [[nodiscard]] float speed() const { return speed_; }
    void SetSpeed(float speed);
    [[nodiscard]] AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    [[nodiscard]] bool keepAnimatorStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepAnimatorStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    void SetBool(std::string_view name, bool value);
    [[nodiscard]] bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    [[nodiscard]] float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    [[nodiscard]] int GetInteger(std::string_view name) const;
    [[nodiscard]] int parameterCount() const;

    /// Plays a state from `normalizedTime` (0: its start). Takes effect at once: the state info
    /// names the new state right away, and the next frame shows it at that time. Only layer 0
    /// exists (-1 means it too). An unknown state is logged and changes nothing.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    /// No blending here: the same as Play from the start.
    void CrossFade(std::string_view stateName, float /*transitionDuration*/, int layer = -1) {
        Play(stateName, layer, 0.0f);
    }
    [[nodiscard]] bool HasState(int layer, std::string_view stateName) const;
    [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// Changes are immediate, so never.
    [[nodiscard]] bool IsInTransition(int /*layer*/) const { return false; }

    /// Binds the clips afresh (after objects below were added or renamed) and starts the machine
    /// over at its default state with default parameters.
    void Rebind();
    /// Advances the machine by `deltaTime` seconds now (the frame pass calls this).
    void Evaluate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    void ReadFields(FieldReader& reader) override;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    void ResetMachine();
    void EnterState(int state, float normalizedTime);
    [[nodiscard]] const AnimatorState* Current() const;
    /// The parameter index, or -1 (logged once) when missing or of no accepted type.
    int Param(std::string_view name, bool boolish, AnimatorParameterType numeric) const;
    [[nodiscard]] bool ConditionsHold(const AnimatorTransition& t) const;
    [[nodiscard]] bool ExitTimeReached(const AnimatorTransition& t, float prev, float cur,
                                       bool entered) const;
    /// The transition to take now, or -1.
    int PickTransition(float prevNormalized, float curNormalized, bool entered) const;
    void SampleCurrent(float prevTime, bool includeStart);
    void Report(const std::string& what) const;

    std::shared_ptr<AnimatorController> controller_;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable_ = false;

    std::vector<Value> values_;
    int state_ = -1;
    float time_ = 0.0f;        // seconds into the current state, at speed 1 of the clip
    bool entered_ = false;     // the state was just entered: show its start before advancing
    uint64_t generation_ = 0;  // counts state entries, so a pass notices a handler's Play
    ClipBindingCache bindings_;
    mutable std::set<std::string> reported_;
};

}  // namespace engine
