#pragma once
// A tilemap: tiles by cell on the layout of the Grid above it (on a parent object), placed with
// the tilemap's own transform. Each tile's sprite is drawn with its pivot at the cell's
// tileAnchor point (0.5, 0.5: the cell centre) by the TilemapRenderer on the same object.
//
// cellBounds is always the tight box of the used cells (as if compressed after every change);
// an empty map has zero bounds.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Grid.h"
#include "engine/render/Tile.h"

namespace engine {

struct CellHash {
    size_t operator()(const Vector3Int& c) const noexcept {
        uint64_t h = static_cast<uint32_t>(c.x);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(c.y);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(c.z);
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

class Tilemap final : public ComponentT<Tilemap> {
public:
    static constexpr std::string_view kTypeName = "Tilemap";

    Tilemap();
    /// A copy has the same tiles (the tile assets are shared).
    Tilemap(const Tilemap& other);
    Tilemap& operator=(const Tilemap&) = delete;

    /// nullptr clears the cell.
    void SetTile(Vector3Int cell, std::shared_ptr<Tile> tile);
    /// Pairs of cells and tiles, as SetTile one by one; lists of different lengths use the shorter.
    void SetTiles(const std::vector<Vector3Int>& cells, const std::vector<std::shared_ptr<Tile>>& tiles);
    [[nodiscard]] std::shared_ptr<Tile> GetTile(Vector3Int cell) const;
    [[nodiscard]] bool HasTile(Vector3Int cell) const { return cells_.count(cell) != 0; }
    void ClearAllTiles();
    [[nodiscard]] int GetUsedTilesCount() const { return static_cast<int>(cells_.size()); }
    [[nodiscard]] BoundsInt cellBounds() const;
    [[nodiscard]] Vector3Int origin() const { return cellBounds().position; }
    [[nodiscard]] Vector3Int size() const { return cellBounds().size; }
    /// Tiles of a block of cells, x fastest then y then z; empty cells give nullptr.
    [[nodiscard]] std::vector<std::shared_ptr<Tile>> GetTilesBlock(BoundsInt block) const;
    /// Visits every used cell (in no particular order).
    void ForEachTile(const std::function<void(Vector3Int, const std::shared_ptr<Tile>&)>& fn) const;

    /// Tint of one cell on top of the tile's colour; white when unset or empty.
    [[nodiscard]] Color GetColor(Vector3Int cell) const;
    void SetColor(Vector3Int cell, Color c);
    /// Tint of the whole map.
    [[nodiscard]] Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    [[nodiscard]] Vector3 tileAnchor() const { return tileAnchor_; }
    void SetTileAnchor(Vector3 a) { tileAnchor_ = a; }

    /// The Grid on this object or above it; nullptr when none (a unit rectangle grid is used).
    [[nodiscard]] Grid* layoutGrid() const;
    [[nodiscard]] GridGeometry geometry() const;
    [[nodiscard]] Vector3 CellToLocal(Vector3Int cell) const { return geometry().CellToLocal(cell); }
    [[nodiscard]] Vector3 CellToWorld(Vector3Int cell) const;
    [[nodiscard]] Vector3Int WorldToCell(Vector3 world) const;
    [[nodiscard]] Vector3 GetCellCenterLocal(Vector3Int cell) const {
        return geometry().GetCellCenterLocal(cell);
    }
    [[nodiscard]] Vector3 GetCellCenterWorld(Vector3Int cell) const;
    /// Where a tile's sprite pivot goes, in the tilemap's own space.
    [[nodiscard]] Vector3 GetAnchorLocal(Vector3Int cell) const;

    /// Changes with every edit (renderers cache their draw order by it).
    [[nodiscard]] uint64_t version() const { return version_; }

    /// "color", "tileAnchor", and the cells: "palette" (tile asset paths) with "tiles"
    /// ([[x, y, paletteIndex], ...] or [[x, y, z, paletteIndex], ...]).
    void ReadFields(FieldReader& reader) override;

private:
    struct Cell {
        std::shared_ptr<Tile> tile;
        Color color = Color::white();
    };
    std::unordered_map<Vector3Int, Cell, CellHash> cells_;
    Color color_ = Color::white();
    Vector3 tileAnchor_{0.5f, 0.5f, 0.0f};
    uint64_t version_;
    mutable uint64_t boundsVersion_ = 0;
    mutable BoundsInt bounds_;
};

}  // namespace engine
