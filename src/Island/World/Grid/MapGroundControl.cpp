/*
 * Turns the stored list of unlocked blocks into tiles, a land grid, resource cells and colliders.
 * Init must come first: it sizes the grids and finds the tilemaps that InitGame then fills.
 * CopyToTarget is where a block becomes land; the Refresh methods derive shores, trees and stones,
 * and colliders from the state it leaves. Positions come in three kinds: block points counted from
 * the middle block, axis cells counted from the map's centre, and array cells, which are axis
 * cells plus half the map size.
 */
#include "src/Island/World/Grid/MapGroundControl.h"

#include <algorithm>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/util/Random.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Grid/MapConstructControl.h"
#include "src/Island/World/Scene/ResIslandMgr.h"

namespace Island {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3Int;

MapGroundControl* MapGroundControl::instance = nullptr;

// Only the shore tiles are copied; handles, grids and resource lists start at their defaults, so a
// copy needs its own Init.
MapGroundControl::MapGroundControl(const MapGroundControl& other) : ComponentT(other), lands(other.lands) {}

MapGroundControl::~MapGroundControl() {
    // A newer component may have taken the pointer in its Awake; the test keeps the end of an
    // older one from clearing it.
    if (instance == this) instance = nullptr;
}

void MapGroundControl::Awake() {
    instance = this;
}

void MapGroundControl::OnDestroy() {
    if (instance == this) instance = nullptr;
}

namespace {

engine::Tilemap* FindMap(engine::GameObject* root, std::string_view name) {
    engine::Transform* t = root ? root->transform()->Find(name) : nullptr;
    auto* map = t ? t->gameObject()->GetComponent<engine::Tilemap>() : nullptr;
    if (!map) engine::Log::Error("MapGroundControl: no tilemap \"", name, "\" under the grid");
    return map;
}

engine::PolygonCollider2D* FindCol(engine::GameObject* root, std::string_view name) {
    engine::Transform* t = root ? root->transform()->Find(name) : nullptr;
    auto* col = t ? t->gameObject()->GetComponent<engine::PolygonCollider2D>() : nullptr;
    if (!col) engine::Log::Error("MapGroundControl: no polygon collider \"", name, "\" under the grid");
    return col;
}

}  // namespace

void MapGroundControl::Init(engine::Grid* g, Vector3Int size) {
    grid = g;
    gridSize = size;
    width = UtilsIsland::Width();
    height = UtilsIsland::Height();
    groundLayoutCount = UtilsIsland::GroundLayoutCount();
    // Negative sizes are raised to 0 first, as the cast to size_t would make them huge. The path
    // finder keeps a pointer to this vector, so it is refilled in place.
    maps.assign(static_cast<size_t>(std::max(0, width)),
                std::vector<bool>(static_cast<size_t>(std::max(0, height)), false));
    mapGrids.assign(static_cast<size_t>(std::max(0, groundLayoutCount.x)),
                    std::vector<bool>(static_cast<size_t>(std::max(0, groundLayoutCount.y)), false));
    trees.clear();
    stones.clear();
    engine::GameObject* root = g ? g->gameObject() : nullptr;
    if (!root) engine::Log::Error("MapGroundControl: no grid");
    landMap = FindMap(root, "Land");
    groundMap = FindMap(root, "Ground");
    treeMap = FindMap(root, "Tree");
    stoneMap = FindMap(root, "Stone");
    seaCol = FindCol(root, "Sea");
    groundCol = FindCol(root, "Ground");
    engine::Transform* boundary = root ? root->transform()->Find("Ground/Boundary") : nullptr;
    groundBoundary = boundary ? boundary->gameObject() : nullptr;
    if (!groundBoundary) engine::Log::Error("MapGroundControl: no \"Ground/Boundary\" under the grid");
    greenPfb = LoadTemplateMap(ResIslandMgr::GetGround("Green_8_8"), "ground template Green_8_8");
}

engine::Tilemap* MapGroundControl::LoadTemplateMap(std::shared_ptr<engine::Template> templ,
                                                   std::string_view what) {
    if (!templ) {
        engine::Log::Error("MapGroundControl: no ", what);
        return nullptr;
    }
    // Kept under the grid but inactive: read as data, never drawn, gone with the scene.
    engine::GameObject* go = templ->Instantiate(grid ? grid->transform() : nullptr);
    if (!go) return nullptr;
    go->SetActive(false);
    auto* map = go->GetComponent<engine::Tilemap>();
    if (!map) engine::Log::Error("MapGroundControl: ", what, " has no tilemap");
    return map;
}

// The region must be picked before the blocks are copied, because CopyToTarget reads trees and
// stones from the region maps as it goes.
void MapGroundControl::InitGame() {
    isGround = true;
    InitBoundary();
    InitRegion();
    InitRefreshMap();
}

// The half-cell shift is made in axis space, before the conversion, so it follows the grid's own
// directions: axis −20 becomes −20.5, the outer edge of the cell centred on −20.
Vector2 MapGroundControl::EdgeWorld(float ax, float ay) const {
    engine::Vector3 w = UtilsIsland::AxisToWorld(engine::Vector2{ax + kEdge, ay + kEdge});
    // Colliders live on the grid's object at the origin: world and local agree.
    return {w.x, w.y};
}

void MapGroundControl::InitBoundary() {
    engine::GameObject* holder = groundBoundary.Get();
    if (!holder) return;
    // On a 40-cell map W is 20 and cells run from −20 to 19. Strip 1 starts at x = 20, which
    // EdgeWorld moves to 19.5, the outer edge of the last column; strip 0 starts at y = −20.5 in
    // the same way.
    const float W = static_cast<float>(width) / 2.0f, H = static_cast<float>(height) / 2.0f;
    // Strips 0–3 lie one cell thick outside the four edges; 4–7 are the same grown by half a cell.
    // Strip 7 mirrors 4–6 on the low-x side (x from −W − 1.5 to −W + 0.5).
    const float strips[8][4][2] = {
        {{-W, -H}, {W, -H}, {W, -H - 1}, {-W, -H - 1}},
        {{W, -H}, {W + 1, -H}, {W + 1, H}, {W, H}},
        {{-W, H}, {W, H}, {W, H + 1}, {-W, H + 1}},
        {{-W, -H}, {-W - 1, -H}, {-W - 1, H}, {-W, H}},
        {{-W - 0.5f, -H + 0.5f}, {W + 0.5f, -H + 0.5f}, {W + 0.5f, -H - 1.5f}, {-W - 0.5f, -H - 1.5f}},
        {{W - 0.5f, -H - 0.5f}, {W + 1.5f, -H - 0.5f}, {W + 1.5f, H + 0.5f}, {W - 0.5f, H + 0.5f}},
        {{-W - 0.5f, H - 0.5f}, {W + 0.5f, H - 0.5f}, {W + 0.5f, H + 1.5f}, {-W - 0.5f, H + 1.5f}},
        {{-W - 1.5f, -H - 0.5f}, {-W + 0.5f, -H - 0.5f}, {-W + 0.5f, H + 0.5f}, {-W - 1.5f, H + 0.5f}},
    };
    for (int k = 0; k < 8; ++k) {
        std::string name = "Boundary (" + std::to_string(k) + ")";
        engine::Transform* t = holder->transform()->Find(name);
        auto* col = t ? t->gameObject()->GetComponent<engine::PolygonCollider2D>() : nullptr;
        if (!col) {
            engine::Log::Error("MapGroundControl: no boundary collider \"Ground/Boundary/", name, "\"");
            continue;
        }
        col->SetEnabled(true);
        std::vector<Vector2> path;
        for (const auto& p : strips[k]) path.push_back(EdgeWorld(p[0], p[1]));
        col->SetPathCount(1);
        col->SetPath(0, path);
    }
}

void MapGroundControl::InitRegion() {
    auto& prefs = IslandPrefs::Instance();
    int n = prefs.RegionNumber();
    // 0 means no region was picked yet. Range(3, 5) then gives 3 or 4, and storing it keeps the
    // same trees and stones on later starts.
    if (n == 0) {
        n = engine::Random::Range(3, regionCount + 3);
        prefs.SetRegionNumber(n);
    }
    treeMapPrefab =
        LoadTemplateMap(ResIslandMgr::GetRegion("Region_Tree_" + std::to_string(n)), "tree region");
    stoneMapPrefab =
        LoadTemplateMap(ResIslandMgr::GetRegion("Region_Stone_" + std::to_string(n)), "stone region");
}

std::vector<Vector2Int> MapGroundControl::UnlockedBlocks() const {
    std::vector<Vector2Int> out;
    if (auto data = IslandPrefs::Instance().MapGroundData())
        for (const Point& p : data->points) out.push_back({p.x, p.y});
    // An unreadable list (its text is kept by the store) still leaves the start block to stand on.
    if (out.empty()) out.push_back({0, 0});
    return out;
}

// Adds half the layout to reach the array: with 5 blocks, point −2 is index 0 and point 2 is index
// 4. A point outside the layout counts as locked, so RefreshLand can ask about the neighbours of
// an edge block.
bool MapGroundControl::BlockUnlocked(int bx, int by) const {
    const int ix = bx + groundLayoutCount.x / 2, iy = by + groundLayoutCount.y / 2;
    if (ix < 0 || iy < 0 || ix >= static_cast<int>(mapGrids.size())) return false;
    const auto& column = mapGrids[static_cast<size_t>(ix)];
    return iy < static_cast<int>(column.size()) && column[static_cast<size_t>(iy)];
}

bool MapGroundControl::IsLand(int x, int y) const {
    if (x < 0 || y < 0 || x >= static_cast<int>(maps.size())) return false;
    const auto& column = maps[static_cast<size_t>(x)];
    return y < static_cast<int>(column.size()) && column[static_cast<size_t>(y)];
}

// All blocks are copied before the shores are drawn, as RefreshLand looks up neighbours in
// mapGrids, where blocks not yet copied still count as locked.
void MapGroundControl::InitRefreshMap() {
    for (const Vector2Int& p : UnlockedBlocks())
        CopyToTarget(groundMap.Get(), greenPfb.Get(), {gridSize.x * p.x, gridSize.y * p.y, 0}, gridSize);
    RefreshLand();
    RefreshResOutput();
    RefreshCol();
}

// c must be a whole multiple of s, since the block index comes from c / s. With c.x = 8 and size
// 8, cells run from 4 to 11, array columns from 24 to 31, and the index is 1 + 2 = 3. Copying a
// block twice would list its trees and stones twice.
void MapGroundControl::CopyToTarget(engine::Tilemap* target, const engine::Tilemap* templ, Vector3Int c,
                                    Vector3Int s) {
    if (!target || !templ) return;
    const int a = s.x - s.x / 2, b = s.y - s.y / 2;
    const engine::Tilemap* treeRegion = treeMapPrefab.Get();
    const engine::Tilemap* stoneRegion = stoneMapPrefab.Get();
    for (int i = -b; i < b; ++i) {
        for (int j = -a; j < a; ++j) {
            const Vector3Int cell{c.x + j, c.y + i, 0};
            // The template is read relative to its own centre, so blocks share one pattern; the
            // region maps below are read at the island cell and so differ from block to block.
            target->SetTile(cell, templ->GetTile({j, i, 0}));
            const int ax = cell.x + width / 2, ay = cell.y + height / 2;
            if (ax >= 0 && ay >= 0 && ax < width && ay < height)
                maps[static_cast<size_t>(ax)][static_cast<size_t>(ay)] = true;
            if (treeRegion && treeRegion->HasTile(cell)) {
                if (auto* m = treeMap.Get()) m->SetTile(cell, treeRegion->GetTile(cell));
                trees.push_back(cell);
            }
            if (stoneRegion && stoneRegion->HasTile(cell)) {
                if (auto* m = stoneMap.Get()) m->SetTile(cell, stoneRegion->GetTile(cell));
                stones.push_back(cell);
            }
        }
    }
    const int bx = s.x ? c.x / s.x + groundLayoutCount.x / 2 : 0;
    const int by = s.y ? c.y / s.y + groundLayoutCount.y / 2 : 0;
    if (bx >= 0 && by >= 0 && bx < static_cast<int>(mapGrids.size()) &&
        by < static_cast<int>(mapGrids[static_cast<size_t>(bx)].size()))
        mapGrids[static_cast<size_t>(bx)][static_cast<size_t>(by)] = true;
}

// Removes tiles alone; the land grid, block grid and resource lists keep their entries.
void MapGroundControl::ClearToTarget(engine::Tilemap* target, Vector3Int c, Vector3Int s) {
    if (!target) return;
    const int a = s.x - s.x / 2, b = s.y - s.y / 2;
    for (int i = -b; i < b; ++i)
        for (int j = -a; j < a; ++j) target->SetTile({c.x + j, c.y + i, 0}, nullptr);
}

void MapGroundControl::RefreshLand() {
    engine::Tilemap* land = landMap.Get();
    if (!land) return;
    land->ClearAllTiles();
    auto tile = [this](size_t i) { return i < lands.size() ? lands[i] : nullptr; };
    const int a = gridSize.x / 2, b = gridSize.y / 2;
    for (const Vector2Int& p : UnlockedBlocks()) {
        const int cx = gridSize.x * p.x, cy = gridSize.y * p.y;
        const bool down = BlockUnlocked(p.x, p.y - 1), left = BlockUnlocked(p.x - 1, p.y);
        const bool right = BlockUnlocked(p.x + 1, p.y), up = BlockUnlocked(p.x, p.y + 1);
        const bool downRight = BlockUnlocked(p.x + 1, p.y - 1), upLeft = BlockUnlocked(p.x - 1, p.y + 1);
        // For size 8 a block's cells run from −4 to 3 about its centre. This loop draws −3 to 2
        // and leaves both ends to the corner lines below.
        if (!down)
            for (int k = 1 - a; k <= a - 2; ++k) land->SetTile({cx + k, cy - b, 0}, tile(0));
        if (!left)
            for (int k = 1 - b; k <= b - 2; ++k) land->SetTile({cx - a, cy + k, 0}, tile(0));
        land->SetTile({cx - a, cy - b, 0}, !left && !down ? tile(1) : tile(0));
        // An end piece is used only where the shore stops; an unlocked block above or diagonally
        // above carries it on, so the straight face is kept. With the middle block alone, (−4, −4)
        // gets tile 1, (−4, 3) tile 2 and (3, −4) tile 3.
        if (!left) land->SetTile({cx - a, cy + b - 1, 0}, up || upLeft ? tile(0) : tile(2));
        if (!down) land->SetTile({cx + a - 1, cy - b, 0}, right || downRight ? tile(0) : tile(3));
    }
}

void MapGroundControl::RefreshResOutput() {
    if (auto* construct = MapConstructControl::Instance()) construct->RefreshResOutput(trees, stones);
}

// On foot, locked blocks are walls in the sea collider; at sea, unlocked blocks are walls in the
// ground collider and the boundary is off. With 1 block of 25 unlocked that makes 24 paths on foot
// and 1 at sea.
void MapGroundControl::RefreshCol() {
    if (auto* holder = groundBoundary.Get()) holder->SetActive(isGround);
    if (auto* sea = seaCol.Get()) sea->SetEnabled(isGround);
    if (auto* ground = groundCol.Get()) ground->SetEnabled(!isGround);
    std::vector<Vector2Int> blocks;
    for (int iy = 0; iy < groundLayoutCount.y; ++iy)
        for (int ix = 0; ix < groundLayoutCount.x; ++ix) {
            const bool unlocked = BlockUnlocked(ix - groundLayoutCount.x / 2, iy - groundLayoutCount.y / 2);
            if (unlocked != isGround) blocks.push_back({ix, iy});
        }
    SetCol(isGround ? seaCol.Get() : groundCol.Get(), blocks);
}

// blocks holds layout indices from 0, not block points, hence the subtraction. Index 2 of 5 gives
// centre 0 and corners at −4 and 4, which EdgeWorld shifts to −4.5 and 3.5.
void MapGroundControl::SetCol(engine::PolygonCollider2D* collider, const std::vector<Vector2Int>& blocks) {
    if (!collider) return;
    collider->SetPathCount(static_cast<int>(blocks.size()));
    const float hx = static_cast<float>(gridSize.x / 2), hy = static_cast<float>(gridSize.y / 2);
    for (size_t i = 0; i < blocks.size(); ++i) {
        const float cx = static_cast<float>(gridSize.x * (blocks[i].x - groundLayoutCount.x / 2));
        const float cy = static_cast<float>(gridSize.y * (blocks[i].y - groundLayoutCount.y / 2));
        collider->SetPath(static_cast<int>(i),
                          std::vector<Vector2>{EdgeWorld(cx - hx, cy - hy), EdgeWorld(cx + hx, cy - hy),
                                               EdgeWorld(cx + hx, cy + hy), EdgeWorld(cx - hx, cy + hy)});
    }
}

// p is a block point, not a cell. The store must already hold it, since RefreshLand walks the
// stored list and would otherwise leave this block's own shore undrawn.
void MapGroundControl::UnlockNewMap(Vector3Int p) {
    CopyToTarget(groundMap.Get(), greenPfb.Get(), {gridSize.x * p.x, gridSize.y * p.y, 0}, gridSize);
    RefreshLand();
    RefreshResOutput();
    RefreshCol();
    if (auto* construct = MapConstructControl::Instance()) construct->MapGroundChange();
}

// Neither of the two cells diagonally ahead may be land; the line lands on the second. From axis
// (−4, 0) on a 40-cell map, facing left tests array cells (15, 21) and (14, 22). On refusal
// seaArrayPos stays the player's own cell.
void MapGroundControl::GetSeaFishingArrayPos(Vector3Int axis, bool isLeft, bool& isSea,
                                             Vector2Int& seaArrayPos) const {
    const Vector2Int p{axis.x + width / 2, axis.y + height / 2};
    seaArrayPos = p;
    isSea = false;
    const Vector2Int step = isLeft ? Vector2Int{-1, 1} : Vector2Int{1, -1};
    const Vector2Int one = p + step, two = one + step;
    if (IsLand(one.x, one.y)) return;
    if (IsLand(two.x, two.y)) return;
    isSea = true;
    seaArrayPos = two;
}

void MapGroundControl::EnterGround() {
    isGround = true;
    RefreshCol();
}

void MapGroundControl::EnterSea() {
    isGround = false;
    RefreshCol();
}

}  // namespace Island
