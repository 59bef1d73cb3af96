#pragma once
// Meshes: vertices with uv (v up: (0, 0) is the texture's lower-left corner, as the original
// engine's meshes have it), optional per-vertex colours, and triangles (three indices each,
// front faces clockwise as seen from the front). MeshFilter holds the mesh a MeshRenderer draws.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/util/MathTypes.h"

namespace engine {

class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;    // one per vertex; missing ones read as (0, 0)
    std::vector<Color> colors;  // empty, or one per vertex
    std::vector<int> triangles;

    /// A w × h rectangle centred on the origin in the x-y plane, facing -z (towards an
    /// unrotated camera), uv over the whole texture.
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
    /// A card body: the same rectangle with a face each way. The front (facing -z) shows the
    /// left half of the texture, the back the right half, upright when the card is turned
    /// about y; with back faces skipped, exactly one of them is drawn.
    static std::shared_ptr<Mesh> TwoSidedQuad(float width = 1.0f, float height = 1.0f);
    /// A built-in mesh by name ("Quad", "TwoSidedQuad"); nullptr for any other name.
    static std::shared_ptr<Mesh> BuiltIn(std::string_view name);

    /// Box around the vertices (a zero box for none).
    [[nodiscard]] Bounds bounds() const;
    void Clear();
};

class MeshFilter final : public ComponentT<MeshFilter> {
public:
    static constexpr std::string_view kTypeName = "MeshFilter";

    [[nodiscard]] const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        ownsMesh_ = false;
    }
    /// This filter's own copy of the mesh (made on first call), to change without touching others.
    [[nodiscard]] std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        ownsMesh_ = true;
    }

    /// "mesh": a built-in name ("Quad", "TwoSidedQuad") or an asset path; or the arrays
    /// "vertices", "uv", "triangles" (and "colors") written out; "size": [w, h] sizes a
    /// built-in mesh.
    void ReadFields(FieldReader& reader) override;

private:
    std::shared_ptr<Mesh> mesh_;
    bool ownsMesh_ = false;
};

}  // namespace engine
