/*
 * Lists the render component types for ComponentRegistry in one function, which also runs during
 * static initialisation through the constant at the end. An explicit call later goes through the
 * same list again.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Grid.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Tilemap.h"
#include "engine/render/TilemapRenderer.h"

namespace engine {

// A new render component type needs its header above and a line here to be registered along with
// the others.
void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<SpriteRenderer>();
    ComponentRegistry::Register<MeshFilter>();
    ComponentRegistry::Register<MeshRenderer>();
    ComponentRegistry::Register<LineRenderer>();
    ComponentRegistry::Register<TextMesh>();
    ComponentRegistry::Register<TextMeshPro>();
    ComponentRegistry::Register<Grid>();
    ComponentRegistry::Register<Tilemap>();
    ComponentRegistry::Register<TilemapRenderer>();
}

namespace {
// Also at start-up when this file is linked in; RegisterRenderComponents() is the sure way.
const bool registered = [] {
    RegisterRenderComponents();
    return true;
}();
}  // namespace

}  // namespace engine
