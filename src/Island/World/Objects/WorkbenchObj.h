#pragma once
// The workbench: makes tools (one at a time, jobs from the workbench panel). Its job and output
// are stored under "WorkbenchData" / "WorkbenchCompleteData" and the object number; clips
// "Building_1_Idle" and "Building_1_Make".

#include <string_view>

#include "src/Island/World/Objects/BaseMakeObj.h"

namespace Island {

class WorkbenchObj final : public engine::ComponentT<WorkbenchObj, BaseMakeObj> {
public:
    static constexpr std::string_view kTypeName = "WorkbenchObj";

    WorkbenchObj() = default;
    WorkbenchObj(const WorkbenchObj& other) : ComponentT(other) {}

    void OnInit() override;
    void TriggerCircle() override;
    void Idle() override { PlayClip("Building_1_Idle"); }
    void Complete() override { PlayClip("Building_1_Make"); }
    [[nodiscard]] std::optional<BpTaskData> GetBpTaskData(int objNum) override;
    void SetBpTaskData(int objNum, const BpTaskData& value) override;
    [[nodiscard]] std::optional<BpCompleteData> GetBpCompleteData(int objNum) override;
    void SetBpCompleteData(int objNum, const BpCompleteData& value) override;
};

}  // namespace Island
