/*
 * Passes plot growth through to IslandPrefs::CropCurTime, where true as second argument stores the
 * value and false reads it.
 */
#include "src/Island/World/Data/TBL_Crop.h"

#include "src/Island/World/Data/IslandPrefs.h"

namespace Island {

int TBL_Crop::GetCurTime(int objNum) const {
    return IslandPrefs::Instance().CropCurTime(objNum, false, 0);
}

void TBL_Crop::SetCurTime(int objNum, int value) const {
    IslandPrefs::Instance().CropCurTime(objNum, true, value);
}

}  // namespace Island
