#pragma once
// A building placed on the island (category Building) with no behaviour of its own: plain houses.
// The player stops in its entry circle (TriggerCircle); the marketplace and the tech-tree building
// derive from it and open their windows there.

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
