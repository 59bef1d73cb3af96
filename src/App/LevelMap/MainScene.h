#pragma once
// The main scene ("Main"): the map camera (fitted by CameraMgr, dragged by MyCameraMove, steered
// by LevelMapCamMove), the level map (LevelMapControl) and the main-scene controller with its
// vehicle "Car" (template "Prefab/LevelMap/Car"). The main menu opens once the map is ready.

namespace LevelMap {

/// The level map's component types, for templates and the content check.
void RegisterLevelMapComponents();
/// Fills the active scene with the main scene's objects.
void BuildMainScene();
/// Registers the main menu window and the scene "Main".
void RegisterMainScene();

}  // namespace LevelMap
