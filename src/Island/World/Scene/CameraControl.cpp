/*
 * Moves and zooms an orthographic camera in two modes chosen by createIng. While it is false,
 * FixedUpdate eases the view towards targetObj, and the input handlers only zoom and keep the
 * pointer state current. While it is true, Android or PC drags the view, and Glide lets it coast
 * on the last drag step. That state, _prevPosition, deltaV and isClickUI, carries over between
 * frames, so each branch has to leave it fit for the next one. Both position setters pass through
 * ApplyBounds.
 */
#include "src/Island/World/Scene/CameraControl.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/util/Mathf.h"
#include "src/Common/Utils.h"

namespace Island {

CameraControl* CameraControl::instance = nullptr;

namespace {

// Change of orthographic size per pixel of change in finger distance.
constexpr float kPinchScale = 0.01f;
constexpr float kGlideDamping = 10.0f;
constexpr float kGlidePixelsPerUnit = 50.0f;
// Measured in pixels, as deltaV is.
constexpr float kGlideStop = 0.1f;
constexpr float kWheelZoom = 10.0f;

}  // namespace

CameraControl::~CameraControl() {
    // Cleared only while it still names this object, so a control that woke later keeps its place.
    if (instance == this) instance = nullptr;
}

void CameraControl::Awake() {
    instance = this;
}

void CameraControl::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Prefers the assigned camera, then one on this object, then the main camera. The result can still
// be null, which callers have to test.
engine::Camera* CameraControl::Cam() const {
    if (auto* c = cam.Get()) return c;
    if (auto* own = GetComponent<engine::Camera>()) return own;
    return engine::Camera::main();
}

void CameraControl::FixedUpdate() {
    if (createIng) return;
    engine::GameObject* target = targetObj.Get();
    if (!target) return;
    const engine::Vector3 p = target->transform()->position();
    SetPosition(p.x, p.y);
}

void CameraControl::SetPosition(float x, float y) {
    const engine::Vector2 c = ApplyBounds(x, y);
    engine::Transform* t = transform();
    const engine::Vector3 cur = t->position();
    // The damping keeps its speed in currentVelocity from call to call and steps by
    // fixedDeltaTime, so this belongs in the fixed update. The target is bounded before the
    // easing, and z is left as it was.
    const engine::Vector3 next =
        engine::Mathf::SmoothDamp(cur, {c.x, c.y, cur.z}, currentVelocity, smoothTime,
                                  engine::Mathf::Infinity, engine::Time::fixedDeltaTime);
    t->SetPosition({next.x, next.y, cur.z});
}

// The immediate counterpart of SetPosition: no easing, so a drag stays under the finger.
void CameraControl::SetPosition2(float x, float y) {
    const engine::Vector2 c = ApplyBounds(x, y);
    engine::Transform* t = transform();
    t->SetPosition({c.x, c.y, t->position().z});
}

engine::Vector2 CameraControl::ApplyBounds(float x, float y) const {
    engine::Camera* c = Cam();
    // The orthographic size is half the view's height; times the aspect ratio it is half the
    // width. With a centre of 0, extents of 20, size 5 and aspect 2, x may run from -10 to 10 and
    // y from -15 to 15.
    const float s = c ? c->orthographicSize() : 0.0f;
    const int sh = engine::Screen::height();
    const float a = sh > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(sh) : 1.0f;
    const engine::Vector3 ctr = Bounds.center;
    const engine::Vector3 ext = Bounds.extents;
    // Lower limit first: a view wider than the bounds ends on the upper one.
    x = std::min(std::max(x, ctr.x - ext.x + s * a), ctr.x + ext.x - s * a);
    y = std::min(std::max(y, ctr.y - ext.y + s), ctr.y + ext.y - s);
    return {x, y};
}

void CameraControl::zoom(float increment) {
    engine::Camera* main = engine::Camera::main();
    engine::Camera* c = Cam();
    if (!c) return;
    const float from = main ? main->orthographicSize() : c->orthographicSize();
    // A positive increment shrinks the size and so zooms in: from 8, an increment of 2 gives 6, if
    // the limits allow it.
    c->SetOrthographicSize(std::clamp(from - increment, zoomOutMin, zoomOutMax));
}

void CameraControl::MoveCamera(engine::Vector2 prev, engine::Vector2 cur) {
    engine::Camera* c = Cam();
    if (!c) return;
    const engine::Vector3 a = c->ScreenToWorldPoint({prev.x, prev.y, 0.0f});
    const engine::Vector3 b = c->ScreenToWorldPoint({cur.x, cur.y, 0.0f});
    const engine::Vector3 local = transform()->localPosition();
    // Previous minus current, so the ground follows the pointer: a drag from world x 3 to 5 moves
    // the camera by -2.
    SetPosition2(local.x + (a.x - b.x), local.y + (a.y - b.y));
}

void CameraControl::Pinch() {
    const engine::Touch t0 = engine::Input::GetTouch(0);
    const engine::Touch t1 = engine::Input::GetTouch(1);
    // Last frame's points are rebuilt from the touch deltas, so a pinch needs no stored state.
    // Fingers going from 200 to 250 pixels apart lower the size by 0.5.
    const engine::Vector2 prev0 = t0.position - t0.deltaPosition;
    const engine::Vector2 prev1 = t1.position - t1.deltaPosition;
    const float before = (prev0 - prev1).magnitude();
    const float now = (t0.position - t1.position).magnitude();
    zoom((now - before) * kPinchScale);
}

void CameraControl::Glide() {
    // Each frame keeps 1 - 10 * deltaTime of the speed: a frame of 0.02 s keeps 0.8, and one of
    // 0.1 s or longer ends the glide at once.
    if (deltaV.magnitude() <= kGlideStop) return;
    // Never below zero: a long frame must not turn the glide around or grow it.
    deltaV = deltaV * std::max(0.0f, 1.0f - kGlideDamping * engine::Time::deltaTime);
    engine::Transform* t = transform();
    // Turns pixels into world units: a deltaV of 100 moves the view 2 units in this frame.
    const engine::Vector3 step =
        t->TransformDirection({deltaV.x / kGlidePixelsPerUnit, deltaV.y / kGlidePixelsPerUnit, 0.0f});
    t->SetPosition(t->position() + step);
    // The step above ignores the bounds, so the position reached is put through them again.
    const engine::Vector3 p = t->position();
    SetPosition2(p.x, p.y);
}

void CameraControl::Android() {
    const int count = engine::Input::touchCount();
    // Neither drag nor glide runs in this branch, but two fingers can still zoom.
    if (!createIng || isClickCheckTile) {
        if (count >= 2) Pinch();
        // Kept current: placement may begin during this touch (its button's release), and the
        // touch must neither jump the view from an old point nor pan when it began on a window.
        if (count >= 1) {
            const engine::Touch t = engine::Input::GetTouch(0);
            if (t.phase == engine::TouchPhase::Began) isClickUI = Common::Utils::IsPointerOverUI(t.position);
            _prevPosition = t.position;
            deltaV = {};
        }
        inputState = count;
        return;
    }
    // Tested only as a lone touch begins; the answer then holds for the whole gesture, so a drag
    // that started on a window stays blocked after leaving it.
    if (count == 1 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began)
        isClickUI = Common::Utils::IsPointerOverUI(engine::Input::GetTouch(0).position);
    if (isClickUI) {
        inputState = count;
        return;
    }
    if (count >= 2) {
        Pinch();
        const engine::Touch t0 = engine::Input::GetTouch(0);
        const engine::Touch t1 = engine::Input::GetTouch(1);
        // The first touch plus half the second, as the drag point has always been.
        const engine::Vector2 c = t0.position + t1.position * 0.5f;
        // The first two-finger frame only records its point. Moving at once would measure from the
        // single finger's position to the combined point and make the view jump.
        if (t1.phase != engine::TouchPhase::Began && o) {
            MoveCamera(_prevPosition, c);
            deltaV = _prevPosition - c;
            _prevPosition = c;
        } else {
            _prevPosition = c;
            o = true;
            deltaV = {};
        }
    } else if (count == 0) {
        // With no finger down, the view coasts on the deltaV left by the last drag step.
        Glide();
    } else {
        const engine::Touch t = engine::Input::GetTouch(0);
        if (t.phase == engine::TouchPhase::Began || inputState != 1) {
            // Also when a second finger lifts: no jump to the remaining one.
            deltaV = {};
            _prevPosition = t.position;
        } else if (t.position.x != _prevPosition.x || t.position.y != _prevPosition.y) {
            MoveCamera(_prevPosition, t.position);
            deltaV = _prevPosition - t.position;
            _prevPosition = t.position;
        }
        o = false;
    }
    // Remembered so that the next frame can tell a continuing one-finger drag from one left over
    // after a pinch.
    inputState = count;
}

void CameraControl::PC() {
    const float wheel = engine::Input::mouseScrollDelta().y;
    const engine::Vector3 m = engine::Input::mousePosition();
    const engine::Vector2 pointer{m.x, m.y};
    if (!createIng) {
        if (wheel != 0.0f) zoom(wheel * kWheelZoom);
        // As with touches: a press that placement starts during stays where it began.
        if (engine::Input::GetMouseButtonDown(0)) isClickUI = Common::Utils::IsPointerOverUI(pointer);
        _prevPosition = pointer;
        deltaV = {};
        return;
    }
    // The press only records where the drag starts; movement is measured from the next frame on.
    if (engine::Input::GetMouseButtonDown(0)) {
        isClickUI = Common::Utils::IsPointerOverUI(pointer);
        deltaV = {};
        _prevPosition = pointer;
        return;
    }
    // A press that began on a window holds off wheel zoom, drag and glide until the next press.
    if (isClickUI) return;
    if (wheel != 0.0f) zoom(wheel * kWheelZoom);
    // Holding the button suppresses the glide even when the pointer rests.
    if (engine::Input::GetMouseButton(0)) {
        if (pointer.x != _prevPosition.x || pointer.y != _prevPosition.y) {
            MoveCamera(_prevPosition, pointer);
            deltaV = _prevPosition - pointer;
            _prevPosition = pointer;
        }
    } else {
        Glide();
    }
}

}  // namespace Island
