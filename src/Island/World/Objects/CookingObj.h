#pragma once
// The cooking station: makes dishes (jobs from the cooking panel), sped up by the tech tree's
// cooking line. Its job and output are stored under "CookingData" / "CookingCompleteData" and
// the object number; clips "Building_6_Idle" and "Building_6_Cooking".

#include <string_view>

#include "src/Island/World/Objects/BaseMakeObj.h"

namespace Island {

class CookingObj final : public engine::ComponentT<CookingObj, BaseMakeObj> {
public:
    static constexpr std::string_view kTypeName = "CookingObj";
    static constexpr int kTechSpeed = 5;

    CookingObj() = default;
    CookingObj(const CookingObj& other) : ComponentT(other) {}

    void OnInit(bool isNew) override;
    void OnInit() override;
    void TriggerCircle() override;
    void Idle() override { PlayClip("Building_6_Idle"); }
    void Complete() override { PlayClip("Building_6_Cooking"); }
    [[nodiscard]] std::optional<BpTaskData> GetBpTaskData(int objNum) override;
    void SetBpTaskData(int objNum, const BpTaskData& value) override;
    [[nodiscard]] std::optional<BpCompleteData> GetBpCompleteData(int objNum) override;
    void SetBpCompleteData(int objNum, const BpCompleteData& value) override;

    void TechTree_Speed(float value) { treeSpeed = value; }
};

}  // namespace Island
