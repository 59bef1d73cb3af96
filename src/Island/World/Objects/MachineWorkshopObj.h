#pragma once
// The machine workshop: owns the island's robots. At set-up it builds the stored number of robots
// of every robot row (the counts are stored for the whole island, not per workshop); the
// workshop panel buys and scraps single robots through Add and Remove. Removing the workshop
// scraps every robot and stores zero robots of every row; nothing is refunded.

#include <map>
#include <string_view>
#include <vector>

#include "src/Island/World/Data/TBL_Robot.h"
#include "src/Island/World/Objects/BaseMapObj.h"

namespace Island {

class RobotObj;

class MachineWorkshopObj final : public engine::ComponentT<MachineWorkshopObj, BaseMapObj> {
public:
    static constexpr std::string_view kTypeName = "MachineWorkshopObj";

    MachineWorkshopObj() = default;
    MachineWorkshopObj(const MachineWorkshopObj& other) : ComponentT(other) {}

    void OnInit() override;
    void TriggerCircle() override;
    /// The panel bought one robot of the row (it charged the coins): stored count + 1, one robot.
    void Add(const TBL_RobotData& data);
    /// The panel scrapped one: the last robot of the row built here goes; the stored count
    /// becomes the number left here.
    void Remove(const TBL_RobotData& data);
    /// The workshop is removed from the map.
    void Remove() override;

    /// Where robots appear: the middle of the footprint's low-y edge.
    [[nodiscard]] engine::Vector3 SpawnPoint() const;
    [[nodiscard]] std::vector<RobotObj*> Robots(int key) const;

private:
    RobotObj* CreateRobot(const TBL_RobotData& data);

    std::map<int, std::vector<engine::Handle<RobotObj>>> robotObjs;
};

}  // namespace Island
