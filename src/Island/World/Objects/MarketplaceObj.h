#pragma once
// The marketplace (the start building): the player opens the marketplace panel from its circle,
// except while the tutorial holds it closed (isGuideJump, cleared by the panel).

#include <string_view>

#include "src/Island/World/Objects/BuildingObj.h"

namespace Island {

class MarketplaceObj final : public engine::ComponentT<MarketplaceObj, BuildingObj> {
public:
    static constexpr std::string_view kTypeName = "MarketplaceObj";

    MarketplaceObj() = default;
    MarketplaceObj(const MarketplaceObj& other) : ComponentT(other) {}

    static inline bool isGuideJump = false;

    void TriggerCircle() override;
};

}  // namespace Island
