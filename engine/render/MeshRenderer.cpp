/*
 * Turns the mesh of the object's MeshFilter into world-space triangles for the draw list. The
 * pipeline asks HasContent first, then bounds for culling and sorting, then Draw; all three go
 * through the cached Filter(), and each copes with a missing filter or mesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

namespace engine {

const MeshFilter* MeshRenderer::Filter() const {
    // A filter being destroyed counts as gone. When the search finds none, the handle stays empty
    // and the next call searches again.
    if (const MeshFilter* cached = filter_.Get(); cached && !cached->IsDestroying()) return cached;
    filter_ = GetComponent<MeshFilter>();
    return filter_.Get();
}

bool MeshRenderer::HasContent() const {
    const auto* filter = Filter();
    return filter && filter->sharedMesh() && filter->sharedMesh()->triangles.size() >= 3;
}

Bounds MeshRenderer::bounds() const {
    const Transform* t = transform();
    if (!t) return {};
    const auto* filter = Filter();
    if (!filter || !filter->sharedMesh() || filter->sharedMesh()->vertices.empty())
        return Bounds(t->position(), {});
    const Matrix4x4& m = t->localToWorldMatrix();
    const Bounds local = filter->sharedMesh()->bounds();
    const Vector3 mn = local.min(), mx = local.max();
    // Transforms all eight corners of the local box, because a rotation can make any of them the
    // outermost. The bits of i pick the corner: i = 5 (binary 101) takes max x, min y, max z. The
    // result encloses the mesh but may be larger than a tight fit.
    Bounds b(m.MultiplyPoint(mn), {});
    for (int i = 1; i < 8; ++i)
        b.Encapsulate(m.MultiplyPoint({(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z}));
    return b;
}

void MeshRenderer::Draw(const RenderView& view, DrawList& out) const {
    const auto* filter = Filter();
    const Transform* t = transform();
    if (!filter || !t || !filter->sharedMesh()) return;
    const Mesh& mesh = *filter->sharedMesh();
    const Matrix4x4& m = t->localToWorldMatrix();
    const bool hasColors = mesh.colors.size() == mesh.vertices.size();
    std::vector<WorldVertex> verts;
    verts.reserve(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        // Mesh uv has v up while the draw list wants v down, hence 1 - v below: the lower edge, v
        // = 0, becomes 1.
        const Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2();
        verts.push_back({m.MultiplyPoint(mesh.vertices[i]),
                         {uv.x, 1.0f - uv.y},
                         hasColors ? mesh.colors[i] : Color::white()});
    }
    const auto& mat = sharedMaterial();
    EmitWorldTriangles(view, out, verts, mesh.triangles, mat ? mat->mainTexture : nullptr, mat, cull_);
}

std::string MeshRenderer::shownAssetName() const {
    const auto& mat = sharedMaterial();
    return mat && mat->mainTexture ? mat->mainTexture->name : std::string();
}

void MeshRenderer::ReadFields(FieldReader& reader) {
    ReadRendererFields(reader);
    reader.ReadEnum("cullMode", cull_, {"Off", "Back", "Front"});
    // The value is checked again after reading, so that cull_ holds one of the three modes
    // whatever was read.
    if (static_cast<int>(cull_) < 0 || static_cast<int>(cull_) > 2) {
        reader.AddError("field 'cullMode' out of range");
        cull_ = CullMode::Back;
    }
}

}  // namespace engine
