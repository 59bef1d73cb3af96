#pragma once
// A piece of meat an animal dropped. It hops a little away from the animal, posts an Animal task
// (robots fetch it; the player's trigger picks it up on contact, a fast task) and ages in the
// fixed step: from half its life a "Stinky" overlay fades in, and at the end it shrinks, rises
// and goes back to its pool. Edit mode pauses the ageing. Nothing is saved.
//
// Pooled per animal key: Build takes a pooled piece or makes one from "MapObj/Obj/Other/Meat_" +
// key (children "Img" and "Stinky", a 2D collider, tag "Product").

#include <string_view>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "src/Common/BaseModel.h"
#include "src/Island/World/Actors/TaskData.h"
#include "src/Island/World/Objects/BaseMapObj.h"

namespace Island {

class MeatObj final : public engine::ComponentT<MeatObj, BaseMapObj>, public Common::BaseModelEvent {
public:
    static constexpr std::string_view kTypeName = "MeatObj";
    static constexpr float kHopTime = 0.3f;

    MeatObj() { isFastTask = true; }
    MeatObj(const MeatObj& other) : ComponentT(other), Common::BaseModelEvent(other) { isFastTask = true; }

    /// A piece of `meatType` from animal `animKey` at `pos` (z: the depth of its y).
    static MeatObj* Build(int animKey, int meatType, int meatLifeTime, engine::Vector3 pos);
    static void Recycle(MeatObj* meat);
    [[nodiscard]] static int PoolCount(int animKey);

    void MeatInit(int animKey, int meatType, int meatLifeTime);
    void MeatStart();
    void AddTask();

    void FixedUpdate() override;
    void OnDestroy() override;
    void UpdateData(int code) override;
    using Common::BaseModelEvent::UpdateData;

    [[nodiscard]] bool IsTask() const override { return taskData && taskData->IsTask(); }
    TaskStateData DoTasks(engine::Vector3 pos, float value) override;

    [[nodiscard]] bool IsLife() const { return isLife; }
    [[nodiscard]] bool IsStinky() const { return isStinky; }
    [[nodiscard]] float CurLifeTime() const { return curLifeTime; }
    [[nodiscard]] float StinkyAlpha() const { return stinkyColor.a; }
    [[nodiscard]] int AnimKey() const { return animKey; }
    [[nodiscard]] const TaskDataPtr& GetTaskData() const { return taskData; }

private:
    void Expire();
    void KillTweens();

    bool isEdit = false;
    bool isLife = false;
    int animKey = 0;
    float curLifeTime = 0.0f;
    float lifeTime = 0.0f;
    float stinkyTime = 0.0f;
    int meatType = 0;
    TaskDataPtr taskData;
    engine::Handle<engine::Collider2D> col;
    bool isStinky = false;
    engine::Handle<engine::SpriteRenderer> stinky;
    engine::Color stinkyColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool listening = false;
    std::vector<engine::Tween> tweens;
};

}  // namespace Island
