/*
 * Measures the path once, in the constructor, by stepping along it and storing the running length
 * at each sample. A lookup by length searches that table, turns the length into a curve parameter
 * and evaluates the curve there, which is what gives constant speed on a spline. The table relies
 * on points_ and resolution_ staying as they were when it was built.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace engine {

TweenPath::TweenPath(std::vector<Vector3> points, PathType type, int resolution)
    : points_(std::move(points)), type_(type), resolution_(std::max(1, resolution)) {
    // Segments() subtracts 1 from an unsigned size, so an empty list would wrap to a huge count;
    // one point gives 0 segments.
    if (points_.empty()) points_.push_back(Vector3::zero());
    if (type_ == PathType::Linear) resolution_ = 1;  // straight segments: their ends measure them
    // The extra sample is the start, at length 0: 4 points at resolution 10 make 3 segments and 31
    // samples.
    const size_t samples = Segments() * static_cast<size_t>(resolution_) + 1;
    cumulative_.reserve(samples);
    cumulative_.push_back(0.0f);
    Vector3 previous = points_.front();
    for (size_t k = 1; k < samples; ++k) {
        Vector3 p = PointAtParameter(static_cast<float>(k) / static_cast<float>(resolution_));
        length_ += Vector3::Distance(previous, p);
        cumulative_.push_back(length_);
        previous = p;
    }
}

Vector3 TweenPath::PointAtParameter(float u) const {
    const size_t segments = Segments();
    if (segments == 0) return points_.front();
    u = std::clamp(u, 0.0f, static_cast<float>(segments));
    // At u == segments the cast lands one past the last segment. With 3 segments and u = 3, i
    // becomes 2 and s becomes 1, so points_[3] is returned and i + 1 stays in range.
    size_t i = std::min(static_cast<size_t>(u), segments - 1);
    const float s = u - static_cast<float>(i);
    const Vector3 p1 = points_[i];
    const Vector3 p2 = points_[i + 1];
    if (s <= 0.0f) return p1;
    if (s >= 1.0f) return p2;
    if (type_ == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, s);
    // The ends continue the first and last segments straight on (mirrored neighbours).
    const Vector3 p0 = i > 0 ? points_[i - 1] : p1 * 2.0f - p2;
    const Vector3 p3 = i + 2 < points_.size() ? points_[i + 2] : p2 * 2.0f - p1;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Uniform Catmull-Rom: s = 0 gives p1, s = 1 gives p2, and the slope at p1 is half of p2 - p0,
    // so neighbouring segments join smoothly.
    return (p1 * 2.0f + (p2 - p0) * s + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * s2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * s3) *
           0.5f;
}

Vector3 TweenPath::PointAtFraction(float f) const {
    if (Segments() == 0) return points_.front();
    f = std::clamp(f, 0.0f, 1.0f);
    // Every sample coincides, so there is no length to divide by; the path stays at its start
    // until f reaches 1.
    if (length_ <= 0.0f) return f < 1.0f ? points_.front() : points_.back();
    if (f >= 1.0f) return points_.back();
    const float d = f * length_;
    // First sample at or beyond d, then the parameter between it and the one before, by length.
    auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), d);
    size_t k = static_cast<size_t>(it - cumulative_.begin());
    if (k == 0) return points_.front();
    if (k >= cumulative_.size()) return points_.back();
    const float a = cumulative_[k - 1];
    const float b = cumulative_[k];
    const float within = b > a ? (d - a) / (b - a) : 0.0f;
    // With lengths {0, 2, 6}, resolution 2 and f = 0.5: d = 3, k = 2, within = 0.25 and u = (1 +
    // 0.25) / 2 = 0.625.
    const float u = (static_cast<float>(k - 1) + within) / static_cast<float>(resolution_);
    return PointAtParameter(u);
}

float TweenPath::FractionAtPoint(size_t i) const {
    if (i >= points_.size()) return 1.0f;
    if (length_ <= 0.0f) return 0.0f;
    // Point i is sample i * resolution_, because each segment adds exactly resolution_ samples.
    return cumulative_[i * static_cast<size_t>(resolution_)] / length_;
}

}  // namespace engine
