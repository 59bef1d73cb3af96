#pragma once
// A farm animal. It wanders in short random walks, makes its product on a timer (a work task the
// player or an animal robot collects), drops a meat pickup each time its life timer runs out (it
// stays and the timer starts again) and can be carried by the player and set down elsewhere.
// Edit mode and carrying pause timers, walking and wandering. Animals are not in the occupancy
// grid: the cell they stand on goes into their record as they stop. Both timers restart on every
// visit (the product timer from half the time away).
//
// Template: "Point" (the figure), "ProductFrame" with "Point/Icon", an Animation whose first clip
// is the idle clip and whose last is the run clip, a dynamic Rigidbody2D, tag "Product_Animal".

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/Routine.h"
#include "src/Common/BaseModel.h"
#include "src/Island/World/Actors/TaskData.h"
#include "src/Island/World/Objects/BaseMapObj.h"

namespace Island {

class MapPathingControl;
class ProductFrame;

class AnimalObj final : public engine::ComponentT<AnimalObj, BaseMapObj>, public Common::BaseModelEvent {
public:
    static constexpr std::string_view kTypeName = "AnimalObj";
    static constexpr float kOfflineRate = 0.5f;
    static constexpr float kArriveDistance = 0.2f;

    AnimalObj() = default;
    AnimalObj(const AnimalObj& other) : ComponentT(other), Common::BaseModelEvent(other) {}

    void OnInit(bool isNew) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    [[nodiscard]] bool IsTask() const override { return taskData && taskData->IsTask(); }
    void SetPos(engine::Vector3 pos) override;
    TaskStateData DoTasks(engine::Vector3 pos, float value) override;
    void BeCancelTask() override;
    void CaptureAnimal() override;
    void LetGoAnimal(engine::Vector3 worldPos) override;
    void DelaySendTask() override;
    void RefreshAnimalPoint() override;

    void UpdateData(int code) override;
    using Common::BaseModelEvent::UpdateData;
    void TechTree_R_Speed(float value) { regenerationSpeed = value; }
    void TechTree_Meat_Speed(float value) { meatSpeed = value; }

    /// One wandering decision now: plans a walk with probability 0.8 (the sequence calls it).
    void DecideWalk();
    /// Plans a walk of 3 or 4 random steps from the animal's cell; false when none is left.
    bool PlanWalk();

    [[nodiscard]] bool IsCapture() const { return isCapture; }
    [[nodiscard]] bool IsMove() const { return isMove; }
    [[nodiscard]] bool IsGrow() const { return isGrow; }
    [[nodiscard]] bool IsEdit() const { return isEdit; }
    [[nodiscard]] float CurRegenerationTime() const { return curRegenerationTime; }
    [[nodiscard]] float CurLifeTime() const { return curLifeTime; }
    [[nodiscard]] const std::vector<engine::Vector2>& MovePaths() const { return movePaths; }
    [[nodiscard]] const std::string& AnimIdleName() const { return animIdleName; }
    [[nodiscard]] const std::string& AnimRunName() const { return animRunName; }
    [[nodiscard]] const TaskDataPtr& GetTaskData() const { return taskData; }
    [[nodiscard]] engine::Transform* PointTr() const { return pointTr.Get(); }
    float moveSpeed = 2.0f;

private:
    void AddTask();
    void TaskComplete();
    void Restart();
    void PlayAnim(const std::string& name);
    void Face(engine::Vector2 target);
    void SetPointDepth(float worldY);
    void StandCell();
    engine::Routine WanderIE();

    engine::Handle<MapPathingControl> mapPathingControl;
    engine::Handle<engine::Rigidbody2D> rb;
    engine::Handle<engine::Transform> pointTr;
    engine::Handle<engine::Transform> parentTr;
    engine::Handle<engine::Animation> anim;
    engine::Vector3 pointPos;
    bool isEdit = false;
    bool isCapture = false;
    std::vector<engine::Vector2> movePaths;
    int curMoveIndex = 0;
    bool isMove = false;
    std::string animIdleName;
    std::string animRunName;
    engine::Handle<ProductFrame> productFrame;
    int animalKey = 0;
    int animalTblKey = 0;
    bool isGrow = false;
    bool isDelay = false;
    float curTaskTime = 0.0f;
    float taskTime = 0.0f;
    float taskGapTime = 0.2f;
    float curRegenerationTime = 0.0f;
    float regenerationTime = 0.0f;
    float curLifeTime = 0.0f;
    float lifeTime = 0.0f;
    int rewardType = 0;
    int rewardCount = 0;
    int meatType = 0;
    int meatLifeTime = 0;
    TaskDataPtr taskData;
    float regenerationSpeed = 0.0f;
    float meatSpeed = 0.0f;
    bool inited = false;
};

}  // namespace Island
