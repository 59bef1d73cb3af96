#pragma once
// A crop plot: one to nine plants of one crop running a fixed cycle. Hoe the empty plot, grow
// through the crop's looks, water it once on entering step 3, grow to maturity, harvest with the
// sickle, and start again empty. Each action is a work task (a farm robot or the player works
// it); the harvest pays the product and experience. Growth runs in real time while the island is
// shown, sped up by the tech tree, paused in edit mode; it is stored in whole seconds when the
// plot goes (scene unload, removal) or the app pauses, and catches up at half speed for the time
// away: without a farm robot only up to the watering point.
//
// Steps (T total seconds, S looks): n(t) = floor(min(t, T) / T × (S − 1)) + 1 for t > 0, so 1 … S;
// step 0 is the empty plot. Step n begins at (n − 1) × T / (S − 1); the watering point W is the
// beginning of step 3. A plot with S <= 3 is never watered.
//
// Template: children "Crop (0)" … "Crop (8)" (sprite renderers), "Dry", "ProductFrame"; a 2D
// collider, enabled exactly while an action is posted; tag "Product".

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "src/Common/BaseModel.h"
#include "src/Island/World/Actors/TaskData.h"
#include "src/Island/World/Objects/BaseMapObj.h"

namespace Island {

class ProductFrame;

class CropObj final : public engine::ComponentT<CropObj, BaseMapObj>, public Common::BaseModelEvent {
public:
    static constexpr std::string_view kTypeName = "CropObj";
    static constexpr int kMaxCount = 9;
    static constexpr int kWaterStep = 3;
    static constexpr float kOfflineRate = 0.5f;
    static constexpr int kFarmRobot = 1;

    CropObj() = default;
    CropObj(const CropObj& other) : ComponentT(other), Common::BaseModelEvent(other) {}

    void OnInit(bool isNew) override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    [[nodiscard]] bool IsTask() const override { return taskData && taskData->IsTask(); }
    /// Only the harvest asks the backpack for room.
    [[nodiscard]] bool IsLastStep() const override { return curNumber >= totalStep; }
    [[nodiscard]] TaskExtra GetTaskExtra() const override {
        return taskData ? taskData->extra : TaskExtra::None;
    }
    TaskStateData DoTasks(engine::Vector3 pos, float value) override;
    void BeCancelTask() override;
    void DelaySendTask() override;

    void UpdateData(int code) override;
    using Common::BaseModelEvent::UpdateData;
    void TechTree_Speed(float value) { growSpeed = value; }
    void TechTree_Output(float value) { outputValue = value; }
    /// A reward popup at the plot and the product into the backpack.
    void Reward();

    /// Step of growth time `time` (0 for time <= 0).
    [[nodiscard]] static int GetNumber(float time, float totalTime, int totalStep);
    /// Growth time at which step `number` begins.
    [[nodiscard]] static float GetTime(int number, float totalTime, int totalStep);
    [[nodiscard]] int GetNumber(float time) const { return GetNumber(time, totalTime, totalStep); }
    [[nodiscard]] float GetTime(int number) const { return GetTime(number, totalTime, totalStep); }
    /// The watering point W.
    [[nodiscard]] float WaterTime() const;

    [[nodiscard]] float CurTime() const { return curTime; }
    [[nodiscard]] int CurNumber() const { return curNumber; }
    [[nodiscard]] int TotalStep() const { return totalStep; }
    [[nodiscard]] bool IsGrow() const { return isGrow; }
    [[nodiscard]] bool IsDry() const { return isDry; }
    [[nodiscard]] bool IsNotWatering() const { return isNotWatering; }
    [[nodiscard]] bool IsEdit() const { return isEdit; }
    [[nodiscard]] int Count() const { return count; }
    [[nodiscard]] const std::vector<engine::Handle<engine::SpriteRenderer>>& Crops() const { return crops; }
    [[nodiscard]] const TaskDataPtr& GetTaskData() const { return taskData; }

private:
    void InitRestart(bool isNew);
    void EnterStep();
    void AddTask(TaskExtra extra);
    void TaskComplete();
    void Restart();
    void ShowCrops(bool show);
    void SetLook(int index);
    void SetDryShown(bool shown);
    void SetFrameShown(bool shown);
    void SaveTime();

    std::vector<engine::Handle<engine::SpriteRenderer>> crops;
    std::vector<engine::Vector3> points;
    int count = kMaxCount;
    int cropKey = 0;
    float totalTime = 0.0f;
    float curTime = 0.0f;
    bool isGrow = false;
    std::vector<std::string> resNames;
    int rewardCount = 0;
    int rewardType = 0;
    int totalStep = 0;
    int curNumber = 0;
    bool isDry = false;
    bool isDelay = false;
    engine::Handle<engine::GameObject> dryObj;
    float curTaskTime = 0.0f;
    float taskTime = 0.0f;
    float taskGapTime = 0.2f;
    engine::Handle<engine::Collider2D> col;
    TaskDataPtr taskData;
    bool isEdit = false;
    engine::Handle<ProductFrame> productFrame;
    std::shared_ptr<engine::Sprite> sprite;
    float growSpeed = 0.0f;
    float outputValue = 0.0f;
    bool isNotWatering = false;
    bool inited = false;
};

}  // namespace Island
