#pragma once
// The water well: one water unit every 100 s, up to 50, stored under "WaterWellCount" and
// its object number.

#include <string_view>

#include "src/Island/World/Objects/BaseWaterCollectionObj.h"

namespace Island {

class WaterWellObj final : public engine::ComponentT<WaterWellObj, BaseWaterCollectionObj> {
public:
    static constexpr std::string_view kTypeName = "WaterWellObj";

    WaterWellObj() = default;
    WaterWellObj(const WaterWellObj& other) : ComponentT(other) {}

    [[nodiscard]] float totalTime() const override { return 100.0f; }
    [[nodiscard]] int maxCount() const override { return 50; }
    void SetWaterData(int objNum, int value) override;
    [[nodiscard]] int GetWaterData(int objNum) override;
};

}  // namespace Island
