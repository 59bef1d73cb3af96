/*
 * Converts between the axis, array and world frames and answers cell questions on top of them:
 * neighbours, coast, turning points and flat indices. One shared record holds the sizes, so
 * InitGridData has to run before a conversion gives a useful result. The world-to-axis calls all
 * funnel into GetVector3, which inverts AxisToWorld, and the integer ones round its result. The
 * neighbour, index and path helpers work from their arguments alone, while PD_IsCoast also reads
 * the stored map size.
 */
#include "src/Island/World/Grid/UtilsIsland.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/util/Mathf.h"

namespace Island {
namespace {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector3Int;

// Zero half sizes mark a grid that has not been set up, and GetVector3 tests for exactly that. The
// half sizes and gridZ are derived, so they have to change together with the sizes they come from.
struct GridState {
    int width = 0;
    int height = 0;
    Vector3Int groundLayoutCount{};
    float gridWidth = 2.0f;
    float gridHeight = 1.3f;
    float halfWidht = 0.0f;
    float halfHeight = 0.0f;
    float gridZ = 0.0f;
};

// The hook is registered on the first call only. It assigns over the record in place, so
// references handed out earlier stay valid and read the defaults after a reset.
GridState& State() {
    static GridState state;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // Each test (and each engine reset) starts from the state before any island scene.
        engine::Engine::Instance().AddResetHook([] { state = GridState{}; });
    }
    return state;
}

bool InMap(int x, int y, int width, int height) {
    return x >= 0 && x < width && y >= 0 && y < height;
}

}  // namespace

void UtilsIsland::InitGridData(int width, int height, float gridWidth, float gridHeight,
                               Vector3Int groundLayoutCount) {
    GridState& s = State();
    s.width = width;
    s.height = height;
    s.gridWidth = gridWidth;
    s.gridHeight = gridHeight;
    s.groundLayoutCount = groundLayoutCount;
    s.halfWidht = gridWidth * 0.5f;
    s.halfHeight = gridHeight * 0.5f;
    // Integer halves match the offset of the integer ArrayToAxis, so array cell (0, 0) gets depth
    // 0 for odd sizes too. With 40 × 40 cells of 2 × 1.3, gridZ is 0.65 · 40 = 26, and axis (-20,
    // -20) lies at world y -26.
    s.gridZ = s.halfHeight * static_cast<float>(width / 2 + height / 2);
}

int UtilsIsland::Width() {
    return State().width;
}
int UtilsIsland::Height() {
    return State().height;
}
Vector3Int UtilsIsland::GroundLayoutCount() {
    return State().groundLayoutCount;
}
float UtilsIsland::GridWidth() {
    return State().gridWidth;
}
float UtilsIsland::GridHeight() {
    return State().gridHeight;
}
float UtilsIsland::HalfWidht() {
    return State().halfWidht;
}
float UtilsIsland::HalfHeight() {
    return State().halfHeight;
}
float UtilsIsland::GridZ() {
    return State().gridZ;
}

// With half sizes 1 and 0.65, axis (3, 1) gives x = 1 · 2 = 2 and y = 0.65 · 4 = 2.6. GetVector3
// undoes this, so a change to either formula needs the matching change in the other.
Vector3 UtilsIsland::AxisToWorld(Vector2 axis) {
    const GridState& s = State();
    const float wx = s.halfWidht * (axis.x - axis.y);
    const float wy = s.halfHeight * (axis.x + axis.y);
    return {wx, wy, (s.gridZ + wy) * 0.1f};
}

Vector3 UtilsIsland::AxisToWorld(Vector2Int axis) {
    const GridState& s = State();
    const float wx = s.halfWidht * static_cast<float>(axis.x - axis.y);
    const float wy = s.halfHeight * static_cast<float>(axis.x + axis.y);
    return {wx, wy, (s.gridZ + wy) * 0.1f};
}

Vector3 UtilsIsland::AxisToWorld(Vector3Int axis) {
    return AxisToWorld(Vector2Int{axis.x, axis.y});
}

Vector3 UtilsIsland::AxisToWorld(Vector3 axis) {
    return AxisToWorld(Vector2{axis.x, axis.y});
}

