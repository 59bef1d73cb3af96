#pragma once
// Cameras. A camera looks along its object's forward axis (+z of its transform), with +x to the
// right and +y up on the screen, as the original engine's cameras do: with no rotation a camera
// at z = -10 sees the x-y plane, and of two objects the one with the smaller z lies in front
// (nearer the camera). Rotated 90° about x it looks down onto the x-z plane with +z up the screen.
//
// Coordinates:
//   world     the scene's units
//   viewport  0..1 over the camera's rect, origin bottom-left, z = distance along the forward axis
//   screen    pixels of the target (the screen, or the target RenderTexture), origin
//             BOTTOM-LEFT and y up, as the original engine counts them; z as for viewport
// The draw list, unlike these, counts pixels from the top-left (y down); RenderView converts.
//
// Orthographic: orthographicSize is half the view height in world units; the width follows the
// aspect of the camera's pixel rect. Perspective: fieldOfView is the vertical angle in degrees.
// Objects closer than nearClipPlane or farther than farClipPlane are not drawn.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Ray.h"
#include "engine/util/MathTypes.h"

namespace engine {

class RenderTexture;

/// Numbered as the original engine numbers them.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

/// How renderers of the same layer and order are put in order. Default and Orthographic sort by
/// distance along the view axis, Perspective by straight distance from the camera, CustomAxis by
/// distance along transparencySortAxis. (Default uses the view axis for perspective cameras
/// too: with no depth buffer, that keeps stacked cards of different x in z order.)
enum class TransparencySortMode { Default = 0, Perspective = 1, Orthographic = 2, CustomAxis = 3 };

class Camera final : public ComponentT<Camera> {
public:
    static constexpr std::string_view kTypeName = "Camera";

    Camera();
    Camera(const Camera& other);
    Camera& operator=(const Camera&) = delete;
    ~Camera() override;

    /// The first enabled camera (in creation order) on an active object tagged "MainCamera";
    /// nullptr when none.
    [[nodiscard]] static Camera* main();
    /// Enabled cameras on active objects, in creation order.
    [[nodiscard]] static std::vector<Camera*> allCameras();
    /// The same into `out` (cleared first; its storage reused).
    static void GetAllCameras(std::vector<Camera*>& out);
    [[nodiscard]] static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    // Projection.
    [[nodiscard]] bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool v) { orthographic_ = v; }
    [[nodiscard]] float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float v);
    [[nodiscard]] float fieldOfView() const { return fieldOfView_; }
    /// Clamped to 0.00001..179 degrees.
    void SetFieldOfView(float degrees);
    [[nodiscard]] float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float v) { near_ = v; }
    [[nodiscard]] float farClipPlane() const { return far_; }
    void SetFarClipPlane(float v) { far_ = v; }

    // What it draws and where.
    [[nodiscard]] Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }
    [[nodiscard]] CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    /// Cameras draw from the lowest depth up.
    [[nodiscard]] float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    /// Bit n set: objects on layer n are drawn.
    [[nodiscard]] uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
    /// Normalised viewport on the target (0,0,1,1 = all of it), clamped to it.
    [[nodiscard]] Rect rect() const { return rect_; }
    void SetRect(Rect r);
    [[nodiscard]] TransparencySortMode transparencySortMode() const { return sortMode_; }
    void SetTransparencySortMode(TransparencySortMode m) { sortMode_ = m; }
    [[nodiscard]] Vector3 transparencySortAxis() const { return sortAxis_; }
    void SetTransparencySortAxis(Vector3 axis) { sortAxis_ = axis; }
    /// When set, the camera draws into the texture instead of the screen.
    [[nodiscard]] const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> rt) { target_ = std::move(rt); }

    // Sizes of what it draws into.
    /// Pixel size of the target: the target texture, else the screen.
    [[nodiscard]] Vector2Int targetSize() const;
    /// The viewport in target pixels, origin bottom-left.
    [[nodiscard]] Rect pixelRect() const;
    [[nodiscard]] int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    [[nodiscard]] int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    /// Width over height of the pixel rect.
    [[nodiscard]] float aspect() const;

    // Matrices: camera (view) space has +z forward (depth), +x right, +y up.
    [[nodiscard]] Matrix4x4 cameraToWorldMatrix() const;
    [[nodiscard]] Matrix4x4 worldToCameraMatrix() const { return cameraToWorldMatrix().InverseAffine(); }

    // Conversions (see the top of this file for the frames).
    [[nodiscard]] Vector3 WorldToViewportPoint(Vector3 world) const;
    [[nodiscard]] Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;
    [[nodiscard]] Vector3 ScreenToViewportPoint(Vector3 screen) const;
    [[nodiscard]] Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    /// From the near plane through the point: parallel to the forward axis when orthographic,
    /// from the camera's position outwards when perspective.
    [[nodiscard]] Ray ScreenPointToRay(Vector3 screen) const;
    [[nodiscard]] Ray ViewportPointToRay(Vector3 viewport) const;
    /// Screen rectangle (pixels, origin bottom-left) covered by a world box's projection;
    /// a zero rectangle when the box lies wholly behind the camera.
    [[nodiscard]] Rect BoundsToScreenRect(const Bounds& world) const;

    /// Draws this camera now into its target texture (nothing, with a warning, without one).
    void Render();

    void ReadFields(FieldReader& reader) override;

private:
    // View point (camera space) to viewport and back.
    [[nodiscard]] Vector3 ViewToViewport(Vector3 v) const;
    [[nodiscard]] Vector3 ViewportToView(Vector3 vp) const;

    bool orthographic_ = true;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Color backgroundColor_ = Color::FromRGBA8(49, 77, 121, 0);
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    float depth_ = 0.0f;
    uint32_t cullingMask_ = 0xFFFFFFFFu;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    TransparencySortMode sortMode_ = TransparencySortMode::Default;
    Vector3 sortAxis_{0.0f, 0.0f, 1.0f};
    std::shared_ptr<RenderTexture> target_;
};

}  // namespace engine
