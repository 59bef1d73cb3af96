#pragma once
// The player's hands, on the character's child "Trigger" (a 2D trigger collider). It keeps the
// objects in reach (tags "Product" and "Product_Animal", in order of entry), collects a pickup
// the moment it is the nearest object, works the nearest object with a pending task in one-second
// tool cycles when the player owns the tool, pays each completed task into the backpack, and
// carries up to three animals for the island bar's capture and let-go buttons. It talks to the
// objects only through the map-object contract.
//
// Edit mode freezes it without resetting; leaving resumes a running cycle where it stopped.
// A missing tool drops the object from reach until it re-enters. A full backpack ends the work
// with one "背包已满" toast per object until the backpack changes or the object leaves.

#include <array>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "src/Common/BaseModel.h"
#include "src/Island/World/Actors/WorkAnimData.h"
#include "src/Island/World/Objects/BaseMapObj.h"

namespace Island {

class Player;
class UIMain_Island;

class PlayerTrigger final : public engine::ComponentT<PlayerTrigger>, public Common::BaseModelEvent {
public:
    static constexpr std::string_view kTypeName = "PlayerTrigger";
    static constexpr int kMaxHoldAnimalCount = 3;
    /// The tool sound comes this long before a cycle ends.
    static constexpr float kSoundLead = 0.4f;

    PlayerTrigger() = default;
    PlayerTrigger(const PlayerTrigger& other) : ComponentT(other), Common::BaseModelEvent(other) {}

    void Init(Player* player, UIMain_Island* uIMain);
    void CaptureAnimal();
    void LetGoAnimal();

    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnDestroy() override;

    void UpdateData(int code) override;
    using Common::BaseModelEvent::UpdateData;
    void TechTree_TaskSpeed(float value) { tree_TaskSpeed = value; }

    /// Length of the animator's clip named "Pick", 1 without one (work cycles keep their 1 s).
    [[nodiscard]] static float GetAnimLength(const engine::Animator* animator);
    /// The tool, sound and notice of each task action.
    [[nodiscard]] static ToolAnimType ToolAnimOf(TaskExtra extra);
    [[nodiscard]] static int SoundOf(TaskExtra extra);
    [[nodiscard]] static std::string_view NoticeOf(TaskExtra extra);

    [[nodiscard]] engine::Transform* GetNearestObj() const;
    [[nodiscard]] engine::Transform* GetNearestAnimal() const;
    [[nodiscard]] int NearbyCount() const { return static_cast<int>(nearbyObjs.size()); }
    [[nodiscard]] int NearbyAnimalCount() const { return static_cast<int>(nearbyAnimals.size()); }
    [[nodiscard]] int HoldAnimalCount() const { return static_cast<int>(holdAnimals.size()); }
    [[nodiscard]] BaseMapObj* NearestMapObj() const { return nearestMapObj.Get(); }
    [[nodiscard]] bool IsWorkAnim() const { return isWorkAnim; }
    [[nodiscard]] bool IsEdit() const { return isEdit; }
    [[nodiscard]] const WorkAnimData* CurWorkData() const { return curWorkData; }
    [[nodiscard]] float CurTaskGapTime() const { return curTaskGapTime; }
    [[nodiscard]] float TaskGapTime() const { return taskGapTime; }

private:
    void InitAnim();
    void RefreshCurAnimal();
    void PlayWorkAnim();
    void CompleteOnceTask();
    void EndWorkAnim();
    void EndLastWorkAnim();
    void LeaveLastWorkAnim();
    bool PD_IsHaveTool(BaseMapObj* obj, engine::Transform* tr);
    void Reward(int rewardType, int rewardCount);
    void Remove(std::vector<engine::Handle<engine::Transform>>& list, engine::Transform* tr);
    [[nodiscard]] static engine::Transform* Nearest(
        const std::vector<engine::Handle<engine::Transform>>& list, engine::Vector3 from);
    [[nodiscard]] static BaseMapObj* MapObjOf(engine::Transform* tr);

    engine::Handle<Player> player;
    std::vector<engine::Handle<engine::Transform>> nearbyObjs;
    std::vector<engine::Handle<engine::Transform>> nearbyAnimals;
    std::vector<engine::Handle<BaseMapObj>> holdAnimals;
    int maxHoldAnimalCount = kMaxHoldAnimalCount;
    engine::Handle<engine::Transform> nearestObj;
    engine::Handle<BaseMapObj> nearestMapObj;
    float curTaskGapTime = 0.0f;
    bool isAudio = true;
    float taskGapTime = 0.2f;
    bool isEdit = false;
    UIMain_Island* uIMain = nullptr;
    float tree_TaskSpeed = 0.0f;
    bool isWorkAnim = false;
    std::array<WorkAnimData, 6> workAnimDic{};
    const WorkAnimData* curWorkData = nullptr;
    /// The object the last "背包已满" was shown for and the backpack state it saw.
    engine::Handle<BaseMapObj> fullNoticeObj;
    bool listening = false;
};

}  // namespace Island
