/*
 * Drives one animal through three loops that share the isEdit, isCapture and isMove flags. Update
 * runs the product and meat timers, WanderIE decides now and then whether to plan a walk, and
 * FixedUpdate moves the animal along movePaths. A ripe product becomes a task handed to TaskMgr;
 * work arrives through DoTasks, and its completion restarts the product timer. OnInit must finish
 * before Update does anything, since it fills the table values and creates taskData.
 */
#include "src/Island/World/Objects/AnimalObj.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/Coroutines.h"
#include "engine/routine/Waits.h"
#include "engine/util/Random.h"
#include "src/Common/AudioMgr.h"
#include "src/Island/Panels/Bars/LevelProgressBar.h"
#include "src/Island/World/Actors/TaskMgr.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Data/TBL_Animal.h"
#include "src/Island/World/Data/TBL_TechTree.h"
#include "src/Island/World/Grid/MapConstructControl.h"
#include "src/Island/World/Grid/MapPathingControl.h"
#include "src/Island/World/Grid/UtilsIsland.h"
#include "src/Island/World/Objects/MeatObj.h"
#include "src/Island/World/Objects/ProductFrame.h"
#include "src/Island/World/Scene/IslandMgr.h"

namespace Island {

namespace {

constexpr int kTechProduct = 3;
constexpr int kTechMeat = 4;
constexpr int kSoundBase = 108;
constexpr float kWalkChance = 0.8f;
constexpr float kPlanWait = 2.0f;
constexpr float kWaitMin = 1.5f;
constexpr float kWaitMax = 3.0f;
constexpr float kJitter = 0.4f;
constexpr float kDelaySeconds = 5.0f;

// The task is taken by value, so the coroutine keeps its own reference through the wait. It is
// tested again afterwards because the work may have been done in those 5 seconds.
engine::Routine DelaySendTaskIE(TaskDataPtr task) {
    co_await engine::WaitForSeconds(kDelaySeconds);
    engine::Log::Info("DelaySendTaskIE");
    if (task && task->IsTask()) TaskMgr::Instance().AddTask(task);
}

}  // namespace

void AnimalObj::OnInit(bool isNew) {
    IslandModel::Instance().RegisterDataUpdate(this);
    rb = GetComponent<engine::Rigidbody2D>();
    if (engine::Transform* p = transform()->Find("Point")) pointTr = p;
    if (engine::Transform* f = transform()->Find("ProductFrame")) {
        productFrame = f->GetComponent<ProductFrame>();
        f->gameObject()->SetActive(false);
    }
    taskGapTime = TaskMgr::TaskGapTime();

    const int objKey = tblData ? tblData->objKey : 0;
    auto row = TBL_Animal::Instance().GetData(objKey);
    if (!row) engine::Log::Error("AnimalObj: no TBL_Animal row ", objKey);
    animalKey = animalTblKey = row ? row->Key : 0;
    taskTime = row ? static_cast<float>(row->taskTime) : 0.0f;
    rewardType = row ? row->bpItemType : 0;
    rewardCount = row ? row->rewardCount : 0;
    regenerationTime = row ? static_cast<float>(row->regenerationTime) : 0.0f;
    lifeTime = row ? static_cast<float>(row->lifeTime) : 0.0f;
    meatType = row ? row->meatType : 0;
    meatLifeTime = row ? row->meatLifeTime : 0;
    taskStateData.rewardType = rewardType;
    taskStateData.rewardCount = rewardCount;

    // Half the time away counts towards the product: 600 s away starts the timer at 300 s, so with
    // a regenerationTime of 240 the first Update finishes it. The surplus yields no second
    // product, because Restart sets the timer back to 0.
    if (!isNew)
        curRegenerationTime =
            (IslandMgr::Instance() ? IslandMgr::Instance()->OfflineTime() : 0.0f) * kOfflineRate;
    curLifeTime = 0.0f;
    if (auto* f = productFrame.Get()) f->SetIcon(BackpackMgr::GetIcon(rewardType));

    const engine::Vector3 p = transform()->position();
    // The root stays at z 0; depth sorting is applied to the "Point" child alone, through
    // SetPointDepth.
    transform()->SetPosition({p.x, p.y, 0.0f});
    SetPointDepth(p.y);
    // Remembered so that LetGoAnimal can put the animal back under this parent after it was
    // carried.
    if (engine::Transform* parent = transform()->parent()) parentTr = parent;

    anim = gameObject()->GetComponentInChildren<engine::Animation>(true);
    // With a single clip both names are equal and it serves for standing and walking. Without
    // clips the names stay empty, which PlayAnim ignores.
    if (auto* a = anim.Get(); a && a->GetClipCount() > 0) {
        const auto& states = a->states();
        animIdleName = states.front().name();
        animRunName = states.back().name();
    }

    // Must exist before inited is set, because AddTask, reached from Update, uses it without a
    // null test.
    taskData = std::make_shared<TaskData>(TaskType::Animal, this);
    isGrow = true;
    auto& tech = TBL_TechTree::Instance();
    // The callbacks hold a handle instead of a raw pointer, so a tech change that arrives after
    // the animal is gone finds null and does nothing.
    tech.AddAction(kTechProduct, *this, [h = engine::Handle<AnimalObj>(this)](float v) {
        if (auto* a = h.Get()) a->TechTree_R_Speed(v);
    });
    tech.AddAction(kTechMeat, *this, [h = engine::Handle<AnimalObj>(this)](float v) {
        if (auto* a = h.Get()) a->TechTree_Meat_Speed(v);
    });
    if (isNew) Common::AudioMgr::PlaySound(kSoundBase + animalKey);
    // Set last: Update waits for it, and OnDestroy unregisters the listener only when it is set.
    inited = true;
}

void AnimalObj::Start() {
    mapPathingControl = MapPathingControl::Instance();
    engine::StartCoroutine(this, WanderIE());
}

void AnimalObj::SetPos(engine::Vector3 pos) {
    BaseMapObj::SetPos({pos.x, pos.y, 0.0f});
}

void AnimalObj::SetPointDepth(float worldY) {
    pointPos = {0.0f, 0.0f, UtilsIsland::ToZ(worldY)};
    if (auto* p = pointTr.Get()) {
        const engine::Vector3 lp = p->localPosition();
        p->SetLocalPosition({lp.x, lp.y, pointPos.z});
    }
}

void AnimalObj::PlayAnim(const std::string& name) {
    if (auto* a = anim.Get(); a && !name.empty()) a->Play(name);
}

void AnimalObj::Update() {
    if (!inited || isEdit || isCapture) return;
    const float dt = engine::Time::deltaTime;
    if (isGrow) {
        // The bonus is a fraction on top of normal speed: with regenerationSpeed 0.5 a 30 s
        // product is ready after 20 s.
        curRegenerationTime += dt * (1.0f + regenerationSpeed);
        if (curRegenerationTime >= regenerationTime) {
            // Clearing isGrow stops the timer, so one ripe product adds one task. It stays clear
            // until Restart.
            isGrow = false;
            AddTask();
        }
    }
    // Runs whether or not a product is waiting, so meat keeps dropping while the task is
    // uncollected.
    curLifeTime += dt * (1.0f + meatSpeed);
    if (curLifeTime > lifeTime) {
        curLifeTime = 0.0f;
        const engine::Vector3 p = transform()->position();
        MeatObj::Build(animalTblKey, meatType, meatLifeTime, {p.x, p.y, UtilsIsland::ToZ(p.y)});
    }
}

void AnimalObj::AddTask() {
    if (auto* f = productFrame.Get()) f->SetActive(true);
    // The flag goes on taskData rather than the base's isTask, since the IsTask override asks
    // taskData.
    taskData->isTask = true;
    TaskMgr::Instance().AddTask(taskData);
}

TaskStateData AnimalObj::DoTasks(engine::Vector3, float value) {
    // curTaskTime lives in the animal, so partly done work survives between ticks and workers.
    // With taskTime 0.5, a gap of 0.2 and value 0, the sums are 0.2, 0.4 and 0.6, and the third
    // tick calls TaskComplete before its result is returned.
    return TickTimedTask(curTaskTime, taskTime, taskGapTime, value, [this] { TaskComplete(); });
}

void AnimalObj::TaskComplete() {
    isDelay = false;
    taskData->isTask = false;
    Restart();
    // TickTimedTask zeroes rewardCount on unfinished ticks, so the reward is written back here,
    // just before the finished state is returned to the worker.
    taskStateData.rewardType = rewardType;
    taskStateData.rewardCount = rewardCount;
    // Experience grows with the animal's key: key 2 gives 2 * 3 + 10 = 16.
    LevelProgressBar::cumulativeEx += animalKey * 3 + 10;
}

void AnimalObj::Restart() {
    if (auto* f = productFrame.Get()) f->SetActive(false);
    curRegenerationTime = 0.0f;
    isGrow = true;
}

void AnimalObj::BeCancelTask() {
    if (taskData && taskData->IsTask()) TaskMgr::Instance().AddTask(taskData);
}

void AnimalObj::DelaySendTask() {
    isDelay = true;
    engine::StartCoroutine(this, DelaySendTaskIE(taskData));
}

engine::Routine AnimalObj::WanderIE() {
    co_await engine::NextFrame();
    float f = engine::Random::Range(kWaitMin, kWaitMax);
    co_await engine::WaitForSeconds(f);
    for (;;) {
        if (!isEdit && !isCapture) {
            if (engine::Random::value() < kWalkChance) {
                f = engine::Random::Range(kWaitMin, kWaitMax);
                PlanWalk();
            }
            // A pass that is not paused waits 2 s plus f, so decisions fall 3.5 to 5 s apart.
            // While editing or carried, the loop just repeats the last f. f is redrawn when a walk
            // is chosen and otherwise kept.
            co_await engine::WaitForSeconds(kPlanWait);
        }
        co_await engine::WaitForSeconds(f);
    }
}

void AnimalObj::DecideWalk() {
    if (isEdit || isCapture) return;
    if (engine::Random::value() < kWalkChance) PlanWalk();
}

bool AnimalObj::PlanWalk() {
    const engine::Vector3 p = transform()->position();
    const engine::Vector3Int axis = UtilsIsland::WorldToAxis(p);
    engine::Vector2Int cell{UtilsIsland::AxisToArray(axis).x, UtilsIsland::AxisToArray(axis).y};
    const int k = engine::Random::Range(3, 5);
    // One direction per axis is drawn for the whole walk, so the path never doubles back. From
    // (10, 10) with sx 1 and sy -1, the steps x, y, y, x give (11, 10), (11, 9), (11, 8), (12, 8).
    const int sx = engine::Random::value() < 0.5f ? -1 : 1;
    const int sy = engine::Random::value() < 0.5f ? -1 : 1;
    std::vector<engine::Vector2Int> path;
    for (int i = 0; i < k; ++i) {
        if (engine::Random::value() < 0.5f)
            cell.x += sx;
        else
            cell.y += sy;
        path.push_back(cell);
    }
    if (auto* pathing = mapPathingControl.Get()) {
        if (auto* construct = MapConstructControl::Instance())
            pathing->AnimalCheckValidPath(path, construct->RailDoors());
        else
            pathing->AnimalCheckValidPath(path);
    } else {
        path.clear();  // no map to walk on
    }
    // Cleared even when no new path follows: if an earlier walk was still running, FixedUpdate
    // then finds no waypoint left and stops it properly.
    movePaths.clear();
    if (path.empty()) return false;
    for (const engine::Vector2Int& c : UtilsIsland::SimplifyPath(path)) {
        const engine::Vector2Int ax = UtilsIsland::ArrayToAxis(c);
        // Shifts the waypoint by up to 0.4 of a cell either way on both axes, so animals do not
        // tread exact cell points. A draw of 0.75 gives (1.5 - 1) * 0.4 = 0.2.
        const float a = engine::Random::value();
        const float b = engine::Random::value();
        const engine::Vector3 w =
            UtilsIsland::AxisToWorld(engine::Vector2{static_cast<float>(ax.x) + (2.0f * a - 1.0f) * kJitter,
                                                     static_cast<float>(ax.y) + (2.0f * b - 1.0f) * kJitter});
        movePaths.push_back({w.x, w.y});
    }
    if (movePaths.empty()) return false;
    PlayAnim(animRunName);
    curMoveIndex = 0;
    isMove = true;
    Face(movePaths.front());
    return true;
}

// Mirrors the figure by the sign of its x scale. The absolute value keeps repeated calls from
// flipping it back and preserves its size. A target at the same x faces it right.
void AnimalObj::Face(engine::Vector2 target) {
    engine::Transform* p = pointTr.Get();
    if (!p) return;
    const engine::Vector3 s = p->localScale();
    const float x = target.x < transform()->position().x ? -1.0f : 1.0f;
    p->SetLocalScale({x * std::abs(s.x), s.y, s.z});
}

void AnimalObj::StandCell() {
    const engine::Vector3Int axis = UtilsIsland::WorldToAxis(transform()->position());
    RefreshPoint({axis.x, axis.y, 0});
}

void AnimalObj::FixedUpdate() {
    if (!isMove || isEdit || isCapture) return;
    engine::Rigidbody2D* body = rb.Get();
    // The walk is over, or its path was emptied. The cell is recorded here, not during the walk,
    // so the record holds the last stop while the animal moves.
    if (curMoveIndex >= static_cast<int>(movePaths.size())) {
        if (body) body->SetVelocity({0.0f, 0.0f});
        isMove = false;
        PlayAnim(animIdleName);
        StandCell();
        return;
    }
    const engine::Vector3 p3 = transform()->position();
    const engine::Vector2 pos{p3.x, p3.y};
    const engine::Vector2 target = movePaths[static_cast<size_t>(curMoveIndex)];
    const engine::Vector2 to = target - pos;
    const float step = moveSpeed * engine::Time::fixedDeltaTime;
    const float dist = to.magnitude();
    // The last bit snaps to the target instead of overshooting, which also avoids dividing by a
    // zero dist. At speed 2 and a 0.02 s physics step, the animal covers 0.04 units.
    const engine::Vector2 next = dist <= step ? target : pos + to * (step / dist);
    if (body)
        body->MovePosition(next);
    else
        transform()->SetPosition({next.x, next.y, p3.z});
    // Uses next rather than the transform, which need not show the body's move yet.
    SetPointDepth(next.y);
    if ((target - next).magnitude() < kArriveDistance) {
        ++curMoveIndex;
        if (curMoveIndex < static_cast<int>(movePaths.size()))
            Face(movePaths[static_cast<size_t>(curMoveIndex)]);
    } else {
        Face(target);
    }
}

void AnimalObj::CaptureAnimal() {
    PlayAnim(animIdleName);
    if (auto* body = rb.Get()) {
        body->SetVelocity({0.0f, 0.0f});
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    }
    // The figure's depth is flattened while carried; LetGoAnimal sets it again from the landing
    // spot.
    if (auto* p = pointTr.Get()) {
        const engine::Vector3 lp = p->localPosition();
        p->SetLocalPosition({lp.x, lp.y, 0.0f});
    }
    isCapture = true;
    // Drops the rest of the walk, so the animal does not head for old waypoints after it is set
    // down.
    isMove = false;
    Common::AudioMgr::PlaySound(kSoundBase + animalKey);
}

void AnimalObj::LetGoAnimal(engine::Vector3 worldPos) {
    isCapture = false;
    engine::Vector3Int array = UtilsIsland::AxisToArray(UtilsIsland::WorldToAxis(worldPos));
    // The cell under worldPos is the fallback; with construction present, the idle cell it finds
    // nearby is used. Either result is treated as an array cell and converted back to axis
    // coordinates below.
    if (auto* construct = MapConstructControl::Instance()) array = construct->GetNearbyIdleAxisPos(worldPos);
    const engine::Vector3Int axis = UtilsIsland::ArrayToAxis(array);
    transform()->SetParent(parentTr.Get(), true);
    const engine::Vector3 w = UtilsIsland::AxisToWorld(axis);
    transform()->SetPosition({w.x, w.y, 0.0f});
    if (auto* body = rb.Get()) {
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        // The body is placed along with the transform so that both agree on the landing spot when
        // physics takes over again.
        body->SetPosition({w.x, w.y});
    }
    SetPointDepth(w.y);
    RefreshPoint({axis.x, axis.y, 0});
}

// Ends a walk on the spot and records the cell reached, leaving the remaining waypoints unused.
void AnimalObj::RefreshAnimalPoint() {
    isMove = false;
    PlayAnim(animIdleName);
    StandCell();
}

// Other codes leave the flag alone. Timers, isMove and movePaths are kept, so an interrupted walk
// resumes when the pause ends.
void AnimalObj::UpdateData(int code) {
    if (code == 1) isEdit = true;
    if (code == 2) isEdit = false;
}

void AnimalObj::OnDestroy() {
    if (inited) IslandModel::Instance().UnRegisterDataUpdate(this);
}

}  // namespace Island
