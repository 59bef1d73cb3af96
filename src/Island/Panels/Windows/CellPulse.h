#pragma once
// The tap feedback of an item cell in the island's windows (backpack slots, warehouse cells,
// offline-reward rows): the cell swells by a tenth and settles back.

#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}

namespace Island {

inline constexpr float kCellPulseScale = 1.1f;
/// Seconds of each half: up, then back to 1.
inline constexpr float kCellPulseTime = 0.1f;

/// Pulses `cell` and keeps the pulse in `pulse`. A pulse still running there is completed first,
/// so quick taps never leave the cell scaled. The pulse dies with the cell; nothing for null.
void PulseCell(engine::GameObject* cell, engine::Tween& pulse);

}  // namespace Island
