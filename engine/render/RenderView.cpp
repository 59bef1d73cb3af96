/*
 * Turns a camera and a target size into the numbers that projection, culling and sorting share.
 * The constructor takes a snapshot of the viewport, the world-to-camera matrix, the clip planes
 * and the half height; the methods then work from that, except SortDistance, which asks the camera
 * for its sort mode and axis on each call. World points go through ToView first and are then
 * scaled by halfHeight_, which perspective multiplies by the depth.
 */
#include "engine/render/RenderView.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

RenderView::RenderView(const Camera& camera, Vector2Int targetSize)
    : camera_(&camera), target_(targetSize), ortho_(camera.orthographic()) {
    // The camera's rect holds fractions of the target. With {0, 0.5, 1, 0.5} on a 100x200 target,
    // y becomes 200 - 1.0 * 200 = 0 and the height 100, which is the top half.
    const Rect r = camera.rect();
    const float w = static_cast<float>(targetSize.x), h = static_cast<float>(targetSize.y);
    // Bottom-left viewport flipped to the draw list's top-left origin.
    viewport_ = {r.x * w, h - (r.y + r.height) * h, r.width * w, r.height * h};
    const Matrix4x4 toWorld = camera.cameraToWorldMatrix();
    worldToView_ = toWorld.InverseAffine();
    forward_ = toWorld.MultiplyVector(Vector3::forward()).normalized();
    position_ = toWorld.GetPosition();
    near_ = camera.nearClipPlane();
    far_ = camera.farClipPlane();
    aspect_ = viewport_.height > 0.0f ? viewport_.width / viewport_.height : 1.0f;
    if (ortho_) {
        // ViewToPixel and PixelsPerUnit divide by the half height, so a size of zero is replaced
        // by a tiny one.
        halfHeight_ = camera.orthographicSize() != 0.0f ? camera.orthographicSize() : 1e-6f;
    } else {
        halfHeight_ = std::tan(camera.fieldOfView() * 0.5f * kDegToRad);
    }
}

Vector3 RenderView::ViewToPixel(Vector3 v) const {
    float nx, ny;
    if (ortho_) {
        nx = v.x / (halfHeight_ * aspect_);
        ny = v.y / halfHeight_;
    } else {
        // Only a depth of almost zero is replaced, to keep the division finite. The returned z is
        // still the original v.z, so callers can tell that the point is not in front.
        const float z = std::fabs(v.z) < 1e-6f ? 1e-6f : v.z;
        nx = v.x / (z * halfHeight_ * aspect_);
        ny = v.y / (z * halfHeight_);
    }
    // nx, ny in -1..1 across the viewport, y up.
    return {viewport_.x + (nx * 0.5f + 0.5f) * viewport_.width,
            viewport_.y + (0.5f - ny * 0.5f) * viewport_.height, v.z};
}

float RenderView::PixelsPerUnit(float depth) const {
    if (viewport_.height <= 0.0f) return 0.0f;
    // The viewport spans two half heights: 1000 pixels with an orthographic size of 5 give 1000 /
    // 10 = 100 pixels per unit.
    if (ortho_) return viewport_.height / (2.0f * halfHeight_);
    // The near plane is the smallest depth used, so something at or behind the camera gets a
    // finite, positive scale.
    const float z = std::max(depth, near_ > 0.0f ? near_ : 1e-3f);
    return viewport_.height / (2.0f * z * halfHeight_);
}

bool RenderView::MayBeVisible(const Bounds& world) const {
    const Vector3 mn = world.min(), mx = world.max();
    // Counts of corners outside each side; all eight outside one side means out of view.
    int left = 0, right = 0, below = 0, above = 0, nearOut = 0, farOut = 0;
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner{(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z};
        const Vector3 v = ToView(corner);
        if (v.z < near_) ++nearOut;
        if (v.z > far_) ++farOut;
        float limitX, limitY;
        if (ortho_) {
            limitY = halfHeight_;
        } else {
            // A corner skipped here counts for none of the four sides, so a box that reaches
            // behind the camera can't be rejected by a side test; its projected x and y would be
            // unreliable.
            if (v.z <= 0.0f) continue;  // behind: the near test decides
            limitY = v.z * halfHeight_;
        }
        limitX = limitY * aspect_;
        if (v.x < -limitX) ++left;
        if (v.x > limitX) ++right;
        if (v.y < -limitY) ++below;
        if (v.y > limitY) ++above;
    }
    // The test errs towards drawing: a box past a corner of the view, with some corners outside
    // one side and the rest outside another, is kept.
    return !(left == 8 || right == 8 || below == 8 || above == 8 || nearOut == 8 || farOut == 8);
}

float RenderView::SortDistance(Vector3 worldCenter) const {
    switch (camera_->transparencySortMode()) {
        case TransparencySortMode::Perspective:
            return Vector3::Distance(worldCenter, position_);
        case TransparencySortMode::CustomAxis:
            return Vector3::Dot(worldCenter, camera_->transparencySortAxis());
        case TransparencySortMode::Default:
        case TransparencySortMode::Orthographic:
            break;
    }
    // The default mode also sorts by depth along the view axis for a perspective camera; only the
    // Perspective mode uses the straight-line distance.
    return ToView(worldCenter).z;
}

}  // namespace engine
