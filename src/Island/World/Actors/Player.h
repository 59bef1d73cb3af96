#pragma once
// The island's player character: walks by the joystick inside `Bounds`, keeps the figure's depth
// and facing, tracks the grid cell it stands on so the island bar can offer fishing at the shore,
// opens a building when the joystick is released inside its trigger circle, plays the run, idle
// and work animations, and serves the bar's capture, let-go and fishing buttons. Its hands are
// the PlayerTrigger on the child "Trigger". Nothing of it is saved.
//
// Template "MapObj/Obj/Other/Player": a Rigidbody2D and a BoxCollider2D (its size is the probe for
// trigger circles), "Point" (the figure), "Point/Busy" (shown while an object is worked),
// "Point/Boy" (an Animator: bool "Run", states "Idle" and "Work_" + ToolAnimType name, triggers
// "FishThrow", "FishCollecting", "FishCollect"), "Trigger" (PlayerTrigger and its collider).
//
// Instance() is the character of the island scene shown now; before one exists it is an inert
// stand-in whose Init only logs.

#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Bounds.h"
#include "engine/util/MathTypes.h"
#include "src/Island/Panels/Bars/JoystickCallBack.h"
#include "src/Island/World/Objects/BaseMapObj.h"

namespace Island {

class FishingRod;
class PlayerTrigger;
class UIMain_Island;

class Player final : public engine::ComponentT<Player> {
public:
    static constexpr std::string_view kTypeName = "Player";
    static constexpr float kMoveSpeed = 5.0f;
    static constexpr float kDragDeadZone = 0.1f;

    Player() = default;
    Player(const Player& other) : ComponentT(other), Bounds(other.Bounds), moveSpeed(other.moveSpeed) {}
    ~Player() override;

    [[nodiscard]] static Player& Instance();
    /// The live character, nullptr when none.
    [[nodiscard]] static Player* Current() { return instance; }

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    /// Once by the island start-up, after the island bar is open.
    void Init();
    void JoystickDir(JoystickActionType joystickActionType, engine::Vector2 dir);
    void SetTaskMapObj(BaseMapObj* taskObj);
    /// Plays "Work_" + name from its start at speed 1 + speed.
    void PlayWorkAnim(const std::string& name, float speed);
    void PlayIdleAnim();
    void EnterWorkAnim();
    void ExitWorkAnim();
    void CaptureAnimal();
    void LetGoAnimal();
    /// Opens the fishing game with the rod (made on the first call).
    void Fishing();
    void TechTree_MoveSpeed(float value) { tree_MoveSpeed = value; }
    void TechTree_TaskSpeed(float value) { tree_TaskSpeed = value; }
    void Reward(int rewardType, int rewardCount);
    void SetMove(bool move) { isMove = move; }
    [[nodiscard]] engine::Vector3 ApplyBounds(engine::Vector3 position) const;

    /// Axis cell of a world point, halves to even.
    [[nodiscard]] static engine::Vector2Int AxisCell(float x, float y, float halfWidht, float halfHeight);

    [[nodiscard]] engine::Transform* PointTr() const { return pointTr.Get(); }
    [[nodiscard]] bool IsMove() const { return isMove; }
    [[nodiscard]] bool IsInit() const { return initDone; }
    [[nodiscard]] bool IsFishingAxis() const { return isFishingAxis; }
    [[nodiscard]] engine::Vector2Int CurAxisPos() const { return curAxisPos; }
    [[nodiscard]] engine::Vector2 Dir() const { return dir; }
    [[nodiscard]] BaseMapObj* TaskObj() const { return taskObj.Get(); }
    [[nodiscard]] PlayerTrigger* Trigger() const;
    [[nodiscard]] engine::Animator* Anim() const { return anim.Get(); }
    [[nodiscard]] FishingRod* Rod() const;

    engine::Bounds Bounds{{0.0f, 0.0f, 0.0f}, {196.0f, 196.0f, 0.0f}};
    float moveSpeed = kMoveSpeed;

private:
    void RefreshPointTr();
    void SetRun(bool run);

    static Player* instance;

    engine::Handle<engine::Rigidbody2D> rb;
    engine::Vector2 dir;
    bool isMove = false;
    engine::Handle<engine::Transform> pointTr;
    engine::Vector3 lastScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 curScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 pointPos;
    engine::Handle<engine::BoxCollider2D> boxColl;
    uint32_t layerMask_TriggerCircle = 0;
    engine::Handle<engine::GameObject> busy;
    engine::Handle<BaseMapObj> taskObj;
    engine::Handle<PlayerTrigger> playerTrigger;
    engine::Vector2Int lastAxisPos{INT32_MIN, INT32_MIN};
    engine::Vector2Int curAxisPos;
    float halfWidht = 1.0f;
    float halfHeight = 0.65f;
    UIMain_Island* uIMain = nullptr;
    bool isFishingAxis = false;
    engine::Vector2Int seaArrayPos;
    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::Component> rod;
    float tree_MoveSpeed = 0.0f;
    float tree_TaskSpeed = 0.0f;
    bool initDone = false;
};

}  // namespace Island
