#pragma once
// A worker robot bought at the machine workshop. It serves one kind of work: the dispatcher hands
// it the head of that kind's queue, it walks the path cells to the object in fixed steps, works it
// in ticks of 0.2 s (shortened by the tech tree's robot-work bonus), keeps what the work yields
// in its load and, once the load reaches its capacity, carries it to a warehouse. In edit mode
// it stands still. Loads, positions and tasks are not stored; the load is lost when scrapped.
//
// Room in the target warehouse is reserved for the whole trip; a robot whose warehouse goes
// during the trip looks for another.
//
// Template (named by the robot row): "Point" (visual root, mirrored), "Point/Busy" (shown while
// working), "Point/Root" (animator with bools "Run" and "Work"), the tool children with their
// clips (only the tool in use is shown), a 2D body and a collider; the root is tagged
// "Character".

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/Common/BaseModel.h"
#include "src/Island/World/Actors/TaskData.h"
#include "src/Island/World/Actors/WorkAnimData.h"
#include "src/Island/World/Data/IslandPrefs.h"

namespace Island {

class WarehouseObj;

class RobotObj final : public engine::ComponentT<RobotObj>, public Common::BaseModelEvent {
public:
    static constexpr std::string_view kTypeName = "RobotObj";
    static constexpr float kNear = 0.5f;
    static constexpr int kTechWork = 9;
    static constexpr int kTechMove = 10;

    RobotObj() = default;
    RobotObj(const RobotObj& other) : ComponentT(other), Common::BaseModelEvent(other) {}

    /// Set-up with robot row `robotType`; the robot then waits in its kind's idle queue.
    void Init(int robotType);
    /// Takes the task when its object exists and can be reached (or is next to the robot).
    bool SetTask(const TaskDataPtr& task);
    /// Starts a delivery trip along `path`; false when the warehouse has no room left.
    bool SetWarehouseTarget(WarehouseObj* warehouse, std::vector<engine::Vector2Int> path);
    /// Scrapped by the workshop: its task goes back to the object, its load is lost.
    void Die();
    /// One fixed step of the robot's life (FixedUpdate runs it with the fixed step).
    void Step(float dt);
    void FixedUpdate() override;
    void OnDestroy() override;
    void UpdateData(int code) override;
    using Common::BaseModelEvent::UpdateData;
    void TechTree_TaskSpeed(float value) { tree_TaskSpeed = value; }
    void TechTree_MoveSpeed(float value) { tree_MoveSpeed = value; }

    [[nodiscard]] TaskType GetTaskType() const { return taskType; }
    [[nodiscard]] int Key() const { return key; }
    [[nodiscard]] int CurBpCount() const { return curBpCount; }
    [[nodiscard]] int BpCapacity() const { return bpCapacity; }
    [[nodiscard]] const WarehouseBpDic& BpRewardDic() const { return bpRewardDic; }
    [[nodiscard]] bool IsMove() const { return isMove; }
    [[nodiscard]] bool IsDoTasks() const { return isDoTasks; }
    [[nodiscard]] bool IsDelivering() const { return static_cast<bool>(warehouseObj); }
    [[nodiscard]] const TaskDataPtr& TargetTask() const { return targetTaskData; }
    [[nodiscard]] float MoveSpeed() const { return moveSpeed; }
    /// The tool clip playing, "" for none.
    [[nodiscard]] const std::string& ToolPlaying() const { return toolPlaying; }

private:
    void MoveStep(float dt);
    void StopBody();
    void StartDoTasks();
    void ContinueDoTasks();
    void CancelTask();
    void GiveWarehouse();
    void ReleaseRoom();
    /// After edit mode: a target moved meanwhile is walked to where it stands now.
    void FollowMovedTarget();
    void SetRun(bool value);
    void SetWork(bool value);
    void PlayTool(ToolAnimType type);
    /// Shows the tool of `type` in the robot's hand and hides the others (Normal: none).
    void ShowTool(ToolAnimType type);

    engine::Handle<engine::Rigidbody2D> rb;
    engine::Handle<engine::Transform> pointTr;
    engine::Handle<engine::GameObject> busyObj;
    engine::Handle<engine::Animator> anim;
    std::map<ToolAnimType, engine::Handle<engine::Animation>> workAnimDic;
    engine::Vector3 curScale{1.0f, 1.0f, 1.0f};
    int key = 0;
    TaskType taskType = TaskType::None;
    float moveSpeed = 5.0f;
    bool isMove = false;
    bool isDoTasks = false;
    float curTaskGapTime = 0.0f;
    float taskGapTime = 0.2f;
    TaskDataPtr targetTaskData;
    /// Where the task's object or the trip's warehouse stood when the path was made.
    engine::Vector3 targetPos;
    std::vector<engine::Vector2Int> movePaths;
    size_t curMoveIndex = 0;
    engine::Handle<WarehouseObj> warehouseObj;
    /// Room kept in warehouseObj for this trip.
    int reservedRoom = 0;
    bool delivering = false;
    int bpCapacity = 0;
    int curBpCount = 0;
    WarehouseBpDic bpRewardDic;
    bool isEdit = false;
    float tree_TaskSpeed = 0.0f;
    float tree_MoveSpeed = 0.0f;
    std::string toolPlaying;
    bool registered = false;
};

}  // namespace Island
