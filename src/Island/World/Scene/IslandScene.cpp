/*
 * Builds the island scene's objects in code: camera, sea waves, keeper, effect pool, tile grid,
 * the root with its map controls, and the character. This only lays out empty structure; the
 * tilemaps and collider outlines are filled later, once IslandControl's Start runs the controls.
 * The order matters, because the root needs the grid and the character's setup needs the main
 * camera.
 */
#include "src/Island/World/Scene/IslandScene.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Grid.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tile.h"
#include "engine/render/Tilemap.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/util/Random.h"
#include "src/Island/Panels/Bars/UIMain_Island.h"
#include "src/Island/Panels/Bars/UIPlayerLevel.h"
#include "src/Island/World/Grid/MapConstructControl.h"
#include "src/Island/World/Grid/MapGroundControl.h"
#include "src/Island/World/Grid/MapPathingControl.h"
#include "src/Island/World/Objects/BaseMapObj.h"
#include "src/Island/World/Objects/BuildingObj.h"
#include "src/Island/World/Objects/ResOutputObj.h"
#include "src/Island/World/Scene/FxControl.h"
#include "src/Island/World/Scene/IslandControl.h"
#include "src/Island/World/Scene/IslandMgr.h"
#include "src/Island/World/Scene/IslandPlayerScene.h"
#include "src/Island/World/Scene/MapCreateControl.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {

namespace {

// The view shows the start block with its shores across a portrait screen.
constexpr float kOrthoSize = 16.0f;
// Waves and character stand at z 0, so the camera keeps a distance from their plane; later moves
// must keep this z.
constexpr float kCameraZ = -10.0f;
// Ground draws below every object: tilemaps sort before the objects' order 0.
constexpr int kLandOrder = -20;
// From back to front: waves -30, land -20, ground -10, objects 0.
constexpr int kGroundOrder = -10;
// Must equal kIslandTriggerCircleLayer: whichever setup runs first defines the name, and the other
// then skips it.
constexpr int kTriggerCircleLayer = 7;
constexpr int kWaveOrder = -30;
// Sea waves lie over the whole map area (those under land are drawn over by the ground).
constexpr uint32_t kWaveSeed = 20270105;
constexpr int kWaves = 70;

// The order fixes each tile's index in MapGroundControl's `lands`.
const char* const kShoreTiles[] = {"Shore_Straight", "Shore_Corner", "Shore_EndLeft", "Shore_EndRight"};

void AddCamera() {
    auto* go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    // Centred a little below the start block's middle, so its shore faces are in view.
    go->transform()->SetPosition({0.0f, -0.6f, kCameraZ});
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // 16 lies within CameraControl's default zoom range of 5 to 20, so the first pinch starts
    // without a jump.
    camera->SetOrthographicSize(kOrthoSize);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color{0.227f, 0.655f, 0.878f, 1.0f});  // sea #3AA7E0
}

void AddWaves() {
    auto sprite = engine::Resources::Load<engine::Sprite>("MapObj/Sprites/Wave");
    // The waves are decoration only: without the sprite the scene is still built, with the plain
    // background colour as sea.
    if (!sprite) {
        engine::Log::Error("IslandScene: no sea wave sprite MapObj/Sprites/Wave");
        return;
    }
    auto* sea = engine::GameObject::Create("SeaWaves");
    // Its own stream, so the waves stand where they stood and the game's draws stay untouched.
    engine::RandomSource rnd(kWaveSeed);
    for (int i = 0; i < kWaves; ++i) {
        auto* wave = engine::GameObject::Create("Wave", sea->transform());
        // Braces evaluate left to right, so x is drawn before y with any compiler. Each wave takes
        // three draws (x, y, size); adding or reordering one would move the waves that follow.
        wave->transform()->SetPosition({rnd.Range(-26.0f, 26.0f), rnd.Range(-22.0f, 22.0f), 0.0f});
        // One value for both axes keeps the sprite's proportions.
        const float size = rnd.Range(1.8f, 2.6f);
        wave->transform()->SetLocalScale({size, size, 1.0f});
        auto* r = wave->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(sprite);
        r->SetSortingOrder(kWaveOrder);
    }
}

