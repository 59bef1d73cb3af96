/*
 * Moves the island's character and starts what it does: opening map objects, fishing and
 * collecting rewards. The joystick calls JoystickDir, which just records direction and state;
 * FixedUpdate then moves the body and updates depth, facing and grid cell, and tells the main
 * window when the character starts or stops facing a fishing cell. Init must follow Awake, because
 * it finds the children and connects the joystick, trigger and tech tree. Child objects are held
 * through handles and tested at each use, so a template lacking one loses that feature alone.
 */
#include "src/Island/World/Actors/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/routine/Coroutines.h"
#include "engine/routine/Waits.h"
#include "engine/util/Mathf.h"
#include "src/Island/Panels/Bars/UIJoystick.h"
#include "src/Island/Panels/Bars/UIMain_Island.h"
#include "src/Island/Panels/MiniGames/UIFishing.h"
#include "src/Island/World/Actors/FishingRod.h"
#include "src/Island/World/Actors/PlayerTrigger.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Data/TBL_TechTree.h"
#include "src/Island/World/Grid/MapGroundControl.h"
#include "src/Island/World/Grid/UtilsIsland.h"
#include "src/Island/World/Scene/BaseFx.h"
#include "src/Island/World/Scene/FxControl.h"
#include "src/Island/World/Scene/ResIslandMgr.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {

Player* Player::instance = nullptr;

namespace {

constexpr int kTechTaskSpeed = 11;
constexpr int kTechMoveSpeed = 12;
constexpr float kDepthSettleSeconds = 1.0f;
constexpr float kRewardShowTime = 2.0f;

// Repeats the refresh at the end of each frame until about a second has passed, so a position set
// shortly after Init still reaches the depth. With frames of 0.25 s it runs four times. The handle
// is tested after every wait because the refresh passed by Init uses a bare pointer to the player.
engine::Routine RefreshPointIE(engine::Handle<Player> player, std::function<void()> refresh) {
    float elapsed = 0.0f;
    while (elapsed < kDepthSettleSeconds) {
        co_await engine::WaitForEndOfFrame();
        if (!player) co_return;
        refresh();
        elapsed += engine::Time::deltaTime;
    }
}

}  // namespace

Player::~Player() {
    if (instance == this) instance = nullptr;
}

Player& Player::Instance() {
    // The inert object is never stored in `instance`, so a character that wakes later takes over.
    // Don't keep the returned reference across scenes.
    if (instance) return *instance;
    // No character in this scene: an inert one answers (its Init only logs).
    static Player inert;
    return inert;
}

void Player::Awake() {
    instance = this;
}

void Player::OnDestroy() {
    // Another character may already have put itself here in Awake; clearing without the test would
    // drop it.
    if (instance == this) instance = nullptr;
}

PlayerTrigger* Player::Trigger() const {
    return playerTrigger.Get();
}

FishingRod* Player::Rod() const {
    return dynamic_cast<FishingRod*>(rod.Get());
}

void Player::Init() {
    if (!gameObject()) {
        engine::Log::Warning("Player: the island scene has no player character");
        return;
    }
    layerMask_TriggerCircle = engine::Layers::GetMask("TriggerCircle");
    // Assigned, not added, so the character initialised last gets the input. The handle makes the
    // callback do nothing once that character is gone.
    VelkResFrame::UIMgr::GetUI<UIJoystick>().joystickCallBack =
        [h = engine::Handle<Player>(this)](JoystickActionType type, engine::Vector2 d) {
            if (auto* p = h.Get()) p->JoystickDir(type, d);
        };
    rb = GetComponent<engine::Rigidbody2D>();
    if (engine::Transform* p = transform()->Find("Point")) pointTr = p;
    if (engine::Transform* b = transform()->Find("Point/Busy")) {
        busy = b->gameObject();
        b->gameObject()->SetActive(false);
    }
    boxColl = GetComponent<engine::BoxCollider2D>();
    if (engine::Transform* boy = transform()->Find("Point/Boy")) anim = boy->GetComponent<engine::Animator>();
    // Fetched before the trigger's Init, which is given this pointer.
    uIMain = &VelkResFrame::UIMgr::GetUI<UIMain_Island>();
    if (engine::Transform* t = transform()->Find("Trigger")) playerTrigger = t->GetComponent<PlayerTrigger>();
    if (auto* trigger = playerTrigger.Get()) trigger->Init(this, uIMain);
    engine::StartCoroutine(this, RefreshPointIE(this, [this] { RefreshPointTr(); }));
    halfWidht = UtilsIsland::HalfWidht();
    halfHeight = UtilsIsland::HalfHeight();
    // Keeps the size the template gives; later code changes just the sign of x to turn the
    // character.
    if (engine::Transform* p = pointTr.Get()) curScale = lastScale = p->localScale();
    auto& tech = TBL_TechTree::Instance();
    tech.AddAction(kTechMoveSpeed, *this, [h = engine::Handle<Player>(this)](float v) {
        if (auto* p = h.Get()) p->TechTree_MoveSpeed(v);
    });
    tech.AddAction(kTechTaskSpeed, *this, [h = engine::Handle<Player>(this)](float v) {
        if (auto* p = h.Get()) p->TechTree_TaskSpeed(v);
    });
    initDone = true;
}

