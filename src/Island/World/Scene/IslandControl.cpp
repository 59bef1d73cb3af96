/*
 * Starts the island once its scene objects exist and closes it down when they go. Start settles
 * the online state and the grid measures first, then initialises the map controls, fills the map,
 * and only then brings in robots, the main bar, the player and the offline rewards. OnDestroy
 * reverses the online state and clears the tasks. IslandMgr outlives this object, so the two share
 * only its inScene flag and the times derived from it.
 */
#include "src/Island/World/Scene/IslandControl.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "src/Common/AudioMgr.h"
#include "src/Island/Panels/Bars/UIMain_Island.h"
#include "src/Island/Panels/Windows/UIOfflineRewards.h"
#include "src/Island/World/Actors/Player.h"
#include "src/Island/World/Actors/RobotControl.h"
#include "src/Island/World/Actors/TaskMgr.h"
#include "src/Island/World/Grid/MapConstructControl.h"
#include "src/Island/World/Grid/MapGroundControl.h"
#include "src/Island/World/Grid/MapPathingControl.h"
#include "src/Island/World/Grid/UtilsIsland.h"
#include "src/Island/World/Scene/IslandMgr.h"
#include "src/Island/World/Scene/MapCreateControl.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {

namespace {

const char* SortModeName(engine::TransparencySortMode mode) {
    switch (mode) {
        case engine::TransparencySortMode::Perspective:
            return "Perspective";
        case engine::TransparencySortMode::Orthographic:
            return "Orthographic";
        case engine::TransparencySortMode::CustomAxis:
            return "CustomAxis";
        default:
            return "Default";
    }
}

}  // namespace

IslandControl::~IslandControl() {
    // Repeats the check in OnDestroy, so the pointer does not outlast the object when only the
    // destructor runs.
    if (instance == this) instance = nullptr;
}

void IslandControl::Awake() {
    engine::Application::SetTargetFrameRate(60);
    instance = this;
}

void IslandControl::Start() {
    engine::Camera* cam = engine::Camera::main();
    // Without a main camera the log reads "Default"; the mode is only reported, not changed.
    engine::Log::Info(
        "Current Transparency Sort Mode: ",
        SortModeName(cam ? cam->transparencySortMode() : engine::TransparencySortMode::Default));
    IslandMgr& mgr = IslandMgr::Ensure();
    // The flag is written directly, so SetOnLine has to follow by hand; together they do what
    // SetScene(true) does.
    if (!mgr.inScene) {
        mgr.inScene = true;
        mgr.SetOnLine();  // measures the time away before anything reads it
    }
    // 8 cells per block times 5 blocks gives 40 cells each way.
    width = groundGridSize.x * groundLayoutCount.x;
    height = groundGridSize.y * groundLayoutCount.y;
    engine::Grid* g = grid.Get();
    if (!g) engine::Log::Error("IslandControl: no grid; the island uses the default cell");
    const engine::Vector3 cell = g ? g->cellSize() : engine::Vector3{2.0f, 1.3f, 0.0f};
    UtilsIsland::InitGridData(width, height, cell.x, cell.y, groundLayoutCount);

    auto* ground = GetComponent<MapGroundControl>();
    auto* pathing = GetComponent<MapPathingControl>();
    auto* construct = GetComponent<MapConstructControl>();
    auto* create = GetComponent<MapCreateControl>();
    // All four or none: on a miss no map is built, no bar opens and Started() stays false, though
    // the grid data above is already set.
    if (!ground || !pathing || !construct || !create) {
        engine::Log::Error("IslandControl: the map controls are missing from its object");
        return;
    }
    ground->Init(g, groundGridSize);
    pathing->Init();
    construct->Init();
    create->Init();
    // Every control has had its Init by now; the blocks are filled before the placed objects go
    // onto them.
    ground->InitGame();
    construct->InitConstructObj();
    RobotControl::Instance().Init();
    VelkResFrame::UIMgr::OpenUI<UIMain_Island>();
    Player::Instance().Init();
    UIOfflineRewards::TryOpen();
    Common::AudioMgr::PlayBGM(kMusic);
    started = true;
}

void IslandControl::OnDestroy() {
    // Uses Instance() and not Ensure(), so unloading does not create a keeper just to mark a
    // departure.
    if (auto* mgr = IslandMgr::Instance(); mgr && mgr->inScene) {
        mgr->inScene = false;
        mgr->SetOnLine();
    }
    // Every queued task belongs to an object of this scene.
    TaskMgr::Instance().Clear();
    if (instance == this) instance = nullptr;
}

}  // namespace Island
