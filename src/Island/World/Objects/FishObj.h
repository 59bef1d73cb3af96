#pragma once
// A caught fish lying on the ground: made by the fishing game, it grows in at its start point,
// flies to where it lands and then posts a Fish task, so a robot fetches it or the player's trigger
// picks it up on contact (a fast task: no tool, no work time). It never expires; fish still lying
// there are gone when the island unloads (nothing is saved).
//
// Pooled: Build takes a pooled fish or makes one from "MapObj/Obj/Other/Fish" (child "Img", a
// 2D collider, tag "Product"); the pick-up flies it to the collector and returns it to the pool.

#include <string_view>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "src/Island/World/Actors/TaskData.h"
#include "src/Island/World/Objects/BaseMapObj.h"

namespace Island {

class FishObj final : public engine::ComponentT<FishObj, BaseMapObj> {
public:
    static constexpr std::string_view kTypeName = "FishObj";
    static constexpr float kGrowTime = 0.4f;
    static constexpr float kFlyTime = 0.5f;
    static constexpr float kPickTime = 0.3f;

    FishObj() { isFastTask = true; }
    FishObj(const FishObj& other) : ComponentT(other) { isFastTask = true; }

    /// A fish of item `fishKey` appearing at `startPos` and landing at `targetPos`.
    static FishObj* Build(int fishKey, engine::Vector3 startPos, engine::Vector3 targetPos);
    /// Hides the fish and keeps it for the next Build.
    static void Recycle(FishObj* fish);
    /// Pooled fish waiting for reuse (tests).
    [[nodiscard]] static int PoolCount();

    /// Once per pooled object.
    void FishInit();
    /// Each use, after the pool has placed it at its start point.
    void FishStart(int fishKey, engine::Vector3 targetPos);
    void AddTask();

    [[nodiscard]] bool IsTask() const override { return taskData && taskData->IsTask(); }
    TaskStateData DoTasks(engine::Vector3 pos, float value) override;

    [[nodiscard]] int FishKey() const { return fishKey; }
    [[nodiscard]] const TaskDataPtr& GetTaskData() const { return taskData; }

private:
    void TaskComplete(engine::Vector3 pos);
    void KillTweens();

    TaskDataPtr taskData;
    engine::Handle<engine::Collider2D> col;
    engine::Handle<engine::SpriteRenderer> img;
    int fishKey = 0;
    std::vector<engine::Tween> tweens;
};

}  // namespace Island