void Player::RefreshPointTr() {
    // Depth goes into the local z of "Point", so the root, which physics moves, keeps its own z.
    // The local x and y are reset to 0.
    pointPos = {0.0f, 0.0f, UtilsIsland::ToZ(transform()->position().y)};
    if (engine::Transform* p = pointTr.Get()) p->SetLocalPosition(pointPos);
}

void Player::SetRun(bool run) {
    if (auto* a = anim.Get()) a->SetBool("Run", run);
}

void Player::JoystickDir(JoystickActionType type, engine::Vector2 d) {
    engine::Rigidbody2D* body = rb.Get();
    switch (type) {
        case JoystickActionType::Stop:
            if (body) body->SetVelocity({0.0f, 0.0f});
            isMove = false;
            SetRun(false);
            break;
        // Letting go stops the character and then opens what it stands on; Stop does the first
        // part alone.
        case JoystickActionType::Up: {
            if (body) body->SetVelocity({0.0f, 0.0f});
            isMove = false;
            SetRun(false);
            const engine::Vector3 p = transform()->position();
            engine::BoxCollider2D* box = boxColl.Get();
            const engine::Vector2 size = box ? box->size() : engine::Vector2{1.0f, 1.0f};
            // Gives one collider, so where circles overlap a single object is opened. The map
            // object is looked for on the circle's direct parent.
            engine::Collider2D* hit =
                engine::Physics2D::OverlapBox({p.x, p.y}, size, 0.0f, layerMask_TriggerCircle);
            if (!hit) break;
            engine::Transform* parent = hit->transform()->parent();
            // A circle without a map object above it opens nothing.
            BaseMapObj* obj = parent ? parent->GetComponent<BaseMapObj>() : nullptr;
            if (obj)
                obj->TriggerCircle();
            else
                engine::Log::Warning("Player: a trigger circle without a map object: ",
                                     hit->gameObject()->name());
            break;
        }
        case JoystickActionType::Drag:
            // The run flag is set just when moving starts or ends, not on each drag event. A pull
            // no longer than the dead zone counts as standing still.
            if (d.magnitude() > kDragDeadZone) {
                if (!isMove) SetRun(true);
                dir = d;
                isMove = true;
            } else {
                if (isMove) SetRun(false);
                isMove = false;
                dir = {};
            }
            break;
        case JoystickActionType::Down:
            if (body) body->SetVelocity({0.0f, 0.0f});
            dir = {};
            break;
    }
}

engine::Vector2Int Player::AxisCell(float x, float y, float hw, float hh) {
    // Turns a world position into a diamond grid cell, rounding to the nearest centre. With hw 1
    // and hh 0.5, the point (1, 0.5) gives (1 + 1) / 2 = 1 and (1 - 1) / 2 = 0, so cell (1, 0).
    // Both half sizes must be non-zero.
    return {engine::Mathf::RoundToInt((x / hw + y / hh) / 2.0f),
            engine::Mathf::RoundToInt((y / hh - x / hw) / 2.0f)};
}

engine::Vector3 Player::ApplyBounds(engine::Vector3 p) const {
    const engine::Vector3 mn = Bounds.min(), mx = Bounds.max();
    // std::clamp needs min no greater than max on both axes, so Bounds has to be a proper box
    // before the character moves.
    return {std::clamp(p.x, mn.x, mx.x), std::clamp(p.y, mn.y, mx.y), p.z};
}

