/*
 * Plays a short swell-and-settle scale tween on a cell, replacing the pulse the caller kept from
 * the previous tap.
 */
#include "src/Island/Panels/Windows/CellPulse.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

namespace Island {

void PulseCell(engine::GameObject* cell, engine::Tween& pulse) {
    // Runs before the null check, so a call with a null cell still completes the earlier pulse.
    pulse.Kill(true);
    if (!cell) return;
    engine::Transform* t = cell->transform();
    pulse = engine::Sequence::Create()
                .Append(engine::DoScale(t, kCellPulseScale, kCellPulseTime))
                .Append(engine::DoScale(t, 1.0f, kCellPulseTime))
                .SetTarget(engine::Handle<engine::Object>(cell));
}

}  // namespace Island
