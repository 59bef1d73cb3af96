/*
 * Maps a progress value between 0 and 1 to an eased one, using a closed formula for each curve.
 * EaseValue is the entry point: it settles both ends itself and passes only values strictly
 * between them to Evaluate, whose formulas rely on that range. Evaluate picks the curve and leaves
 * bounce and the elastic phase to small helpers. No state is kept, so equal arguments give equal
 * results.
 */
#include "engine/tween/Easing.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas with the same steepness, shifted so that neighbours meet at 1, the floor of the
// bounce. For t = 0.5 the second applies: 0.5 - 1.5/2.75 is about -0.04545, and 7.5625 times its
// square plus 0.75 gives 0.765625.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float InBounce(float t) {
    // The out curve turned by half a turn: t = 0.5 gives 1 - 0.765625 = 0.234375.
    return 1.0f - OutBounce(1.0f - t);
}

// Phase shift of the elastic sine so the curve meets 0 (or 1) at the ends.
float ElasticShift(float& amplitude, float period) {
    // An arcsine needs an argument of at most 1, so smaller amplitudes are raised to 1, also in
    // the caller's variable. A quarter period is what the formula below gives for 1; an amplitude
    // of 2 with period 0.3 gives 0.3/12 = 0.025.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    return period / kTwoPi * std::asin(1.0f / amplitude);
}

// The parameter s is the overshoot for the back curves but the amplitude for the elastic ones; the
// other curves ignore it and the period.
float Evaluate(Ease ease, float t, float s, float period) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            // The in-out curves double t and join two halves at 0.5. Here t = 0.25 becomes 0.5 and
            // gives 0.125, while t = 0.75 becomes 1.5, then 0.5, and gives 0.875.
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t;
            t -= 1.0f;
            return -0.5f * (t * (t - 2.0f) - 1.0f);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1.0f;
            return t * t * t + 1.0f;
        case Ease::InOutCubic:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t * t;
            t -= 2.0f;
            return 0.5f * (t * t * t + 2.0f);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1.0f;
            return -(t * t * t * t - 1.0f);
        case Ease::InOutQuart:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t * t * t;
            t -= 2.0f;
            return -0.5f * (t * t * t * t - 2.0f);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1.0f;
            return t * t * t * t * t + 1.0f;
        case Ease::InOutQuint:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t * t * t * t;
            t -= 2.0f;
            return 0.5f * (t * t * t * t * t + 2.0f);
        case Ease::InExpo:
            // At t = 0 this would be 2^-10, about 0.001, and not 0, which is why EaseValue handles
            // the ends.
            return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
            return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));
        case Ease::InCirc:
            // The root needs t within -1 to 1, or the result is NaN; the range kept by EaseValue
            // ensures that.
            return -(std::sqrt(1.0f - t * t) - 1.0f);
        case Ease::OutCirc:
            t -= 1.0f;
            return std::sqrt(1.0f - t * t);
        case Ease::InOutCirc:
            t *= 2.0f;
            if (t < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
            t -= 2.0f;
            return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
        case Ease::InElastic: {
            // A period of 0 selects the default; the in-out form below uses a longer one.
            float p = period != 0.0f ? period : 0.3f;
            float a = s;
            float shift = ElasticShift(a, p);
            t -= 1.0f;
            return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - shift) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            float p = period != 0.0f ? period : 0.3f;
            float a = s;
            float shift = ElasticShift(a, p);
            return a * std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * kTwoPi / p) + 1.0f;
        }
        case Ease::InOutElastic: {
            float p = period != 0.0f ? period : 0.45f;
            float a = s;
            float shift = ElasticShift(a, p);
            // Moves t to the range -1 to 1, so the sign picks the half; both halves give 0.5 at 0.
            t = t * 2.0f - 1.0f;
            if (t < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * t) * std::sin((t - shift) * kTwoPi / p));
            return a * std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * kTwoPi / p) * 0.5f + 1.0f;
        }
        case Ease::InBack:
            // Dips below 0 while t is less than s / (s + 1): with s = 1, t = 0.25 gives -0.03125.
            // With s = 0 it is a plain cubic.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack:
            t -= 1.0f;
            return t * t * ((s + 1.0f) * t + s) + 1.0f;
        case Ease::InOutBack:
            // Scaled once for both halves, so they share the same overshoot and meet at 0.5.
            s *= 1.525f;
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
            t -= 2.0f;
            return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return InBounce(t * 2.0f) * 0.5f;
            return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

}  // namespace

float EaseValue(Ease ease, float t, float overshoot, float period) {
    // The formulas of expo, bounce and elastic only come near 0 and 1 at the ends; a tween must
    // land exactly on its end values.
    if (!(t > 0.0f)) return 0.0f;  // NaN too
    if (t >= 1.0f) return 1.0f;
    return Evaluate(ease, t, overshoot, period);
}

std::string_view EaseName(Ease ease) {
    // Indexed by the enum's number, so a new curve must be inserted at the same position here as
    // in the enum.
    static constexpr std::string_view kNames[kEaseCount] = {
        "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
        "InBounce",  "OutBounce",  "InOutBounce",
    };
    int i = static_cast<int>(ease);
    // The range check covers numbers cast to Ease; the views point at string literals and stay
    // valid for the whole run.
    return i >= 0 && i < kEaseCount ? kNames[i] : std::string_view("Unknown");
}

}  // namespace engine
