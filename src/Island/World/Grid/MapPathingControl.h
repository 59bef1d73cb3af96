#pragma once
// Grid paths for robots and animals. A path is found in three tries of growing cost: a straight
// digital line, a path with one bend, and a breadth-first search over the four directions; the
// result is reduced to its turning points.
//
// Cells are array coordinates unless a call says otherwise. The land grid is the ground's own
// (read through a pointer, so unlocked blocks become walkable at once); the obstacle grid is
// written by construction. Obstacle 0 lets everything pass, 1 blocks every mover, any other value
// v blocks the straight and one-bend tries for everyone and the search only for move type v.
// A start or target off the map has no path.
//
// A scene component on the island root; Instance() is the latest one created, cleared with it.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/util/MathTypes.h"
#include "src/Island/World/Grid/UtilsIsland.h"

namespace Island {

class MapPathingControl final : public engine::ComponentT<MapPathingControl> {
public:
    static constexpr std::string_view kTypeName = "MapPathingControl";

    MapPathingControl() = default;
    MapPathingControl(const MapPathingControl& other);
    ~MapPathingControl() override;

    [[nodiscard]] static MapPathingControl* Instance() { return instance; }

    void Awake() override;
    void OnDestroy() override;

    /// The ground's land grid and the map size of UtilsIsland.
    void Init();
    /// Reads the land grid `landGrid` (the ground's, kept by pointer) of width × height cells;
    /// obstacles all 0.
    void Init(const BoolGrid* landGrid, int mapWidth, int mapHeight);

    void SetObstacle(int x, int y, int o);
    [[nodiscard]] int GetObstacle(int x, int y) const;

    /// Turning points, in axis cells, of a path from the start's cell to the target's cell
    /// (world positions); empty when there is none.
    [[nodiscard]] std::vector<engine::Vector2Int> GetPath(engine::Vector3 start, engine::Vector3 target,
                                                          int moveType) const;
    /// The unsimplified path in array cells; empty when there is none.
    [[nodiscard]] std::vector<engine::Vector2Int> GetPathFast(engine::Vector2Int start,
                                                              engine::Vector2Int target, int moveType) const;
    /// Every cell of the line is land and every cell before b is free; b itself may be blocked.
    [[nodiscard]] bool HasDirectPath(engine::Vector2Int a, engine::Vector2Int b) const;
    /// [start, corner, target] over the corner (target.x, start.y), else (start.x, target.y);
    /// empty when neither serves.
    [[nodiscard]] std::vector<engine::Vector2Int> TryOneBendPath(engine::Vector2Int start,
                                                                 engine::Vector2Int target) const;
    /// Breadth-first search (up, right, down, left); the target is always accepted.
    [[nodiscard]] std::vector<engine::Vector2Int> LoopPath(engine::Vector2Int start,
                                                           engine::Vector2Int target, int moveType) const;
    /// Cuts the path before its first point that is not valid, is blocked or is a gate cell of
    /// construction (`railDoors`, axis cells).
    void AnimalCheckValidPath(std::vector<engine::Vector2Int>& path,
                              const std::vector<engine::Vector3Int>& railDoors) const;

    /// On the map and land.
    /// The same with construction's gate cells.
    void AnimalCheckValidPath(std::vector<engine::Vector2Int>& path) const;

    [[nodiscard]] bool IsValidPoint(engine::Vector2Int p) const { return IsValidPoint(p.x, p.y); }
    [[nodiscard]] bool IsValidPoint(int x, int y) const;
    /// Any obstacle (value > 0).
    [[nodiscard]] bool IsObstacles(engine::Vector2Int p) const { return IsObstacles(p.x, p.y); }
    [[nodiscard]] bool IsObstacles(int x, int y) const;
    /// An obstacle for a mover of type `value`: 1, or exactly `value`.
    [[nodiscard]] bool IsObstacles(engine::Vector2Int p, int value) const {
        return IsObstacles(p.x, p.y, value);
    }
    [[nodiscard]] bool IsObstacles(int x, int y, int value) const;

    [[nodiscard]] int Width() const { return width; }
    [[nodiscard]] int Height() const { return height; }

private:
    [[nodiscard]] bool InMap(engine::Vector2Int p) const {
        return p.x >= 0 && p.x < width && p.y >= 0 && p.y < height;
    }
    [[nodiscard]] size_t Index(int x, int y) const {
        return static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y);
    }

    static MapPathingControl* instance;

    int width = 0;
    int height = 0;
    int width_Half = 0;
    int height_Half = 0;
    engine::Vector2Int offsetSize;
    const BoolGrid* maps = nullptr;
    std::vector<int> mapObstacles;
};

}  // namespace Island
