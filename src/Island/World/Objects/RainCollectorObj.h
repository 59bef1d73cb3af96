#pragma once
// The rain collector: one water unit every 100 s, up to 10, stored under "RainCollectorCount" and
// its object number.

#include <string_view>

#include "src/Island/World/Objects/BaseWaterCollectionObj.h"

namespace Island {

class RainCollectorObj final : public engine::ComponentT<RainCollectorObj, BaseWaterCollectionObj> {
public:
    static constexpr std::string_view kTypeName = "RainCollectorObj";

    RainCollectorObj() = default;
    RainCollectorObj(const RainCollectorObj& other) : ComponentT(other) {}

    [[nodiscard]] float totalTime() const override { return 100.0f; }
    [[nodiscard]] int maxCount() const override { return 10; }
    void SetWaterData(int objNum, int value) override;
    [[nodiscard]] int GetWaterData(int objNum) override;
};

}  // namespace Island
