#pragma once
// The island's ground: a 5 × 5 layout of 8 × 8 blocks, of which the unlocked ones are land. It
// draws their grass on "Ground" and the shore faces of their two low sides on "Land", keeps the
// land grid (array coordinates, true = land) that placement, paths and the player read, picks
// the installation's resource region once and has construction create the trees and stones of
// the unlocked blocks, and shapes the colliders: every locked block is a wall of "Sea", and eight
// boundary strips keep the player inside the map.
//
// Geometry: an axis point is a cell centre, so a block's edge and the map's edge lie half a cell
// outside its outer cells' centres; colliders are placed on those edges (block (bx, by) spans
// 8bx − 4.5 … 8bx + 3.5). The tilemaps use tileAnchor (0, 0) so tiles centre on axis points.
//
// A scene component on the island root; Instance() is the latest one, cleared with it.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Grid.h"
#include "engine/render/Tile.h"
#include "engine/render/Tilemap.h"
#include "src/Island/World/Grid/UtilsIsland.h"

namespace Island {

class MapGroundControl final : public engine::ComponentT<MapGroundControl> {
public:
    static constexpr std::string_view kTypeName = "MapGroundControl";
    /// Resource regions to choose from ("Region_Tree_3/4", "Region_Stone_3/4").
    static constexpr int regionCount = 2;
    /// Where colliders sit relative to the Part-free cell arithmetic: half a cell low on both axes.
    static constexpr float kEdge = -0.5f;

    MapGroundControl() = default;
    MapGroundControl(const MapGroundControl& other);
    ~MapGroundControl() override;

    [[nodiscard]] static MapGroundControl* Instance() { return instance; }
    void Awake() override;
    void OnDestroy() override;

    /// Keeps the grid and block size, makes the empty land and block grids, finds the grid's
    /// tilemaps and colliders and loads the block template (missing ones are logged as errors).
    void Init(engine::Grid* grid, engine::Vector3Int gridSize);
    /// Boundary, resource region, the unlocked blocks, their trees and stones, the colliders.
    void InitGame();
    /// Draws a newly bought block and refreshes shores, resources, colliders and placed objects.
    void UnlockNewMap(engine::Vector3Int newPoint);
    /// Whether the player on `axis`, facing left or right on the screen, can fish, and where the
    /// line lands (an array cell, possibly off the map).
    void GetSeaFishingArrayPos(engine::Vector3Int axis, bool isLeft, bool& isSea,
                               engine::Vector2Int& seaArrayPos) const;
    void EnterGround();
    void EnterSea();

    /// Copies a block of `templ` centred on `centre` into `target`, marks it land and picks up the
    /// region's trees and stones; nothing when either tilemap is missing.
    void CopyToTarget(engine::Tilemap* target, const engine::Tilemap* templ, engine::Vector3Int centre,
                      engine::Vector3Int size);
    void ClearToTarget(engine::Tilemap* target, engine::Vector3Int centre, engine::Vector3Int size);
    void RefreshLand();
    void RefreshResOutput();
    void RefreshCol();
    void SetCol(engine::PolygonCollider2D* collider, const std::vector<engine::Vector2Int>& blocks);
    void InitBoundary();
    void InitRegion();
    void InitRefreshMap();

    [[nodiscard]] const BoolGrid& Maps() const { return maps; }
    [[nodiscard]] const BoolGrid& MapGrids() const { return mapGrids; }
    [[nodiscard]] const std::vector<engine::Vector3Int>& Trees() const { return trees; }
    [[nodiscard]] const std::vector<engine::Vector3Int>& Stones() const { return stones; }
    /// On the map and land (array cell).
    [[nodiscard]] bool IsLand(int x, int y) const;
    [[nodiscard]] bool IsGround() const { return isGround; }

    /// Shore tiles: 0 straight face, 1 lower corner, 2 end at the left, 3 end at the right.
    std::vector<std::shared_ptr<engine::Tile>> lands;

    engine::Handle<engine::Tilemap> landMap, groundMap, treeMap, stoneMap;
    engine::Handle<engine::PolygonCollider2D> seaCol, groundCol;
    engine::Handle<engine::GameObject> groundBoundary;

private:
    /// The block points stored, or the middle block alone when none can be read.
    [[nodiscard]] std::vector<engine::Vector2Int> UnlockedBlocks() const;
    [[nodiscard]] bool BlockUnlocked(int bx, int by) const;
    /// An inactive copy of a tilemap template under the grid (read, never drawn).
    engine::Tilemap* LoadTemplateMap(std::shared_ptr<engine::Template> templ, std::string_view what);
    [[nodiscard]] engine::Vector2 EdgeWorld(float ax, float ay) const;

    static MapGroundControl* instance;

    engine::Handle<engine::Grid> grid;
    engine::Vector3Int gridSize{8, 8, 0};
    engine::Vector3Int groundLayoutCount{5, 5, 0};
    int width = 40;
    int height = 40;
    bool isGround = true;
    BoolGrid maps;
    BoolGrid mapGrids;
    engine::Handle<engine::Tilemap> greenPfb, treeMapPrefab, stoneMapPrefab;
    std::vector<engine::Vector3Int> trees, stones;
};

}  // namespace Island
