#pragma once
// Keyframed animation data (".anim.json"): curves bound to a property of an object below the
// animated one, object curves that swap assets (sprites), and events that call a function on the
// animated object's components. A clip is plain data, shared by every animator that plays it.
//
// File format (every field but "curves" optional):
//   { "name": "Door_Open", "length": 0.5, "frameRate": 30, "wrapMode": "Once",  // or "loop": true
//     "curves": [
//       { "path": "Point/Door", "type": "Transform", "property": "localPosition.y",
//         "interpolation": "Linear",                       // the curve's default for its keys
//         "keys": [[0, 0], {"time": 0.5, "value": 1, "inTangent": 0, "outTangent": 0,
//                           "interpolation": "Smooth"}] },
//       { "path": "Point/Door", "type": "SpriteRenderer", "property": "sprite",
//         "keys": [[0, "Island/door_0"], [0.25, "Island/door_1"]] },          // asset paths
//       { "path": "", "type": "GameObject", "property": "active", "keys": [[0, 1], [0.4, 0]] } ],
//     "events": [ { "time": 0.5, "functionName": "OnOpened", "stringParameter": "",
//                   "floatParameter": 0, "intParameter": 0 } ] }
// "path" is a slash path of child names from the animated object ("" is the object itself);
// "type" defaults to "Transform". The property names are those of AnimationBindings.h. A key's
// interpolation governs the span from it to the next key: Linear, Constant (hold the key's value)
// or Smooth (Hermite through the tangents; keys without tangents get smooth automatic ones, flat
// at the ends). "length" defaults to the time of the last key or event.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

/// How time runs past the end of a clip. Default defers to the clip (and a clip's Default is Once).
enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 3, ClampForever = 4 };
/// Names as written in files, indexed by the enum's value.
[[nodiscard]] const std::vector<std::string_view>& WrapModeNames();
[[nodiscard]] std::optional<WrapMode> ParseWrapMode(std::string_view name);

enum class Interpolation { Linear = 0, Constant = 1, Smooth = 2 };
[[nodiscard]] std::optional<Interpolation> ParseInterpolation(std::string_view name);

struct ClipKeyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    /// How the span from this key to the next is drawn.
    Interpolation interpolation = Interpolation::Linear;
};

/// A float curve: keys sorted by time, held flat before the first and after the last.
class ClipCurve {
public:
    ClipCurve() = default;
    explicit ClipCurve(std::vector<ClipKeyframe> keys);

    [[nodiscard]] float Evaluate(float time) const;
    /// The value of the last key at or before `time` (the first key before it starts).
    [[nodiscard]] float EvaluateStep(float time) const;
    [[nodiscard]] const std::vector<ClipKeyframe>& keys() const { return keys_; }
    [[nodiscard]] bool empty() const { return keys_.empty(); }

    /// Gives Smooth keys that have no tangents of their own the automatic ones (slope of the
    /// neighbours; 0 at the ends). `given[i]` tells whether key i came with tangents.
    void AutoTangents(const std::vector<bool>& given);

private:
    std::vector<ClipKeyframe> keys_;
};

struct ObjectKeyframe {
    float time = 0.0f;
    std::string value;  // an asset path; "" sets none
};

/// What a curve animates: the object at `path` below the animated object, and on it the
/// component of `type` ("GameObject" for the object itself) and its `property`.
struct CurveBindingPath {
    std::string path;
    std::string type = "Transform";
    std::string property;
};

struct FloatCurveBinding {
    CurveBindingPath target;
    ClipCurve curve;
};

/// Steps through asset paths; each key holds until the next.
struct ObjectCurveBinding {
    CurveBindingPath target;
    std::vector<ObjectKeyframe> keys;
    /// Index of the key in force at `time` (the first before it starts); -1 without keys.
    [[nodiscard]] int KeyIndexAt(float time) const;
};

struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
};

class AnimationClip {
public:
    AnimationClip() = default;

    /// nullptr (and one log line naming the clip and what is wrong) for anything malformed.
    [[nodiscard]] static std::shared_ptr<AnimationClip> FromJson(const Json& json, std::string name);
    /// Parses the text first; bad JSON is logged and gives nullptr.
    [[nodiscard]] static std::shared_ptr<AnimationClip> FromText(std::string_view text, std::string name);

    std::string name;
    float length = 0.0f;
    float frameRate = 60.0f;
    WrapMode wrapMode = WrapMode::Default;
    std::vector<FloatCurveBinding> floatCurves;
    std::vector<ObjectCurveBinding> objectCurves;
    /// Sorted by time.
    std::vector<AnimationEvent> events;

    /// True when the clip's own wrap mode repeats (Loop or PingPong).
    [[nodiscard]] bool isLooping() const {
        return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong;
    }
    /// The clip time a running time shows under `mode` (Default: the clip's own, then Once).
    [[nodiscard]] float WrapTime(float time, WrapMode mode = WrapMode::Default) const;
    /// The mode that actually applies when a player asks for `mode`.
    [[nodiscard]] WrapMode EffectiveWrapMode(WrapMode mode) const;

    /// Adds a float curve (for code that builds clips).
    void SetCurve(std::string path, std::string type, std::string property, ClipCurve curve);
    void AddEvent(AnimationEvent event);
    /// Length becomes the time of the last key or event when it is shorter.
    void FitLength();
};

}  // namespace engine
