#pragma once
// The island scene "IslandMain", built in code: the camera over the sea, the isometric grid with
// its tilemaps ("Land" shore faces and "Ground" grass drawn below every object; "Tree" and
// "Stone" as data only) and colliders ("Sea", "Ground", "Ground/Boundary/Boundary (0…7)"), the
// island root with IslandControl, the map controls and the five category parents, the effect
// pool and IslandMgr. The app registers the scene under its name and adds its shell objects.

namespace Island {

/// Cell size of the island grid in world units (100 px a unit in the art).
inline constexpr float kCellWidth = 2.0f;
inline constexpr float kCellHeight = 1.3f;

/// Builds the island scene's objects into the active scene.
void BuildIslandScene();

}  // namespace Island
