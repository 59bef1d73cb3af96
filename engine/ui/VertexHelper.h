#pragma once
// The mesh a UI graphic builds: vertices in the graphic's local space (the units of its rect,
// y up) with colour and texture coordinates, and triangles grouped in sections, one texture per
// section (a text has one section per run of glyphs; an image has one). Texture coordinates
// follow DrawList: 0..1 from the top-left of the texture, v down.

#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/util/MathTypes.h"

namespace engine {

struct UIVertex {
    Vector3 position;
    Color color = Color::white();
    Vector2 uv;
};

class VertexHelper {
public:
    struct Section {
        /// When set, the section draws with the graphic's main texture (the usual case).
        bool useMainTexture = true;
        std::shared_ptr<Texture2D> texture;
        int firstIndex = 0;
        int indexCount = 0;
    };

    void Clear();
    [[nodiscard]] int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    [[nodiscard]] int currentIndexCount() const { return static_cast<int>(indices_.size()); }

    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    void AddVert(Vector3 position, Color color, Vector2 uv) { vertices_.push_back({position, color, uv}); }
    /// Indices must name vertices already added; bad ones are dropped with a log line.
    void AddTriangle(int a, int b, int c);
    /// Four corners in order around the quad; adds them and two triangles (0,1,2) and (2,3,0).
    void AddUIVertexQuad(const UIVertex quad[4]);

    /// Triangles added from now on use this texture (nullptr: plain colour).
    void SetTexture(std::shared_ptr<Texture2D> texture);
    /// Triangles added from now on use the graphic's main texture again.
    void UseMainTexture();

    void PopulateUIVertex(UIVertex& out, int index) const;
    void SetUIVertex(const UIVertex& v, int index);

    /// Appends all of `other` with its positions moved by `offset` and, when `tint` is given,
    /// its colours replaced by the tint (with `multiplyAlpha`, times each vertex's own alpha).
    void AppendCopy(const VertexHelper& other, Vector2 offset, const Color* tint = nullptr,
                    bool multiplyAlpha = true);

    [[nodiscard]] std::vector<UIVertex>& vertices() { return vertices_; }
    [[nodiscard]] const std::vector<UIVertex>& vertices() const { return vertices_; }
    [[nodiscard]] const std::vector<int>& indices() const { return indices_; }
    [[nodiscard]] const std::vector<Section>& sections() const { return sections_; }

private:
    Section& CurrentSection();
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
    std::vector<Section> sections_;
    bool nextUsesMain_ = true;
    std::shared_ptr<Texture2D> nextTexture_;
};

}  // namespace engine
