#include "engine/render/WorldGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

struct ViewVertex {
    Vector3 view;  // camera space
    Vector2 uv;
    Color color;
};

constexpr int kMaxSubdivision = 3;
// Depth spread (max / min) above which a perspective triangle is split.
constexpr float kFlatEnough = 1.02f;

ViewVertex Mid(const ViewVertex& a, const ViewVertex& b) {
    return {(a.view + b.view) * 0.5f, (a.uv + b.uv) * 0.5f, Color::Lerp(a.color, b.color, 0.5f)};
}

// How many halvings a triangle needs before each piece is close to flat on screen.
int LevelFor(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c) {
    float zMin = std::min({a.view.z, b.view.z, c.view.z});
    float zMax = std::max({a.view.z, b.view.z, c.view.z});
    int level = 0;
    // Each halving halves the depth spread across a piece.
    while (level < kMaxSubdivision && zMax > zMin * kFlatEnough) {
        const float mid = (zMin + zMax) * 0.5f;
        zMax = mid;
        ++level;
    }
    return level;
}

class Emitter {
public:
    Emitter(const RenderView& view, DrawCommand& cmd, CullMode cull) : view_(view), cmd_(cmd), cull_(cull) {}

    /// Every triangle of one mesh is split to the same depth, so shared edges are split at the
    /// same points and no cracks open between neighbours.
    void SetLevel(int level) { level_ = level; }

    void Triangle(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c, int level) {
        if (level < level_) {
            const ViewVertex ab = Mid(a, b), bc = Mid(b, c), ca = Mid(c, a);
            Triangle(a, ab, ca, level + 1);
            Triangle(ab, b, bc, level + 1);
            Triangle(ca, bc, c, level + 1);
            Triangle(ab, bc, ca, level + 1);
            return;
        }
        const Vector3 pa = view_.ViewToPixel(a.view), pb = view_.ViewToPixel(b.view),
                      pc = view_.ViewToPixel(c.view);
        if (cull_ != CullMode::Off) {
            // Pixels have y down, so a clockwise turn on screen has a positive cross product.
            const float cross = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
            const bool front = cross > 0.0f;
            if ((cull_ == CullMode::Back && !front) || (cull_ == CullMode::Front && front)) return;
        }
        const int base = static_cast<int>(cmd_.vertices.size());
        cmd_.vertices.push_back({{pa.x, pa.y}, a.uv, a.color});
        cmd_.vertices.push_back({{pb.x, pb.y}, b.uv, b.color});
        cmd_.vertices.push_back({{pc.x, pc.y}, c.uv, c.color});
        cmd_.indices.insert(cmd_.indices.end(), {base, base + 1, base + 2});
    }

private:
    const RenderView& view_;
    DrawCommand& cmd_;
    CullMode cull_;
    int level_ = 0;
};

}  // namespace

DrawCommand* EmitWorldTriangles(const RenderView& view, DrawList& out, std::span<const WorldVertex> vertices,
                                std::span<const int> indices, const std::shared_ptr<Texture2D>& texture,
                                const std::shared_ptr<Material>& material, CullMode cull) {
    if (vertices.empty() || indices.size() < 3) return nullptr;
    const int count = static_cast<int>(vertices.size());
    auto valid = [count](int i) { return i >= 0 && i < count; };

    // Straight into the list (its storage is kept between frames); taken back when empty.
    DrawCommand& cmd = out.Add();
    cmd.texture = texture;
    cmd.material = material;

    if (view.orthographic() && cull == CullMode::Off) {
        // The common case (sprites, tiles, lines): shared vertices, indices kept as they are.
        cmd.vertices.reserve(vertices.size());
        for (const WorldVertex& v : vertices) {
            const Vector3 p = view.WorldToPixel(v.position);
            cmd.vertices.push_back({{p.x, p.y}, v.uv, v.color});
        }
        cmd.indices.reserve(indices.size());
        for (size_t i = 0; i + 2 < indices.size(); i += 3)
            if (valid(indices[i]) && valid(indices[i + 1]) && valid(indices[i + 2]))
                cmd.indices.insert(cmd.indices.end(), {indices[i], indices[i + 1], indices[i + 2]});
    } else {
        // Scratch kept between calls, so a steady frame allocates nothing here.
        thread_local std::vector<ViewVertex> vv;
        thread_local std::vector<size_t> kept;
        vv.clear();
        kept.clear();
        for (const WorldVertex& v : vertices) vv.push_back({view.ToView(v.position), v.uv, v.color});
        // Geometry crossing the near plane is rare in this game (cards fly towards the camera
        // but stay in front of it); such triangles are dropped rather than cut.
        const float nearZ = view.nearPlane() > 0.0f ? view.nearPlane() : 1e-4f;
        int level = 0;
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            if (!valid(indices[i]) || !valid(indices[i + 1]) || !valid(indices[i + 2])) continue;
            const ViewVertex& a = vv[static_cast<size_t>(indices[i])];
            const ViewVertex& b = vv[static_cast<size_t>(indices[i + 1])];
            const ViewVertex& c = vv[static_cast<size_t>(indices[i + 2])];
            if (!view.orthographic()) {
                if (a.view.z < nearZ || b.view.z < nearZ || c.view.z < nearZ) continue;
                level = std::max(level, LevelFor(a, b, c));
            }
            kept.push_back(i);
        }
        Emitter emitter(view, cmd, cull);
        emitter.SetLevel(level);
        for (size_t i : kept)
            emitter.Triangle(vv[static_cast<size_t>(indices[i])], vv[static_cast<size_t>(indices[i + 1])],
                             vv[static_cast<size_t>(indices[i + 2])], 0);
    }
    if (cmd.indices.empty()) {
        out.RemoveLast();
        return nullptr;
    }
    return &cmd;
}

}  // namespace engine
