#pragma once
// A curve of keys (time, value), evaluated piecewise linearly and held flat outside its keys.
// Line renderers use one as their width profile over the line (time 0 = start, 1 = end).

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    static AnimationCurve Constant(float value) { return {{0.0f, value}, {1.0f, value}}; }
    static AnimationCurve Linear(float startValue, float endValue) {
        return {{0.0f, startValue}, {1.0f, endValue}};
    }

    /// Keeps the keys sorted by time; a key at an existing time replaces it. Returns its index.
    int AddKey(float time, float value);
    [[nodiscard]] const std::vector<Keyframe>& keys() const { return keys_; }
    [[nodiscard]] int length() const { return static_cast<int>(keys_.size()); }
    [[nodiscard]] bool empty() const { return keys_.empty(); }
    /// 0 for a curve without keys.
    [[nodiscard]] float Evaluate(float time) const;
    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
