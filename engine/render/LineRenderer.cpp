/*
 * Turns a list of points into a flat ribbon of triangles and draws it. BakeMesh takes the points
 * in world space, works out a left and right edge at each of them, joins the corners, and links
 * neighbouring pairs into quads. Draw keeps the baked mesh and bakes again only when the line, a
 * transform it depends on or the view direction has changed. Setters and ReadFields step version_,
 * which both Draw and bounds compare with the version they last used, so new code that alters the
 * line's shape must step it too.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderView.h"
#include "engine/render/WorldGeometry.h"

namespace engine {
namespace {

// Consecutive points no further apart than this count as one, since a segment without length has
// no direction.
constexpr float kSamePoint = 1e-6f;
// Longest mitre, in half widths; sharper corners are cut to this.
constexpr float kMaxMiter = 5.0f;

// One cross-section of the ribbon; each neighbouring pair of stations becomes a quad.
struct Station {
    Vector3 left, right;
    float u;  // global texture coordinate along the line
    Color color;
};

// Vectors too short to have a dependable direction give the fallback, which avoids dividing by
// zero and spreading NaN through the mesh.
Vector3 SafeNormalize(Vector3 v, Vector3 fallback) {
    const float m = v.magnitude();
    return m > 1e-8f ? v / m : fallback;
}

}  // namespace

// Growing adds default points at the end, shrinking drops points from the end, and a negative
// count empties the line.
void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<size_t>(std::max(count, 0)));
    ++version_;
}

// Gives the point as stored, without applying the transform even when the line is in local space.
Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer: position ", index, " out of range (count ", positionCount(), ")");
        return {};
    }
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer: position ", index, " out of range (count ", positionCount(), ")");
        return;
    }
    positions_[static_cast<size_t>(index)] = p;
    ++version_;
}

void LineRenderer::SetNumCornerVertices(int n) {
    cornerVertices_ = std::clamp(n, 0, 90);
    ++version_;
}

// A width curve with keys replaces the start and end widths altogether. Without one, widths 1 and
// 3 give 1.5 at t = 0.25, and a multiplier of 2 makes that 3. Negative results become 0, so the
// edges never swap sides.
float LineRenderer::WidthAt(float t) const {
    const float base = widthCurve_.empty()
                           ? startWidth_ + (endWidth_ - startWidth_) * std::clamp(t, 0.0f, 1.0f)
                           : widthCurve_.Evaluate(t);
    return std::max(base * widthMultiplier_, 0.0f);
}

void LineRenderer::WorldPoints(std::vector<Vector3>& out) const {
    if (useWorldSpace_ || !transform()) {
        out.assign(positions_.begin(), positions_.end());
        return;
    }
    out.clear();
    const Matrix4x4& m = transform()->localToWorldMatrix();
    for (const Vector3& p : positions_) out.push_back(m.MultiplyPoint(p));
}

void LineRenderer::BakeMesh(Mesh& out, Vector3 viewForward) const {
    out.Clear();
    out.name = "Line";
    // Scratch kept between bakes: a line that moves every frame allocates nothing here.
    WorldPoints(points_);
    thread_local std::vector<Vector3> pts;
    pts.clear();
    for (const Vector3& p : points_)
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
            (pts.empty() || Vector3::Distance(pts.back(), p) > kSamePoint))
            pts.push_back(p);
    const bool closed = loop_ && pts.size() >= 3;
    if (closed) {
        // If the points already end where they began, the repeat goes first, so the closing point
        // is there exactly once: A, B, C and A, B, C, A both become A, B, C, A.
        if (Vector3::Distance(pts.back(), pts.front()) <= kSamePoint) pts.pop_back();
        pts.push_back(pts.front());
    }
    const size_t n = pts.size();
    // Leaves the mesh empty, and Draw then has nothing to emit.
    if (n < 2) return;

    const Vector3 facing =
        alignment_ == LineAlignment::TransformZ && transform() ? transform()->forward() : viewForward;
    const Vector3 f = SafeNormalize(facing, Vector3::forward());

    // These buffers are shared by every line baked on this thread, so each bake must clear or
    // refill them before use.
    thread_local std::vector<float> dist;
    dist.assign(n, 0.0f);
    for (size_t i = 1; i < n; ++i) dist[i] = dist[i - 1] + Vector3::Distance(pts[i - 1], pts[i]);
    const float total = dist.back();
    thread_local std::vector<Vector3> dirs, sides;
    dirs.assign(n - 1, Vector3());
    sides.assign(n - 1, Vector3());
    for (size_t k = 0; k + 1 < n; ++k) {
        // The side is the facing direction crossed with the segment's: facing +z and heading +x
        // gives +y, so "left" is up on the screen for a line running right.
        dirs[k] = SafeNormalize(pts[k + 1] - pts[k], Vector3::right());
        // A segment pointing at the camera has no side; any perpendicular will do.
        sides[k] = SafeNormalize(Vector3::Cross(f, dirs[k]),
                                 SafeNormalize(Vector3::Cross(Vector3::up(), dirs[k]), Vector3::up()));
    }

    // For points at distances 0, 1 and 4, Stretch gives u = 0, 0.25, 1; DistributePerSegment 0,
    // 0.5, 1; RepeatPerSegment 0, 1, 2; and Tile 0, 1, 4.
    auto uAt = [&](size_t i) {
        switch (textureMode_) {
            case LineTextureMode::Tile:
                return dist[i];
            case LineTextureMode::RepeatPerSegment:
                return static_cast<float>(i);
            case LineTextureMode::DistributePerSegment:
                return static_cast<float>(i) / static_cast<float>(n - 1);
            case LineTextureMode::Stretch:
                break;
        }
        return total > 0.0f ? dist[i] / total : 0.0f;
    };

    thread_local std::vector<Station> stations;
    stations.clear();
    for (size_t i = 0; i < n; ++i) {
        // Width and colour follow the distance covered, whatever the texture mode.
        const float t = total > 0.0f ? dist[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
        const float hw = WidthAt(t) * 0.5f;
        const Color c = Color::Lerp(startColor_, endColor_, t);
        const float u = uAt(i);
        const bool endPoint = i == 0 || i == n - 1;
        if (endPoint && !closed) {
            const Vector3 s = i == 0 ? sides.front() : sides.back();
            stations.push_back({pts[i] + s * hw, pts[i] - s * hw, u, c});
            continue;
        }
        // Interior point, or the seam of a closed line (joined like any other corner).
        const Vector3 sIn = i == 0 ? sides.back() : sides[i - 1];
        const Vector3 sOut = i == n - 1 ? sides.front() : sides[i];
        const Vector3 dOut = i == n - 1 ? dirs.front() : dirs[i];
        // The mitre halves the angle between both sides. When the line doubles straight back the
        // sides cancel out, and the incoming side is used instead.
        const Vector3 miter = SafeNormalize(sIn + sOut, sIn);
        // The mitre must be longer than hw to keep the ribbon's width round the corner: a right
        // angle has cosHalf of about 0.707, so it reaches 1.41 * hw. The floor of 0.2 holds it to
        // 5 * hw, where a near reversal would otherwise shoot off towards infinity.
        const float cosHalf = std::max(Vector3::Dot(miter, sIn), 1.0f / kMaxMiter);
        const Vector3 m = miter * (hw / cosHalf);
        // Nearly straight joints gain nothing from extra vertices. The seam of a loop is left out
        // as well, so its first and last stations stay the same single mitre and meet.
        const bool round = cornerVertices_ > 0 && !endPoint && Vector3::Dot(sIn, sOut) < 0.9999f;
        if (!round) {
            stations.push_back({pts[i] + m, pts[i] - m, u, c});
            continue;
        }
        // The line turns towards its left side when the next segment heads that way; the
        // outer side of the corner is then the right one, which sweeps round.
        const bool outerRight = Vector3::Dot(sIn, dOut) > 0.0f;
        // Makes cornerVertices_ + 1 stations, so 2 gives a = 0, 0.5 and 1. The inner edge stays on
        // the mitre point while the outer one turns from sIn to sOut, forming a fan. They share u
        // and colour, so the texture doesn't advance round the corner.
        for (int k = 0; k <= cornerVertices_; ++k) {
            const float a = static_cast<float>(k) / static_cast<float>(cornerVertices_);
            const Vector3 s = SafeNormalize(sIn * (1.0f - a) + sOut * a, miter);
            if (outerRight)
                stations.push_back({pts[i] + m, pts[i] - s * hw, u, c});
            else
                stations.push_back({pts[i] + s * hw, pts[i] - m, u, c});
        }
    }

    // Emit pairs; a repeating texture starts over at each whole u (the backend can't wrap).
    auto addPair = [&out](const Vector3& l, const Vector3& r, float u, Color c) {
        // Here v runs up, with 1 on the left edge; Draw flips it to the draw list's downward v,
        // which puts the top of the texture on the left.
        out.vertices.push_back(l);
        out.vertices.push_back(r);
        out.uv.push_back({u, 1.0f});
        out.uv.push_back({u, 0.0f});
        out.colors.push_back(c);
        out.colors.push_back(c);
    };
    auto connect = [&out]() {
        // Joins the last two pairs added. With four vertices p = 0 and q = 2, giving triangles 0,
        // 2, 3 and 0, 3, 1. It must not be called right after the pair that restarts the texture,
        // which begins a new strip.
        const int q = static_cast<int>(out.vertices.size()) - 2, p = q - 2;
        out.triangles.insert(out.triangles.end(), {p, q, q + 1, p, q + 1, p + 1});
    };
    const bool repeats =
        textureMode_ == LineTextureMode::Tile || textureMode_ == LineTextureMode::RepeatPerSegment;
    float base = repeats ? std::floor(stations.front().u) : 0.0f;
    addPair(stations.front().left, stations.front().right, stations.front().u - base, stations.front().color);
    // Guards against absurd lengths from data: at most this many texture restarts in all.
    int guard = 100000;
    for (size_t s = 1; s < stations.size(); ++s) {
        const Station& a = stations[s - 1];
        const Station& b = stations[s];
        if (repeats) {
            // Splits the quad wherever u passes a whole number. From u = 0 to 2.5 it cuts at k =
            // 0.4 and 0.8, and the last piece runs from 0 to 0.5. The small tolerance stops
            // rounding from adding a sliver when a station sits on a whole number.
            while (b.u > base + 1.0f + 1e-5f && guard-- > 0) {
                const float span = b.u - a.u;
                const float k = span > 0.0f ? (base + 1.0f - a.u) / span : 0.0f;
                const Vector3 l = Vector3::LerpUnclamped(a.left, b.left, k),
                              r = Vector3::LerpUnclamped(a.right, b.right, k);
                const Color c = Color::Lerp(a.color, b.color, k);
                addPair(l, r, 1.0f, c);
                connect();
                base += 1.0f;
                addPair(l, r, 0.0f, c);  // same place, next copy of the texture
            }
        }
        addPair(b.left, b.right, b.u - base, b.color);
        connect();
    }
}

Bounds LineRenderer::bounds() const {
    const uint64_t moved = transform() ? transform()->worldVersion() : 0;
    // World-space points don't move with the object, so its movement can be ignored, except for an
    // empty line, whose bounds sit at the object's position.
    if (boundsVersion_ == version_ && (boundsTransform_ == moved || (useWorldSpace_ && !positions_.empty())))
        return bounds_;
    boundsVersion_ = version_;
    boundsTransform_ = moved;
    WorldPoints(points_);
    const std::vector<Vector3>& pts = points_;
    if (pts.empty()) return bounds_ = Bounds(transform() ? transform()->position() : Vector3(), {});
    Bounds b(pts.front(), {});
    for (const Vector3& p : pts) b.Encapsulate(p);
    // Without a curve the width changes evenly, so its largest value is at one of the ends; with
    // one, the keys are looked at too.
    float widest = std::max(WidthAt(0.0f), WidthAt(1.0f));
    for (const Keyframe& k : widthCurve_.keys()) widest = std::max(widest, k.value * widthMultiplier_);
    // Mitred corners reach out further than half the width.
    const float pad = widest * 0.5f * kMaxMiter;
    // Added on all three axes because the ribbon may face any way. A widest width of 0.4 gives a
    // pad of 0.4 * 0.5 * 5 = 1.
    b.extents += Vector3(pad, pad, pad);
    return bounds_ = b;
}

// The mesh is in world space, so a camera that moves without turning reuses it. Only one bake is
// kept: views with different forward directions drawn in turn each cause a new one.
void LineRenderer::Draw(const RenderView& view, DrawList& out) const {
    const uint64_t moved = FollowsTransform() && transform() ? transform()->worldVersion() : 0;
    const Vector3 forward = view.forward();
    if (bakedVersion_ != version_ || bakedTransform_ != moved || !(bakedForward_ == forward)) {
        bakedVersion_ = version_;
        bakedTransform_ = moved;
        bakedForward_ = forward;
        BakeMesh(baked_, forward);
        bakedWorld_.clear();
        for (size_t i = 0; i < baked_.vertices.size(); ++i)
            bakedWorld_.push_back(
                {baked_.vertices[i], {baked_.uv[i].x, 1.0f - baked_.uv[i].y}, baked_.colors[i]});
    }
    // An empty bake is remembered like any other, so a line with too few points isn't baked again
    // each frame.
    if (baked_.triangles.empty()) return;
    const auto& mat = sharedMaterial();
    EmitWorldTriangles(view, out, bakedWorld_, baked_.triangles, mat ? mat->mainTexture : nullptr, mat);
}

std::string LineRenderer::shownAssetName() const {
    const auto& mat = sharedMaterial();
    return mat && mat->mainTexture ? mat->mainTexture->name : std::string();
}

void LineRenderer::ReadFields(FieldReader& reader) {
    ++version_;
    ReadRendererFields(reader);
    reader.Read("positions", positions_);
    reader.Read("useWorldSpace", useWorldSpace_);
    reader.Read("loop", loop_);
    reader.Read("startWidth", startWidth_);
    reader.Read("endWidth", endWidth_);
    reader.Read("widthMultiplier", widthMultiplier_);
    if (const Json* curve = reader.Raw("widthCurve")) {
        // [[time, value], ...]
        AnimationCurve c;
        // The curve is taken whole or not at all: one bad entry, as in [[0, 1], [1]], adds an
        // error and keeps the former curve. An empty list is valid and returns the line to its
        // start and end widths.
        bool ok = curve->is_array();
        if (ok)
            for (const auto& k : *curve) {
                if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) {
                    ok = false;
                    break;
                }
                c.AddKey(k[0].get<float>(), k[1].get<float>());
            }
        if (ok)
            widthCurve_ = std::move(c);
        else
            reader.AddError("field 'widthCurve' should be a list of [time, value]");
    }
    reader.Read("startColor", startColor_);
    reader.Read("endColor", endColor_);
    reader.ReadEnum("textureMode", textureMode_,
                    {"Stretch", "Tile", "DistributePerSegment", "RepeatPerSegment"});
    // A number outside the enum is reported and replaced, so the switch in BakeMesh only meets
    // modes it knows.
    if (static_cast<int>(textureMode_) < 0 || static_cast<int>(textureMode_) > 3) {
        reader.AddError("field 'textureMode' out of range");
        textureMode_ = LineTextureMode::Stretch;
    }
    reader.ReadEnum("alignment", alignment_, {"View", "TransformZ"});
    if (static_cast<int>(alignment_) < 0 || static_cast<int>(alignment_) > 1) {
        reader.AddError("field 'alignment' out of range");
        alignment_ = LineAlignment::View;
    }
    // Read into a local starting from the current value, so a missing field changes nothing, then
    // stored through the setter, which clamps it: 200 becomes 90.
    int corners = cornerVertices_;
    reader.Read("numCornerVertices", corners);
    SetNumCornerVertices(corners);
    int caps = capVertices_;
    reader.Read("numCapVertices", caps);
    SetNumCapVertices(caps);
}

}  // namespace engine
