/*
 * Converts points between world, view, viewport and screen space for a camera, and keeps a list of
 * the cameras in existence. Going out, a world point is moved into view space, projected to the
 * viewport (0 to 1 across the camera's rect) and scaled to pixels; the reverse functions undo
 * these steps in opposite order. Through all of them z stays the distance in front of the camera,
 * which is what makes the way back possible. Pixel sizes come from the target texture if one is
 * set, otherwise from the screen, so results follow a change of either. Constructors and the
 * destructor maintain the camera list, and lookups filter it for live cameras.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Every live camera in creation order; a camera adds itself when made and leaves when freed,
// so the list never holds a dead one.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Being in the registry only means the object exists; a camera not attached to a game object,
// disabled or being destroyed is passed over by main and GetAllCameras.
bool IsLive(const Camera* c) {
    return c->gameObject() && c->isActiveAndEnabled() && !c->IsDestroying();
}

// Keeps a divisor away from zero without changing its side: -1e-9 becomes -1e-6, and exactly 0
// becomes +1e-6.
float SafeDepth(float z) {
    constexpr float kMin = 1e-6f;
    if (std::fabs(z) >= kMin) return z;
    return z < 0.0f ? -kMin : kMin;
}

}  // namespace

Camera::Camera() {
    Registry().push_back(this);
}
// Written out because a copy must add itself to the registry, which a defaulted copy constructor
// would not do. A new field has to be added to this list too, or copies silently lose it.
Camera::Camera(const Camera& other)
    : ComponentT<Camera>(other),
      orthographic_(other.orthographic_),
      orthographicSize_(other.orthographicSize_),
      fieldOfView_(other.fieldOfView_),
      near_(other.near_),
      far_(other.far_),
      backgroundColor_(other.backgroundColor_),
      clearFlags_(other.clearFlags_),
      depth_(other.depth_),
      cullingMask_(other.cullingMask_),
      rect_(other.rect_),
      sortMode_(other.sortMode_),
      sortAxis_(other.sortAxis_),
      target_(other.target_) {
    Registry().push_back(this);
}
Camera::~Camera() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

// When several live cameras carry the tag, the one created first wins, whatever their depth.
// Returns null when there is none, so callers must check.
Camera* Camera::main() {
    for (Camera* c : Registry())
        if (IsLive(c) && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    GetAllCameras(out);
    return out;
}

// Replaces the contents of out, so a caller can reuse one vector from frame to frame. The order is
// that of creation, not of depth.
void Camera::GetAllCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : Registry())
        if (IsLive(c)) out.push_back(c);
}

// Only infinities and NaN are refused. Zero and negative sizes are stored, and ViewToViewport
// guards its division against zero.
void Camera::SetOrthographicSize(float v) {
    if (!std::isfinite(v)) {
        Log::Warning("Camera: orthographicSize ", v, " ignored");
        return;
    }
    orthographicSize_ = v;
}

void Camera::SetFieldOfView(float degrees) {
    if (!std::isfinite(degrees)) {
        Log::Warning("Camera: fieldOfView ", degrees, " ignored");
        return;
    }
    // The limits keep the tangent of the half angle above zero and finite: 0 becomes 0.00001 and
    // 200 becomes 179, whereas 180 would ask for the tangent of 90 degrees.
    fieldOfView_ = std::clamp(degrees, 0.00001f, 179.0f);
}

void Camera::SetRect(Rect r) {
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height))
        return;
    // The edges are clamped, not the width, so the part outside the target is cut off and the rest
    // stays where it was: x 0.5 with width 0.8 ends at 1.3, is cut to 1.0 and keeps width 0.5.
    // Using x0 and y0 as lower limits stops the size from going negative.
    const float x0 = std::clamp(r.x, 0.0f, 1.0f), y0 = std::clamp(r.y, 0.0f, 1.0f);
    const float x1 = std::clamp(r.xMax(), x0, 1.0f), y1 = std::clamp(r.yMax(), y0, 1.0f);
    rect_ = Rect::MinMax(x0, y0, x1, y1);
}

Vector2Int Camera::targetSize() const {
    if (target_) return {target_->width(), target_->height()};
    return {Screen::width(), Screen::height()};
}

// Turns the 0 to 1 rect into pixels: (0.5, 0, 0.5, 1) on a 1920 by 1080 target gives x 960, width
// 960 and height 1080.
Rect Camera::pixelRect() const {
    const Vector2Int t = targetSize();
    const float w = static_cast<float>(t.x), h = static_cast<float>(t.y);
    return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

float Camera::aspect() const {
    const Rect p = pixelRect();
    // A target without height, such as a minimised window, gives 1 in place of a division by zero.
    return p.height > 0.0f ? p.width / p.height : 1.0f;
}

// The rotation applies first and the translation second, so the camera turns about its own
// position.
Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    if (!t) return Matrix4x4::Identity();
    // Cameras ignore scale, as the original engine's do.
    return Matrix4x4::Translate(t->position()) * Matrix4x4::RotateEuler(t->eulerAngles());
}

// Orthographic example: size 5 and aspect 2 show 20 units across, so x = 10 lands on 0.5 + 10 / 20
// = 1, the right edge. In perspective the visible width grows with z: at 90 degrees, aspect 1 and
// z = 10 it is also 20 units. A point behind the camera has negative z and comes out mirrored, so
// callers must look at the returned z before using x and y.
Vector3 Camera::ViewToViewport(Vector3 v) const {
    const float a = aspect();
    if (orthographic_) {
        const float hh = orthographicSize_ != 0.0f ? orthographicSize_ : 1e-6f;
        return {0.5f + v.x / (2.0f * hh * a), 0.5f + v.y / (2.0f * hh), v.z};
    }
    const float t = std::tan(fieldOfView_ * 0.5f * kDegToRad);
    const float z = SafeDepth(v.z);
    return {0.5f + v.x / (2.0f * z * t * a), 0.5f + v.y / (2.0f * z * t), v.z};
}

// Inverse of ViewToViewport, with vp.z as the distance from the camera. In perspective that
// distance scales x and y: viewport x = 1 at z = 10, 90 degrees and aspect 1 gives 10, while z = 0
// puts every viewport point on the camera itself. Callers of ScreenToWorldPoint therefore have to
// fill in z.
Vector3 Camera::ViewportToView(Vector3 vp) const {
    const float a = aspect();
    if (orthographic_) {
        return {(vp.x - 0.5f) * 2.0f * orthographicSize_ * a, (vp.y - 0.5f) * 2.0f * orthographicSize_, vp.z};
    }
    const float t = std::tan(fieldOfView_ * 0.5f * kDegToRad);
    return {(vp.x - 0.5f) * 2.0f * vp.z * t * a, (vp.y - 0.5f) * 2.0f * vp.z * t, vp.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return ViewToViewport(worldToCameraMatrix().MultiplyPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return cameraToWorldMatrix().MultiplyPoint(ViewportToView(viewport));
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect p = pixelRect();
    return {p.x + viewport.x * p.width, p.y + viewport.y * p.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect p = pixelRect();
    // An empty pixel rect divides by 1 instead of 0, which keeps the result finite.
    const float w = p.width != 0.0f ? p.width : 1.0f, h = p.height != 0.0f ? p.height : 1.0f;
    return {(screen.x - p.x) / w, (screen.y - p.y) / h, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The ray starts on the near plane, and the z passed in is ignored. Orthographic rays all run
// parallel to the camera's forward axis; perspective rays run from the eye through the starting
// point, which needs a non-zero near_ to give a direction.
Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Matrix4x4 toWorld = cameraToWorldMatrix();
    const Vector3 origin = toWorld.MultiplyPoint(ViewportToView({viewport.x, viewport.y, near_}));
    if (orthographic_) return Ray(origin, toWorld.MultiplyVector(Vector3::forward()));
    const Vector3 eye = toWorld.GetPosition();
    return Ray(origin, origin - eye);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Rect Camera::BoundsToScreenRect(const Bounds& world) const {
    const Vector3 mn = world.min(), mx = world.max();
    const Matrix4x4 toView = worldToCameraMatrix();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose min or max on each axis, so 0 to 7 visits every corner; i = 5
        // takes max x, min y and max z.
        const Vector3 corner{(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z};
        Vector3 v = toView.MultiplyPoint(corner);
        // In perspective, a corner level with or behind the camera would project mirrored or far
        // off and spoil the rectangle, so only the corners in front count. Orthographic projection
        // does not divide by z and needs no such test.
        if (!orthographic_ && v.z <= 0.0f) continue;
        const Vector3 s = ViewportToScreenPoint(ViewToViewport(v));
        // The first counted corner sets all four edges. Starting from the zeros instead would
        // stretch the rectangle to the screen's origin.
        if (!any) {
            x0 = x1 = s.x;
            y0 = y1 = s.y;
            any = true;
        } else {
            x0 = std::min(x0, s.x);
            x1 = std::max(x1, s.x);
            y0 = std::min(y0, s.y);
            y1 = std::max(y1, s.y);
        }
    }
    // An empty Rect means that no corner was in front of the camera. Otherwise the result is not
    // clipped and may reach beyond the screen.
    return any ? Rect::MinMax(x0, y0, x1, y1) : Rect();
}

void Camera::Render() {
    if (!target_) {
        Log::Warning("Camera ", gameObject() ? gameObject()->name() : std::string(),
                     ": Render() without a target texture");
        return;
    }
    RenderPipeline::Instance().RenderToTexture(*this, *target_);
}

// Size, field of view and rect are read into locals that start from the current values and then go
// through their setters, so loaded data meets the same limits as values set from code. The clip
// planes, colour, depth and sort axis are stored as read.
void Camera::ReadFields(FieldReader& reader) {
    bool ortho = orthographic_;
    reader.Read("orthographic", ortho);
    orthographic_ = ortho;
    float size = orthographicSize_;
    reader.Read("orthographicSize", size);
    SetOrthographicSize(size);
    float fov = fieldOfView_;
    reader.Read("fieldOfView", fov);
    SetFieldOfView(fov);
    reader.Read("nearClipPlane", near_);
    reader.Read("farClipPlane", far_);
    reader.Read("backgroundColor", backgroundColor_);
    reader.ReadEnum("clearFlags", clearFlags_, {"", "Skybox", "SolidColor", "Depth", "Nothing"});
    // A number outside 1 to 4 would leave the enum with a value it does not define, so it is
    // reported and replaced by SolidColor.
    if (static_cast<int>(clearFlags_) < 1 || static_cast<int>(clearFlags_) > 4) {
        reader.AddError("field 'clearFlags' out of range");
        clearFlags_ = CameraClearFlags::SolidColor;
    }
    reader.Read("depth", depth_);
    if (const Json* mask = reader.Raw("cullingMask")) {
        // Either the bits themselves or a list of layer names.
        if (mask->is_number_integer()) {
            // The cast keeps the low 32 bits, so -1 selects every layer.
            cullingMask_ = static_cast<uint32_t>(mask->get<int64_t>());
        } else if (mask->is_array()) {
            uint32_t bits = 0;
            for (const auto& n : *mask) {
                // An entry that is not a string takes the same path as an unknown name: it is
                // reported and skipped while the others still count. Layers 0 and 5 give 1 | 32 =
                // 33, and an empty list gives a mask of 0.
                const int layer = n.is_string() ? Layers::NameToLayer(n.get<std::string>()) : -1;
                if (layer < 0)
                    reader.AddError("field 'cullingMask': unknown layer " + n.dump());
                else
                    bits |= 1u << layer;
            }
            cullingMask_ = bits;
        } else {
            reader.AddError("field 'cullingMask' should be an integer or a list of layer names");
        }
    }
    Rect r = rect_;
    reader.Read("rect", r);
    SetRect(r);
    reader.ReadEnum("transparencySortMode", sortMode_,
                    {"Default", "Perspective", "Orthographic", "CustomAxis"});
    if (static_cast<int>(sortMode_) < 0 || static_cast<int>(sortMode_) > 3) {
        reader.AddError("field 'transparencySortMode' out of range");
        sortMode_ = TransparencySortMode::Default;
    }
    reader.Read("transparencySortAxis", sortAxis_);
}

}  // namespace engine
