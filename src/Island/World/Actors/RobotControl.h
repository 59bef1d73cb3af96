#pragma once
// The robot dispatcher of the island scene. It keeps the idle robots of each kind of work and
// pairs them with the head of that kind's task queue, one task per kind per pass: a pass every
// second, or 0.2 s after a pass that assigned something; nothing is assigned in edit mode. It
// keeps the warehouses too and divides the island into zones, one warehouse per ground block: a full robot
// carries its load to the warehouse of the block it stands in when that one has room and a path, else to the
// nearest one that does. Robots and warehouses are placed in zones by the same rule (ZoneOf), the block under
// them.
//
// Warehouse room is reserved when a robot is sent off (Reserve), so two robots never fill the
// same room twice; the robot releases it on arrival or when its trip ends otherwise.
//
// A process-wide singleton: the island start-up calls Init after the objects were restored, which
// forgets the robots of a previous visit (keeping those the restored workshop just queued) and starts the
// loop on a scene object of its own. Objects are held by handle, so a destroyed one reads as gone. Main
// thread only.

#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/util/MathTypes.h"
#include "src/Common/BaseModel.h"
#include "src/Common/Singleton.h"
#include "src/Island/World/Actors/TaskType.h"

namespace Island {

class RobotObj;
class WarehouseObj;

class RobotControl final : public Common::BaseModelEvent {
public:
    [[nodiscard]] static RobotControl& Instance() {
        return Common::detail::SingletonSlot<RobotControl>::Get(
            [] { return std::make_unique<RobotControl>(); }, [](RobotControl&) {});
    }

    /// Builds the dispatcher of the island that was just restored: the zones of the warehouses
    /// already registered.
    void Init();
    [[nodiscard]] int InitCount() const { return initCount; }

    // --- robots -------------------------------------------------------------------------------
    /// At the tail of its kind's idle queue.
    void AddIdleRobot(RobotObj* robot);
    /// A full robot: sent to a warehouse with room and a path, else waits for one.
    void AddWarehouseRobot(RobotObj* robot);
    /// Offers the head task of `kind` to its first idle robot; true when the robot took it.
    bool PublishTask(TaskType kind);
    /// Sends the waiting full robots that now find a warehouse.
    void Warehouse();
    /// One pass of the loop; true when any task was assigned.
    bool Pass();
    /// Advances the loop by `dt` seconds (its scene object does this every frame).
    void Tick(float dt);
    void UpdateData(int code) override;
    using Common::BaseModelEvent::UpdateData;

    /// A warehouse with room for `count` and a path to it from `robotWorldPos`, or none.
    struct WarehouseTrip {
        WarehouseObj* warehouse = nullptr;
        std::vector<engine::Vector2Int> path;
    };
    [[nodiscard]] WarehouseTrip GetWarehousePath(engine::Vector3 robotWorldPos, int curBpCount) const;

    [[nodiscard]] bool IsEdit() const { return isEdit; }
    [[nodiscard]] int IdleCount(TaskType kind) const;
    [[nodiscard]] int WaitingCount() const { return static_cast<int>(warehouseRobotObjs.size()); }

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
    bool registered = false;
    bool isEdit = false;
    float wait = 1.0f;
    std::map<TaskType, std::deque<engine::Handle<RobotObj>>> robotDic;
    /// The kinds in the order they first had an idle robot.
    std::vector<TaskType> kinds;
    std::vector<engine::Handle<RobotObj>> warehouseRobotObjs;
    std::vector<engine::Handle<WarehouseObj>> warehouseObjs;
    /// Zone (x + half, y + half) row-major → warehouse.
    std::vector<engine::Handle<WarehouseObj>> warehouseDic;
    engine::Vector3Int groundGridSize{8, 8, 0};
    engine::Vector3Int groundLayoutCount{5, 5, 0};
};

}  // namespace Island
