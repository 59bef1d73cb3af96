/*
 * Turns the Tilemap on the same object into textured quads and passes them to EmitWorldTriangles
 * in runs that share a texture. Draw walks the list cached by Order, which is rebuilt when the map
 * pointer or its version() changes. Quads are laid out in the tilemap's own space around each
 * cell's anchor, and the transform's matrix takes them to world space last, in bounds() as in
 * Draw.
 */
#include "engine/render/TilemapRenderer.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderView.h"
#include "engine/render/WorldGeometry.h"

namespace engine {

bool TilemapRenderer::HasContent() const {
    const auto* map = GetComponent<Tilemap>();
    return map && map->GetUsedTilesCount() > 0;
}

Bounds TilemapRenderer::bounds() const {
    const Transform* t = transform();
    const auto* map = GetComponent<Tilemap>();
    if (!t) return {};
    if (!map || map->GetUsedTilesCount() == 0) return Bounds(t->position(), {});
    Bounds local;
    bool first = true;
    map->ForEachTile([&](Vector3Int cell, const std::shared_ptr<Tile>& tile) {
        const Vector3 a = map->GetAnchorLocal(cell);
        // A tile without a sprite keeps both at zero and adds just its anchor point.
        Vector2 lo{0, 0}, hi{0, 0};
        if (tile && tile->sprite) {
            const Vector2 s = tile->sprite->worldSize();
            // The pivot is a fraction of the size: pivot (0.5, 0.5) on a 2 x 1 sprite gives lo
            // (-1, -0.5) and hi (1, 0.5).
            lo = {-tile->sprite->pivot.x * s.x, -tile->sprite->pivot.y * s.y};
            hi = lo + s;
        }
        const Bounds b = Bounds::MinMax({a.x + lo.x, a.y + lo.y, a.z}, {a.x + hi.x, a.y + hi.y, a.z});
        // The first box replaces the default one, so that one can't stretch the result.
        if (first) {
            local = b;
            first = false;
        } else {
            local.Encapsulate(b);
        }
    });
    const Matrix4x4& m = t->localToWorldMatrix();
    const Vector3 mn = local.min(), mx = local.max();
    Bounds out(m.MultiplyPoint(mn), {});
    // Bits of i pick the corner (5 is max x, min y, max z); under rotation any of the eight can be
    // the outermost.
    for (int i = 1; i < 8; ++i)
        out.Encapsulate(
            m.MultiplyPoint({(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z}));
    return out;
}

const std::vector<TilemapRenderer::Placed>& TilemapRenderer::Order(const Tilemap& map) const {
    if (orderMap_ == &map && orderVersion_ == map.version()) return order_;
    order_.clear();
    map.ForEachTile([&](Vector3Int cell, const std::shared_ptr<Tile>&) {
        const Vector3 a = map.GetAnchorLocal(cell);
        order_.push_back({cell, a.y, a.x});
    });
    // Higher anchors come first, then left to right; at the same spot the larger cell z is drawn
    // later, on top.
    std::sort(order_.begin(), order_.end(), [](const Placed& a, const Placed& b) {
        if (a.sortY != b.sortY) return a.sortY > b.sortY;
        if (a.sortX != b.sortX) return a.sortX < b.sortX;
        return a.cell.z < b.cell.z;
    });
    orderMap_ = &map;
    orderVersion_ = map.version();
    return order_;
}

void TilemapRenderer::Draw(const RenderView& view, DrawList& out) const {
    const auto* map = GetComponent<Tilemap>();
    const Transform* t = transform();
    if (!map || !t) return;
    const Matrix4x4& m = t->localToWorldMatrix();
    const Color mapColor = map->color();

    // Consecutive tiles with the same texture go into one command.
    std::vector<WorldVertex> verts;
    std::vector<int> idx;
    std::shared_ptr<Texture2D> current;
    // Clearing verts makes the next run's indices start at 0 again.
    auto flush = [&] {
        if (!idx.empty()) EmitWorldTriangles(view, out, verts, idx, current, sharedMaterial());
        verts.clear();
        idx.clear();
    };
    for (const Placed& p : Order(*map)) {
        const std::shared_ptr<Tile> tile = map->GetTile(p.cell);
        if (!tile || !tile->sprite || !tile->sprite->texture) continue;
        const Sprite& s = *tile->sprite;
        const Vector3 a = map->GetAnchorLocal(p.cell);
        const Vector2 size = s.worldSize();
        const float x0 = a.x - s.pivot.x * size.x, y0 = a.y - s.pivot.y * size.y;
        const Vector3 corners[4] = {m.MultiplyPoint({x0, y0 + size.y, a.z}),
                                    m.MultiplyPoint({x0 + size.x, y0 + size.y, a.z}),
                                    m.MultiplyPoint({x0 + size.x, y0, a.z}), m.MultiplyPoint({x0, y0, a.z})};
        Bounds b(corners[0], {});
        for (const Vector3& c : corners) b.Encapsulate(c);
        // Tested before the texture check, so a hidden tile doesn't split a run: A, hidden B, A
        // stays one command.
        if (!view.MayBeVisible(b)) continue;
        if (s.texture != current) {
            flush();
            current = s.texture;
        }
        const Rect uv = s.uvRect();
        const Color c = tile->color * map->GetColor(p.cell) * mapColor;
        const int base = static_cast<int>(verts.size());
        verts.push_back({corners[0], {uv.x, uv.y}, c});
        verts.push_back({corners[1], {uv.xMax(), uv.y}, c});
        verts.push_back({corners[2], {uv.xMax(), uv.yMax()}, c});
        verts.push_back({corners[3], {uv.x, uv.yMax()}, c});
        // Two triangles share the corner 0 to 2 diagonal; the second tile of a run has base 4 and
        // adds 4, 5, 6, 4, 6, 7.
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // The last run has no texture change after it to send it out.
    flush();
}

void TilemapRenderer::ReadFields(FieldReader& reader) {
    ReadRendererFields(reader);
    reader.ReadEnum("mode", mode_, {"Chunk", "Individual"});
    if (static_cast<int>(mode_) < 0 || static_cast<int>(mode_) > 1) {
        reader.AddError("field 'mode' out of range");
        mode_ = TilemapRenderMode::Chunk;
    }
}

}  // namespace engine
