#pragma once
// Robots: the work kind each serves (one queue per kind), speed, loads and price. Row keys: 1
// farm, 2 axe, 3 pick, 4 animal, 5 fish.

#include <string>
#include <string_view>

#include "src/Common/TBL_CfgMgr.h"
#include "src/Island/World/Actors/TaskType.h"

namespace Island {

struct TBL_RobotData : Common::TBL_DataKey {
    int Key = 0;
    Island::TaskType taskType = Island::TaskType::None;
    double moveSpeed = 0;
    int capacitance = 0;
    int bpCapacity = 0;
    /// Template and sprite name.
    std::string name;
    int needCoin = 0;
    std::string title;
    std::string content;

    [[nodiscard]] std::string Only_Key() const override { return std::to_string(Key); }
};
COVE_JSON_RECORD(TBL_RobotData, Key, taskType, moveSpeed, capacitance, bpCapacity, name, needCoin, title,
                 content)

class TBL_Robot final : public Common::TBL_CfgMgr<TBL_Robot, TBL_RobotData> {
public:
    static constexpr std::string_view kTableName = "TBL_Robot";

    /// At least one robot of row `key` was built (IslandPrefs::RobotCount).
    [[nodiscard]] bool PD_IsHaveWRobot(int key) const;

private:
    friend class Common::TBL_CfgMgr<TBL_Robot, TBL_RobotData>;
    TBL_Robot() = default;
};

}  // namespace Island
