#pragma once
// What the island joystick reports and to whom.

#include <functional>

#include "engine/util/MathTypes.h"

namespace Island {

enum class JoystickActionType : int { Down = 0, Drag = 1, Up = 2, Stop = 3 };

/// (event, direction of length at most 1).
using JoystickCallBack = std::function<void(JoystickActionType, engine::Vector2)>;

}  // namespace Island
