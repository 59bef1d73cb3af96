/*
 * Logs the building's name and key when its entry circle triggers.
 */
#include "src/Island/World/Objects/BuildingObj.h"

#include "engine/core/Log.h"

namespace Island {

void BuildingObj::TriggerCircle() {
    engine::Log::Info("BuildingObj: entered ", name(), " (", key, ")");
}

}  // namespace Island
