/*
 * Both accessors share WaterWellCount: passing true and a value writes the count, passing neither
 * reads it.
 */
#include "src/Island/World/Objects/WaterWellObj.h"

#include "src/Island/World/Data/IslandPrefs.h"

namespace Island {

void WaterWellObj::SetWaterData(int objNum, int value) {
    IslandPrefs::Instance().WaterWellCount(objNum, true, value);
}

int WaterWellObj::GetWaterData(int objNum) {
    return IslandPrefs::Instance().WaterWellCount(objNum);
}

}  // namespace Island
