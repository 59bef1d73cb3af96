#pragma once
// A tree or a stone growing on the unlocked ground (construct keys 10001, 10002; category Res).
// It posts its work task at once (trees want the axe, stones the pick); when its work is done it
// falls, pays its item and a little experience, regrows after the row's time and posts again.
// A placed object covering its cell hides it and withdraws its task until uncovered.
//
// A felled node is workable again only once it has regrown, and it stands in its queue at most
// once while pending. Needs the child "Point" (the visible tree or stone) and a 2D collider,
// enabled exactly while the task is posted. Nodes are rebuilt each visit; nothing is saved.

#include <memory>
#include <string_view>

#include "engine/physics/Collider2D.h"
#include "engine/routine/Routine.h"
#include "src/Island/World/Actors/TaskData.h"
#include "src/Island/World/Objects/BaseMapObj.h"

namespace Island {

class ResOutputObj final : public engine::ComponentT<ResOutputObj, BaseMapObj> {
public:
    static constexpr std::string_view kTypeName = "ResOutputObj";
    /// Experience for a felled tree (wood) and for anything else.
    static constexpr int kWoodEx = 2;
    static constexpr int kStoneEx = 4;

    ResOutputObj() = default;
    ResOutputObj(const ResOutputObj& other) : ComponentT(other) {}

    void OnInit() override;
    [[nodiscard]] bool IsTask() const override { return taskData && taskData->IsTask(); }
    [[nodiscard]] TaskExtra GetTaskExtra() const override {
        return taskData ? taskData->extra : TaskExtra::None;
    }
    TaskStateData DoTasks(engine::Vector3 pos, float value) override;
    void MapAxisPosRefresh(bool isHaveObj) override;

    [[nodiscard]] const TaskDataPtr& GetTaskData() const { return taskData; }
    [[nodiscard]] bool IsCovered() const { return covered; }
    [[nodiscard]] bool IsFelled() const { return felled; }
    [[nodiscard]] float CurTaskTime() const { return curTaskTime; }
    [[nodiscard]] float TaskTime() const { return taskTime; }

    /// Runs the regrowth now (tests; normally a delayed call after the row's time).
    void Regrowth();

private:
    void AddTask();
    void TaskComplete();

    float curTaskTime = 0.0f;
    float taskTime = 0.0f;
    float taskGapTime = 0.2f;
    engine::Handle<engine::Transform> pointTr;
    int rewardType = 0;
    int rewardCount = 0;
    float regenerationTime = 0.0f;
    engine::Handle<engine::Collider2D> col;
    TaskDataPtr taskData;
    bool covered = false;
    bool felled = false;
    engine::RoutineHandle regrowCall;
};

}  // namespace Island
