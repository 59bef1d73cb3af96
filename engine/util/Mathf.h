#pragma once
// Scalar maths as game code expects it (Mathf), and the float-to-integer conversions every
// gameplay number goes through.

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "engine/util/MathTypes.h"

namespace engine {

/// Truncates toward zero and saturates: NaN gives 0, values beyond the int32 range give
/// INT32_MIN / INT32_MAX. The only float-to-int conversion gameplay code uses.
[[nodiscard]] int32_t FloatToInt(float value);
/// 64-bit twin of FloatToInt.
[[nodiscard]] int64_t FloatToLong(float value);
/// Same rules for a double source (the result of arithmetic with double constants).
[[nodiscard]] int32_t DoubleToInt(double value);
[[nodiscard]] int64_t DoubleToLong(double value);

// A double (or an integer) passed to FloatToInt would first be rounded to float, silently
// losing precision above 2^24; say which conversion is meant instead.
template <class T>
int32_t FloatToInt(T) = delete;
template <class T>
int64_t FloatToLong(T) = delete;

class Mathf {
public:
    Mathf() = delete;

    static constexpr float PI = 3.14159274f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    /// Smallest positive float (denormal), as the original engine's Epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    /// value limited to [min, max]; checked against min first, so min wins when min > max.
    /// Mixed argument types compute in their common type (float for float with int).
    template <class A, class B, class C>
    requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B> && std::is_arithmetic_v<C>
    static constexpr std::common_type_t<A, B, C> Clamp(A value, B min, C max) {
        using R = std::common_type_t<A, B, C>;
        R v = static_cast<R>(value);
        if (v < static_cast<R>(min)) return static_cast<R>(min);
        if (v > static_cast<R>(max)) return static_cast<R>(max);
        return v;
    }
    static constexpr float Clamp01(float value) {
        if (value < 0.0f) return 0.0f;
        if (value > 1.0f) return 1.0f;
        return value;
    }

    template <class A, class B>
    requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
    static constexpr std::common_type_t<A, B> Min(A a, B b) {
        using R = std::common_type_t<A, B>;
        return static_cast<R>(a) < static_cast<R>(b) ? static_cast<R>(a) : static_cast<R>(b);
    }
    template <class A, class B>
    requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
    static constexpr std::common_type_t<A, B> Max(A a, B b) {
        using R = std::common_type_t<A, B>;
        return static_cast<R>(a) > static_cast<R>(b) ? static_cast<R>(a) : static_cast<R>(b);
    }
    static float Abs(float f) { return std::fabs(f); }
    /// Saturates instead of overflowing for INT32_MIN.
    static int32_t Abs(int32_t i) {
        return i >= 0 ? i
                      : (i == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -i);
    }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    /// Nearest integer value, halves to even.
    static float Round(float f);

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where value lies between a and b, in [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    /// current moved toward target by at most maxDelta (a negative maxDelta moves away).
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    /// Equal within a relative 1e-6 (and a few denormals near zero).
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(0.000001f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    /// 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    /// t wrapped into [0, length].
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    /// t bounced back and forth between 0 and length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    /// Shortest signed difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    /// Lerp between angles in degrees along the shorter way round.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

    /// Critically damped spring toward target. smoothTime is about the time to reach it (at least
    /// 0.0001); the speed is limited to maxSpeed; currentVelocity carries state between calls.
    /// Never overshoots target. Pass Time::deltaTime as deltaTime in frame code.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    /// Nearest integer, halves to even; saturating like FloatToInt.
    static int32_t RoundToInt(float f);
    static int32_t FloorToInt(float f) { return FloatToInt(std::floor(f)); }
    static int32_t CeilToInt(float f) { return FloatToInt(std::ceil(f)); }
};

}  // namespace engine
