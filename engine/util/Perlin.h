#pragma once
// Smooth 2D gradient noise (improved Perlin noise over a fixed permutation), for wobbles,
// clouds and other organic variation that must look the same on every run.

namespace engine {

class Perlin {
public:
    Perlin() = delete;

    /// Noise at (x, y), in [0, 1]: exactly 0.5 on integer points, continuous with a continuous
    /// slope everywhere, repeating every 256 units. Non-finite input gives 0.5.
    [[nodiscard]] static float Noise(float x, float y);
};

}  // namespace engine
