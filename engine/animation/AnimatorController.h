#pragma once
// An animator's state machine (".controller.json"): parameters, states that play clips, and
// transitions between them on parameter conditions or at an exit time. Plain shared data; each
// Animator keeps its own parameter values and current state.
//
// File format:
//   { "name": "Boy",
//     "parameters": [ {"name": "Run", "type": "Bool", "default": false},
//                     {"name": "FishThrow", "type": "Trigger"},
//                     {"name": "Speed", "type": "Float", "default": 0},
//                     {"name": "Step", "type": "Int", "default": 0} ],
//     "defaultState": "Idle",                       // else the first state
//     "states": [ {"name": "Idle", "clip": "Anim/Boy_Idle", "speed": 1, "loop": true, "tag": ""},
//                 {"name": "Throw", "clip": {...an inline clip...}},
//                 {"name": "Wait"} ],                // no clip: a 1 s state that animates nothing
//     "transitions": [
//       {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Run", "mode": "If"}]},
//       {"from": "Throw", "to": "Idle", "hasExitTime": true, "exitTime": 1},
//       {"from": "AnyState", "to": "Throw", "conditions": [{"parameter": "FishThrow", "mode": "If"}],
//        "canTransitionToSelf": false} ] }
// A state's "clip" is an asset path (resolved through the loader given to FromJson, by default
// the installed AssetResolver as an AnimationClip) or an inline clip object. "loop" defaults to
// the clip's own wrap mode. Condition modes: If / IfNot (bools and triggers), Greater / Less /
// Equals / NotEqual with a "threshold" (ints and floats). "duration" (cross-fade) and "offset"
// (normalized start time in the new state) may be given; cross-fades are not blended: the change
// is immediate. An any-state transition may go to the state already playing (and start it over)
// unless "canTransitionToSelf" is false: give one on a bool condition false, or it restarts the
// state every frame the bool holds.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };

struct AnimatorCondition {
    int parameter = -1;  // index into parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int from = -1;  // -1: any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalized
    float duration = 0.0f;
    float offset = 0.0f;  // normalized time the new state starts at
    bool canTransitionToSelf = true;
};

struct AnimatorState {
    std::string name;
    std::string tag;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.0f;
    bool loop = false;
    /// Seconds of one pass at speed 1: the clip's length (one frame for a clip of length 0), 1 for
    /// a state without a clip.
    [[nodiscard]] float length() const;
};

class AnimatorController {
public:
    using ClipLoader = std::function<std::shared_ptr<AnimationClip>(const std::string& path)>;

    /// nullptr (and one log line naming the controller and what is wrong) for anything malformed:
    /// unknown states or parameters, conditions that don't fit their parameter's type, clips that
    /// don't load. Without a loader, clip paths resolve through the installed AssetResolver.
    [[nodiscard]] static std::shared_ptr<AnimatorController> FromJson(const Json& json, std::string name,
                                                                      const ClipLoader& loadClip = nullptr);
    [[nodiscard]] static std::shared_ptr<AnimatorController> FromText(std::string_view text, std::string name,
                                                                      const ClipLoader& loadClip = nullptr);

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // in file order; any-state ones are tried first
    int defaultState = 0;

    /// -1 when there is none. A state is also found by "Base Layer.<name>".
    [[nodiscard]] int FindState(std::string_view name) const;
    [[nodiscard]] int FindParameter(std::string_view name) const;
    /// The clips of the states, each once, in state order.
    [[nodiscard]] std::vector<std::shared_ptr<AnimationClip>> animationClips() const;
};

}  // namespace engine
