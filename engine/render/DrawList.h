#pragma once
// What a frame draws: textured triangles in screen pixels (origin top-left, y down), in order.
// World cameras and UI canvases fill the list; a backend draws it.

#include <memory>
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
    void Clear() { commands_.clear(); }
    DrawCommand& Add() { return commands_.emplace_back(); }
    /// A quad from four screen corners (top-left, top-right, bottom-right, bottom-left) and a uv
    /// rectangle (x,y = top-left in 0..1, v down).
    DrawCommand& AddQuad(std::shared_ptr<Texture2D> texture, const Vector2 corners[4], Rect uv, Color color);
    /// An axis-aligned rectangle of plain colour (screen pixels, y down).
    DrawCommand& AddRect(Rect rect, Color color, BlendMode blend = BlendMode::Alpha);
    [[nodiscard]] const std::vector<DrawCommand>& commands() const { return commands_; }
    /// For passes that adjust what was added (clipping a range of commands, say).
    [[nodiscard]] std::vector<DrawCommand>& mutableCommands() { return commands_; }
    [[nodiscard]] size_t size() const { return commands_.size(); }

private:
    std::vector<DrawCommand> commands_;
};

}  // namespace engine
