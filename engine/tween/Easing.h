#pragma once
// The standard Penner easing set: functions of t in [0, 1] with ease(0) = 0 and ease(1) = 1 exactly.
// Back eases overshoot by `overshoot` (1.70158 gives about 10%); elastic eases read the same
// parameter as their amplitude (below 1 means 1) and take a period (0: 0.3, or 0.45 for in-out).

#include <string_view>

namespace engine {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;
inline constexpr float kDefaultOvershoot = 1.70158f;

/// The eased value of t (t outside [0, 1] is clamped).
[[nodiscard]] float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0.0f);

/// "OutQuad", for logs and test names.
[[nodiscard]] std::string_view EaseName(Ease ease);

}  // namespace engine
