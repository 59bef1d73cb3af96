/*
 * Turns the pointer into a direction measured from the pad's centre, in half pad sizes.
 * JoystickUpdate reads the pointer and acts on its phase: a press places and shows the pad,
 * holding moves the knob, a release goes through Up. inputDirection carries the last direction
 * between frames, so Up, Stop and Refresh can report it without reading the pointer. OnShow has to
 * run before the first press, because uiSize scales both the pad position and the drag.
 */
#include "src/Island/Panels/Bars/UIJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "src/Common/Utils.h"
#include "src/Island/Panels/Bars/VirtualJoystick.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {

namespace {

// The single pointer: the first touch, which the mouse also drives.
struct Pointer {
    bool down = false;
    bool held = false;
    bool up = false;
    engine::Vector2 position;
};

// Touch wins over the mouse, which is read only while no finger is down. held excludes the frames
// of the press and the release, and an idle mouse leaves all three flags false, so JoystickUpdate
// then does nothing.
Pointer ReadPointer() {
    Pointer p;
    if (engine::Input::touchCount() > 0) {
        const engine::Touch t = engine::Input::GetTouch(0);
        p.position = t.position;
        p.down = t.phase == engine::TouchPhase::Began;
        p.up = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
        p.held = !p.down && !p.up;
        return p;
    }
    const engine::Vector3 m = engine::Input::mousePosition();
    p.position = {m.x, m.y};
    p.down = engine::Input::GetMouseButtonDown(0);
    p.up = engine::Input::GetMouseButtonUp(0);
    p.held = !p.down && !p.up && engine::Input::GetMouseButton(0);
    return p;
}

engine::RectTransform* RectOf(engine::Image* image) {
    return image ? image->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void UIJoystick::OnInit() {
    if (auto* mgr = VelkResFrame::UIMgr::Instance()) uiCam = mgr->GetCamera();
    joystickPanel = Find<engine::Image>("Root/JoystickPanel");
    joystick = Find<engine::Image>("Root/JoystickPanel/Joystick");
    Hide();
    if (engine::GameObject* go = game()) {
        auto* driver = go->GetComponent<VirtualJoystick>();
        // A driver already on the object is reused; a second one would run JoystickUpdate twice a
        // frame.
        if (!driver) driver = go->AddComponent<VirtualJoystick>();
        driver->Init(this);
    }
}

void UIJoystick::OnShow() {
    if (auto* mgr = VelkResFrame::UIMgr::Instance()) uiSize = mgr->GetUiSizeDelta();
}

void UIJoystick::Report(JoystickActionType type, engine::Vector2 dir) const {
    // Calling an empty std::function throws, so without a receiver the report is dropped.
    if (joystickCallBack) joystickCallBack(type, dir);
}

// Hiding sets the alpha to 0 and leaves the objects active. The pad keeps its place until the next
// press, and only the knob returns to the centre.
void UIJoystick::Hide() {
    if (auto* pad = joystickPanel.Get()) pad->SetColor(hideColor);
    if (auto* knob = joystick.Get()) knob->SetColor(hideColor);
    if (auto* rect = RectOf(joystick.Get())) rect->SetAnchoredPosition({0.0f, 0.0f});
}

void UIJoystick::SetStopState(bool stop) {
    // Set before Stop, so a receiver that asks IsStop during the report already gets true.
    isStop = stop;
    if (stop) Stop();
}

void UIJoystick::Stop() {
    Hide();
    Report(JoystickActionType::Stop, {inputDirection.x, inputDirection.y});
}

void UIJoystick::Up() {
    Hide();
    Report(JoystickActionType::Up, {inputDirection.x, inputDirection.y});
}

void UIJoystick::Refresh(JoystickActionType type) {
    Report(type, {inputDirection.x, inputDirection.y});
}

engine::Vector2 UIJoystick::Viewport(engine::Vector2 screen) const {
    engine::Camera* cam = uiCam.Get();
    if (!cam) cam = engine::Camera::main();
    if (!cam) return {};
    const engine::Vector3 v = cam->ScreenToViewportPoint({screen.x, screen.y, 0.0f});
    return {v.x, v.y};
}

void UIJoystick::JoystickUpdate() {
    if (isStop) return;
    const Pointer p = ReadPointer();
    if (p.down) {
        // Decided at the press only and kept until the next one, so a drag that began on another
        // control stays ignored even when it moves off it.
        isClickUI = false;
        // The pad and its knob are the joystick's own; anything else hit is another control.
        for (engine::GameObject* hit : Common::Utils::UIHitsAt(p.position)) {
            const bool own = (joystickPanel && hit == joystickPanel->gameObject()) ||
                             (joystick && hit == joystick->gameObject());
            if (!own) isClickUI = true;
        }
    }
    if (isClickUI) return;
    engine::RectTransform* padRect = RectOf(joystickPanel.Get());
    if (p.down) {
        const engine::Vector2 v = Viewport(p.position);
        // Viewport coordinates run from 0 to 1 and the anchored position counts from the middle.
        // With a uiSize of 1000 x 500, a press at (0.75, 0.4) puts the pad at (250, -50).
        if (padRect) padRect->SetAnchoredPosition({uiSize.x * (v.x - 0.5f), uiSize.y * (v.y - 0.5f)});
        if (auto* pad = joystickPanel.Get()) pad->SetColor(showColor);
        if (auto* knob = joystick.Get()) knob->SetColor(showColor);
        // Cleared so that a tap without a drag reports a zero direction on release, not the one of
        // the previous drag.
        inputDirection = {};
        Report(JoystickActionType::Down, {0.0f, 0.0f});
    } else if (p.held) {
        // A second finger suspends the drag: nothing is reported and the last direction stays.
        if (engine::Input::touchCount() > 1) return;
        if (!padRect) return;
        const engine::Vector2 v = Viewport(p.position);
        const engine::Vector2 pad = padRect->anchoredPosition();
        const engine::Vector2 size = padRect->size();
        if (size.x <= 0.0f || size.y <= 0.0f) return;
        // Both points are taken from the lower left corner. With the pad at x 250, 200 wide, and a
        // uiSize.x of 1000, a finger at 0.8 gives (800 - 750) / 100 = 0.5. At 0.95 it gives 2,
        // which the length limit below brings back to 1, the rim of the pad.
        engine::Vector2 d{(uiSize.x * v.x - (pad.x + uiSize.x * 0.5f)) / (size.x * 0.5f),
                          (uiSize.y * v.y - (pad.y + uiSize.y * 0.5f)) / (size.y * 0.5f)};
        const float len = d.magnitude();
        if (len > 1.0f) d = d * (1.0f / len);
        inputDirection = {d.x, d.y, 0.0f};
        if (auto* rect = RectOf(joystick.Get()))
            rect->SetAnchoredPosition({d.x * size.x * 0.5f, d.y * size.y * 0.5f});
        Report(JoystickActionType::Drag, d);
    } else if (p.up) {
        Up();
    }
}

}  // namespace Island
