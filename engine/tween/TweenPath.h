#pragma once
// A path through points for path tweens: straight segments, or a Catmull-Rom spline that passes
// through every point. The spline is sampled `resolution` times per segment to measure its
// length, so a tween can move along it at constant speed.

#include <vector>

#include "engine/util/MathTypes.h"

namespace engine {

enum class PathType {
    Linear,      // straight lines between the points
    CatmullRom,  // a smooth curve through the points
};

class TweenPath {
public:
    TweenPath() = default;
    /// At least one point; an empty list is a path at the origin. `resolution` below 1 counts as 1.
    TweenPath(std::vector<Vector3> points, PathType type, int resolution);

    /// The sampled length (exact for Linear).
    [[nodiscard]] float Length() const { return length_; }
    /// The point at fraction `f` of the length from the start (clamped to [0, 1]).
    [[nodiscard]] Vector3 PointAtFraction(float f) const;
    /// The point at curve parameter `u`: segment index plus the position within it, in [0, segments].
    [[nodiscard]] Vector3 PointAtParameter(float u) const;
    /// The fraction of the length at which the path reaches points()[i].
    [[nodiscard]] float FractionAtPoint(size_t i) const;
    [[nodiscard]] const std::vector<Vector3>& points() const { return points_; }

private:
    [[nodiscard]] size_t Segments() const { return points_.size() - 1; }

    std::vector<Vector3> points_;
    PathType type_ = PathType::Linear;
    int resolution_ = 1;
    std::vector<float> cumulative_;  // length at each sample; sample k is at parameter k / resolution
    float length_ = 0.0f;
};

}  // namespace engine
