#pragma once
// Pseudo-random numbers: a shared stream for gameplay (Random, seeded from the clock at start)
// and RandomSource for code that wants a stream of its own. Both are xorshift128 and give the
// same sequence for the same seed on every machine.

#include <cstdint>
#include <type_traits>

namespace engine {

class RandomSource {
public:
    /// The complete state; saving and restoring it replays the stream from that point.
    struct State {
        uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        bool operator==(const State&) const = default;
    };

    explicit RandomSource(uint32_t seed = 0) { InitState(seed); }

    void InitState(uint32_t seed);
    [[nodiscard]] State GetState() const { return state_; }
    /// An all-zero state would repeat zero forever; it is replaced by the state of seed 0.
    void SetState(const State& state);

    /// Next raw 32 bits.
    uint32_t NextUInt();
    /// Uniform in [0, 1], both ends included.
    float value();
    /// Uniform in [min, max], both ends included (also when max < min).
    float Range(float min, float max);
    /// Uniform in [min, max): max is excluded; min when max <= min.
    int Range(int min, int max);
    /// Mixed arguments such as Range(0.5f, 2) take the float form, as the original engine's do.
    template <class A, class B>
    requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B> &&
        (std::is_floating_point_v<A> || std::is_floating_point_v<B>)float Range(A min, B max) {
        return Range(static_cast<float>(min), static_cast<float>(max));
    }

private:
    State state_;
};

/// The game's shared stream.
class Random {
public:
    Random() = delete;

    static void InitState(int seed) { Source().InitState(static_cast<uint32_t>(seed)); }
    static RandomSource::State GetState() { return Source().GetState(); }
    static void SetState(const RandomSource::State& state) { Source().SetState(state); }

    static float value() { return Source().value(); }
    static float Range(float min, float max) { return Source().Range(min, max); }
    static int Range(int min, int max) { return Source().Range(min, max); }
    template <class A, class B>
    requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B> &&
        (std::is_floating_point_v<A> || std::is_floating_point_v<B>)static float Range(A min, B max) {
        return Source().Range(static_cast<float>(min), static_cast<float>(max));
    }

    /// The stream itself, seeded from the wall clock the first time anything asks for it.
    static RandomSource& Source();
};

}  // namespace engine