// Leaves gridZ out because a parent placed by AxisToWorld already carries it; adding it again
// would shift the child's depth twice.
Vector3 UtilsIsland::ToLocalVector3(Vector3 v) {
    const GridState& s = State();
    const float wx = s.halfWidht * (v.x - v.y);
    const float wy = s.halfHeight * (v.x + v.y);
    return {wx, wy, wy * 0.1f};
}

float UtilsIsland::ToZ(float y) {
    return (State().gridZ + y) * 0.1f;
}

float UtilsIsland::ToLocalZ(float y) {
    return y * 0.1f;
}

Vector3 UtilsIsland::GetVector3(Vector2 world) {
    const GridState& s = State();
    // Before the scene sets the grid up there is no cell to find (and no division by zero).
    if (s.halfWidht == 0.0f || s.halfHeight == 0.0f) return {};
    // Dividing by the half sizes recovers ax - ay and ax + ay; half their sum is ax and half the
    // difference is ay. World (2, 2.6) with half sizes 1 and 0.65 gives 2 and 4, hence axis (3,
    // 1).
    const float u = (world.x / s.halfWidht + world.y / s.halfHeight) * 0.5f;
    const float v = (world.y / s.halfHeight - world.x / s.halfWidht) * 0.5f;
    return {u, v, 0.0f};
}

// Cell centres sit on whole axis coordinates, so rounding each one picks the diamond around the
// point. The result isn't limited to the map; a caller indexing a grid with it has to check the
// range.
Vector2Int UtilsIsland::GetVector2Int(Vector2 world) {
    const Vector3 axis = GetVector3(world);
    return {engine::Mathf::RoundToInt(axis.x), engine::Mathf::RoundToInt(axis.y)};
}

Vector3Int UtilsIsland::GetVector3Int(Vector2 world) {
    const Vector2Int axis = GetVector2Int(world);
    return {axis.x, axis.y, 0};
}

Vector3Int UtilsIsland::WorldToAxis(Vector2 world) {
    return GetVector3Int(world);
}

Vector3Int UtilsIsland::WorldToAxis(Vector3 world) {
    return GetVector3Int(world.xy());
}

Vector2Int UtilsIsland::WorldToAxisV2(Vector2 world) {
    return GetVector2Int(world);
}

Vector3 UtilsIsland::WorldToAxis_Float(Vector3 world) {
    return GetVector3(world.xy());
}

Vector2Int UtilsIsland::AxisToArray(Vector2Int axis) {
    const GridState& s = State();
    return {axis.x + s.width / 2, axis.y + s.height / 2};
}

Vector3Int UtilsIsland::AxisToArray(Vector3Int axis) {
    const GridState& s = State();
    return {axis.x + s.width / 2, axis.y + s.height / 2, axis.z};
}

// For odd sizes this offset differs from the integer form: width 5 shifts by 2.5 here and by 2
// there. Convert back with the form of the same kind, or the position drifts by half a cell.
Vector3 UtilsIsland::AxisToArray(Vector3 axis) {
    const GridState& s = State();
    return {axis.x + static_cast<float>(s.width) * 0.5f, axis.y + static_cast<float>(s.height) * 0.5f, 0.0f};
}

Vector2Int UtilsIsland::ArrayToAxis(Vector2Int array) {
    const GridState& s = State();
    return {array.x - s.width / 2, array.y - s.height / 2};
}

Vector3Int UtilsIsland::ArrayToAxis(Vector3Int array) {
    const GridState& s = State();
    return {array.x - s.width / 2, array.y - s.height / 2, array.z};
}

Vector2 UtilsIsland::ArrayToAxis(Vector2 array) {
    const GridState& s = State();
    return {array.x - static_cast<float>(s.width) * 0.5f, array.y - static_cast<float>(s.height) * 0.5f};
}

std::vector<Vector2Int> UtilsIsland::GetNeighbors(Vector2Int p) {
    std::vector<Vector2Int> result;
    result.reserve(Directions.size());
    for (const Vector2Int& d : Directions) result.push_back(p + d);
    return result;
}

// Only the neighbours are tested, so p itself may lie just outside the grid and still get the
// cells that touch it.
std::vector<Vector2Int> UtilsIsland::GetNeighbors_Limit(Vector2Int p, int width, int height) {
    std::vector<Vector2Int> result;
    for (const Vector2Int& d : Directions) {
        const Vector2Int n = p + d;
        if (InMap(n.x, n.y, width, height)) result.push_back(n);
    }
    return result;
}

