#pragma once
// One robot kind in the machine workshop's list: its icon, title and the number owned; tapping
// it selects the kind.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "src/Island/World/Data/TBL_Robot.h"

namespace Island {

class UIMachineWorkshop;

class UI_MW_RobotList {
public:
    /// Binds the entry to its view (a copy of the entry template; may be none) and its row.
    void Init(engine::GameObject* view, std::shared_ptr<const TBL_RobotData> row, UIMachineWorkshop* window);
    void Click();
    /// Count text = the stored number of robots of the kind.
    void Refresh();
    void Select(bool selected);

    [[nodiscard]] const std::shared_ptr<const TBL_RobotData>& Data() const { return data; }
    [[nodiscard]] const std::string& CountText() const { return countStr; }
    [[nodiscard]] bool IsSelected() const { return selected; }

private:
    engine::Handle<engine::GameObject> game;
    std::shared_ptr<const TBL_RobotData> data;
    UIMachineWorkshop* ui = nullptr;
    std::string countStr;
    bool selected = false;
};

}  // namespace Island
