/*
 * Turns the MeshFilter's mesh into world-space triangles and hands them to the draw list. Both
 * bounds() and Draw() go through UpdateWorld, which fills the shared mutable cache, so whichever
 * runs first after a change pays for the rebuild. These const methods therefore write to members.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

namespace engine {

const MeshFilter* MeshRenderer::Filter() const {
    // A filter already being destroyed is looked up afresh, so a replacement can take over. When
    // none is found, the next call searches again.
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
    UpdateWorld(*filter->sharedMesh());
    return bounds_;
}

void MeshRenderer::UpdateWorld(const Mesh& mesh) const {
    // Needs a non-null transform: both callers test it first.
    const Transform* t = transform();
    const uint64_t version = t->worldVersion();
    // Mesh has public arrays and no change counter, so edits in place show up only by comparing
    // contents. The cheap tests come first.
    if (worldMesh_ == &mesh && worldVersion_ == version && localVertices_ == mesh.vertices &&
        localUv_ == mesh.uv && localColors_ == mesh.colors)
        return;
    worldMesh_ = &mesh;
    worldVersion_ = version;
    // assign keeps the storage, so a mesh that keeps its size allocates nothing here.
    localVertices_.assign(mesh.vertices.begin(), mesh.vertices.end());
    localUv_.assign(mesh.uv.begin(), mesh.uv.end());
    localColors_.assign(mesh.colors.begin(), mesh.colors.end());

    const Matrix4x4& m = t->localToWorldMatrix();
    const bool hasColors = mesh.colors.size() == mesh.vertices.size();
    world_.clear();
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2();
        // Flips v from up to down: 0.25 in the mesh becomes 0.75 here.
        world_.push_back({m.MultiplyPoint(mesh.vertices[i]),
                          {uv.x, 1.0f - uv.y},
                          hasColors ? mesh.colors[i] : Color::white()});
    }
    if (mesh.vertices.empty()) {
        bounds_ = Bounds(t->position(), {});
        return;
    }
    const Bounds local = mesh.bounds();
    const Vector3 mn = local.min(), mx = local.max();
    Bounds b(m.MultiplyPoint(mn), {});
    // Each bit of i picks max or min on one axis: i = 5 gives max x, min y, max z. Corner 0
    // already seeded the box.
    for (int i = 1; i < 8; ++i)
        b.Encapsulate(m.MultiplyPoint({(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z}));
    bounds_ = b;
}

void MeshRenderer::Draw(const RenderView& view, DrawList& out) const {
    const auto* filter = Filter();
    const Transform* t = transform();
    if (!filter || !t || !filter->sharedMesh()) return;
    const Mesh& mesh = *filter->sharedMesh();
    UpdateWorld(mesh);
    const auto& mat = sharedMaterial();
    // The mesh's indices work on world_ because it keeps the vertex order.
    EmitWorldTriangles(view, out, world_, mesh.triangles, mat ? mat->mainTexture : nullptr, mat, cull_);
}

std::string MeshRenderer::shownAssetName() const {
    const auto& mat = sharedMaterial();
    return mat && mat->mainTexture ? mat->mainTexture->name : std::string();
}

void MeshRenderer::ReadFields(FieldReader& reader) {
    ReadRendererFields(reader);
    reader.ReadEnum("cullMode", cull_, {"Off", "Back", "Front"});
    if (static_cast<int>(cull_) < 0 || static_cast<int>(cull_) > 2) {
        reader.AddError("field 'cullMode' out of range");
        cull_ = CullMode::Back;
    }
}

}  // namespace engine
