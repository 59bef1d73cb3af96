#pragma once
// The generator's random streams: one per level and purpose, all from the recorded seed, so a
// level can be made again on its own and one purpose's draws never shift another's.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/util/Random.h"

namespace levels {

/// What a stream is for.
enum Salt : uint32_t { kFamilySalt = 1, kLayoutSalt = 2, kSpecialSalt = 3, kPlaySalt = 4, kSuitSalt = 5 };

[[nodiscard]] inline uint32_t StreamSeed(uint32_t seed, uint32_t level, uint32_t salt) {
    uint64_t z = (static_cast<uint64_t>(seed) << 32) ^
                 (static_cast<uint64_t>(level) * 0x9E3779B97F4A7C15ull) ^ (static_cast<uint64_t>(salt) << 56);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<uint32_t>(z) ^ static_cast<uint32_t>(z >> 32);
}

class Rng {
public:
    explicit Rng(uint32_t seed) : source_(seed) {}
    double Uniform(double a, double b) { return a + (b - a) * static_cast<double>(source_.value()); }
    /// Both ends included.
    int Int(int a, int b) { return b <= a ? a : source_.Range(a, b + 1); }
    bool Chance(double p) { return static_cast<double>(source_.value()) < p; }
    double Sign() { return Chance(0.5) ? 1.0 : -1.0; }
    template <class T>
    void Shuffle(std::vector<T>& v) {
        for (int i = static_cast<int>(v.size()) - 1; i > 0; --i) std::swap(v[i], v[source_.Range(0, i + 1)]);
    }

private:
    engine::RandomSource source_;
};

}  // namespace levels
