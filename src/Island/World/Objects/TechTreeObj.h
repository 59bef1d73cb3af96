#pragma once
// The tech-tree building: the player opens the tech tree from its circle.

#include <string_view>

#include "src/Island/World/Objects/BuildingObj.h"

namespace Island {

class TechTreeObj final : public engine::ComponentT<TechTreeObj, BuildingObj> {
public:
    static constexpr std::string_view kTypeName = "TechTreeObj";

    TechTreeObj() = default;
    TechTreeObj(const TechTreeObj& other) : ComponentT(other) {}

    void TriggerCircle() override;
};

}  // namespace Island
