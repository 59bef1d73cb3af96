#pragma once
// The robot dispatcher of the island scene. It keeps the warehouses and divides the island into
// zones, one warehouse per ground block: a full robot carries its load to the warehouse of the
// block it stands in when that one has room and a path, else to the nearest one that does.
// Robots and warehouses are placed in zones by the same rule (ZoneOf), the block under them.
//
// Warehouse room is reserved when a robot is sent off (Reserve), so two robots never fill the
// same room twice; the robot releases it on arrival or when its trip ends otherwise.
//
// A process-wide singleton: the island start-up calls Init after the objects were restored, which
// forgets everything of a previous visit. Objects are held by handle, so a destroyed one reads as
// gone. Main thread only.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/util/MathTypes.h"
#include "src/Common/Singleton.h"

namespace Island {

class WarehouseObj;

class RobotControl final {
public:
    [[nodiscard]] static RobotControl& Instance() {
        return Common::detail::SingletonSlot<RobotControl>::Get(
            [] { return std::make_unique<RobotControl>(); }, [](RobotControl&) {});
    }

    /// Builds the dispatcher of the island that was just restored: the zones of the warehouses
    /// already registered.
    void Init();
    [[nodiscard]] int InitCount() const { return initCount; }

    // --- warehouses ---------------------------------------------------------------------------
    /// Lists the warehouse (once); the zones are recomputed by RefreshWarehouse.
    void AddWarehouseObj(WarehouseObj* obj);
    /// Unlists the warehouse and recomputes the zones.
    void RemoveWarehouseObj(WarehouseObj* obj);
    /// Gives every zone the warehouse nearest to it (ties: the earlier listed).
    void RefreshWarehouse();
    /// The zone's warehouse; nullptr without one.
    [[nodiscard]] WarehouseObj* GetWarehouseObj(engine::Vector3Int zone) const;
    /// The block under a world position, in zone coordinates (−2 … 2 on a 5 × 5 island).
    [[nodiscard]] static engine::Vector3Int ZoneOf(engine::Vector3 worldPos);
    /// The fractional zone point of a world position (the frame ZoneOf rounds in).
    [[nodiscard]] static engine::Vector2 ZonePoint(engine::Vector3 worldPos);
    [[nodiscard]] const std::vector<engine::Handle<WarehouseObj>>& WarehouseObjs() const {
        return warehouseObjs;
    }

private:
    int initCount = 0;
    std::vector<engine::Handle<WarehouseObj>> warehouseObjs;
    /// Zone (x + half, y + half) row-major → warehouse.
    std::vector<engine::Handle<WarehouseObj>> warehouseDic;
    engine::Vector3Int groundGridSize{8, 8, 0};
    engine::Vector3Int groundLayoutCount{5, 5, 0};
};

}  // namespace Island
