#pragma once
// Internal: a tween of one value read by a getter and written by a setter (float, Vector2,
// Vector3 or Color). The start value is read when the tween starts (after its delay, or when a
// sequence reaches it), so chained tweens of one property follow each other.

#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "engine/tween/TweenCore.h"
#include "engine/util/MathTypes.h"

namespace engine::detail {

inline float TweenDistance(float v) {
    return std::fabs(v);
}
inline float TweenDistance(Vector2 v) {
    return v.magnitude();
}
inline float TweenDistance(Vector3 v) {
    return v.magnitude();
}
inline float TweenDistance(Color c) {
    return std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a);
}

template <class T>
class ValueTweener : public TweenCore {
    static_assert(kTweenable<T>, "tweens animate float, Vector2, Vector3 or Color values");

public:
    ValueTweener(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration)
        : getter_(std::move(getter)), setter_(std::move(setter)), endParam_(endValue) {
        settings.duration = duration;
    }

    bool SetupFrom(bool relative) override {
        swapFrom_ = true;
        settings.relative = settings.relative || relative;
        return ShowFromNow();
    }
    bool SetFromValue(T value, bool relative) {
        fromValue_ = value;
        settings.relative = settings.relative || relative;
        return ShowFromNow();
    }

protected:
    /// The change from start to end; rotations override it to take the short way round.
    virtual T Change(const T& start, const T& end) const { return end - start; }

    bool Startup() override {
        T current{};
        if (!getter_ || !setter_) return false;
        if (!Guarded("getter", [&] { current = getter_(); })) return false;
        const bool rel = settings.relative;
        T end;
        if (swapFrom_) {
            end = current;
            start_ = rel ? current + endParam_ : endParam_;
        } else if (fromValue_) {
            start_ = rel ? current + *fromValue_ : *fromValue_;
            end = rel ? current + endParam_ : endParam_;
        } else {
            start_ = current;
            end = rel ? current + endParam_ : endParam_;
        }
        change_ = rel ? end - start_ : Change(start_, end);
        if (settings.speedBased) {
            float speed = settings.duration;
            settings.duration = speed > 0.0f ? TweenDistance(change_) / speed : 0.0f;
            settings.speedBased = false;
        }
        return true;
    }

    void Apply(int64_t loopIndex, float t, MoveMode) override {
        if (settings.loopType == LoopType::Yoyo && loopIndex % 2 != 0) t = 1.0f - t;
        const float e = Eased(t);
        T base = start_;
        if (settings.loopType == LoopType::Incremental && loopIndex > 0)
            base = start_ + change_ * static_cast<float>(loopIndex);
        const T value = base + change_ * e;
        if (!TargetsAlive()) {  // a callback may have destroyed it this very frame
            Die();
            return;
        }
        if (!Guarded("setter", [&] { setter_(value); })) Die();
    }

private:
    // From shows its start value at once, so nothing flashes at the end value during a delay.
    bool ShowFromNow() {
        if (started()) return false;
        if (!EnsureStarted()) return false;
        Apply(0, 0.0f, MoveMode::Silent);
        return !killed();
    }

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T endParam_;
    std::optional<T> fromValue_;
    bool swapFrom_ = false;
    T start_{};
    T change_{};
};

}  // namespace engine::detail
