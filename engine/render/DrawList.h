#pragma once
// What a frame draws: textured triangles in screen pixels (origin top-left, y down), in order.
// World cameras and UI canvases fill the list; a backend draws it.
//
// Clear keeps the commands' storage: a list rebuilt every frame with the same shape allocates
// nothing once it has grown to its size.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/util/MathTypes.h"

namespace engine {

struct Vertex {
    Vector2 position;  // screen pixels
    Vector2 uv;        // 0..1, v down from the top of the texture
    Color color = Color::white();
};

/// How a command's pixels combine with what is below them.
enum class BlendMode {
    Alpha,     // source over (the usual)
    Replace,   // overwrite colour and alpha (clearing a camera's viewport)
    Additive,  // add the colour weighted by alpha
    Multiply,  // multiply by the colour
};

struct DrawCommand {
    std::shared_ptr<Texture2D> texture;  // null: plain colour
    std::shared_ptr<Material> material;  // null: default drawing; else its effect and colour apply
    BlendMode blend = BlendMode::Alpha;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    bool clipped = false;
    Rect clip;  // screen pixels, y down
};

class DrawList {
public:
    /// Empties the list; the commands let go of their textures and materials.
    void Clear();
    /// A fresh command at the end (storage of an earlier frame's command is reused).
    DrawCommand& Add();
    /// Drops the last command (one a caller found it had nothing to put in).
    void RemoveLast();
    /// A quad from four screen corners (top-left, top-right, bottom-right, bottom-left) and a uv
    /// rectangle (x,y = top-left in 0..1, v down).
    DrawCommand& AddQuad(std::shared_ptr<Texture2D> texture, const Vector2 corners[4], Rect uv, Color color);
    /// An axis-aligned rectangle of plain colour (screen pixels, y down).
    DrawCommand& AddRect(Rect rect, Color color, BlendMode blend = BlendMode::Alpha);
    [[nodiscard]] std::span<const DrawCommand> commands() const { return {commands_.data(), size_}; }
    /// For passes that adjust what was added (clipping a range of commands, say).
    [[nodiscard]] std::span<DrawCommand> mutableCommands() { return {commands_.data(), size_}; }
    [[nodiscard]] size_t size() const { return size_; }
    /// A digest of everything the commands draw (geometry, textures and their versions,
    /// materials and their versions, blending, clipping): equal lists hash equal, and a changed
    /// picture almost surely hashes differently.
    [[nodiscard]] uint64_t Hash() const;

private:
    std::vector<DrawCommand> commands_;  // the first size_ are in use
    size_t size_ = 0;
};

}  // namespace engine
