#pragma once
// Registers every render component type by name (Camera, SpriteRenderer, MeshFilter,
// MeshRenderer, LineRenderer, TextMesh, TextMeshPro, Grid, Tilemap, TilemapRenderer), so
// templates and scenes can create them. Safe to call more than once. The program calls it at
// start-up; static registration alone could be dropped by the linker.

namespace engine {

void RegisterRenderComponents();

}  // namespace engine
