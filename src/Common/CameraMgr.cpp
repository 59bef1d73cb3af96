/*
 * Computes the orthographic size or field of view at which a box fits or covers the screen, and
 * writes it to a main camera and its extra ones. Refresh picks the rule by camera type and plane,
 * then announces the change through BaseGameModel. Each rule compares the box's height-to-width
 * ratio with the screen's to find which side limits the fit, and Apply writes the result. Calling
 * a rule directly resizes the cameras without raising the event.
 */
#include "src/Common/CameraMgr.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/util/Mathf.h"
#include "src/Common/BaseModel.h"
#include "src/Common/Utils.h"

namespace Common {
namespace {

using engine::Vector3;

// Rejects zero, negative, infinite and NaN results, so a division by zero in a rule that ends in
// one of these never reaches a camera.
bool Usable(float value) {
    return std::isfinite(value) && value > 0.0f;
}

template <class T>
void Remapped(engine::Handle<T>& handle, const engine::Component::Remap& map) {
    // A mapped object of another type leaves the handle empty, because the cast then yields null.
    if (T* p = handle.Get()) handle = engine::Handle<T>(dynamic_cast<T*>(map.Map(p)));
}

}  // namespace

void CameraMgr::Awake() {
    instance_ = this;
}

void CameraMgr::Start() {
    Refresh();
}

void CameraMgr::Refresh() {
    engine::Camera* camera = cam.Get();
    if (!camera) {
        engine::Log::Warning("CameraMgr: no camera to fit on ", name());
    } else if (!camera->orthographic()) {
        Adaptation_3D();
    } else if (isY) {
        Adaptation_xy();
    } else {
        Adaptation_xz();
    }
    // Raised whatever happened above, even when no size was applied, because the listeners depend
    // on the bounds and not on the camera.
    BaseGameModel::Instance().DataUpdate(BaseModelEventType::RefreshCamMgrBounds);
}

void CameraMgr::SetBounds(Vector3 size) {
    bounds.SetSize(size);
    Refresh();
}

// Each single-axis setter keeps the other two axes and triggers a full refit with its event; to
// change several axes at once, one SetBounds call does it in a single pass.
void CameraMgr::SetBounds_x(float x) {
    Vector3 size = bounds.size();
    size.x = x;
    SetBounds(size);
}

void CameraMgr::SetBounds_y(float y) {
    Vector3 size = bounds.size();
    size.y = y;
    SetBounds(size);
}

void CameraMgr::SetBounds_z(float z) {
    Vector3 size = bounds.size();
    size.z = z;
    SetBounds(size);
}

float CameraMgr::GetOrthographicSize() const {
    return cam ? cam->orthographicSize() : 0.0f;
}

void CameraMgr::AddCamera(engine::Camera* camera) {
    if (!camera || std::find(cams.begin(), cams.end(), camera) != cams.end()) return;
    cams.emplace_back(camera);
}

// `cam` is used unchecked at the end, so callers must have tested it, as the three rules do on
// entry. Extra cameras that are gone are skipped.
void CameraMgr::Apply(float value, bool fieldOfView) {
    for (const auto& extra : cams) {
        if (!extra) continue;
        if (fieldOfView)
            extra->SetFieldOfView(value);
        else
            extra->SetOrthographicSize(value);
    }
    if (fieldOfView)
        cam->SetFieldOfView(value);
    else
        cam->SetOrthographicSize(value);
}

float CameraMgr::Adaptation_xy() {
    if (!cam) return 0.0f;
    const float W = static_cast<float>(engine::Screen::width());
    const float H = static_cast<float>(engine::Screen::height());
    const Vector3 p = cam->ScreenToWorldPoint({W, H, 0.0f});
    const Vector3 c = cam->transform()->position();
    // The ratio of the view's half height to its half width, measured from the camera's position
    // so that scrolling cancels out.
    const float r = (p.y - c.y) / (p.x - c.x);
    const Vector3 half = bounds.extents;
    const float e = half.y / half.x - r;
    float d = half.x;
    // `d` is the half width the view needs. For a 20 x 20 box that must fit a 1920 x 1080 screen,
    // r is 0.5625 and e is 0.4375, so height limits: d = 10 / 0.5625 = 17.78, and the size below
    // becomes 10. On 1080 x 1920, e is negative, d stays 10 and the size is 17.78.
    if ((isIn && e > 0.0f) || (!isIn && e <= 0.0f)) d = half.y / r;
    const float size = d / W * H;
    if (!Usable(size)) {
        engine::Log::Warning("CameraMgr: no orthographic size fits bounds ", half.x * 2.0f, " x ",
                             half.y * 2.0f);
        return 0.0f;
    }
    Apply(size, false);
    return size;
}

float CameraMgr::Adaptation_xz() {
    if (!cam) return 0.0f;
    const float W = static_cast<float>(engine::Screen::width());
    const float H = static_cast<float>(engine::Screen::height());
    const Vector3 p = cam->ScreenToWorldPoint({W, 0.0f, H});
    const Vector3 c = cam->transform()->position();
    const float r = (p.z - c.z) / (p.x - c.x);
    const Vector3 half = bounds.extents;
    // The sampled corner is the lower right one, which lies towards negative z for a camera
    // looking down with +z up the screen. `r` is then negative, so the box's half depth is negated
    // to match, and the comparisons below are the reverse of those in Adaptation_xy.
    const float b = -half.z;
    const float e = b / half.x - r;
    float d = half.x;
    if ((isIn && e < 0.0f) || (!isIn && e >= 0.0f)) d = b / r;
    const float size = d / W * H;
    if (!Usable(size)) {
        engine::Log::Warning("CameraMgr: no orthographic size fits bounds ", half.x * 2.0f, " x ",
                             half.z * 2.0f);
        return 0.0f;
    }
    Apply(size, false);
    return size;
}

float CameraMgr::Adaptation_3D() {
    if (!cam) return 0.0f;
    const float W = static_cast<float>(engine::Screen::width());
    const float H = static_cast<float>(engine::Screen::height());
    const Vector3 p = cam->ScreenToWorldPoint({W, H, dis});
    const Vector3 c = cam->transform()->position();
    const float r = (p.y - c.y) / (p.x - c.x);
    const Vector3 half = bounds.extents;
    const float k = half.y / half.x - r;
    float fov = 0.0f;
    if ((isIn && k > 0.0f) || (!isIn && k <= 0.0f)) {
        // Height limits: the angle from the view axis to the box edge at `dis`, doubled. A half
        // height of 10 at distance 10 gives 45 degrees, so 90 in all.
        fov = 2.0f * Utils::Angle({0.0f, 0.0f, 1.0f}, {0.0f, -half.y, dis});
    } else {
        const float h = 2.0f * Utils::Angle({0.0f, 0.0f, 1.0f}, {-half.x, 0.0f, dis});
        // Width limits, but the camera takes a vertical angle, so the horizontal one is converted
        // through the tangent and the screen shape: 90 degrees across on 1080 x 1920 becomes about
        // 121.
        fov = 2.0f * std::atan(std::tan(h / 2.0f * engine::Mathf::Deg2Rad) * H / W) * engine::Mathf::Rad2Deg;
    }
    if (!Usable(fov)) {
        engine::Log::Warning("CameraMgr: no field of view fits bounds ", half.x * 2.0f, " x ", half.y * 2.0f,
                             " at ", dis);
        return 0.0f;
    }
    Apply(fov, true);
    return fov;
}

void CameraMgr::ReadFields(engine::FieldReader& reader) {
    if (const engine::Json* raw = reader.Raw("bounds")) {
        if (raw->is_object()) {
            engine::FieldReader inner(*raw, "CameraMgr.bounds", gameObject());
            // Starts from the current values, so a "bounds" object that gives only one of the two
            // fields keeps the other.
            Vector3 center = bounds.center, size = bounds.size();
            inner.Read("center", center);
            inner.Read("size", size);
            for (const auto& error : inner.errors()) reader.AddError(error);
            for (const auto& unknown : inner.UnreadFields())
                reader.AddError("bounds: unknown field " + unknown);
            bounds = engine::Bounds(center, size);
        } else {
            reader.AddError("bounds: expected an object {\"center\", \"size\"}");
        }
    }
    reader.ReadComponentRef("cam", cam);
    std::vector<std::string> paths;
    if (reader.Has("cams")) {
        reader.Read("cams", paths);
        // One empty slot per path keeps the listed order; the deferred steps below fill the slots
        // by index once the object tree can be searched.
        cams.assign(paths.size(), {});
    }
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::string path = paths[i];
        CameraMgr* self = this;
        reader.deferred().push_back({[self, i, path](engine::GameObject* root) {
                                         engine::Transform* t = engine::FieldReader::FindPath(root, path);
                                         engine::Camera* camera =
                                             t ? t->gameObject()->GetComponent<engine::Camera>() : nullptr;
                                         // The list may have become shorter before this step runs,
                                         // hence the index check. A path that finds no camera
                                         // leaves its slot empty and reports false.
                                         if (i < self->cams.size()) self->cams[i] = camera;
                                         return camera != nullptr;
                                     },
                                     "cams: " + path});
    }
    reader.Read("isY", isY);
    reader.Read("isIn", isIn);
    reader.Read("dis", dis);
}

void CameraMgr::RemapReferences(const Remap& map) {
    Remapped(cam, map);
    for (auto& extra : cams) Remapped(extra, map);
}

}  // namespace Common
