// Utils: Bézier and Catmull-Rom sampling, sideways path points and signed angles.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/util/Mathf.h"
#include "src/Common/Utils.h"

namespace Common {
namespace {

using engine::Vector3;

// More samples than any path of the game needs; a tiny gap on a long path must not exhaust memory.
constexpr int kMaxPathSections = 1 << 16;
// Two points closer than this (squared) are the same point, as the engine's vector equality has it.
constexpr float kSamePointSqr = 1e-5f * 1e-5f;
// 180 / pi, turning the radians of std::acos into degrees.
constexpr float kRad2Deg = 57.29578f;

// A vector too short to have a usable direction becomes zero rather than being divided by a length
// near 0. In GetPathZeroPos, two coincident points therefore add no offset.
Vector3 Normalized(Vector3 v) {
    const float m = v.magnitude();
    return m > 1e-5f ? v / m : Vector3::zero();
}

// De Casteljau's method: each pass replaces every point by the blend with its right neighbour,
// leaving one point fewer, until one remains. Going left to right lets it work in place, as work[i
// + 1] still holds the previous pass's value. For x values 0, 10, 20 at t 0.5 the passes give 5,
// 15 and then 10. `points` must not be empty; `work` is scratch space that the caller reuses
// between samples to spare allocations.
Vector3 Bezier(std::span<const Vector3> points, float t, std::vector<Vector3>& work) {
    t = engine::Mathf::Clamp01(t);
    work.assign(points.begin(), points.end());
    for (size_t count = work.size(); count > 1; --count)
        for (size_t i = 0; i + 1 < count; ++i) work[i] = work[i] + (work[i + 1] - work[i]) * t;
    return work.front();
}

/// v turned by `degrees` about `axis` (no turn for a zero axis), through the unit quaternion of
/// that turn.
Vector3 Rotate(Vector3 v, Vector3 axis, float degrees) {
    const float length = axis.magnitude();
    if (length < 1e-6f) return v;
    const float half = degrees * engine::Mathf::Deg2Rad * 0.5f;
    // Dividing the sine by the axis length normalises the axis in the same step, so callers may
    // pass an axis of other than unit length.
    const float s = std::sin(half) / length;
    const float qx = axis.x * s, qy = axis.y * s, qz = axis.z * s, qw = std::cos(half);
    const float x2 = qx * 2.0f, y2 = qy * 2.0f, z2 = qz * 2.0f;
    const float xx = qx * x2, yy = qy * y2, zz = qz * z2;
    const float xy = qx * y2, xz = qx * z2, yz = qy * z2;
    const float wx = qw * x2, wy = qw * y2, wz = qw * z2;
    // The rows of the quaternion's rotation matrix applied to v. A turn of 90 degrees about +z
    // takes (1, 0, 0) to (0, 1, 0).
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

}  // namespace

std::vector<Vector3> Utils::GetPathPoints(std::span<const Vector3> points, float gapDis) {
    if (points.empty()) return {};
    const size_t k = points.size();
    float length = 0.0f;
    for (size_t i = 0; i + 2 < k; ++i) length += Vector3::Distance(points[i], points[i + 1]);

    int n = 0;
    // Written as a negation so that NaN is caught along with zero and negative gaps. n then stays
    // 0, and the path still gets the minimum of two sections.
    if (!(gapDis > 0.0f) || !std::isfinite(gapDis)) {
        engine::Log::Warning("Utils.GetPathPoints: gap ", gapDis, " is not a positive distance");
    } else {
        const float divisor = length > static_cast<float>(k) ? gapDis : gapDis / 2.0f;
        n = engine::FloatToInt(length / divisor);
    }
    // n is compared with half the cap before it is doubled, so 2 * n can't overflow an int. With n
    // 10 there are 20 sections and thus 21 points; n below 2 gives 2 sections, which also keeps
    // the division by `sections` away from zero.
    int sections = n < 2 ? 2 : (n > kMaxPathSections / 2 ? kMaxPathSections : 2 * n);
    if (n > kMaxPathSections / 2)
        engine::Log::Warning("Utils.GetPathPoints: ", n, " sections cut to ", kMaxPathSections);

    std::vector<Vector3> out;
    out.reserve(static_cast<size_t>(sections) + 1);
    std::vector<Vector3> work;
    // Both ends are included, so the result starts at the first point and ends at the last.
    for (int i = 0; i <= sections; ++i)
        out.push_back(Bezier(points, static_cast<float>(i) / static_cast<float>(sections), work));
    return out;
}

std::vector<Vector3> Utils::DrawPathHelper(std::span<const Vector3> path, int smoothSens) {
    if (path.size() < 2) return {path.begin(), path.end()};
    const std::vector<Vector3> control = PathControlPointGenerator(path);
    // Widened before multiplying so that a large smoothSens can't overflow. Three points with
    // smoothSens 4 ask for 12 samples; a zero or negative smoothSens gives an empty path.
    const int64_t amount = static_cast<int64_t>(path.size()) * smoothSens;
    if (amount <= 0) return {};
    if (amount > kMaxPathSections) {
        engine::Log::Warning("Utils.DrawPathHelper: ", amount, " points cut to ", kMaxPathSections);
    }
    const int count = static_cast<int>(std::min<int64_t>(amount, kMaxPathSections));
    std::vector<Vector3> out;
    out.reserve(static_cast<size_t>(count));
    // Counting from 1 leaves out t = 0, so the path's start is not among the samples, while the
    // last one, at t = 1, falls on the path's final point.
    for (int i = 1; i <= count; ++i)
        out.push_back(Interp(control, static_cast<float>(i) / static_cast<float>(count)));
    return out;
}

std::vector<Vector3> Utils::PathControlPointGenerator(std::span<const Vector3> path) {
    if (path.size() < 2) return {path.begin(), path.end()};
    const size_t m = path.size();
    std::vector<Vector3> control(m + 2);
    std::copy(path.begin(), path.end(), control.begin() + 1);
    // Each spline section needs a neighbour on both sides, so the end points are mirrored outwards
    // to make the missing ones: x values 0, 10, 15 become -10, 0, 10, 15, 20.
    control[0] = control[1] + (control[1] - control[2]);
    control[m + 1] = control[m] + (control[m] - control[m - 1]);
    if ((control[1] - control[m]).sqrMagnitude() < kSamePointSqr) {
        // Closed: the spline runs on through the start, so the ends borrow each other's neighbours.
        control[0] = control[m - 1];
        control[m + 1] = control[2];
    }
    return control;
}

// Expects the output of PathControlPointGenerator, whose first and last entries only shape the
// curve. Each run of four points makes one section, so 5 points give 2: t 0.75 scales to 1.5,
// which is section 1 at u 0.5. With fewer than four points there is no section, and the first
// point or zero is returned.
Vector3 Utils::Interp(std::span<const Vector3> pts, float t) {
    if (pts.size() < 4) return pts.empty() ? Vector3::zero() : pts.front();
    const int sections = static_cast<int>(pts.size()) - 3;
    // At t = 1 the floor equals `sections`, one too many. Holding it at the last section makes u 1
    // there, which lands on that section's end instead of reading past the array.
    int current = std::min(engine::Mathf::FloorToInt(t * static_cast<float>(sections)), sections - 1);
    if (current < 0) current = 0;
    const float u = t * static_cast<float>(sections) - static_cast<float>(current);
    const Vector3 a = pts[static_cast<size_t>(current)];
    const Vector3 b = pts[static_cast<size_t>(current) + 1];
    const Vector3 c = pts[static_cast<size_t>(current) + 2];
    const Vector3 d = pts[static_cast<size_t>(current) + 3];
    // The uniform Catmull-Rom polynomial: u 0 gives exactly b and u 1 gives c, so neighbouring
    // sections meet at their shared point.
    return ((-a + b * 3.0f - c * 3.0f + d) * (u * u * u) + (a * 2.0f - b * 5.0f + c * 4.0f - d) * (u * u) +
            (-a + c) * u + b * 2.0f) *
           0.5f;
}

// Goes the fraction `percent` of the way from pos1 to pos2, then `width` sideways. `percent` is a
// fraction, not a number out of 100, and isn't clamped. From (0, 0, 0) to (10, 0, 0) about +z with
// width 2 and percent 0.5, the side is (0, 1, 0) and the result (5, 2, 0). A negative width picks
// the other side.
Vector3 Utils::GetPathZeroPos(Vector3 pos1, Vector3 pos2, Vector3 rotAxis, float width, float percent) {
    const Vector3 dir = Normalized(pos2 - pos1);
    const float distance = Vector3::Distance(pos1, pos2);
    const Vector3 side = Normalized(Rotate(pos1 - pos2, rotAxis, -90.0f));
    return pos1 + dir * (distance * percent) + side * width;
}

float Utils::Angle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient for parallel vectors slightly beyond 1, where std::acos would
    // return NaN.
    const float cosine = engine::Mathf::Clamp(Vector3::Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * kRad2Deg;
}

// The sign tells on which side of `axis` the turn lies: from +x to +y is 90 about +z and -90 about
// -z. When the cross product has no part along the axis, the angle stays positive.
float Utils::GetAngle_180(Vector3 from, Vector3 to, Vector3 axis) {
    const float angle = Angle(from, to);
    return Vector3::Dot(axis, Vector3::Cross(from, to)) < 0.0f ? -angle : angle;
}

float Utils::GetAngle_360(Vector3 from, Vector3 to, Vector3 axis) {
    const float angle = Angle(from, to);
    const Vector3 cross = Vector3::Cross(from, to);
    // The first non-zero component of `axis` selects which part of the cross product decides; its
    // sign has no influence. About z, +x to +y gives 90 and +y to +x gives 270. Parallel vectors
    // have a zero cross product, so equal directions give 360 rather than 0.
    const float side = axis.x != 0.0f ? cross.x : (axis.y != 0.0f ? cross.y : cross.z);
    return side > 0.0f ? angle : 360.0f - angle;
}

}  // namespace Common
