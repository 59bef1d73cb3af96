/*
 * Samples clip curves, maps running time onto clip time, and builds clips from JSON. FromText
 * parses the text and hands it to FromJson, which reads the header fields, then curves and events
 * through the Read helpers, and settles the length last. A helper that meets bad data throws
 * ClipError through Fail; FromJson catches it, logs it and returns nullptr, so no half-read clip
 * gets out. The samplers count on keys in time order, which the ClipCurve constructor and
 * ReadCurve set up by sorting.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/util/Json.h"

namespace engine {

const std::vector<std::string_view>& WrapModeNames() {
    static const std::vector<std::string_view> names{"Default", "Once", "Loop", "PingPong", "ClampForever"};
    return names;
}

std::optional<WrapMode> ParseWrapMode(std::string_view name) {
    const auto& names = WrapModeNames();
    // The index is cast straight to the enum, so the order of the names must match the values of
    // WrapMode.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<WrapMode>(i);
    if (name == "Clamp") return WrapMode::Once;  // the same thing under its other name
    return std::nullopt;
}

std::optional<Interpolation> ParseInterpolation(std::string_view name) {
    if (name == "Linear") return Interpolation::Linear;
    if (name == "Constant") return Interpolation::Constant;
    if (name == "Smooth") return Interpolation::Smooth;
    return std::nullopt;
}

// ---- curves ----

ClipCurve::ClipCurve(std::vector<ClipKeyframe> keys) : keys_(std::move(keys)) {
    // The samplers use binary search, which needs this order. Being stable, the sort keeps keys of
    // equal time as given, so the later one takes over after that time and the curve can jump.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const ClipKeyframe& a, const ClipKeyframe& b) { return a.time < b.time; });
}

// Fills both tangents of every key not marked in `given`, whatever its interpolation: a Linear
// key's inTangent still shapes the span that a Smooth key before it starts. A `given` shorter than
// the keys counts as false for the rest. Call it after sorting, since the slope comes from the
// neighbours in time.
void ClipCurve::AutoTangents(const std::vector<bool>& given) {
    const size_t n = keys_.size();
    for (size_t i = 0; i < n; ++i) {
        if (i < given.size() && given[i]) continue;
        float slope = 0.0f;
        if (i > 0 && i + 1 < n) {
            const float span = keys_[i + 1].time - keys_[i - 1].time;
            // Keys (0, 0), (1, 4), (2, 2) give the middle one (2 - 0) / 2 = 1. Neighbours at the
            // same time leave the slope at 0 instead of dividing by zero.
            if (span > 0.0f) slope = (keys_[i + 1].value - keys_[i - 1].value) / span;
        }
        keys_[i].inTangent = slope;
        keys_[i].outTangent = slope;
    }
}

float ClipCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (!(time > keys_.front().time)) return keys_.front().value;  // NaN too
    if (time >= keys_.back().time) return keys_.back().value;
    // The first key after `time`. The two checks above put `time` strictly inside the curve, so
    // this is neither the first key nor the end, and the key before it exists.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const ClipKeyframe& k) { return t < k.time; });
    const ClipKeyframe& a = *(hi - 1);
    const ClipKeyframe& b = *hi;
    const float span = b.time - a.time;
    if (!(span > 0.0f)) return b.value;
    const float s = (time - a.time) / span;
    // The key that starts the span picks the shape; the interpolation of the key that ends it
    // plays no part.
    switch (a.interpolation) {
        case Interpolation::Constant:
            return a.value;
        case Interpolation::Smooth: {
            // Cubic Hermite; tangents are slopes per second, so they scale with the span.
            const float s2 = s * s;
            const float s3 = s2 * s;
            const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
            const float h10 = s3 - 2.0f * s2 + s;
            const float h01 = -2.0f * s3 + 3.0f * s2;
            const float h11 = s3 - s2;
            // The four weights blend the end values and end slopes. From 0 to 10 with flat
            // tangents, s = 0.25 gives h01 = 0.15625 and so 1.5625, where Linear would give 2.5.
            return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
        }
        case Interpolation::Linear:
        default:
            return a.value + (b.value - a.value) * s;
    }
}

// Ignores each key's interpolation and never blends, so an on/off value cannot pass through
// something in between.
float ClipCurve::EvaluateStep(float time) const {
    if (keys_.empty()) return 0.0f;
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const ClipKeyframe& k) { return t < k.time; });
    return hi == keys_.begin() ? keys_.front().value : (hi - 1)->value;
}

int ObjectCurveBinding::KeyIndexAt(float time) const {
    if (keys.empty()) return -1;
    int index = 0;
    // Keeps the last match, so the keys must be sorted by time; among keys of equal time the later
    // one wins.
    for (size_t i = 1; i < keys.size(); ++i)
        if (keys[i].time <= time) index = static_cast<int>(i);
    return index;
}

// ---- time ----

WrapMode AnimationClip::EffectiveWrapMode(WrapMode mode) const {
    // Default is resolved in two steps, the clip's mode and then Once, so the result is never
    // Default.
    if (mode == WrapMode::Default) mode = wrapMode;
    return mode == WrapMode::Default ? WrapMode::Once : mode;
}

float AnimationClip::WrapTime(float time, WrapMode mode) const {
    // A clip without length shows time 0. This also keeps a zero divisor away from fmod below.
    if (!(length > 0.0f) || !std::isfinite(time)) return 0.0f;
    switch (EffectiveWrapMode(mode)) {
        case WrapMode::Loop: {
            // With length 2, time 5 shows 1 and time -0.5 shows 1.5, because fmod keeps the sign
            // of the time. Time 2 itself shows 0, the start of the next round.
            float t = std::fmod(time, length);
            return t < 0.0f ? t + length : t;
        }
        case WrapMode::PingPong: {
            // One round is there and back, twice the length. With length 2, time 3 lies on the way
            // back and shows 4 - 3 = 1.
            float t = std::fmod(time, 2.0f * length);
            if (t < 0.0f) t += 2.0f * length;
            return t > length ? 2.0f * length - t : t;
        }
        default:
            // Once and ClampForever give the same clip time; nothing here tells them apart.
            return std::clamp(time, 0.0f, length);
    }
}

// Appends without looking for a curve on the same target and leaves the length alone, so call
// FitLength after adding curves that run past it.
void AnimationClip::SetCurve(std::string path, std::string type, std::string property, ClipCurve curve) {
    floatCurves.push_back({{std::move(path), std::move(type), std::move(property)}, std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // upper_bound places the event after those of equal time, so events at one moment stay in the
    // order they were added.
    auto at = std::upper_bound(events.begin(), events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, std::move(event));
}

// Only ever lengthens the clip. Float curves are sorted, so their last key is enough; the keys of
// object curves are all checked.
void AnimationClip::FitLength() {
    float last = 0.0f;
    for (const auto& c : floatCurves)
        if (!c.curve.empty()) last = std::max(last, c.curve.keys().back().time);
    for (const auto& c : objectCurves)
        for (const auto& k : c.keys) last = std::max(last, k.time);
    for (const auto& e : events) last = std::max(last, e.time);
    length = std::max(length, last);
}

// ---- reading ----

namespace {

/// The first thing wrong with a clip file, with where it is.
struct ClipError {
    std::string text;
};

// Leaves the whole read at once, however deep the helper, and is caught in FromJson. `where` is a
// path such as "curves[2].keys[0].time".
[[noreturn]] void Fail(std::string where, std::string what) {
    throw ClipError{std::move(where) + ": " + what};
}

float Number(const Json& j, const std::string& where) {
    if (!j.is_number()) Fail(where, "should be a number");
    // Checked after the conversion to float, so a number that fits a double but not a float is
    // refused too.
    const float v = j.get<float>();
    if (!std::isfinite(v)) Fail(where, "should be a finite number");
    return v;
}

float OptionalNumber(const Json& obj, const char* key, float def, const std::string& where) {
    auto it = obj.find(key);
    // An explicit null counts as a missing field here and in the other optional readers.
    if (it == obj.end() || it->is_null()) return def;
    return Number(*it, where + "." + key);
}

std::string OptionalText(const Json& obj, const char* key, std::string def, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return def;
    if (!it->is_string()) Fail(where + "." + key, "should be a text");
    return it->get<std::string>();
}

Interpolation ReadInterpolation(const Json& obj, Interpolation def, const std::string& where) {
    auto it = obj.find("interpolation");
    if (it == obj.end() || it->is_null()) return def;
    if (!it->is_string()) Fail(where + ".interpolation", "should be Linear, Constant or Smooth");
    auto mode = ParseInterpolation(it->get<std::string>());
    if (!mode)
        Fail(where + ".interpolation", "'" + it->get<std::string>() + "' is not Linear, Constant or Smooth");
    return *mode;
}

// Only the property has no usable default. An empty path is valid and means the animated object
// itself, while a type written as "" is refused.
CurveBindingPath ReadTarget(const Json& c, const std::string& where) {
    CurveBindingPath target;
    target.path = OptionalText(c, "path", "", where);
    target.type = OptionalText(c, "type", "Transform", where);
    target.property = OptionalText(c, "property", "", where);
    if (target.property.empty()) Fail(where + ".property", "is missing");
    if (target.type.empty()) Fail(where + ".type", "is empty");
    return target;
}

/// A key is [time, value] or {"time", "value", ...}; `value` is left for the caller.
const Json& KeyParts(const Json& k, const std::string& where, float& time) {
    if (k.is_array()) {
        // The short form has no room for tangents or interpolation, so such keys take the curve's
        // mode and automatic tangents.
        if (k.size() != 2) Fail(where, "should be [time, value]");
        time = Number(k[0], where + "[0]");
        return k[1];
    }
    if (!k.is_object()) Fail(where, "should be [time, value] or an object");
    auto t = k.find("time");
    auto v = k.find("value");
    if (t == k.end()) Fail(where + ".time", "is missing");
    if (v == k.end()) Fail(where + ".value", "is missing");
    time = Number(*t, where + ".time");
    return *v;
}

// Reads one curve and appends it to the clip's float or object curves. The first key decides which
// kind it is, and every later key must then fit that kind. An empty key list is accepted and gives
// a float curve without keys, which evaluates to 0.
void ReadCurve(const Json& c, const std::string& where, AnimationClip& clip) {
    if (!c.is_object()) Fail(where, "should be an object");
    CurveBindingPath target = ReadTarget(c, where);
    auto keysIt = c.find("keys");
    if (keysIt == c.end() || !keysIt->is_array()) Fail(where + ".keys", "should be a list");
    const Json& keys = *keysIt;
    const Interpolation curveMode = ReadInterpolation(c, Interpolation::Linear, where);

    // An object curve is one whose first value is a text (or null: no asset).
    bool objectCurve = false;
    if (!keys.empty()) {
        float t = 0.0f;
        const Json& v = KeyParts(keys[0], where + ".keys[0]", t);
        objectCurve = v.is_string() || v.is_null();
    }

    if (objectCurve) {
        ObjectCurveBinding curve{std::move(target), {}};
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string kw = where + ".keys[" + std::to_string(i) + "]";
            ObjectKeyframe key;
            const Json& v = KeyParts(keys[i], kw, key.time);
            // A null leaves the path empty, which sets no asset. A number or bool among the paths
            // is an error.
            if (v.is_string())
                key.value = v.get<std::string>();
            else if (!v.is_null())
                Fail(kw, "should hold an asset path like the other keys");
            curve.keys.push_back(std::move(key));
        }
        std::stable_sort(curve.keys.begin(), curve.keys.end(),
                         [](const ObjectKeyframe& a, const ObjectKeyframe& b) { return a.time < b.time; });
        clip.objectCurves.push_back(std::move(curve));
        return;
    }

    std::vector<ClipKeyframe> out;
    std::vector<std::pair<float, bool>> given;  // (time, had tangents), to follow the sort
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string kw = where + ".keys[" + std::to_string(i) + "]";
        ClipKeyframe key;
        const Json& v = KeyParts(keys[i], kw, key.time);
        if (v.is_boolean())
            key.value = v.get<bool>() ? 1.0f : 0.0f;
        else
            key.value = Number(v, kw + (keys[i].is_array() ? "[1]" : ".value"));
        key.interpolation = curveMode;
        bool tangents = false;
        if (keys[i].is_object()) {
            key.interpolation = ReadInterpolation(keys[i], curveMode, kw);
            // Naming either tangent makes both count as given, so AutoTangents leaves the key
            // alone.
            tangents = keys[i].contains("inTangent") || keys[i].contains("outTangent");
            key.inTangent = OptionalNumber(keys[i], "inTangent", 0.0f, kw);
            // inTangent alone gives the same slope on both sides. outTangent alone leaves
            // inTangent at 0.
            key.outTangent = OptionalNumber(keys[i], "outTangent", key.inTangent, kw);
        }
        out.push_back(key);
        given.emplace_back(key.time, tangents);
    }
    // The same stable sort by time as in the ClipCurve constructor, so flag i still belongs to key
    // i. A key at 1 with tangents listed before one at 0 without gives the flags false, true.
    std::stable_sort(given.begin(), given.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    ClipCurve curve(std::move(out));
    std::vector<bool> had;
    for (const auto& g : given) had.push_back(g.second);
    curve.AutoTangents(had);
    clip.floatCurves.push_back({std::move(target), std::move(curve)});
}

void ReadEvent(const Json& e, const std::string& where, AnimationClip& clip) {
    if (!e.is_object()) Fail(where, "should be an object");
    AnimationEvent event;
    auto t = e.find("time");
    if (t == e.end()) Fail(where + ".time", "is missing");
    event.time = Number(*t, where + ".time");
    event.functionName = OptionalText(e, "functionName", "", where);
    if (event.functionName.empty()) Fail(where + ".functionName", "is missing");
    event.stringParameter = OptionalText(e, "stringParameter", "", where);
    event.floatParameter = OptionalNumber(e, "floatParameter", 0.0f, where);
    // Read by hand instead of through OptionalNumber, because a float holds whole numbers exactly
    // only up to 16777216.
    if (auto i = e.find("intParameter"); i != e.end() && !i->is_null()) {
        if (!i->is_number_integer() || i->get<int64_t>() < INT32_MIN || i->get<int64_t>() > INT32_MAX)
            Fail(where + ".intParameter", "should be a 32-bit integer");
        event.intParameter = static_cast<int>(i->get<int64_t>());
    }
    clip.AddEvent(std::move(event));
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& json, std::string name) {
    auto clip = std::make_shared<AnimationClip>();
    try {
        if (!json.is_object()) Fail("clip", "should be an object");
        clip->name = OptionalText(json, "name", name, "clip");
        // A "name" written as "" falls back to the caller's name as well.
        if (clip->name.empty()) clip->name = name;
        clip->frameRate = OptionalNumber(json, "frameRate", 60.0f, "clip");
        if (!(clip->frameRate > 0.0f)) Fail("frameRate", "should be above 0");
        if (auto w = json.find("wrapMode"); w != json.end() && !w->is_null()) {
            // A value that is not a text becomes nullopt and gets the same error as an unknown
            // name.
            auto mode = w->is_string() ? ParseWrapMode(w->get<std::string>()) : std::nullopt;
            if (!mode) Fail("wrapMode", "should be one of Default, Once, Loop, PingPong, ClampForever");
            clip->wrapMode = *mode;
        }
        // Must follow wrapMode, which it compares with. "loop": true keeps PingPong and turns Once
        // into Loop; false turns either repeating mode into Once and leaves the others as they
        // are.
        if (auto l = json.find("loop"); l != json.end() && !l->is_null()) {
            if (!l->is_boolean()) Fail("loop", "should be true or false");
            // "loop" is the short form: it only overrides a mode that disagrees with it.
            if (l->get<bool>() && !clip->isLooping())
                clip->wrapMode = WrapMode::Loop;
            else if (!l->get<bool>() && clip->isLooping())
                clip->wrapMode = WrapMode::Once;
        }
        if (auto c = json.find("curves"); c != json.end()) {
            if (!c->is_array()) Fail("curves", "should be a list");
            for (size_t i = 0; i < c->size(); ++i)
                ReadCurve((*c)[i], "curves[" + std::to_string(i) + "]", *clip);
        }
        if (auto e = json.find("events"); e != json.end()) {
            if (!e->is_array()) Fail("events", "should be a list");
            for (size_t i = 0; i < e->size(); ++i)
                ReadEvent((*e)[i], "events[" + std::to_string(i) + "]", *clip);
        }
        // Must come after curves and events, which FitLength measures. A missing or negative
        // length is computed; one of 0 or more is kept even when keys lie beyond it, and WrapTime
        // then never reaches those keys.
        const float length = OptionalNumber(json, "length", -1.0f, "clip");
        if (length >= 0.0f)
            clip->length = length;
        else
            clip->FitLength();
    } catch (const ClipError& e) {
        Log::Error("AnimationClip '", name, "': ", e.text);
        return nullptr;
    } catch (const Json::exception& e) {
        Log::Error("AnimationClip '", name, "': ", e.what());
        return nullptr;
    }
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::FromText(std::string_view text, std::string name) {
    std::optional<Json> json = ParseJson(text);
    if (!json) {
        Log::Error("AnimationClip '", name, "': not valid JSON");
        return nullptr;
    }
    return FromJson(*json, std::move(name));
}

}  // namespace engine
