/*
 * Finds walking paths over the land grid and a list of obstacle values. Init must run first; it
 * keeps a pointer to the ground's own grid, so newly unlocked land counts at once, and the ground
 * must live as long as the pointer is used. GetPath turns world points into array cells and calls
 * GetPathFast, which tries a straight line, then one bend, then a breadth-first search. The work
 * is done in array cells; GetPath alone returns axis cells.
 */
#include "src/Island/World/Grid/MapPathingControl.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "src/Island/World/Grid/MapConstructControl.h"
#include "src/Island/World/Grid/MapGroundControl.h"

namespace Island {

using engine::Vector2Int;

MapPathingControl* MapPathingControl::instance = nullptr;

MapPathingControl::MapPathingControl(const MapPathingControl& other)
    : ComponentT(other), width(other.width), height(other.height) {}

MapPathingControl::~MapPathingControl() {
    if (instance == this) instance = nullptr;
}

void MapPathingControl::Awake() {
    instance = this;
}

void MapPathingControl::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MapPathingControl::Init() {
    const MapGroundControl* ground = MapGroundControl::Instance();
    Init(ground ? &ground->Maps() : nullptr, UtilsIsland::Width(), UtilsIsland::Height());
}

// Obstacles all go back to 0, so objects must claim their cells afterwards. A null landGrid makes
// every cell invalid.
void MapPathingControl::Init(const BoolGrid* landGrid, int mapWidth, int mapHeight) {
    width = std::max(0, mapWidth);
    height = std::max(0, mapHeight);
    width_Half = width / 2;
    height_Half = height / 2;
    offsetSize = {width_Half, height_Half};
    maps = landGrid;
    mapObstacles.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
}

void MapPathingControl::SetObstacle(int x, int y, int o) {
    if (!InMap({x, y})) return;
    mapObstacles[Index(x, y)] = o;
}

// Off the map reads as 0, the same as a free cell, so a caller that may leave the map also needs
// IsValidPoint.
int MapPathingControl::GetObstacle(int x, int y) const {
    return InMap({x, y}) ? mapObstacles[Index(x, y)] : 0;
}

bool MapPathingControl::IsValidPoint(int x, int y) const {
    if (!InMap({x, y}) || !maps) return false;
    const auto ux = static_cast<size_t>(x), uy = static_cast<size_t>(y);
    return ux < maps->size() && uy < (*maps)[ux].size() && (*maps)[ux][uy];
}

bool MapPathingControl::IsObstacles(int x, int y) const {
    return GetObstacle(x, y) > 0;
}

// A 1 blocks every mover, another nonzero value only the mover whose type equals it: a cell of 2
// stops type 2 and lets type 3 through.
bool MapPathingControl::IsObstacles(int x, int y, int value) const {
    int o = GetObstacle(x, y);
    return o != 0 && (o == 1 || o == value);
}

std::vector<Vector2Int> MapPathingControl::GetPath(engine::Vector3 start, engine::Vector3 target,
                                                   int moveType) const {
    Vector2Int s = UtilsIsland::WorldToAxisV2({start.x, start.y}) + offsetSize;
    Vector2Int t = UtilsIsland::WorldToAxisV2({target.x, target.y}) + offsetSize;
    std::vector<Vector2Int> path = UtilsIsland::SimplifyPath(GetPathFast(s, t, moveType));
    for (auto& p : path) p = p - offsetSize;
    return path;
}

std::vector<Vector2Int> MapPathingControl::GetPathFast(Vector2Int s, Vector2Int t, int moveType) const {
    // Off the map there is no cell to search from (or to), and no grid entry to mark visited.
    if (!InMap(s) || !InMap(t)) return {};
    if (HasDirectPath(s, t)) return {s, t};
    auto bend = TryOneBendPath(s, t);
    if (!bend.empty()) return bend;
    return LoopPath(s, t, moveType);
}

// Walks a Bresenham line: from (0, 0) to (3, 1) it tests (0, 0), (1, 0), (2, 1) and (3, 1). The
// end must be land but may hold an obstacle, as the walk returns before that test; a blocked start
// fails unless it is also the end.
bool MapPathingControl::HasDirectPath(Vector2Int a, Vector2Int b) const {
    const int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int err = dx - dy;
    int x = a.x, y = a.y;
    while (true) {
        if (!IsValidPoint(x, y)) return false;
        if (x == b.x && y == b.y) return true;
        if (IsObstacles(x, y)) return false;
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

// Tries corner (t.x, s.y), then (s.x, t.y). The corner has its own obstacle test because
// HasDirectPath ignores an obstacle at the end of the first leg.
std::vector<Vector2Int> MapPathingControl::TryOneBendPath(Vector2Int s, Vector2Int t) const {
    Vector2Int c{t.x, s.y};
    if (IsValidPoint(c) && !IsObstacles(c) && HasDirectPath(s, c) && HasDirectPath(c, t)) return {s, c, t};
    c = {s.x, t.y};
    if (!IsValidPoint(c) || IsObstacles(c)) return {};
    if (HasDirectPath(s, c) && HasDirectPath(c, t)) return {s, c, t};
    return {};
}

std::vector<Vector2Int> MapPathingControl::LoopPath(Vector2Int s, Vector2Int t, int moveType) const {
    if (!InMap(s) || !InMap(t)) return {};
    const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<char> visited(cells, 0);
    std::vector<Vector2Int> parent(cells);
    std::deque<Vector2Int> queue{s};
    visited[Index(s.x, s.y)] = 1;
    parent[Index(s.x, s.y)] = s;
    while (!queue.empty()) {
        Vector2Int p = queue.front();
        queue.pop_front();
        if (p == t) {
            std::vector<Vector2Int> path{t};
            Vector2Int c = t;
            // Each cell's parent was set when it was accepted; the start is its own parent.
            while (!(parent[Index(c.x, c.y)] == c)) {
                c = parent[Index(c.x, c.y)];
                path.push_back(c);
            }
            std::reverse(path.begin(), path.end());
            return path;
        }
        for (const Vector2Int& n : UtilsIsland::GetNeighbors_Limit(p, width, height)) {
            const size_t i = Index(n.x, n.y);
            // The target is taken even when it is blocked or not land, so a path can lead up to an
            // occupied cell. Other cells are marked when queued, which keeps them from being
            // queued again.
            const bool accept =
                n == t || (IsValidPoint(n) && !visited[i] && !IsObstacles(n.x, n.y, moveType));
            if (!accept) continue;
            visited[i] = 1;
            parent[i] = p;
            queue.push_back(n);
        }
    }
    return {};
}

// path must hold array cells, as GetPathFast returns them, while railDoors holds axis cells. The
// path is cut at the first bad cell or gate, so a bad first cell leaves it empty. Cells between
// two listed points are not tested.
void MapPathingControl::AnimalCheckValidPath(std::vector<Vector2Int>& path,
                                             const std::vector<engine::Vector3Int>& railDoors) const {
    for (size_t i = 0; i < path.size(); ++i) {
        const Vector2Int p = path[i];
        const Vector2Int axis = p - offsetSize;
        const bool gate = std::any_of(railDoors.begin(), railDoors.end(), [&](const engine::Vector3Int& d) {
            return d.x == axis.x && d.y == axis.y;
        });
        if (!IsValidPoint(p) || IsObstacles(p) || gate) {
            path.erase(path.begin() + static_cast<std::ptrdiff_t>(i), path.end());
            return;
        }
    }
}

void MapPathingControl::AnimalCheckValidPath(std::vector<Vector2Int>& path) const {
    static const std::vector<engine::Vector3Int> none;
    const MapConstructControl* construct = MapConstructControl::Instance();
    AnimalCheckValidPath(path, construct ? construct->RailDoors() : none);
}

}  // namespace Island
