#pragma once
// Draws the mesh of the object's MeshFilter with the material's main texture ("_MainTex") tinted
// by the material's colour (and the mesh's vertex colours). Seen in perspective, a turned mesh
// gets a true perspective look (its corners are projected through the camera). Back faces are
// skipped by default, so a card shows its back only through faces of its own that turn the
// other way: Mesh::TwoSidedQuad (front and back pictures side by side in one texture), or a
// second quad turned 180° about y with a material of its own.

#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldGeometry.h"

namespace engine {

class Mesh;
class MeshFilter;

class MeshRenderer final : public RendererT<MeshRenderer> {
public:
    static constexpr std::string_view kTypeName = "MeshRenderer";

    [[nodiscard]] CullMode cullMode() const { return cull_; }
    void SetCullMode(CullMode c) { cull_ = c; }

    [[nodiscard]] Bounds bounds() const override;
    [[nodiscard]] bool HasContent() const override;
    void Draw(const RenderView& view, DrawList& out) const override;
    [[nodiscard]] std::string shownAssetName() const override;

    /// Renderer fields and "cullMode" ("Off", "Back", "Front").
    void ReadFields(FieldReader& reader) override;

private:
    /// The object's MeshFilter, looked up again only once the last one is gone (the renderer
    /// asks for it several times per frame).
    const MeshFilter* Filter() const;

    /// Brings the world triangles and bounds up to date: they are remade only when the
    /// transform or the mesh (its object or any of its vertices, uv or colours) changed.
    void UpdateWorld(const Mesh& mesh) const;

    CullMode cull_ = CullMode::Back;
    mutable Handle<MeshFilter> filter_;
    // The mesh the world triangles were made from, as it was then.
    mutable const Mesh* worldMesh_ = nullptr;
    mutable uint64_t worldVersion_ = 0;
    mutable std::vector<Vector3> localVertices_;
    mutable std::vector<Vector2> localUv_;
    mutable std::vector<Color> localColors_;
    mutable std::vector<WorldVertex> world_;
    mutable Bounds bounds_;
};

}  // namespace engine
