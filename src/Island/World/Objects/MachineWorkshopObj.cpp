/*
 * Keeps two records of the robots in step: live handles in robotObjs, grouped by row key, and a
 * stored count per row in IslandPrefs. OnInit rebuilds the robots from the counts, and Add and
 * both Remove overloads change the two together. CreateRobot does the spawning for both OnInit and
 * Add. The handles can go dead, so they are checked or pruned before use.
 */
#include "src/Island/World/Objects/MachineWorkshopObj.h"

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/PrefStore.h"
#include "src/Island/Panels/Windows/UIMachineWorkshop.h"
#include "src/Island/World/Actors/RobotObj.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Grid/UtilsIsland.h"
#include "src/Island/World/Scene/ResIslandMgr.h"

namespace Island {

// The half-tile terms centre the point on the footprint's width: with tileCallPos (4, 7) and width
// 3, x is 4 + 1.5 - 0.5 = 5 and y is 6.5.
engine::Vector3 MachineWorkshopObj::SpawnPoint() const {
    const engine::Vector2 axis{
        static_cast<float>(tileCallPos.x) + 0.5f * static_cast<float>(tileWidth) - 0.5f,
        static_cast<float>(tileCallPos.y) - 0.5f};
    engine::Vector3 p = UtilsIsland::AxisToWorld(axis);
    p.z = 0.0f;
    return p;
}

void MachineWorkshopObj::OnInit() {
    auto& prefs = IslandPrefs::Instance();
    for (const auto& row : TBL_Robot::Instance().GetAllData()) {
        const int n = prefs.RobotCount(row->Key);
        // A failed build ends only this row's loop, so a missing template is logged once per row
        // rather than once per robot, and the other rows still spawn.
        for (int i = 0; i < n; ++i)
            if (!CreateRobot(*row)) break;
    }
}

// Returns null when the template or its RobotObj component is missing; a half-usable instance is
// destroyed. A robot enters robotObjs only after it is placed and initialised.
RobotObj* MachineWorkshopObj::CreateRobot(const TBL_RobotData& data) {
    auto tpl = ResIslandMgr::GetRobot(data.name);
    engine::GameObject* go = tpl ? tpl->Instantiate() : nullptr;
    auto* robot = go ? go->GetComponent<RobotObj>() : nullptr;
    if (!robot) {
        engine::Log::Error("MachineWorkshopObj: no robot template ", data.name);
        if (go) engine::Destroy(go);
        return nullptr;
    }
    go->transform()->SetPosition(SpawnPoint());
    robot->Init(data.Key);
    robotObjs[data.Key].emplace_back(robot);
    return robot;
}

void MachineWorkshopObj::Add(const TBL_RobotData& data) {
    auto& prefs = IslandPrefs::Instance();
    // The count is raised whether or not the robot can be built, so the next OnInit tries to build
    // it again.
    prefs.RobotCount(data.Key, true, prefs.RobotCount(data.Key) + 1);
    CreateRobot(data);
}

// With three live robots of the row, the newest dies and 2 is stored. A key without an entry in
// robotObjs changes nothing, not even the stored count.
void MachineWorkshopObj::Remove(const TBL_RobotData& data) {
    auto it = robotObjs.find(data.Key);
    if (it == robotObjs.end()) return;
    auto& list = it->second;
    // Dead handles must go first: back() is used below without a null check, and the size left
    // over becomes the stored count.
    std::erase_if(list, [](const auto& h) { return !h; });
    if (!list.empty()) {
        RobotObj* last = list.back().Get();
        list.pop_back();
        last->Die();
    }
    IslandPrefs::Instance().RobotCount(data.Key, true, static_cast<int>(list.size()));
}

void MachineWorkshopObj::Remove() {
    for (auto& [key, list] : robotObjs)
        for (auto& h : list)
            if (RobotObj* r = h.Get()) r->Die();
    robotObjs.clear();
    {
        // Every count goes to 0 at once: a count left over would bring its robots back with the
        // next workshop.
        engine::PrefBatch batch;
        auto& prefs = IslandPrefs::Instance();
        for (const auto& row : TBL_Robot::Instance().GetAllData()) prefs.RobotCount(row->Key, true, 0);
        if (!batch.Commit()) engine::Log::Error("MachineWorkshopObj: the robot counts are not stored yet");
    }
    BaseMapObj::Remove();
}

// Without a table row the panel opens at unlock level 1.
void MachineWorkshopObj::TriggerCircle() {
    VelkResFrame::UIMgr::GetUI<UIMachineWorkshop>().Open(this, tblData ? tblData->unlockLevel : 1);
}

// Lists live robots only, in build order; an unknown key gives an empty vector.
std::vector<RobotObj*> MachineWorkshopObj::Robots(int key) const {
    std::vector<RobotObj*> out;
    auto it = robotObjs.find(key);
    if (it != robotObjs.end())
        for (const auto& h : it->second)
            if (h) out.push_back(h.Get());
    return out;
}

}  // namespace Island
