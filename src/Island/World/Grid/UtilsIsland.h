#pragma once
// The island's isometric grid: a square map of diamond cells and the three frames everything on
// it is placed in.
//
//   axis   cell coordinates with the origin at the map centre; on a 40 × 40 map x and y run
//          from -20 to 19. The tilemaps' cell (x, y) is the axis cell (x, y).
//   array  axis + (width / 2, height / 2), so 0 <= x < width, 0 <= y < height index the
//          ground, occupancy and path grids ([x][y]).
//   world  the scene plane: x = halfWidht·(ax − ay), y = halfHeight·(ax + ay), and the depth
//          z = (gridZ + y)·0.1, so whatever stands lower on the screen is drawn in front.
//
// The sizes are statics set once per island scene start by InitGridData; until then the cell is
// 2 × 1.3 with zero half sizes and a zero map, and every world-to-axis conversion gives zero.
// Main thread only.

#include <array>
#include <utility>
#include <vector>

#include "engine/util/MathTypes.h"
#include "src/Island/World/Grid/Point.h"

namespace Island {

/// A grid of flags in array coordinates, first index x, second y (the land grid: true = land).
using BoolGrid = std::vector<std::vector<bool>>;

class UtilsIsland {
public:
    UtilsIsland() = delete;

    /// (0, 1), (1, 0), (0, -1), (-1, 0): the order neighbours are visited in.
    static constexpr std::array<engine::Vector2Int, 4> Directions{
        engine::Vector2Int{0, 1}, engine::Vector2Int{1, 0}, engine::Vector2Int{0, -1},
        engine::Vector2Int{-1, 0}};
    /// The four above, then the diagonals (1, 1), (1, -1), (-1, -1), (-1, 1).
    static constexpr std::array<engine::Vector2Int, 8> Directions_Eight{
        engine::Vector2Int{0, 1},   engine::Vector2Int{1, 0}, engine::Vector2Int{0, -1},
        engine::Vector2Int{-1, 0},  engine::Vector2Int{1, 1}, engine::Vector2Int{1, -1},
        engine::Vector2Int{-1, -1}, engine::Vector2Int{-1, 1}};

    /// Sets the map size, the cell size and the block layout; the half sizes and gridZ (the
    /// negated world y of the lowest corner cell) follow from them.
    static void InitGridData(int width, int height, float gridWidth, float gridHeight,
                             engine::Vector3Int groundLayoutCount);

    [[nodiscard]] static int Width();
    [[nodiscard]] static int Height();
    /// Blocks per axis: (5, 5, 0) on the island.
    [[nodiscard]] static engine::Vector3Int GroundLayoutCount();
    [[nodiscard]] static float GridWidth();
    [[nodiscard]] static float GridHeight();
    [[nodiscard]] static float HalfWidht();
    [[nodiscard]] static float HalfHeight();
    [[nodiscard]] static float GridZ();

    // Axis → world (a 3-vector's z is ignored).
    [[nodiscard]] static engine::Vector3 AxisToWorld(engine::Vector2Int axis);
    [[nodiscard]] static engine::Vector3 AxisToWorld(engine::Vector3Int axis);
    [[nodiscard]] static engine::Vector3 AxisToWorld(engine::Vector2 axis);
    [[nodiscard]] static engine::Vector3 AxisToWorld(engine::Vector3 axis);
    /// The same x and y, with the depth y·0.1 without gridZ: for children placed relative to
    /// their object.
    [[nodiscard]] static engine::Vector3 ToLocalVector3(engine::Vector3 v);
    /// The depth of any world y: (gridZ + y)·0.1.
    [[nodiscard]] static float ToZ(float y);
    /// The depth of a local y: y·0.1.
    [[nodiscard]] static float ToLocalZ(float y);

    // World → axis: the nearest cell, halves to the even coordinate (2.5 → 2, 3.5 → 4).
    [[nodiscard]] static engine::Vector3Int WorldToAxis(engine::Vector2 world);
    [[nodiscard]] static engine::Vector3Int WorldToAxis(engine::Vector3 world);
    [[nodiscard]] static engine::Vector2Int WorldToAxisV2(engine::Vector2 world);
    /// The unrounded axis position (z 0).
    [[nodiscard]] static engine::Vector3 WorldToAxis_Float(engine::Vector3 world);
    // The shared bodies of the conversions above.
    [[nodiscard]] static engine::Vector3Int GetVector3Int(engine::Vector2 world);
    [[nodiscard]] static engine::Vector2Int GetVector2Int(engine::Vector2 world);
    [[nodiscard]] static engine::Vector3 GetVector3(engine::Vector2 world);

    // Axis ↔ array. Integer forms use width / 2 and height / 2 (integer division) and keep a
    // 3-vector's z; real forms use width·0.5 and height·0.5.
    [[nodiscard]] static engine::Vector2Int AxisToArray(engine::Vector2Int axis);
    [[nodiscard]] static engine::Vector3Int AxisToArray(engine::Vector3Int axis);
    /// z becomes 0.
    [[nodiscard]] static engine::Vector3 AxisToArray(engine::Vector3 axis);
    [[nodiscard]] static engine::Vector2Int ArrayToAxis(engine::Vector2Int array);
    [[nodiscard]] static engine::Vector3Int ArrayToAxis(engine::Vector3Int array);
    [[nodiscard]] static engine::Vector2 ArrayToAxis(engine::Vector2 array);

    /// p plus each of Directions, in order, without bounds.
    [[nodiscard]] static std::vector<engine::Vector2Int> GetNeighbors(engine::Vector2Int p);
    /// The same four in the same order, keeping those in 0 <= x < width, 0 <= y < height.
    [[nodiscard]] static std::vector<engine::Vector2Int> GetNeighbors_Limit(engine::Vector2Int p, int width,
                                                                            int height);
    /// p plus each of Directions_Eight (z kept).
    [[nodiscard]] static std::vector<engine::Vector3Int> GetNeighbors_Eight(engine::Vector3Int p);
    /// Left and right (when 0 <= y < h), then lower and upper (when 0 <= x < w), each only when
    /// it lies in 0 … w − 1 × 0 … h − 1.
    [[nodiscard]] static std::vector<Point> GetAroundPoints(int x, int y, int width, int height);
    [[nodiscard]] static std::vector<engine::Vector2Int> GetV2AroundPoints(int x, int y, int width,
                                                                           int height);

    /// True when the array cell `point` has a neighbour off the map (the static map size) or not
    /// land in `maps`; false when all four are land. Cells that `maps` doesn't hold count as sea.
    [[nodiscard]] static bool PD_IsCoast(const BoolGrid& maps, engine::Vector2Int point);

    /// The turning points of a path of horizontal and vertical steps: the first point, every
    /// interior point whose neighbours don't all share its x or all share its y, and the last.
    /// Paths of fewer than 3 points come back as they are.
    [[nodiscard]] static std::vector<engine::Vector2Int> SimplifyPath(
        const std::vector<engine::Vector2Int>& path);

    /// x + y·width for a cell of the width × height grid; otherwise logs
    /// "行或列超出范围，必须在0-14之间" and gives 0.
    [[nodiscard]] static int GetIndexFromPosition(int x, int y, int width, int height);
    /// (index mod width, index div width) for 0 <= index < width·height; otherwise logs
    /// "索引超出范围" and gives (0, 0).
    [[nodiscard]] static std::pair<int, int> GetPositionFromIndex(int index, int width, int height);
};

}  // namespace Island
