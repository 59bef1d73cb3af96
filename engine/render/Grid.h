#pragma once
// Grids of cells and the conversions between cells and space. A Grid component sits on a
// parent object; Tilemaps on its children use its layout with their own transform.
//
// Rectangle: cell (x, y) spans x·(size + gap) .. + size on each axis; its origin is the
// lower-left corner. Isometric: diamonds; cell (x, y) has its lowest corner at
// ((x − y)·w/2, (x + y)·h/2) and its centre h/2 above that. IsometricZAsY adds z·cellSize.z to
// y. Hexagon: rows of cellSize, every odd row moved right by half a cell, rows 3/4 of a cell
// apart, the origin at the cell centre. Cell gaps apply to Rectangle only.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/util/MathTypes.h"

namespace engine {

enum class GridLayout { Rectangle = 0, Hexagon = 1, Isometric = 2, IsometricZAsY = 3 };

/// The layout arithmetic, without any transform.
struct GridGeometry {
    Vector3 cellSize{1.0f, 1.0f, 0.0f};
    Vector3 cellGap;
    GridLayout layout = GridLayout::Rectangle;

    [[nodiscard]] Vector3 CellToLocal(Vector3Int cell) const;
    /// Fractional cells: the same formula on real coordinates.
    [[nodiscard]] Vector3 CellToLocalInterpolated(Vector3 cell) const;
    /// The cell holding the point (floor of the interpolated cell).
    [[nodiscard]] Vector3Int LocalToCell(Vector3 local) const;
    [[nodiscard]] Vector3 LocalToCellInterpolated(Vector3 local) const;
    [[nodiscard]] Vector3 GetCellCenterLocal(Vector3Int cell) const;
};

class Grid final : public ComponentT<Grid> {
public:
    static constexpr std::string_view kTypeName = "Grid";

    [[nodiscard]] Vector3 cellSize() const { return geometry_.cellSize; }
    void SetCellSize(Vector3 s) { geometry_.cellSize = s; }
    [[nodiscard]] Vector3 cellGap() const { return geometry_.cellGap; }
    void SetCellGap(Vector3 g) { geometry_.cellGap = g; }
    [[nodiscard]] GridLayout cellLayout() const { return geometry_.layout; }
    void SetCellLayout(GridLayout l) { geometry_.layout = l; }
    [[nodiscard]] const GridGeometry& geometry() const { return geometry_; }

    [[nodiscard]] Vector3 CellToLocal(Vector3Int cell) const { return geometry_.CellToLocal(cell); }
    [[nodiscard]] Vector3Int LocalToCell(Vector3 local) const { return geometry_.LocalToCell(local); }
    [[nodiscard]] Vector3 CellToLocalInterpolated(Vector3 cell) const {
        return geometry_.CellToLocalInterpolated(cell);
    }
    [[nodiscard]] Vector3 LocalToCellInterpolated(Vector3 local) const {
        return geometry_.LocalToCellInterpolated(local);
    }
    [[nodiscard]] Vector3 GetCellCenterLocal(Vector3Int cell) const {
        return geometry_.GetCellCenterLocal(cell);
    }
    [[nodiscard]] Vector3 CellToWorld(Vector3Int cell) const;
    [[nodiscard]] Vector3Int WorldToCell(Vector3 world) const;
    [[nodiscard]] Vector3 GetCellCenterWorld(Vector3Int cell) const;

    /// "cellSize", "cellGap", "cellLayout".
    void ReadFields(FieldReader& reader) override;

private:
    GridGeometry geometry_;
};

}  // namespace engine
