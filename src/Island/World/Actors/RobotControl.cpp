/*
 * Matches idle robots with waiting tasks and sends loaded robots to a warehouse. RobotLoop calls
 * Tick every frame, and Tick runs a Pass when its countdown ends: each task kind gets one
 * PublishTask, then Warehouse retries the robots that found no store earlier. Robots enter through
 * AddIdleRobot and AddWarehouseRobot, warehouses through AddWarehouseObj. RefreshWarehouse turns
 * the warehouse list into a table of the nearest one per ground zone, which GetWarehousePath
 * consults first. The lists hold handles that can outlive their scene, so Init clears out the dead
 * ones on each visit.
 */
#include "src/Island/World/Actors/RobotControl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "src/Island/World/Actors/RobotObj.h"
#include "src/Island/World/Actors/TaskMgr.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Grid/MapPathingControl.h"
#include "src/Island/World/Grid/UtilsIsland.h"
#include "src/Island/World/Objects/WarehouseObj.h"
#include "src/Island/World/Scene/IslandControl.h"

namespace Island {

namespace {

constexpr float kPassSeconds = 1.0f;
constexpr float kBusyPassSeconds = 0.2f;
constexpr int kMoveType = 2;

/// Drives the dispatcher's loop while the island scene lives.
class RobotLoop final : public engine::ComponentT<RobotLoop> {
public:
    static constexpr std::string_view kTypeName = "RobotLoop";
    void Update() override { RobotControl::Instance().Tick(engine::Time::deltaTime); }
};

/// Destroyed, or scrapped this frame (its object goes at the frame's end): a task handed to it
/// now would leave its queue and never be worked.
bool Gone(const engine::Handle<RobotObj>& robot) {
    return !robot || robot->IsDestroying() || !robot->gameObject() || robot->gameObject()->IsDestroying();
}

}  // namespace

void RobotControl::Init() {
    ++initCount;
    // The robots of an earlier visit are gone with its scene; the workshop restored just before
    // this has already queued the ones of this visit.
    for (auto& [kind, queue] : robotDic) std::erase_if(queue, [](const auto& h) { return !h; });
    // kinds lists each key of robotDic once, in the order first added, so a kind whose queue is
    // empty is dropped from both together. AddIdleRobot adds them as a pair again.
    std::erase_if(kinds, [this](TaskType kind) {
        auto it = robotDic.find(kind);
        if (it == robotDic.end() || !it->second.empty()) return false;
        robotDic.erase(it);
        return true;
    });
    std::erase_if(warehouseRobotObjs, [](const auto& h) { return !h; });
    isEdit = false;
    wait = kPassSeconds;
    engine::GameObject::Create("RobotControl")->AddComponent<RobotLoop>();
    if (!registered) IslandModel::Instance().RegisterDataUpdate(this);
    registered = true;
    // Must be copied before RefreshWarehouse below, which sizes its zone table by
    // groundLayoutCount.
    groundGridSize = IslandControl::groundGridSize;
    groundLayoutCount = IslandControl::groundLayoutCount;
    // Warehouses of an earlier visit are gone with its scene.
    std::erase_if(warehouseObjs, [](const auto& h) { return !h; });
    RefreshWarehouse();
}

// Leaves the zone table as it is: the new warehouse becomes a zone's first choice only after the
// next RefreshWarehouse, though the fallback search in GetWarehousePath can pick it at once.
void RobotControl::AddWarehouseObj(WarehouseObj* obj) {
    if (!obj) return;
    if (std::find(warehouseObjs.begin(), warehouseObjs.end(), obj) == warehouseObjs.end())
        warehouseObjs.emplace_back(obj);
}

void RobotControl::RemoveWarehouseObj(WarehouseObj* obj) {
    std::erase_if(warehouseObjs, [obj](const auto& h) { return !h || h.Get() == obj; });
    RefreshWarehouse();
}

engine::Vector2 RobotControl::ZonePoint(engine::Vector3 worldPos) {
    const engine::Vector3 axis = UtilsIsland::WorldToAxis_Float(worldPos);
    const auto size = IslandControl::groundGridSize;
    // A block's cells run from −size/2 to size/2 − 1 around its zone point × size.
    return {(axis.x + 0.5f) / static_cast<float>(size.x), (axis.y + 0.5f) / static_cast<float>(size.y)};
}

// Rounds to the nearest zone and clamps points off the map to the border zones. With blocks of 10
// cells, axis 4 gives 4.5 / 10 = 0.45 and zone 0, while axis 5 gives 0.55 and zone 1. A layout of
// 4 allows zones -2 to 1.
engine::Vector3Int RobotControl::ZoneOf(engine::Vector3 worldPos) {
    const engine::Vector2 p = ZonePoint(worldPos);
    const auto count = IslandControl::groundLayoutCount;
    const int hx = count.x / 2, hy = count.y / 2;
    const int zx = std::clamp(static_cast<int>(std::floor(p.x + 0.5f)), -hx, count.x - 1 - hx);
    const int zy = std::clamp(static_cast<int>(std::floor(p.y + 0.5f)), -hy, count.y - 1 - hy);
    return {zx, zy, 0};
}

void RobotControl::RefreshWarehouse() {
    warehouseDic.clear();
    std::erase_if(warehouseObjs, [](const auto& h) { return !h; });
    if (warehouseObjs.empty()) return;
    std::vector<engine::Vector2> points;
    points.reserve(warehouseObjs.size());
    for (const auto& w : warehouseObjs) points.push_back(ZonePoint(w->transform()->position()));
    const int cx = groundLayoutCount.x, cy = groundLayoutCount.y;
    warehouseDic.resize(static_cast<size_t>(cx * cy));
    for (int i = 0; i < cx; ++i)
        for (int j = 0; j < cy; ++j) {
            const float zx = static_cast<float>(-(cx / 2) + i), zy = static_cast<float>(-(cy / 2) + j);
            size_t best = 0;
            float bestD = std::numeric_limits<float>::max();
            for (size_t k = 0; k < points.size(); ++k) {
                const float dx = points[k].x - zx, dy = points[k].y - zy;
                const float d = dx * dx + dy * dy;
                if (d < bestD) {
                    bestD = d;
                    best = k;
                }
            }
            // Row-major by i, and GetWarehouseObj must use the same formula: in a 3 by 3 layout
            // zone (1, -1) has i = 2 and j = 0, so index 6. On equal distance the warehouse listed
            // earlier keeps the zone.
            warehouseDic[static_cast<size_t>(i * cy + j)] = warehouseObjs[best];
        }
}

WarehouseObj* RobotControl::GetWarehouseObj(engine::Vector3Int zone) const {
    const int cx = groundLayoutCount.x, cy = groundLayoutCount.y;
    const int i = zone.x + cx / 2, j = zone.y + cy / 2;
    if (warehouseDic.empty() || i < 0 || j < 0 || i >= cx || j >= cy) return nullptr;
    return warehouseDic[static_cast<size_t>(i * cy + j)].Get();
}

void RobotControl::UpdateData(int code) {
    if (code == 1) isEdit = true;
    if (code == 2) isEdit = false;
}

// Makes no check for duplicates, so a robot should be added once each time it becomes idle. Robots
// of a kind are served in order of arrival.
void RobotControl::AddIdleRobot(RobotObj* robot) {
    if (!robot) return;
    const TaskType kind = robot->GetTaskType();
    auto [it, made] = robotDic.try_emplace(kind);
    if (made) kinds.push_back(kind);
    it->second.emplace_back(robot);
}

// Counts queued handles, including those of destroyed robots that Init or PublishTask has yet to
// drop.
int RobotControl::IdleCount(TaskType kind) const {
    auto it = robotDic.find(kind);
    return it == robotDic.end() ? 0 : static_cast<int>(it->second.size());
}

// Tries to send the robot off at once. If no warehouse takes the load, no path exists or the robot
// refuses, it waits in warehouseRobotObjs, at most once, for the retry in each Pass.
void RobotControl::AddWarehouseRobot(RobotObj* robot) {
    if (!robot) return;
    WarehouseTrip trip = GetWarehousePath(robot->transform()->position(), robot->CurBpCount());
    if (trip.warehouse && robot->SetWarehouseTarget(trip.warehouse, std::move(trip.path))) {
        engine::Log::Info("机器人送仓库");
        return;
    }
    engine::Log::Info("机器人等待送仓库");
    if (std::find(warehouseRobotObjs.begin(), warehouseRobotObjs.end(), robot) == warehouseRobotObjs.end())
        warehouseRobotObjs.emplace_back(robot);
}

RobotControl::WarehouseTrip RobotControl::GetWarehousePath(engine::Vector3 robotWorldPos,
                                                           int curBpCount) const {
    const MapPathingControl* pathing = MapPathingControl::Instance();
    if (!pathing) return {};
    WarehouseObj* own = GetWarehouseObj(ZoneOf(robotWorldPos));
    if (own && own->PD_IsEnter(curBpCount)) {
        const engine::Vector3Int c = own->TileCallPos();
        // The goal is the middle of the warehouse's lowest row of cells: a width of 3 starting at
        // x = 4 gives 4 + 1.5 - 0.5 = 5, the centre cell.
        const engine::Vector2 door{
            static_cast<float>(c.x) + 0.5f * static_cast<float>(own->TileWidth()) - 0.5f,
            static_cast<float>(c.y)};
        auto path = pathing->GetPath(robotWorldPos, UtilsIsland::AxisToWorld(door), kMoveType);
        if (!path.empty()) return {own, std::move(path)};
    }
    // Fallback when the zone's own warehouse is absent, refuses the load or cannot be reached by
    // its door. The accepting ones are tried from nearest to farthest in a straight line, and the
    // first with a path wins.
    std::vector<std::pair<float, WarehouseObj*>> open;
    for (const auto& h : warehouseObjs) {
        WarehouseObj* w = h.Get();
        if (!w || !w->PD_IsEnter(curBpCount)) continue;
        const engine::Vector3 d = w->transform()->position() - robotWorldPos;
        open.emplace_back(d.x * d.x + d.y * d.y, w);
    }
    std::stable_sort(open.begin(), open.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [dist, w] : open) {
        auto path = pathing->GetPath(robotWorldPos, w->transform()->position(), kMoveType);
        if (!path.empty()) return {w, std::move(path)};
    }
    return {};
}

bool RobotControl::PublishTask(TaskType kind) {
    auto it = robotDic.find(kind);
    if (it == robotDic.end() || it->second.empty()) return false;
    auto& tasks = TaskMgr::Instance();
    // Only peeked at, so the task keeps its place in the queue until a robot has accepted it;
    // GetTask removes it after that.
    TaskDataPtr task = tasks.PeekTask(kind);
    if (!task) return false;
    engine::Handle<RobotObj> robot = it->second.front();
    it->second.pop_front();
    if (Gone(robot)) return false;
    if (robot->SetTask(task)) {
        tasks.GetTask(kind);
        return true;
    }
    // After a refusal the robot goes to the back and the task is delayed, so that one unsuitable
    // pair does not hold up the others of its kind.
    it->second.push_back(robot);
    tasks.DelayTask(task);
    return false;
}

void RobotControl::Warehouse() {
    if (warehouseRobotObjs.empty() || warehouseObjs.empty()) return;
    std::vector<engine::Handle<RobotObj>> still;
    for (const auto& h : warehouseRobotObjs) {
        if (Gone(h)) continue;  // destroyed while waiting: checked before its name is read
        RobotObj* robot = h.Get();
        engine::Log::Info("item ", robot->name());
        WarehouseTrip trip = GetWarehousePath(robot->transform()->position(), robot->CurBpCount());
        if (trip.warehouse && robot->SetWarehouseTarget(trip.warehouse, std::move(trip.path))) continue;
        still.push_back(h);
    }
    warehouseRobotObjs = std::move(still);
}

bool RobotControl::Pass() {
    bool any = false;
    // Iterates over a copy because AddIdleRobot can append to kinds, which would invalidate the
    // loop if it were called during a hand-over. PublishTask stands left of the || so that it runs
    // for each kind even after an earlier success.
    const std::vector<TaskType> order = kinds;
    for (TaskType kind : order) any = PublishTask(kind) || any;
    Warehouse();
    return any;
}

// A pass that placed a task is followed by another after 0.2 s, otherwise after 1 s. As a pass
// places at most one task per kind, three tasks for three idle robots of one kind take three
// passes. Edit mode only postpones the next look by a second.
void RobotControl::Tick(float dt) {
    wait -= dt;
    if (wait > 0.0f) return;
    if (isEdit) {
        wait = kPassSeconds;
        return;
    }
    wait = Pass() ? kBusyPassSeconds : kPassSeconds;
}

}  // namespace Island
