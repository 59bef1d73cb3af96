/*
 * Forwards the frame update to the window given to Init.
 */
#include "src/Island/Panels/Bars/VirtualJoystick.h"

#include "src/Island/Panels/Bars/UIJoystick.h"

namespace Island {

void VirtualJoystick::Update() {
    if (uIJoystick) uIJoystick->JoystickUpdate();
}

}  // namespace Island
