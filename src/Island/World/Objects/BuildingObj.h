#pragma once
// A building placed on the island (category Building): the start building is one until the
// buildings work makes it a marketplace. It does no work of its own; the player opens it from its
// entry circle (TriggerCircle), which the kinds of building override.

#include <string_view>

#include "src/Island/World/Objects/BaseMapObj.h"

namespace Island {

class BuildingObj : public engine::ComponentT<BuildingObj, BaseMapObj> {
public:
    static constexpr std::string_view kTypeName = "BuildingObj";

    /// Logs the visit; the building kinds open their windows here.
    void TriggerCircle() override;
};

}  // namespace Island