std::vector<Vector3Int> UtilsIsland::GetNeighbors_Eight(Vector3Int p) {
    std::vector<Vector3Int> result;
    result.reserve(Directions_Eight.size());
    for (const Vector2Int& d : Directions_Eight) result.push_back({p.x + d.x, p.y + d.y, p.z});
    return result;
}

std::vector<Point> UtilsIsland::GetAroundPoints(int x, int y, int width, int height) {
    std::vector<Point> result;
    for (const Vector2Int& p : GetV2AroundPoints(x, y, width, height)) result.emplace_back(p.x, p.y);
    return result;
}

// Each outer test covers the coordinate that a pair of neighbours shares with the centre. For (-1,
// 0) on a 3 × 3 grid only (0, 0) is returned, since x = -1 rules out the vertical pair. The order
// differs from that of Directions.
std::vector<Vector2Int> UtilsIsland::GetV2AroundPoints(int x, int y, int width, int height) {
    std::vector<Vector2Int> result;
    if (y >= 0 && y < height) {
        if (x - 1 >= 0 && x - 1 < width) result.push_back({x - 1, y});
        if (x + 1 >= 0 && x + 1 < width) result.push_back({x + 1, y});
    }
    if (x >= 0 && x < width) {
        if (y - 1 >= 0 && y - 1 < height) result.push_back({x, y - 1});
        if (y + 1 >= 0 && y + 1 < height) result.push_back({x, y + 1});
    }
    return result;
}

bool UtilsIsland::PD_IsCoast(const BoolGrid& maps, Vector2Int point) {
    const GridState& s = State();
    for (const Vector2Int& d : Directions) {
        const Vector2Int n = point + d;
        // This test has to come before the casts below: a negative coordinate would turn into a
        // huge unsigned index.
        if (!InMap(n.x, n.y, s.width, s.height)) return true;
        // A land grid smaller than the map: what it doesn't hold is no land.
        const auto ix = static_cast<size_t>(n.x);
        const auto iy = static_cast<size_t>(n.y);
        if (ix >= maps.size() || iy >= maps[ix].size() || !maps[ix][iy]) return true;
    }
    return false;
}

// Neighbours are compared in the original path, not in the shortened result. (0, 0), (1, 0), (2,
// 0), (2, 1) loses (1, 0), whose neighbours share its y, and keeps the corner (2, 0). The early
// return also keeps front() and back() off an empty path and a single point from being doubled.
std::vector<Vector2Int> UtilsIsland::SimplifyPath(const std::vector<Vector2Int>& path) {
    if (path.size() < 3) return path;
    std::vector<Vector2Int> result;
    result.push_back(path.front());
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        const Vector2Int& a = path[i - 1];
        const Vector2Int& b = path[i];
        const Vector2Int& c = path[i + 1];
        const bool sameX = a.x == b.x && b.x == c.x;
        const bool sameY = a.y == b.y && b.y == c.y;
        if (!sameX && !sameY) result.push_back(b);
    }
    result.push_back(path.back());
    return result;
}

// Cells are numbered along x first: (3, 2) at width 15 is 3 + 2 · 15 = 33. The 0 given on failure
// is also the index of cell (0, 0), so only the log tells the two apart.
int UtilsIsland::GetIndexFromPosition(int x, int y, int width, int height) {
    if (!InMap(x, y, width, height)) {
        engine::Log::Error("行或列超出范围，必须在0-14之间");
        return 0;
    }
    return static_cast<int>(static_cast<int64_t>(x) + static_cast<int64_t>(y) * width);
}

std::pair<int, int> UtilsIsland::GetPositionFromIndex(int index, int width, int height) {
    // The product is taken in 64 bits so that large sizes can't overflow int before the range
    // check.
    const int64_t count = static_cast<int64_t>(width) * height;
    // width > 0 also keeps the division below defined.
    if (width <= 0 || index < 0 || index >= count) {
        engine::Log::Error("索引超出范围");
        return {0, 0};
    }
    // Undoes GetIndexFromPosition when given the same width: 33 at width 15 gives x = 3 and y = 2.
    return {index % width, index / width};
}

}  // namespace Island