engine::Tilemap* AddTilemap(engine::Transform* grid, const char* name, int order, bool drawn) {
    auto* go = engine::GameObject::Create(name, grid);
    auto* map = go->AddComponent<engine::Tilemap>();
    // Axis points are cell centres: tiles hang on the engine cell's lowest corner.
    map->SetTileAnchor({0.0f, 0.0f, 0.0f});
    // A map that is not drawn gets no renderer, and `order` is then unused: Tree and Stone only
    // hold tile data.
    if (drawn) go->AddComponent<engine::TilemapRenderer>()->SetSortingOrder(order);
    return map;
}

engine::Grid* AddGrid() {
    auto* go = engine::GameObject::Create("Grid");
    auto* grid = go->AddComponent<engine::Grid>();
    grid->SetCellLayout(engine::GridLayout::Isometric);
    // IslandControl::Start reads the cell size back from this grid, so changing it here changes
    // the island's grid data too.
    grid->SetCellSize({kCellWidth, kCellHeight, 0.0f});
    AddTilemap(go->transform(), "Land", kLandOrder, true);
    engine::Tilemap* ground = AddTilemap(go->transform(), "Ground", kGroundOrder, true);
    AddTilemap(go->transform(), "Tree", 0, false);
    AddTilemap(go->transform(), "Stone", 0, false);
    auto* sea = engine::GameObject::Create("Sea", go->transform());
    // With zero paths the collider has no outline and touches nothing until paths are set; the
    // same holds for the ground and the boundary strips below.
    sea->AddComponent<engine::PolygonCollider2D>()->SetPathCount(0);
    ground->gameObject()->AddComponent<engine::PolygonCollider2D>()->SetPathCount(0);
    auto* boundary = engine::GameObject::Create("Boundary", ground->transform());
    for (int k = 0; k < 8; ++k) {
        // Names run from "Boundary (0)" to "Boundary (7)", and each strip has a collider of its
        // own.
        auto* strip =
            engine::GameObject::Create("Boundary (" + std::to_string(k) + ")", boundary->transform());
        strip->AddComponent<engine::PolygonCollider2D>()->SetPathCount(0);
    }
    return grid;
}

void AddIslandRoot(engine::Grid* grid) {
    auto* go = engine::GameObject::Create("Island");
    // Empty parents, one per kind of map object, made before the controls are added.
    for (const char* parent : {"Building", "Crop", "Animal", "Other", "Res"})
        engine::GameObject::Create(parent, go->transform());
    auto* ground = go->AddComponent<MapGroundControl>();
    for (const char* name : kShoreTiles) {
        auto tile = engine::Resources::Load<engine::Tile>(std::string("MapObj/TileBase/Tiles/") + name);
        if (!tile) engine::Log::Error("IslandScene: no shore tile MapObj/TileBase/Tiles/", name);
        // A missing tile is pushed as null so the later ones keep their index: without
        // Shore_Corner, Shore_EndLeft is still at 2.
        ground->lands.push_back(tile);
    }
    // IslandControl looks for these controls on its own object, so all of them belong on `go` and
    // not on children.
    go->AddComponent<MapPathingControl>();
    go->AddComponent<MapConstructControl>();
    go->AddComponent<MapCreateControl>();
    // Last, so its first frame finds the others awake.
    go->AddComponent<IslandControl>()->grid = grid;
}

}  // namespace

void BuildIslandScene() {
    // The layer may still be defined from an earlier visit, so it is defined only when the name is
    // unknown.
    if (engine::Layers::NameToLayer("TriggerCircle") < 0)
        engine::Layers::Define(kTriggerCircleLayer, "TriggerCircle");
    AddCamera();
    AddWaves();
    // Returns the kept instance on later visits, so building the scene again does not merge the
    // sounds again.
    IslandMgr::Ensure();
    engine::GameObject::Create("FxControl")->AddComponent<FxControl>();
    // The argument is evaluated first, so the grid and its tilemaps exist before the root and its
    // controls.
    AddIslandRoot(AddGrid());
    // Needs AddCamera to have run: it attaches the follow to the main camera and moves that camera
    // to the character.
    BuildIslandPlayer();
}

}  // namespace Island
