#pragma once
// Turning world-space triangles into draw-list triangles for one view: projection, the near
// plane, back faces, and subdivision of triangles that recede in perspective (the backend maps
// textures affinely, so a card turned about y is split until each piece is close to flat on
// screen).

#include <memory>
#include <span>

#include "engine/render/DrawList.h"
#include "engine/render/RenderView.h"

namespace engine {

struct WorldVertex {
    Vector3 position;
    Vector2 uv;  // draw-list convention: v down from the top of the texture
    Color color = Color::white();
};

/// Which faces are skipped. Front faces wind clockwise as the camera sees them (the original
/// engine's rule): a quad facing -z, seen by an unrotated camera, is a front face.
enum class CullMode { Off, Back, Front };

/// Appends the triangles as one command; returns nullptr (and adds nothing) when no triangle
/// is left. Indices outside the vertex list are dropped with their triangle.
DrawCommand* EmitWorldTriangles(const RenderView& view, DrawList& out, std::span<const WorldVertex> vertices,
                                std::span<const int> indices, const std::shared_ptr<Texture2D>& texture,
                                const std::shared_ptr<Material>& material, CullMode cull = CullMode::Off);

}  // namespace engine
