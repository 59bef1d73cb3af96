#pragma once
// The island camera. In normal play it follows `targetObj` (the player's character) in the fixed
// step and two fingers pinch the zoom; in placement or edit mode (`createIng`) the character no
// longer leads: one finger drags the view with a gliding stop, two fingers zoom and drag. The
// view stays inside `Bounds`. A touch that begins over a window is ignored in placement mode.
//
// A scene component on the camera object; Instance() is the latest one, cleared with it.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Bounds.h"
#include "engine/util/MathTypes.h"

namespace engine {
class Camera;
}

namespace Island {

class CameraControl final : public engine::ComponentT<CameraControl> {
public:
    static constexpr std::string_view kTypeName = "CameraControl";
    static constexpr float kSmoothTime = 0.15f;
    static constexpr float kZoomOutMin = 5.0f;
    static constexpr float kZoomOutMax = 20.0f;

    CameraControl() = default;
    CameraControl(const CameraControl& other) : ComponentT(other) {}
    ~CameraControl() override;

    [[nodiscard]] static CameraControl* Instance() { return instance; }

    /// The camera to drive; the object's own, else the scene's main camera.
    engine::Handle<engine::Camera> cam;
    engine::Bounds Bounds{{0.0f, 0.0f, 0.0f}, {200.0f, 200.0f, 0.0f}};
    engine::Handle<engine::GameObject> targetObj;
    float smoothTime = kSmoothTime;
    float zoomOutMin = kZoomOutMin;
    float zoomOutMax = kZoomOutMax;
    /// Placement or edit mode is on (written by placement).
    bool createIng = false;
    /// The placement tiles are being dragged: the camera must not pan.
    bool isClickCheckTile = false;

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override { Android(); }

    /// New orthographic size = main camera's size − increment, within zoomOutMin … zoomOutMax.
    void zoom(float increment);
    /// Moves the camera by the world distance between two screen points (the ground follows).
    void MoveCamera(engine::Vector2 prev, engine::Vector2 cur);
    /// Jumps to the clamped point, keeping z.
    void SetPosition2(float x, float y);
    /// One smoothing step of the follow towards the clamped point, keeping z.
    void SetPosition(float x, float y);
    [[nodiscard]] engine::Vector2 ApplyBounds(float x, float y) const;
    /// Touch input, every frame.
    void Android();
    /// Mouse and wheel form; nothing calls it.
    void PC();

    [[nodiscard]] engine::Vector2 DeltaV() const { return deltaV; }
    [[nodiscard]] bool IsClickUI() const { return isClickUI; }

private:
    [[nodiscard]] engine::Camera* Cam() const;
    void Pinch();
    void Glide();

    static CameraControl* instance;

    engine::Vector3 currentVelocity;
    bool o = false;
    bool isClickUI = false;
    engine::Vector2 deltaV;
    engine::Vector2 _prevPosition;
    int inputState = 0;
};

}  // namespace Island
