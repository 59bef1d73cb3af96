/*
 * Reads and writes the stored water count of one object number; passing true with a value makes
 * the call a write.
 */
#include "src/Island/World/Objects/RainCollectorObj.h"

#include "src/Island/World/Data/IslandPrefs.h"

namespace Island {

void RainCollectorObj::SetWaterData(int objNum, int value) {
    IslandPrefs::Instance().RainCollectorCount(objNum, true, value);
}

int RainCollectorObj::GetWaterData(int objNum) {
    return IslandPrefs::Instance().RainCollectorCount(objNum);
}

}  // namespace Island