void Player::FixedUpdate() {
    if (!isMove) return;
    const float len = dir.magnitude();
    // Scaled to length 1, so a longer pull does not walk faster. The test avoids dividing by a
    // length near zero.
    const engine::Vector2 d = len > 0.00001f ? dir * (1.0f / len) : engine::Vector2{};
    // The tech bonus is a fraction: with moveSpeed 5, a step of 0.02 s and a bonus of 0.2, the
    // character moves 0.02 * 5 * 1.2 = 0.12 units.
    const float step = engine::Time::fixedDeltaTime * moveSpeed * (1.0f + tree_MoveSpeed);
    engine::Rigidbody2D* body = rb.Get();
    const engine::Vector3 here = transform()->position();
    const engine::Vector2 from = body ? body->position() : engine::Vector2{here.x, here.y};
    const engine::Vector3 target = ApplyBounds({from.x + d.x * step, from.y + d.y * step, 0.0f});
    if (body)
        body->MovePosition({target.x, target.y});
    else
        transform()->SetPosition({target.x, target.y, here.z});
    // Depth and cell below come from the target, not the transform, so they do not depend on when
    // the body carries out the move.
    pointPos.z = UtilsIsland::ToZ(target.y);
    // A negative x scale means facing left. A straight up or down drag has x = 0 and turns the
    // character right.
    curScale.x = dir.x >= 0.0f ? std::abs(curScale.x) : -std::abs(curScale.x);
    if (engine::Transform* p = pointTr.Get()) {
        p->SetLocalPosition(pointPos);
        p->SetLocalScale(curScale);
    }
    curAxisPos = AxisCell(target.x, target.y, halfWidht, halfHeight);
    // The sea lookup runs again just when the cell or the facing changes. Comparing the floats
    // exactly works because x only switches sign.
    if (curAxisPos.x == lastAxisPos.x && curAxisPos.y == lastAxisPos.y && curScale.x == lastScale.x) return;
    lastAxisPos = curAxisPos;
    lastScale = curScale;
    // Stays false when there is no ground control, which also ends an earlier fishing state.
    bool isSea = false;
    if (auto* ground = MapGroundControl::Instance())
        ground->GetSeaFishingArrayPos({curAxisPos.x, curAxisPos.y, 0}, curScale.x < 0.0f, isSea, seaArrayPos);
    if (isSea != isFishingAxis) {
        isFishingAxis = isSea;
        if (uIMain) uIMain->RefreshFishingUI(isFishingAxis);
    }
}

void Player::SetTaskMapObj(BaseMapObj* obj) {
    taskObj = obj;
    if (auto* b = busy.Get()) b->SetActive(obj != nullptr);
}

void Player::PlayWorkAnim(const std::string& name, float speed) {
    engine::Animator* a = anim.Get();
    if (!a) return;
    // The argument is a bonus on normal speed: 0.5 plays at 1.5 times. It stays in force until
    // ExitWorkAnim or another call sets it, since PlayIdleAnim leaves the speed alone.
    a->SetSpeed(1.0f + speed);
    a->Play("Work_" + name, -1, 0.0f);
}

void Player::PlayIdleAnim() {
    if (auto* a = anim.Get()) a->Play("Idle");
}

void Player::EnterWorkAnim() {
    if (auto* a = anim.Get()) a->SetSpeed(1.0f + tree_TaskSpeed);
}

void Player::ExitWorkAnim() {
    if (auto* a = anim.Get()) a->SetSpeed(1.0f);
}

void Player::CaptureAnimal() {
    if (auto* t = playerTrigger.Get()) t->CaptureAnimal();
}

void Player::LetGoAnimal() {
    if (auto* t = playerTrigger.Get()) t->LetGoAnimal();
}

void Player::Fishing() {
    // The rod is made on first use and then reused. When creation fails the handle stays empty, so
    // the next call tries again.
    if (!rod) {
        auto tpl = ResIslandMgr::GetObj(ConstructType::Other, "FishingRod");
        engine::GameObject* go = tpl && pointTr ? tpl->Instantiate(pointTr.Get()) : nullptr;
        FishingRod* r = go ? go->GetComponent<FishingRod>() : nullptr;
        if (!r) {
            engine::Log::Error("Player: no template MapObj/Obj/Other/FishingRod with a FishingRod");
            return;
        }
        go->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        r->Init();
        rod = r;
    }
    // The last argument is true when the character faces left.
    UIFishing::Open(Rod(), anim.Get(), curScale.x < 0.0f);
}

void Player::Reward(int rewardType, int rewardCount) {
    if (auto* fx = FxControl::Instance()) {
        if (BaseFx* popup = fx->GetItem(FxName::Fx_ObjReward)) {
            popup->transform()->SetPosition(transform()->position());
            popup->Init(BackpackMgr::GetIcon(rewardType), rewardCount);
            fx->RecoveryItem(FxName::Fx_ObjReward, popup, kRewardShowTime);
        }
    }
    // Outside the popup's conditions, so the goods are booked even when no effect can be shown.
    IslandModel::Instance().AddBp(rewardType, rewardCount);
}

}  // namespace Island
