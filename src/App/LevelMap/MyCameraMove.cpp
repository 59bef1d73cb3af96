/*
 * Turns touches into a drag or a glide step; both go through SetPosition, which clamps with
 * ApplyBounds before it writes the transform. _prevPosition is the screen point the next drag step
 * measures from, so it is reset when the touch switches between one and two fingers; otherwise the
 * camera would jump. deltaV keeps the last drag step for the glide, while deltaDis sums the steps
 * for PD_CamMoveX. PC runs the same DragTo and Glide from the mouse.
 */
#include "src/App/LevelMap/MyCameraMove.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "src/Common/Utils.h"

namespace LevelMap {
namespace {

engine::Handle<MyCameraMove> g_instance;
// Glide: the velocity loses 10 × frame time per frame; pixels become world units at 1/50.
constexpr float kGlideDamping = 10.0f;
constexpr float kGlidePixelsPerUnit = 50.0f;
constexpr float kMoveXPixels = 50.0f;

}  // namespace

MyCameraMove* MyCameraMove::Instance() {
    return g_instance.Get();
}

void MyCameraMove::Awake() {
    g_instance = this;
}

// May return null: MoveCamera then does nothing, and ApplyBounds takes a half height of 0 and
// limits only the centre.
engine::Camera* MyCameraMove::Cam() const {
    if (auto* c = cam.Get()) return c;
    if (auto* own = GetComponent<engine::Camera>()) return own;
    return engine::Camera::main();
}

void MyCameraMove::SetBounds(engine::Vector2 center, engine::Vector2 size) {
    Bounds.center = {center.x, center.y, 0.0f};
    Bounds.extents = {size.x / 2.0f, size.y / 2.0f, 0.0f};
}

void MyCameraMove::Update() {
    const int count = engine::Input::touchCount();
    if (count == 1) {
        const engine::Touch t = engine::Input::GetTouch(0);
        if (t.phase == engine::TouchPhase::Began) isClickUI = Common::Utils::IsPointerOverUI(t.position);
    }
    // The touch belongs to a window: nothing moves, not even the glide, until a new touch.
    if (isClickUI) return;
    if (count >= 2) {
        const engine::Touch t0 = engine::Input::GetTouch(0);
        const engine::Touch t1 = engine::Input::GetTouch(1);
        const engine::Vector2 pointer = t0.position + t1.position * 0.5f;
        if (t1.phase != engine::TouchPhase::Began && o) {
            DragTo(pointer);
        } else {
            deltaV = {};
            deltaDis = {};
            _prevPosition = pointer;
            o = true;
        }
    } else if (count == 0) {
        Glide();
    } else {
        const engine::Touch t = engine::Input::GetTouch(0);
        // When a second finger lifts, the remaining one sends no Began, so the changed count also
        // restarts the drag.
        if (t.phase == engine::TouchPhase::Began || inputState != count) {
            deltaV = {};
            deltaDis = {};
            _prevPosition = t.position;
        } else if (t.phase == engine::TouchPhase::Moved) {
            DragTo(t.position);
        }
        o = false;
    }
    inputState = count;
}

void MyCameraMove::DragTo(engine::Vector2 pointer) {
    MoveCamera(_prevPosition, pointer);
    // Previous minus current: a finger going left gives a positive x, the way the camera goes.
    // Must run before _prevPosition is overwritten.
    deltaV = _prevPosition - pointer;
    deltaDis = deltaDis + deltaV;
    _prevPosition = pointer;
}

void MyCameraMove::Glide() {
    // At 0.02 s per frame a deltaV.x of 50 shrinks to 40, which moves the camera 0.8 units.
    deltaV = deltaV * (1.0f - kGlideDamping * engine::Time::deltaTime);
    engine::Transform* t = transform();
    const engine::Vector3 step =
        t->TransformDirection({deltaV.x / kGlidePixelsPerUnit, deltaV.y / kGlidePixelsPerUnit, 0.0f});
    const engine::Vector3 p = t->position() + step;
    SetPosition(p.x, p.y);
}

// Clamps again, so a position set by other code, new Bounds or a new camera size takes effect even
// when no finger moves.
void MyCameraMove::LateUpdate() {
    const engine::Vector3 p = transform()->position();
    SetPosition(p.x, p.y);
}

void MyCameraMove::MoveCamera(engine::Vector2 prevPosition, engine::Vector2 curPosition) {
    engine::Camera* c = Cam();
    if (!c) return;
    const engine::Vector3 a = c->ScreenToWorldPoint({prevPosition.x, prevPosition.y, 0.0f});
    const engine::Vector3 b = c->ScreenToWorldPoint({curPosition.x, curPosition.y, 0.0f});
    const engine::Vector3 local = transform()->localPosition();
    SetPosition(local.x + (a.x - b.x), local.y + (a.y - b.y));
}

void MyCameraMove::SetPosition(float x, float y) {
    const engine::Vector2 clamped = ApplyBounds(x, y);
    const engine::Vector3 p = transform()->position();
    transform()->SetPosition({xMove ? clamped.x : 0.0f, yMove ? clamped.y : 0.0f, p.z});
}

engine::Vector2 MyCameraMove::ApplyBounds(float x, float y) const {
    engine::Camera* c = Cam();
    const float h = c ? c->orthographicSize() : 0.0f;
    const int sh = engine::Screen::height();
    const float a = sh > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(sh) : 1.0f;
    const engine::Vector3 ctr = Bounds.center;
    const engine::Vector3 ext = Bounds.extents;
    // The centre must stay half a view away from each edge: with ctr.x 0, ext.x 10, h 5 and a 0.5,
    // x is held within ±7.5. If the view is wider than Bounds the limits cross and the left one
    // wins, being applied last; on y the top one wins.
    if (xMove) x = std::max(std::min(x, ctr.x + ext.x - h * a), ctr.x - ext.x + h * a);
    if (yMove) y = std::min(std::max(y, ctr.y - ext.y + h), ctr.y + ext.y - h);
    return {x, y};
}

bool MyCameraMove::PD_CamMoveX() const {
    // deltaDis is the net shift since the drag began, so 60 pixels out and 60 back gives false, as
    // does exactly 50.
    return deltaDis.x > kMoveXPixels || deltaDis.x < -kMoveXPixels;
}

void MyCameraMove::PC() {
    const engine::Vector3 m = engine::Input::mousePosition();
    const engine::Vector2 pointer{m.x, m.y};
    if (engine::Input::GetMouseButtonDown(0)) {
        isClickUI = Common::Utils::IsPointerOverUI(pointer);
        if (isClickUI) return;
        deltaV = {};
        deltaDis = {};
        _prevPosition = pointer;
        return;
    }
    if (isClickUI) return;
    if (engine::Input::GetMouseButton(0)) {
        // A resting mouse skips DragTo, which would set deltaV to zero and lose the glide.
        if (pointer.x != _prevPosition.x || pointer.y != _prevPosition.y) DragTo(pointer);
    } else {
        Glide();
    }
}

}  // namespace LevelMap
