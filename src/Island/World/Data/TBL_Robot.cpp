/*
 * Tells whether a robot kind was built, from the count IslandPrefs keeps.
 */
#include "src/Island/World/Data/TBL_Robot.h"

#include "src/Island/World/Data/IslandPrefs.h"

namespace Island {

bool TBL_Robot::PD_IsHaveWRobot(int key) const {
    return IslandPrefs::Instance().RobotCount(key, false, 0) > 0;
}

}  // namespace Island
