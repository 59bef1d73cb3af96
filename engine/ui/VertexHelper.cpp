/*
 * Builds up a mesh as one vertex list and one index list, with the indices cut into runs that
 * share a texture. SetTexture and UseMainTexture only record a choice; AddTriangle applies it
 * through CurrentSection, so a choice no triangle follows leaves no section behind. AddTriangle
 * checks indices against the vertices present, so vertices must go in first.
 */
#include "engine/ui/VertexHelper.h"

#include "engine/core/Log.h"

namespace engine {

void VertexHelper::Clear() {
    vertices_.clear();
    indices_.clear();
    sections_.clear();
    nextUsesMain_ = true;
    nextTexture_.reset();
}

// A section covers a contiguous index range starting at the present end of indices_: two triangles
// with one texture, then one with another, give first index 0 with count 6 and first index 6 with
// count 3.
VertexHelper::Section& VertexHelper::CurrentSection() {
    if (sections_.empty() || sections_.back().useMainTexture != nextUsesMain_ ||
        sections_.back().texture != nextTexture_) {
        Section s;
        s.useMainTexture = nextUsesMain_;
        s.texture = nextTexture_;
        s.firstIndex = currentIndexCount();
        sections_.push_back(std::move(s));
    }
    return sections_.back();
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    int n = currentVertCount();
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
        Log::Error("VertexHelper: triangle (", a, ", ", b, ", ", c, ") names a missing vertex (", n,
                   " vertices)");
        return;
    }
    // Fetched only after the range check, so a rejected triangle opens no empty section.
    Section& s = CurrentSection();
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
    s.indexCount += 3;
}

void VertexHelper::AddUIVertexQuad(const UIVertex quad[4]) {
    int start = currentVertCount();
    for (int i = 0; i < 4; ++i) AddVert(quad[i]);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::SetTexture(std::shared_ptr<Texture2D> texture) {
    nextUsesMain_ = false;
    nextTexture_ = std::move(texture);
}

void VertexHelper::UseMainTexture() {
    nextUsesMain_ = true;
    nextTexture_.reset();
}

void VertexHelper::PopulateUIVertex(UIVertex& out, int index) const {
    if (index < 0 || index >= currentVertCount()) return;
    out = vertices_[static_cast<size_t>(index)];
}

void VertexHelper::SetUIVertex(const UIVertex& v, int index) {
    if (index < 0 || index >= currentVertCount()) return;
    vertices_[static_cast<size_t>(index)] = v;
}

void VertexHelper::AppendCopy(const VertexHelper& other, Vector2 offset, const Color* tint,
                              bool multiplyAlpha) {
    int base = currentVertCount();
    vertices_.reserve(vertices_.size() + other.vertices_.size());
    for (UIVertex v : other.vertices_) {
        v.position.x += offset.x;
        v.position.y += offset.y;
        if (tint) v.color = Color{tint->r, tint->g, tint->b, multiplyAlpha ? tint->a * v.color.a : tint->a};
        vertices_.push_back(v);
    }
    for (const Section& s : other.sections_) {
        Section copy = s;
        // Copied sections are never merged with the last one here. Their indices shift by the
        // earlier vertex count: with 4 vertices present, index 2 becomes 6.
        copy.firstIndex = currentIndexCount();
        for (int i = 0; i < s.indexCount; ++i)
            indices_.push_back(other.indices_[static_cast<size_t>(s.firstIndex + i)] + base);
        sections_.push_back(std::move(copy));
    }
}

}  // namespace engine
