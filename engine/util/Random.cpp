#include "engine/util/Random.h"

#include <chrono>

namespace engine {

void RandomSource::InitState(uint32_t seed) {
    // Each word is derived from the previous one with the Mersenne Twister's seeding step, so
    // nearby seeds still give unrelated streams and the state is never all zero.
    constexpr uint32_t kMul = 1812433253u;
    state_.s0 = seed;
    state_.s1 = kMul * state_.s0 + 1u;
    state_.s2 = kMul * state_.s1 + 1u;
    state_.s3 = kMul * state_.s2 + 1u;
}

void RandomSource::SetState(const State& state) {
    if (state == State{}) {
        InitState(0);
        return;
    }
    state_ = state;
}

uint32_t RandomSource::NextUInt() {
    uint32_t t = state_.s0 ^ (state_.s0 << 11);
    state_.s0 = state_.s1;
    state_.s1 = state_.s2;
    state_.s2 = state_.s3;
    state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
    return state_.s3;
}

float RandomSource::value() {
    // 23 bits over 2^23 - 1 steps: 0 and 1 are both reachable, and every step is exact in float.
    constexpr uint32_t kMask = 0x7FFFFFu;
    return static_cast<float>(NextUInt() & kMask) / static_cast<float>(kMask);
}

float RandomSource::Range(float min, float max) {
    float t = value();
    if (t >= 1.0f) return max;
    float result = min + (max - min) * t;
    // Rounding in the product must not step outside the interval.
    float lo = min < max ? min : max;
    float hi = min < max ? max : min;
    if (result < lo) return lo;
    if (result > hi) return hi;
    return result;
}

int RandomSource::Range(int min, int max) {
    if (max <= min) return min;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Multiply-shift with rejection (Lemire): unbiased, and a rejection is rare.
    uint64_t product = static_cast<uint64_t>(NextUInt()) * span;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < span) {
        uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextUInt()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(product >> 32));
}

RandomSource& Random::Source() {
    static RandomSource source([] {
        auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
        return static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(static_cast<uint64_t>(ticks) >> 32);
    }());
    return source;
}

}  // namespace engine
