/*
 * Keeps a sparse map from cell to tile and colour, and turns cells into positions. Changes to the
 * cells take a new version number, which tells cellBounds that its cached result is stale.
 * Placement goes in two steps: the grid's geometry gives a position in the map's own space, then
 * the transform takes it to the world. ReadFields fills the map through the same SetTile as other
 * callers.
 */
#include "engine/render/Tilemap.h"

#include <algorithm>
#include <climits>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// One counter for all maps, so a cached version can't match a different map's.
uint64_t NextVersion() {
    static uint64_t counter = 0;
    return ++counter;
}

}  // namespace

Tilemap::Tilemap() : version_(NextVersion()) {}

// The copy shares the tiles but takes its own version, and the bounds cache isn't carried over.
Tilemap::Tilemap(const Tilemap& other)
    : ComponentT<Tilemap>(other),
      cells_(other.cells_),
      color_(other.color_),
      tileAnchor_(other.tileAnchor_),
      version_(NextVersion()) {}

void Tilemap::SetTile(Vector3Int cell, std::shared_ptr<Tile> tile) {
    if (!tile) {
        // The version moves only when a tile was really there, so clearing an empty cell keeps
        // caches valid.
        if (cells_.erase(cell)) version_ = NextVersion();
        return;
    }
    // An occupied cell keeps its colour when its tile is replaced; erasing it with null first
    // drops the colour too.
    Cell& c = cells_[cell];
    c.tile = std::move(tile);
    version_ = NextVersion();
}

void Tilemap::SetTiles(const std::vector<Vector3Int>& cells,
                       const std::vector<std::shared_ptr<Tile>>& tiles) {
    const size_t n = std::min(cells.size(), tiles.size());
    for (size_t i = 0; i < n; ++i) SetTile(cells[i], tiles[i]);
}

std::shared_ptr<Tile> Tilemap::GetTile(Vector3Int cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? nullptr : it->second.tile;
}

void Tilemap::ClearAllTiles() {
    if (cells_.empty()) return;
    cells_.clear();
    version_ = NextVersion();
}

BoundsInt Tilemap::cellBounds() const {
    if (boundsVersion_ == version_) return bounds_;
    boundsVersion_ = version_;
    if (cells_.empty()) return bounds_ = BoundsInt{};
    Vector3Int mn{INT_MAX, INT_MAX, INT_MAX}, mx{INT_MIN, INT_MIN, INT_MIN};
    for (const auto& [c, cell] : cells_) {
        mn = {std::min(mn.x, c.x), std::min(mn.y, c.y), std::min(mn.z, c.z)};
        mx = {std::max(mx.x, c.x), std::max(mx.y, c.y), std::max(mx.z, c.z)};
    }
    // Sizes count both end cells: tiles at (-2, 0, 0) and (3, 1, 0) give the minimum (-2, 0, 0)
    // and the size (6, 2, 1).
    return bounds_ = BoundsInt{mn, {mx.x - mn.x + 1, mx.y - mn.y + 1, mx.z - mn.z + 1}};
}

std::vector<std::shared_ptr<Tile>> Tilemap::GetTilesBlock(BoundsInt block) const {
    std::vector<std::shared_ptr<Tile>> out;
    if (block.size.x <= 0 || block.size.y <= 0 || block.size.z <= 0) return out;
    // A block from data could be enormous; refuse rather than allocate without end.
    constexpr long long kMaxCells = 1 << 22;
    const long long count = static_cast<long long>(block.size.x) * block.size.y * block.size.z;
    // The limit is 4194304 cells, so 2048 by 2048 by 1 just passes. A larger block gives an empty
    // list, as a block without volume does.
    if (count > kMaxCells) return out;
    out.reserve(static_cast<size_t>(count));
    // x runs fastest, then y, then z, and empty cells add null, so the tile at offset (dx, dy, dz)
    // has index dx + size.x * (dy + size.y * dz).
    for (int z = block.zMin(); z < block.zMax(); ++z)
        for (int y = block.yMin(); y < block.yMax(); ++y)
            for (int x = block.xMin(); x < block.xMax(); ++x) out.push_back(GetTile({x, y, z}));
    return out;
}

void Tilemap::ForEachTile(const std::function<void(Vector3Int, const std::shared_ptr<Tile>&)>& fn) const {
    // fn runs in the middle of the iteration, so it must not place or clear tiles in this map.
    for (const auto& [c, cell] : cells_) fn(c, cell.tile);
}

