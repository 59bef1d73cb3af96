#pragma once
// A fishing pier on the shore. While water lies next to it, it posts a fishing task one second
// after the previous one ended; a worker (the player or a fishing robot) needs 120 s of work for
// one fish, drawn by weight when the task is posted. It faces the first water neighbour, pauses in
// edit mode and stops posting (withdrawing a pending task) while no water is next to it. A
// withdrawn task keeps the work done on it. Nothing is stored: every visit starts with the pause.

#include <string_view>

#include "src/Common/BaseModel.h"
#include "src/Island/World/Actors/TaskData.h"
#include "src/Island/World/Objects/BaseMapObj.h"

namespace Island {

class FishingPlatformObj final : public engine::ComponentT<FishingPlatformObj, BaseMapObj>,
                                 public Common::BaseModelEvent {
public:
    static constexpr std::string_view kTypeName = "FishingPlatformObj";
    static constexpr float kGapSeconds = 1.0f;
    static constexpr float kDelaySeconds = 5.0f;

    FishingPlatformObj() = default;
    FishingPlatformObj(const FishingPlatformObj& other) : ComponentT(other), Common::BaseModelEvent(other) {}

    [[nodiscard]] bool IsTask() const override { return taskData && taskData->IsTask(); }
    void OnInit() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    TaskStateData DoTasks(engine::Vector3 pos, float value) override;
    void BeCancelTask() override;
    void DelaySendTask() override;
    void BeMove() override;
    void MapGroundChange() override;
    void UpdateData(int code) override;
    using Common::BaseModelEvent::UpdateData;

    /// Restarts the pause before the next task.
    void Restart();
    /// Advances the pause by `dt` (the fixed step does this) and posts when it is over.
    void Step(float dt);

    [[nodiscard]] const TaskDataPtr& GetTaskData() const { return taskData; }
    [[nodiscard]] bool IsPause() const { return isPause; }
    [[nodiscard]] bool IsGap() const { return isGap; }
    [[nodiscard]] bool IsEdit() const { return isEdit; }
    /// A delayed re-post is pending.
    [[nodiscard]] bool IsDelay() const { return isDelay; }
    [[nodiscard]] float CurTaskTime() const { return curTaskTime; }
    [[nodiscard]] int RewardFish() const { return rewardType; }

private:
    void SendTask();
    void Withdraw();

    TaskDataPtr taskData;
    bool isEdit = false;
    bool isDelay = false;
    bool isGap = false;
    bool isPause = false;
    float curGapTime = 0.0f;
    float curTaskTime = 0.0f;
    float taskTime = 120.0f;
    float taskGapTime = 0.2f;
    int rewardType = 0;
    int rewardCount = 1;
    engine::Handle<engine::Transform> pointTr;
    bool registered = false;
};

}  // namespace Island
