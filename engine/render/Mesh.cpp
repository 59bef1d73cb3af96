/*
 * Builds rectangles in code and gives a MeshFilter its mesh: one of those, an asset, or arrays
 * written out in the field data. A filter may point at a mesh that others hold too, so mesh()
 * swaps in a private copy before handing it out for changes. ReadFields applies its fields in a
 * fixed order: written-out vertices replace a named mesh, and the size comes last.
 */
#include "engine/render/Mesh.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    const float hw = width * 0.5f, hh = height * 0.5f;
    m->vertices = {{-hw, -hh, 0.0f}, {hw, -hh, 0.0f}, {-hw, hh, 0.0f}, {hw, hh, 0.0f}};
    m->uv = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
    // Seen from -z, 0-3-1 runs lower left, upper right, lower right and 3-0-2 runs upper right,
    // lower left, upper left: both clockwise, as front faces must be.
    m->triangles = {0, 3, 1, 3, 0, 2};
    return m;
}

std::shared_ptr<Mesh> Mesh::TwoSidedQuad(float width, float height) {
    auto m = std::make_shared<Mesh>();
    m->name = "TwoSidedQuad";
    const float hw = width * 0.5f, hh = height * 0.5f;
    m->vertices = {{-hw, -hh, 0.0f}, {hw, -hh, 0.0f}, {-hw, hh, 0.0f}, {hw, hh, 0.0f},
                   {-hw, -hh, 0.0f}, {hw, -hh, 0.0f}, {-hw, hh, 0.0f}, {hw, hh, 0.0f}};
    // Seen from behind, local +x is on the left, so the back picture runs the other way.
    m->uv = {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 1.0f}, {0.5f, 1.0f},
             {1.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}};
    // The back has vertices 4 to 7 to itself because the same corners carry other uv there; 4-5-7
    // and 7-6-4 wind the opposite way, which is what lets culling tell the faces apart.
    m->triangles = {0, 3, 1, 3, 0, 2, 4, 5, 7, 7, 6, 4};
    return m;
}

std::shared_ptr<Mesh> Mesh::BuiltIn(std::string_view name) {
    if (name == "Quad") return Quad();
    if (name == "TwoSidedQuad") return TwoSidedQuad();
    return nullptr;
}

Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    // Starting from the first vertex keeps the origin out of the box unless the mesh reaches it.
    Bounds b(vertices.front(), {});
    for (const Vector3& v : vertices) b.Encapsulate(v);
    return b;
}

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
    // Later calls return the same copy until SetSharedMesh or ReadFields clears the flag; with no
    // mesh set, the filter gets an empty one.
    if (!ownsMesh_) {
        mesh_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
        ownsMesh_ = true;
    }
    return mesh_;
}

void MeshFilter::ReadFields(FieldReader& reader) {
    if (const Json* j = reader.Raw("mesh")) {
        if (j->is_string()) {
            const std::string name = j->get<std::string>();
            if (auto builtIn = Mesh::BuiltIn(name)) {
                mesh_ = std::move(builtIn);
            } else {
                // Not built in: an asset path, resolved like any other asset field.
                Json wrapped = Json::object();
                wrapped["mesh"] = name;
                FieldReader inner(wrapped, "MeshFilter", nullptr);
                inner.ReadAsset("mesh", mesh_);
                for (const std::string& e : inner.errors()) reader.AddError(e);
            }
        } else if (!j->is_null()) {
            reader.AddError("field 'mesh' should be a mesh name or asset path");
        }
    }
    if (reader.Has("vertices")) {
        auto m = std::make_shared<Mesh>();
        m->name = "Mesh";
        reader.Read("vertices", m->vertices);
        std::vector<Vector3> uv3;
        reader.Read("uv", uv3);
        for (const Vector3& v : uv3) m->uv.push_back({v.x, v.y});
        reader.Read("triangles", m->triangles);
        if (const Json* c = reader.Raw("colors")) {
            if (c->is_array()) {
                for (const auto& e : *c) {
                    Json wrapped = Json::object();
                    wrapped["c"] = e;
                    FieldReader inner(wrapped, "MeshFilter", nullptr);
                    Color col;
                    inner.Read("c", col);
                    // Pushed even after a read error, so the colours that follow stay lined up
                    // with their vertices.
                    m->colors.push_back(col);
                    for (const std::string& err : inner.errors()) reader.AddError(err);
                }
            } else {
                reader.AddError("field 'colors' should be a list of colours");
            }
        }
        const int n = static_cast<int>(m->vertices.size());
        // One index below 0 or past the last vertex drops the whole list, since MeshRenderer::Draw
        // passes the indices on unchecked.
        for (int i : m->triangles)
            if (i < 0 || i >= n) {
                reader.AddError("field 'triangles' names a vertex that doesn't exist");
                m->triangles.clear();
                break;
            }
        if (m->triangles.size() % 3 != 0) {
            reader.AddError("field 'triangles' should hold three indices per triangle");
            // Rounds down to whole triangles: 7 indices become 7 / 3 * 3 = 6.
            m->triangles.resize(m->triangles.size() / 3 * 3);
        }
        if (!m->colors.empty() && m->colors.size() != m->vertices.size()) {
            reader.AddError("field 'colors' should have one colour per vertex");
            m->colors.clear();
        }
        mesh_ = std::move(m);
    }
    if (reader.Has("size")) {
        Vector2 size{1.0f, 1.0f};
        reader.Read("size", size);
        // The mesh's name decides, so arrays written out above, named "Mesh", keep their size. A
        // new quad is built instead of scaling the old one, which others may share.
        if (mesh_ && mesh_->name == "Quad") mesh_ = Mesh::Quad(size.x, size.y);
        if (mesh_ && mesh_->name == "TwoSidedQuad") mesh_ = Mesh::TwoSidedQuad(size.x, size.y);
    }
    ownsMesh_ = false;
}

}  // namespace engine
