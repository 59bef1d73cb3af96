#pragma once
// Drives the joystick window from the frame loop: every frame it calls
// UIJoystick::JoystickUpdate when it has a window. Lives on the joystick window's object.

#include <string_view>

#include "engine/core/Component.h"

namespace Island {

class UIJoystick;

class VirtualJoystick final : public engine::ComponentT<VirtualJoystick> {
public:
    static constexpr std::string_view kTypeName = "VirtualJoystick";

    VirtualJoystick() = default;
    VirtualJoystick(const VirtualJoystick& other) : ComponentT(other) {}

    void Init(UIJoystick* joystick) { uIJoystick = joystick; }
    void Update() override;

    /// The window (windows live as long as the process).
    UIJoystick* uIJoystick = nullptr;
};

}  // namespace Island
