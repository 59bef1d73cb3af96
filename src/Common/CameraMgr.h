#pragma once
// Sizes a camera so that a box of world space (the bounds) fits inside the screen (isIn) or
// covers it, for any screen shape: an orthographic camera viewing the x-y plane (isY) or
// looking down onto the x-z plane, or a perspective camera at distance `dis`. Extra cameras in
// `cams` get the same size. Every refit raises BaseModelEventType::RefreshCamMgrBounds (1000) on
// BaseGameModel, which Cam_BoundsAnchors follow.
//
// The fit reads the screen's top-right corner relative to the camera's own position, so a
// camera that has scrolled away from the origin refits exactly as a centred one would.
//
// It fits on its first frame and on every SetBounds; it does not follow screen-size changes
// by itself. The last one created is Instance().
//
// Serialized fields: "bounds" {"center": [x, y, z], "size": [x, y, z]}, "cam" (object path of
// a Camera), "cams" (object paths), "isY", "isIn", "dis".

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"

namespace Common {

class CameraMgr final : public engine::ComponentT<CameraMgr> {
public:
    static constexpr std::string_view kTypeName = "CameraMgr";

    /// The last one created; nullptr when it is gone.
    [[nodiscard]] static CameraMgr* Instance() { return instance_.Get(); }

    engine::Bounds bounds{engine::Vector3{0.0f, 0.0f, 0.0f}, engine::Vector3{20.0f, 20.0f, 10.0f}};
    engine::Handle<engine::Camera> cam;
    std::vector<engine::Handle<engine::Camera>> cams;
    /// Orthographic: true views the x-y plane, false looks down onto the x-z plane.
    bool isY = true;
    /// True: the whole box fits inside the screen; false: the box covers the screen.
    bool isIn = true;
    /// Perspective: distance from the camera at which the box is fitted.
    float dis = 10.0f;

    /// Refits (Adaptation_3D for a perspective camera, else Adaptation_xy or _xz by isY) and
    /// raises RefreshCamMgrBounds. Without a camera only the event is raised (logged).
    void Refresh();
    /// The bounds' size set (centre kept), then Refresh.
    void SetBounds(engine::Vector3 size);
    void SetBounds_x(float x);
    void SetBounds_y(float y);
    void SetBounds_z(float z);
    [[nodiscard]] engine::Vector3 GetSize() const { return bounds.size(); }
    [[nodiscard]] engine::Camera* GetCamera() const { return cam.Get(); }
    [[nodiscard]] float GetOrthographicSize() const;
    /// Appends an extra camera unless it is listed already.
    void AddCamera(engine::Camera* camera);

    /// The fitting rules: each computes the orthographic size (or field of view), writes it to
    /// every extra camera and then to `cam`, and returns it; a degenerate fit (no camera, a flat
    /// box, a camera that sees nothing) changes nothing and returns 0.
    float Adaptation_xy();
    float Adaptation_xz();
    float Adaptation_3D();

    void Awake() override;
    void Start() override;
    void ReadFields(engine::FieldReader& reader) override;
    void RemapReferences(const Remap& map) override;

private:
    /// Writes an orthographic size or field of view to the extra cameras, then to `cam`.
    void Apply(float value, bool fieldOfView);

    static inline engine::Handle<CameraMgr> instance_;
};

}  // namespace Common
