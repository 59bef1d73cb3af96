/*
 * Builds four-vertex, two-triangle commands in place at the end of the list; AddRect goes through
 * AddQuad with no texture and then sets the blend.
 */
#include "engine/render/DrawList.h"

namespace engine {

// The returned reference points into the command vector, so a later Add may invalidate it.
DrawCommand& DrawList::AddQuad(std::shared_ptr<Texture2D> texture, const Vector2 corners[4], Rect uv,
                               Color color) {
    DrawCommand& cmd = Add();
    cmd.texture = std::move(texture);
    const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
    cmd.vertices.reserve(4);
    for (int i = 0; i < 4; ++i) cmd.vertices.push_back({corners[i], uvs[i], color});
    cmd.indices = {0, 1, 2, 0, 2, 3};
    return cmd;
}

DrawCommand& DrawList::AddRect(Rect rect, Color color, BlendMode blend) {
    const Vector2 corners[4] = {
        {rect.x, rect.y}, {rect.xMax(), rect.y}, {rect.xMax(), rect.yMax()}, {rect.x, rect.yMax()}};
    DrawCommand& cmd = AddQuad(nullptr, corners, {0, 0, 1, 1}, color);
    cmd.blend = blend;
    return cmd;
}

}  // namespace engine
