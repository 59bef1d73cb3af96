/*
 * Keeps a frame's draw commands in one vector whose first size_ entries are live, and digests them
 * for comparison. Clear and RemoveLast only lower that count and release shared textures and
 * materials, so Add can hand out an old entry with its vertex and index storage intact. AddQuad
 * builds on Add, and AddRect on AddQuad.
 */
#include "engine/render/DrawList.h"

namespace engine {
namespace {

// FNV-1a over the bytes of plain values.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    // Hashes the object's raw bytes: a pointer counts by its address, and 0.0 and -0.0 differ. T
    // must have no padding, whose bytes are undefined.
    template <typename T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
};

}  // namespace

void DrawList::Clear() {
    for (DrawCommand& cmd : mutableCommands()) {
        cmd.texture.reset();
        cmd.material.reset();
    }
    size_ = 0;
}

void DrawList::RemoveLast() {
    if (size_ == 0) return;
    --size_;
    commands_[size_].texture.reset();
    commands_[size_].material.reset();
}

// The reference lasts only until a later Add makes the vector grow and move its commands.
DrawCommand& DrawList::Add() {
    if (size_ == commands_.size()) {
        ++size_;
        return commands_.emplace_back();
    }
    // Clear and RemoveLast have already reset texture and material; what they leave alone is reset
    // here, or an earlier frame's geometry and clip would show again.
    DrawCommand& cmd = commands_[size_++];
    cmd.blend = BlendMode::Alpha;
    cmd.vertices.clear();
    cmd.indices.clear();
    cmd.clipped = false;
    cmd.clip = Rect();
    return cmd;
}

uint64_t DrawList::Hash() const {
    Hasher h;
    h.Value(size_);
    for (const DrawCommand& cmd : commands()) {
        const Texture2D* tex = cmd.texture.get();
        const Material* mat = cmd.material.get();
        h.Value(tex);
        h.Value(tex ? tex->version() : 0);
        h.Value(mat);
        if (mat) {
            // Colour, shader and main texture may be changed without a version step.
            h.Value(mat->version());
            h.Value(mat->color);
            h.Bytes(mat->shader.data(), mat->shader.size());
            const Texture2D* main = mat->mainTexture.get();
            h.Value(main);
            h.Value(main ? main->version() : 0);
        }
        h.Value(cmd.blend);
        h.Value(cmd.clipped);
        // An unused clip rectangle is left out, so lists that differ only there hash equal.
        if (cmd.clipped) h.Value(cmd.clip);
        h.Value(cmd.vertices.size());
        for (const Vertex& v : cmd.vertices) {
            h.Value(v.position);
            h.Value(v.uv);
            h.Value(v.color);
        }
        h.Bytes(cmd.indices.data(), cmd.indices.size() * sizeof(int));
    }
    return h.h;
}

DrawCommand& DrawList::AddQuad(std::shared_ptr<Texture2D> texture, const Vector2 corners[4], Rect uv,
                               Color color) {
    DrawCommand& cmd = Add();
    cmd.texture = std::move(texture);
    const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
    cmd.vertices.reserve(4);
    for (int i = 0; i < 4; ++i) cmd.vertices.push_back({corners[i], uvs[i], color});
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    cmd.indices = {0, 1, 2, 0, 2, 3};
    return cmd;
}

DrawCommand& DrawList::AddRect(Rect rect, Color color, BlendMode blend) {
    const Vector2 corners[4] = {
        {rect.x, rect.y}, {rect.xMax(), rect.y}, {rect.xMax(), rect.yMax()}, {rect.x, rect.yMax()}};
    DrawCommand& cmd = AddQuad(nullptr, corners, {0, 0, 1, 1}, color);
    cmd.blend = blend;
    return cmd;
}

}  // namespace engine
