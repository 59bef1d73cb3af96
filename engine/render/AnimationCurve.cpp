/*
 * Keeps keys sorted with unique times, so that evaluation can find the two neighbours of a time by
 * binary search and blend between them.
 */
#include "engine/render/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& k : keys) AddKey(k.time, k.value);
}

// Returns -1 and changes nothing for a non-finite time or value, as a NaN time would break the
// ordering.
int AnimationCurve::AddKey(float time, float value) {
    if (!std::isfinite(time) || !std::isfinite(value)) return -1;
    auto it = std::lower_bound(keys_.begin(), keys_.end(), time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == time) {
        it->value = value;
    } else {
        it = keys_.insert(it, {time, value});
    }
    return static_cast<int>(it - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (!(time > keys_.front().time)) return keys_.front().value;  // NaN too
    if (time >= keys_.back().time) return keys_.back().value;
    // The two end checks above guarantee a key on both sides. With keys (0, 2) and (4, 10), time 1
    // gives 2 + 8 * 0.25 = 4.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    auto lo = hi - 1;
    const float span = hi->time - lo->time;
    const float f = span > 0.0f ? (time - lo->time) / span : 0.0f;
    return lo->value + (hi->value - lo->value) * f;
}

}  // namespace engine
