#pragma once
// The island's floating joystick: a window on the lowest layer that reads the single pointer
// anywhere on the screen. The pad jumps under the finger where a touch starts, the knob follows
// the drag, and Down, Drag, Up and Stop go with the direction to one callback (the player's
// character installs it). A touch that starts on any other control is ignored for its whole
// length; SetStopState(true) switches the joystick off while objects are placed or edited.
//
// Template "UIIsland/UIJoystick": "Root/JoystickPanel" (the pad) and "Root/JoystickPanel/Joystick"
// (the knob), the only raycast targets, and a VirtualJoystick on the window's object, which runs
// JoystickUpdate every frame. Layer Ground.

#include <string>

#include "engine/ui/Image.h"
#include "engine/util/MathTypes.h"
#include "src/Island/Panels/Bars/JoystickCallBack.h"
#include "src/VelkResFrame/UIBase.h"

namespace engine {
class Camera;
}

namespace Island {

class UIJoystick final : public VelkResFrame::UIBase {
public:
    [[nodiscard]] Layer UILayer() const override { return Layer::Ground; }
    [[nodiscard]] std::string UiPath() const override { return "UIIsland"; }

    void OnInit() override;

    void SetJoystickCallBack(JoystickCallBack callBack) { joystickCallBack = std::move(callBack); }
    /// Off also hides the pad and reports Stop.
    void SetStopState(bool stop);
    /// Pad hidden, knob centred, Stop reported with the current direction.
    void Stop();
    /// As Stop, reporting Up.
    void Up();
    /// Reports `type` with the current direction.
    void Refresh(JoystickActionType type);
    /// The pointer, once a frame (VirtualJoystick).
    void JoystickUpdate();

    [[nodiscard]] engine::Vector3 InputDirection() const { return inputDirection; }
    [[nodiscard]] bool IsStop() const { return isStop; }
    [[nodiscard]] bool IsClickUI() const { return isClickUI; }
    [[nodiscard]] engine::Image* JoystickPanel() const { return joystickPanel.Get(); }
    [[nodiscard]] engine::Image* Joystick() const { return joystick.Get(); }

    /// The receiver; the player's character writes it in its set-up.
    JoystickCallBack joystickCallBack;

protected:
    void OnShow() override;

private:
    void Report(JoystickActionType type, engine::Vector2 dir) const;
    void Hide();
    /// The pointer's viewport position through the UI camera.
    [[nodiscard]] engine::Vector2 Viewport(engine::Vector2 screen) const;

    engine::Handle<engine::Camera> uiCam;
    engine::Vector2 uiSize;
    engine::Handle<engine::Image> joystickPanel;
    engine::Handle<engine::Image> joystick;
    engine::Vector3 inputDirection;
    engine::Color showColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color hideColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool isClickUI = false;
    bool isStop = false;
};

}  // namespace Island
