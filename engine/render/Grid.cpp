/*
 * Converts between cells and local space with a pair of formulas per layout, and between local and
 * world space through the object's transform. The interpolated functions hold the arithmetic:
 * CellToLocal and the cell centres build on one, LocalToCell rounds the result of the other. The
 * two directions mirror each other, so a formula changed on one side needs its match on the other.
 * Without a transform, Grid takes world and local as the same.
 */
#include "engine/render/Grid.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Points computed from cell corners land a hair below them in float; this keeps
// WorldToCell(CellToWorld(c)) == c.
constexpr float kCellEpsilon = 1e-4f;

int FloorCell(float v) {
    return static_cast<int>(std::floor(v + kCellEpsilon));
}
// A zero size, as cellSize.z is by default, gives cell 0 instead of an infinity or NaN that has no
// valid int.
float SafeDiv(float a, float b) {
    return b != 0.0f ? a / b : 0.0f;
}

}  // namespace

Vector3 GridGeometry::CellToLocalInterpolated(Vector3 c) const {
    switch (layout) {
        case GridLayout::Isometric:
        case GridLayout::IsometricZAsY: {
            Vector3 p{(c.x - c.y) * cellSize.x * 0.5f, (c.x + c.y) * cellSize.y * 0.5f, 0.0f};
            if (layout == GridLayout::IsometricZAsY)
                p.y += c.z * cellSize.z;
            else
                p.z = c.z * cellSize.z;
            return p;
        }
        case GridLayout::Hexagon: {
            const float row = std::floor(c.y);
            // In C++ -1 % 2 is -1, so comparing with 0 also finds negative odd rows.
            const bool odd = static_cast<long long>(row) % 2 != 0;
            return {(c.x + (odd ? 0.5f : 0.0f)) * cellSize.x, c.y * cellSize.y * 0.75f, c.z * cellSize.z};
        }
        case GridLayout::Rectangle:
            break;
    }
    return {c.x * (cellSize.x + cellGap.x), c.y * (cellSize.y + cellGap.y), c.z * cellSize.z};
}

Vector3 GridGeometry::CellToLocal(Vector3Int c) const {
    return CellToLocalInterpolated(
        {static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z)});
}

Vector3 GridGeometry::LocalToCellInterpolated(Vector3 p) const {
    switch (layout) {
        case GridLayout::Isometric:
        case GridLayout::IsometricZAsY: {
            // Solves the isometric formula, u being x - y and v being x + y. With cellSize (1,
            // 0.5), cell (2, 1) lies at (0.5, 0.75); back again, u = 1 and v = 3 give (2, 1). For
            // IsometricZAsY the height is already mixed into y, so z is returned as 0.
            const float u = SafeDiv(p.x, cellSize.x * 0.5f), v = SafeDiv(p.y, cellSize.y * 0.5f);
            return {(v + u) * 0.5f, (v - u) * 0.5f,
                    layout == GridLayout::Isometric ? SafeDiv(p.z, cellSize.z) : 0.0f};
        }
        case GridLayout::Hexagon: {
            const float y = SafeDiv(p.y, cellSize.y * 0.75f);
            // Takes the nearest row, as LocalToCell does, so a tiny float error below a row does
            // not flip its half-cell shift.
            const bool odd = static_cast<long long>(std::floor(y + 0.5f)) % 2 != 0;
            return {SafeDiv(p.x, cellSize.x) - (odd ? 0.5f : 0.0f), y, SafeDiv(p.z, cellSize.z)};
        }
        case GridLayout::Rectangle:
            break;
    }
    // A point in a gap falls to the cell before it: size 1 and gap 0.5 take 2.75 to 1.83, cell 1.
    return {SafeDiv(p.x, cellSize.x + cellGap.x), SafeDiv(p.y, cellSize.y + cellGap.y),
            SafeDiv(p.z, cellSize.z)};
}

Vector3Int GridGeometry::LocalToCell(Vector3 p) const {
    const Vector3 c = LocalToCellInterpolated(p);
    if (layout == GridLayout::Hexagon) {
        // Hexagon cells are centred on their origin.
        return {static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)),
                static_cast<int>(std::lround(c.z))};
    }
    return {FloorCell(c.x), FloorCell(c.y), FloorCell(c.z)};
}

Vector3 GridGeometry::GetCellCenterLocal(Vector3Int c) const {
    const Vector3 origin = CellToLocal(c);
    switch (layout) {
        case GridLayout::Isometric:
        case GridLayout::IsometricZAsY:
            return origin + Vector3(0.0f, cellSize.y * 0.5f, 0.0f);
        case GridLayout::Hexagon:
            return origin;
        case GridLayout::Rectangle:
            break;
    }
    return origin + Vector3(cellSize.x * 0.5f, cellSize.y * 0.5f, 0.0f);
}

Vector3 Grid::CellToWorld(Vector3Int cell) const {
    const Vector3 local = CellToLocal(cell);
    return transform() ? transform()->TransformPoint(local) : local;
}

Vector3Int Grid::WorldToCell(Vector3 world) const {
    return LocalToCell(transform() ? transform()->InverseTransformPoint(world) : world);
}

Vector3 Grid::GetCellCenterWorld(Vector3Int cell) const {
    const Vector3 local = GetCellCenterLocal(cell);
    return transform() ? transform()->TransformPoint(local) : local;
}

void Grid::ReadFields(FieldReader& reader) {
    reader.Read("cellSize", geometry_.cellSize);
    reader.Read("cellGap", geometry_.cellGap);
    reader.ReadEnum("cellLayout", geometry_.layout, {"Rectangle", "Hexagon", "Isometric", "IsometricZAsY"});
    // An enum object can hold a number outside its names, hence the check on the raw value; the
    // fallback matches the Rectangle default of the switches above.
    if (static_cast<int>(geometry_.layout) < 0 || static_cast<int>(geometry_.layout) > 3) {
        reader.AddError("field 'cellLayout' out of range");
        geometry_.layout = GridLayout::Rectangle;
    }
}

}  // namespace engine
