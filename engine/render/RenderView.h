#pragma once
// One camera's view onto one target, as renderers see it while they draw: world points to draw
// list pixels (origin top-left, y down) with their depth, visibility tests and sort distances.
// Built fresh for every camera pass; holds no pointer beyond the pass.

#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/util/MathTypes.h"

namespace engine {

class RenderView {
public:
    /// The camera drawn into a target of `targetSize` pixels (its pixel rect is taken from it).
    RenderView(const Camera& camera, Vector2Int targetSize);

    [[nodiscard]] const Camera& camera() const { return *camera_; }
    [[nodiscard]] bool orthographic() const { return ortho_; }
    [[nodiscard]] Vector2Int targetSize() const { return target_; }
    /// The camera's viewport in draw-list pixels (y down).
    [[nodiscard]] Rect viewportPixels() const { return viewport_; }
    [[nodiscard]] const Matrix4x4& worldToView() const { return worldToView_; }
    /// Unit vector the camera looks along, in world space.
    [[nodiscard]] Vector3 forward() const { return forward_; }
    [[nodiscard]] Vector3 position() const { return position_; }
    [[nodiscard]] float nearPlane() const { return near_; }
    [[nodiscard]] float farPlane() const { return far_; }

    /// World point to camera space (+z forward).
    [[nodiscard]] Vector3 ToView(Vector3 world) const { return worldToView_.MultiplyPoint(world); }
    /// Camera-space point to draw-list pixels; z of the result is the depth. Points at or behind
    /// the camera (perspective) come out at the depth they have, their x and y meaningless.
    [[nodiscard]] Vector3 ViewToPixel(Vector3 view) const;
    [[nodiscard]] Vector3 WorldToPixel(Vector3 world) const { return ViewToPixel(ToView(world)); }
    /// Screen pixels per world unit for something at this depth (orthographic: any depth).
    [[nodiscard]] float PixelsPerUnit(float depth) const;

    /// False when the box is certainly out of the view (beside it, behind, beyond far).
    [[nodiscard]] bool MayBeVisible(const Bounds& world) const;
    /// Distance used to sort renderers of the same layer and order (larger draws first).
    [[nodiscard]] float SortDistance(Vector3 worldCenter) const;

private:
    const Camera* camera_;
    Vector2Int target_;
    Rect viewport_;  // y down
    Matrix4x4 worldToView_;
    Vector3 forward_;
    Vector3 position_;
    bool ortho_;
    float near_, far_;
    float halfHeight_;  // orthographic: world units; perspective: tan(fov / 2)
    float aspect_;
};

}  // namespace engine