Color Tilemap::GetColor(Vector3Int cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? Color::white() : it->second.color;
}

void Tilemap::SetColor(Vector3Int cell, Color c) {
    auto it = cells_.find(cell);
    if (it == cells_.end()) return;
    it->second.color = c;
    version_ = NextVersion();
}

Grid* Tilemap::layoutGrid() const {
    return gameObject() ? gameObject()->GetComponentInParent<Grid>() : nullptr;
}

GridGeometry Tilemap::geometry() const {
    const Grid* g = layoutGrid();
    return g ? g->geometry() : GridGeometry{};
}

Vector3 Tilemap::CellToWorld(Vector3Int cell) const {
    const Vector3 local = CellToLocal(cell);
    return transform() ? transform()->TransformPoint(local) : local;
}

Vector3Int Tilemap::WorldToCell(Vector3 world) const {
    return geometry().LocalToCell(transform() ? transform()->InverseTransformPoint(world) : world);
}

Vector3 Tilemap::GetCellCenterWorld(Vector3Int cell) const {
    const Vector3 local = GetCellCenterLocal(cell);
    return transform() ? transform()->TransformPoint(local) : local;
}

Vector3 Tilemap::GetAnchorLocal(Vector3Int cell) const {
    // The anchor shifts the cell by a fraction before the conversion: cell (2, 3, 0) with anchor
    // (0.5, 0.5, 0) asks for (2.5, 3.5, 0).
    return geometry().CellToLocalInterpolated({static_cast<float>(cell.x) + tileAnchor_.x,
                                               static_cast<float>(cell.y) + tileAnchor_.y,
                                               static_cast<float>(cell.z) + tileAnchor_.z});
}

void Tilemap::ReadFields(FieldReader& reader) {
    reader.Read("color", color_);
    reader.Read("tileAnchor", tileAnchor_);
    std::vector<std::shared_ptr<Tile>> palette;
    if (const Json* p = reader.Raw("palette")) {
        if (!p->is_array()) {
            reader.AddError("field 'palette' should be a list of tile asset paths");
        } else {
            for (const auto& path : *p) {
                // Each entry resolves like a single asset field of its own.
                Json wrapped = Json::object();
                wrapped["tile"] = path;
                FieldReader inner(wrapped, "Tilemap palette", nullptr);
                std::shared_ptr<Tile> tile;
                inner.ReadAsset("tile", tile);
                for (const std::string& e : inner.errors()) reader.AddError(e);
                // A tile that stayed null still takes its slot, so later palette indices keep
                // their meaning.
                palette.push_back(std::move(tile));
            }
        }
    }
    if (const Json* t = reader.Raw("tiles")) {
        if (!t->is_array()) {
            reader.AddError("field 'tiles' should be a list of [x, y, paletteIndex]");
            return;
        }
        // Reached only for a list, so a field of the wrong type leaves the old tiles in place.
        ClearAllTiles();
        int bad = 0;
        for (const auto& e : *t) {
            if (!e.is_array() || (e.size() != 3 && e.size() != 4)) {
                ++bad;
                continue;
            }
            bool ints = true;
            for (const auto& v : e) ints = ints && v.is_number_integer();
            if (!ints) {
                ++bad;
                continue;
            }
            const auto at = [&](size_t i) { return e[i].get<int64_t>(); };
            // The index comes last in both forms: [4, -1, 2] puts palette entry 2 at z = 0, and
            // [4, -1, 5, 2] puts it at z = 5.
            const int64_t index = at(e.size() - 1);
            const int64_t z = e.size() == 4 ? at(2) : 0;
            // The index range is tested before the palette lookup, and the coordinates are
            // compared in 64 bits before they are narrowed to int.
            if (index < 0 || index >= static_cast<int64_t>(palette.size()) ||
                !palette[static_cast<size_t>(index)] || at(0) < INT_MIN || at(0) > INT_MAX ||
                at(1) < INT_MIN || at(1) > INT_MAX || z < INT_MIN || z > INT_MAX) {
                ++bad;
                continue;
            }
            SetTile({static_cast<int>(at(0)), static_cast<int>(at(1)), static_cast<int>(z)},
                    palette[static_cast<size_t>(index)]);
        }
        if (bad > 0)
            reader.AddError("field 'tiles': " + std::to_string(bad) +
                            " entries skipped (bad cell or palette index)");
    }
}

}  // namespace engine
