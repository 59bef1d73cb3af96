/*
 * Converts floating-point numbers to integers without undefined casts, rounds halves to even and
 * moves values toward a target with a damped spring. The integer conversions share one saturating
 * template, and rounding to an integer passes through it after the fraction is gone. The spring
 * overloads keep no state of their own: the caller holds the velocity and must pass the same
 * variable on each step.
 */
#include "engine/util/Mathf.h"

namespace engine {
namespace {

// A plain static_cast is undefined outside the target range, so the range is checked in the
// source type first. The bounds are exact powers of two, representable in float and double.
template <class Int, class Real>
Int TruncateSaturating(Real value) {
    // The maximum itself may not be representable. In float, 2147483647 already rounds up to
    // 2147483648 and adding 1 leaves it there; in double the addition is exact. Both arrive at
    // 2^31.
    constexpr Real kUpper = static_cast<Real>(std::numeric_limits<Int>::max()) + Real(1);  // 2^(bits-1)
    constexpr Real kLower = -kUpper;
    // NaN fails both range comparisons below and would reach the cast, so it is caught first.
    if (std::isnan(value)) return 0;
    if (value >= kUpper) return std::numeric_limits<Int>::max();
    // Strict, unlike the upper test, because the lower bound is itself a valid integer: -2^31 for
    // int32.
    if (value < kLower) return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

// The exp(-x) approximation of the damped spring: cheap and accurate enough for x < 1.
float SpringDecay(float omega, float deltaTime) {
    // At x = 0 this gives exactly 1, so a zero time step causes no decay. The result shrinks as x
    // grows.
    float x = omega * deltaTime;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

}  // namespace

int32_t FloatToInt(float value) {
    return TruncateSaturating<int32_t>(value);
}
int64_t FloatToLong(float value) {
    return TruncateSaturating<int64_t>(value);
}
int32_t DoubleToInt(double value) {
    return TruncateSaturating<int32_t>(value);
}
int64_t DoubleToLong(double value) {
    return TruncateSaturating<int64_t>(value);
}

float Mathf::Round(float f) {
    // In double the fraction and the parity test are exact for every float.
    double d = f;
    double lower = std::floor(d);
    double fraction = d - lower;
    double result = lower;
    // An exact half goes up only from an odd lower neighbour: 2.5 stays at 2 and 3.5 becomes 4.
    // For -2.5 the floor is -3, which is odd, so the result is -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) result = lower + 1.0;
    return static_cast<float>(result);
}

int32_t Mathf::RoundToInt(float f) {
    return FloatToInt(Round(f));
}

// From 0 toward 10 with zero velocity, smoothTime 1, no speed limit and deltaTime 0.1, omega is 2
// and decay about 0.819. Then change is -10 and temp -2, which leaves a velocity of about 3.28 and
// an output of about 0.17.
float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = SpringDecay(omega, deltaTime);
    float change = current - target;
    float originalTo = target;

    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // The spring aims at this nearer goal when the distance was cut. With maxSpeed 3 and
    // smoothTime 1, a target 10 away is treated as 3 away.
    target = current - change;

    // temp must be taken before currentVelocity is overwritten, because both results depend on the
    // velocity at the start of the step.
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Arrived or passed the target this step: stop on it. (output - originalTo) / deltaTime is
    // zero there, written as 0 so a zero deltaTime cannot make the velocity NaN.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = 0.0f;
    }
    return output;
}

Vector2 Mathf::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = SpringDecay(omega, deltaTime);
    float changeX = current.x - target.x;
    float changeY = current.y - target.y;
    Vector2 originalTo = target;

    float maxChange = maxSpeed * smoothTime;
    float maxChangeSq = maxChange * maxChange;
    float sqDist = changeX * changeX + changeY * changeY;
    // Limits the length of the offset, not each axis, so the direction is kept: (6, 8) with a
    // limit of 5 becomes (3, 4). mag cannot be zero here, since sqDist exceeds a square.
    if (sqDist > maxChangeSq) {
        float mag = std::sqrt(sqDist);
        changeX = changeX / mag * maxChange;
        changeY = changeY / mag * maxChange;
    }
    target.x = current.x - changeX;
    target.y = current.y - changeY;

    float tempX = (currentVelocity.x + omega * changeX) * deltaTime;
    float tempY = (currentVelocity.y + omega * changeY) * deltaTime;
    currentVelocity.x = (currentVelocity.x - omega * tempX) * decay;
    currentVelocity.y = (currentVelocity.y - omega * tempY) * decay;
    float outX = target.x + (changeX + tempX) * decay;
    float outY = target.y + (changeY + tempY) * decay;

    // Passed the target (the step points the other way from where we started): stop on it.
    float toX = originalTo.x - current.x;
    float toY = originalTo.y - current.y;
    // A positive dot product means the remaining offset points the same way as the original path.
    // Going from (0, 0) to (10, 0) and landing at x = 11 gives 10 * 1 > 0.
    if (toX * (outX - originalTo.x) + toY * (outY - originalTo.y) > 0.0f) {
        currentVelocity = Vector2{};
        return originalTo;
    }
    return {outX, outY};
}

// Runs the 2D steps with a z term added to the length, the spring and the passing test. The
// formulas are written out per overload, so a change to one must be repeated in the others to keep
// them in agreement.
Vector3 Mathf::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = SpringDecay(omega, deltaTime);
    float changeX = current.x - target.x;
    float changeY = current.y - target.y;
    float changeZ = current.z - target.z;
    Vector3 originalTo = target;

    float maxChange = maxSpeed * smoothTime;
    float maxChangeSq = maxChange * maxChange;
    float sqDist = changeX * changeX + changeY * changeY + changeZ * changeZ;
    if (sqDist > maxChangeSq) {
        float mag = std::sqrt(sqDist);
        changeX = changeX / mag * maxChange;
        changeY = changeY / mag * maxChange;
        changeZ = changeZ / mag * maxChange;
    }
    target.x = current.x - changeX;
    target.y = current.y - changeY;
    target.z = current.z - changeZ;

    float tempX = (currentVelocity.x + omega * changeX) * deltaTime;
    float tempY = (currentVelocity.y + omega * changeY) * deltaTime;
    float tempZ = (currentVelocity.z + omega * changeZ) * deltaTime;
    currentVelocity.x = (currentVelocity.x - omega * tempX) * decay;
    currentVelocity.y = (currentVelocity.y - omega * tempY) * decay;
    currentVelocity.z = (currentVelocity.z - omega * tempZ) * decay;
    float outX = target.x + (changeX + tempX) * decay;
    float outY = target.y + (changeY + tempY) * decay;
    float outZ = target.z + (changeZ + tempZ) * decay;

    float toX = originalTo.x - current.x;
    float toY = originalTo.y - current.y;
    float toZ = originalTo.z - current.z;
    // Tests against originalTo, because target may have been pulled closer by the speed limit and
    // passing that point is normal.
    if (toX * (outX - originalTo.x) + toY * (outY - originalTo.y) + toZ * (outZ - originalTo.z) > 0.0f) {
        currentVelocity = Vector3{};
        return originalTo;
    }
    return {outX, outY, outZ};
}

}  // namespace engine
