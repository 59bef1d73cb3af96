#pragma once
// A building that gathers water by itself: one unit every totalTime() seconds of island time up
// to maxCount(), shown by the water bubble "Point/ProductFrame" while any waits. The player
// collects it from the rain-collector panel. It keeps running in edit mode; the timer is not
// stored and starts from 0 at every visit, the count is (by the kinds that store it).
//
// The base works with its defaults (10 s, 10 units, nothing stored); RainCollectorObj and
// WaterWellObj are the shipped kinds.

#include <string_view>

#include "src/Island/World/Objects/BaseMapObj.h"

namespace Island {

class ProductFrame;
class UIRainCollector;

class BaseWaterCollectionObj : public engine::ComponentT<BaseWaterCollectionObj, BaseMapObj> {
public:
    static constexpr std::string_view kTypeName = "BaseWaterCollectionObj";
    static constexpr int kWater = 1001;
    static constexpr std::string_view kBackpackFull = "背包已满";

    BaseWaterCollectionObj() = default;
    BaseWaterCollectionObj(const BaseWaterCollectionObj& other) : ComponentT(other) {}

    /// Seconds per unit and capacity of this kind.
    [[nodiscard]] virtual float totalTime() const { return 10.0f; }
    [[nodiscard]] virtual int maxCount() const { return 10; }
    virtual void SetWaterData(int /*objNum*/, int /*value*/) {}
    [[nodiscard]] virtual int GetWaterData(int /*objNum*/) { return 0; }

    void OnInit() override;
    void TriggerCircle() override;
    void OnDestroy() override;

    /// The panel's collect: all units into the backpack, or a toast when it has no room.
    void Get();
    /// The panel closed.
    void UIClose();
    /// One second of production (the production sequence calls it every second).
    void Tick();

    [[nodiscard]] int Count() const { return count; }
    [[nodiscard]] float CurTime() const { return curTime; }
    [[nodiscard]] float TotalTime() const { return totalTime(); }
    [[nodiscard]] int MaxCount() const { return maxCount(); }
    [[nodiscard]] ProductFrame* Frame() const;

private:
    void SetFrameShown(bool shown);

    int count = 0;
    float curTime = 0.0f;
    engine::Handle<ProductFrame> productFrame;
    UIRainCollector* ui = nullptr;
};

}  // namespace Island
