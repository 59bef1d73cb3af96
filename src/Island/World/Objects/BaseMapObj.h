#pragma once
// The base of every object standing on the island grid: buildings, crops, animals, fish and meat
// pickups, trees and stones. It holds what they share (stored record, construction row, footprint,
// the result of the last work tick) and the contract the rest of the island talks to them
// through: virtual operations whose defaults do nothing. Each kind overrides what it needs.
//
// Footprint: cells (tileCallPos.x + i, tileCallPos.y + j), 0 <= i < tileWidth, 0 <= j < tileHeight,
// in axis coordinates; the object stands at the footprint's centre. Construction decides whether
// the footprint enters the occupancy grid (the row's occupancyGrid), not the object.
//
// Edit pause: objects whose work advances by itself listen to IslandModel and stop their timers
// between MapEdit_In and MapEdit_Out; the base itself does not listen.

#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/util/MathTypes.h"
#include "src/Island/World/Actors/TaskType.h"
#include "src/Island/World/Data/ConstructType.h"
#include "src/Island/World/Data/IslandRecords.h"
#include "src/Island/World/Data/TBL_Construct.h"

namespace Island {

/// The result of one work tick. rewardCount means something only when the task completed;
/// rewardType (a BpItemType value) stays from tick to tick.
struct TaskStateData {
    bool isTaskComplete = false;
    int rewardType = 0;
    int rewardCount = 0;
};

class BaseMapObj : public engine::ComponentT<BaseMapObj> {
public:
    static constexpr std::string_view kTypeName = "BaseMapObj";

    // --- the contract (defaults do nothing) ---------------------------------------------------
    /// Work to do here (the player trigger asks).
    [[nodiscard]] virtual bool IsTask() const { return isTask; }
    void SetIsTask(bool value) { isTask = value; }
    /// A pending fast task is completed on contact (fish and meat pickups).
    [[nodiscard]] virtual bool IsFastTask() const { return isFastTask; }
    [[nodiscard]] virtual int RewardType() const { return taskStateData.rewardType; }
    /// True: the backpack must take RewardType() before each tick.
    [[nodiscard]] virtual bool IsLastStep() const { return true; }
    /// Stores the record and row and takes key, footprint and category from them; task state
    /// zero; then OnInit(isNew). Called by construction right after the template is placed.
    void Init(const MapObjData& record, const TBL_ConstructData& row, bool isNew);
    virtual void OnInit(bool isNew);
    virtual void OnInit() {}
    virtual void SetPos(engine::Vector3 pos);
    /// One work tick by a worker at `pos`; `value` is the work time credited (0: the kind's own
    /// tick). The base returns taskStateData unchanged, so a plain building never completes.
    virtual TaskStateData DoTasks(engine::Vector3 pos, float value);
    virtual void BeCancelTask() {}
    virtual void CaptureAnimal() {}
    virtual void LetGoAnimal(engine::Vector3 /*worldPos*/) {}
    virtual void DelaySendTask() {}
    virtual void NewObj() {}
    /// Destroys the object's scene object (construction has already cleared its cells).
    virtual void Remove();
    virtual void BeMove() {}
    virtual void TriggerCircle() {}
    virtual void RefreshAnimalPoint() {}
    /// Once per occupied cell after land was unlocked.
    virtual void MapGroundChange() {}
    /// Whether a placed object now covers this (tree or stone) node's cell.
    virtual void MapAxisPosRefresh(bool /*isHaveObj*/) {}
    /// The action the pending task needs (tool and work animation).
    [[nodiscard]] virtual TaskExtra GetTaskExtra() const { return TaskExtra::None; }

    /// Sets the footprint corner and the record's cell (x, y; z 0).
    void RefreshPoint(engine::Vector3Int newPos);

    /// The record's serial, 0 without a record.
    [[nodiscard]] int objNumber() const { return mapObjData ? mapObjData->number : 0; }
    [[nodiscard]] const MapObjData* GetMapObjData() const { return mapObjData ? &*mapObjData : nullptr; }
    /// The construction row, nullptr before Init.
    [[nodiscard]] const TBL_ConstructData* TblData() const { return tblData ? &*tblData : nullptr; }
    [[nodiscard]] ConstructType GetConstructType() const { return constructType; }

    [[nodiscard]] int Key() const { return key; }
    [[nodiscard]] engine::Vector3Int TileCallPos() const { return tileCallPos; }
    [[nodiscard]] int TileWidth() const { return tileWidth; }
    [[nodiscard]] int TileHeight() const { return tileHeight; }
    [[nodiscard]] const TaskStateData& GetTaskStateData() const { return taskStateData; }

    TaskStateData taskStateData;

protected:
    /// One work tick of a timed task, shared by the kinds that count work in 0.2 s ticks: adds
    /// `value` (or the gap when none is given) to `curTime`; once `needTime` is reached it resets
    /// `curTime`, calls `complete` and reports the task complete.
    template <class Complete>
    TaskStateData TickTimedTask(float& curTime, float needTime, float gapTime, float value,
                                Complete&& complete) {
        if (!IsTask()) {
            taskStateData.isTaskComplete = false;
            return taskStateData;
        }
        curTime += value > 0.0f ? value : gapTime;
        // A little slack: five 0.2 s ticks make one second, whatever the float sum says.
        if (curTime + 1e-4f >= needTime) {
            curTime = 0.0f;
            complete();
            taskStateData.isTaskComplete = true;
            return taskStateData;
        }
        taskStateData.isTaskComplete = false;
        taskStateData.rewardCount = 0;
        return taskStateData;
    }

    /// A copy of the layout's record; construction writes a move into both.
    std::optional<MapObjData> mapObjData;
    std::optional<TBL_ConstructData> tblData;
    ConstructType constructType = ConstructType::Building;
    int key = 0;
    engine::Vector3Int tileCallPos;
    int tileWidth = 1;
    int tileHeight = 1;
    bool isTask = false;
    bool isFastTask = false;
};

}  // namespace Island
