/*
 * Turns the stored island layout into live map objects and keeps the cell grid, path obstacles,
 * rail lists, animal lists and saved records in step with them. Init comes first, as it sets the
 * map size, parents and templates InitConstructObj needs to make the grid and replay the records.
 * Placing, moving and removing update these structures, rebuild the rail pieces when a rail is
 * involved, and finish with EndRefreshPoint, which tells resource nodes whether their cell is
 * covered. Objects, records and rails use axis cells while mapObjs uses array cells, so
 * UtilsIsland::AxisToArray stands between them.
 */
#include "src/Island/World/Grid/MapConstructControl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/Island/World/Grid/MapGroundControl.h"
#include "src/Island/World/Grid/MapPathingControl.h"
#include "src/Island/World/Grid/UtilsIsland.h"
#include "src/Island/World/Scene/ResIslandMgr.h"

namespace Island {

using engine::Vector3;
using engine::Vector3Int;

MapConstructControl* MapConstructControl::instance = nullptr;

MapConstructControl::~MapConstructControl() {
    // Compared first, so that a control torn down late doesn't clear the pointer to its successor.
    if (instance == this) instance = nullptr;
}

void MapConstructControl::Awake() {
    instance = this;
}

void MapConstructControl::OnDestroy() {
    if (instance == this) instance = nullptr;
}

namespace {

std::string Describe(const BaseMapObj* obj) {
    if (!obj) return "null";
    return obj->name() + " (" + std::to_string(obj->Key()) + ", " + std::to_string(obj->objNumber()) + ")";
}

}  // namespace

void MapConstructControl::Init() {
    width = UtilsIsland::Width();
    height = UtilsIsland::Height();
    // A missing category parent is logged and left null; objects of that category are then
    // instantiated without a parent.
    auto child = [this](std::string_view name) -> engine::GameObject* {
        engine::Transform* t = transform()->Find(name);
        if (!t) engine::Log::Error("MapConstructControl: no category parent \"", name, "\"");
        return t ? t->gameObject() : nullptr;
    };
    buildingMap = child("Building");
    cropMap = child("Crop");
    animalMap = child("Animal");
    otherMap = child("Other");
    resMap = child("Res");
    rail = ResIslandMgr::GetObj(ConstructType::Building, "Building_Rail");
    triggerCircle = ResIslandMgr::GetObj(ConstructType::Other, "TriggerCircle");
}

void MapConstructControl::InitConstructObj() {
    // A negative size counts as 0 here; converted straight to size_t it would ask for an enormous
    // grid.
    mapObjs.assign(static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height)),
                   nullptr);
    // Set before any object is created, because AddGrid does nothing until the grid exists.
    gridMade = true;
    auto& prefs = IslandPrefs::Instance();
    if (auto stored = prefs.MapConstructData()) {
        mapConstructData = *stored;
        // Replayed as not new, so NewObj isn't called for them. A record whose object can't be
        // created is skipped on the map but stays in mapConstructData, and so survives the next
        // Save.
        for (const MapObjData& record : mapConstructData.mapObjDatas) CreateConstructObj(record, false);
    } else {
        mapConstructData = {};
        Save();
    }
    // The flag makes this a one-time step: a shop removed later isn't placed again on the next
    // start.
    if (!prefs.IsShopInit()) {
        if (auto row = TBL_Construct::Instance().GetData(kShopKey))
            CreateNewObj(kShopCell, *row);
        else
            engine::Log::Error("MapConstructControl: no construction row ", kShopKey, " for the first start");
        prefs.SetIsShopInit(true);
    }
    // Creating objects only records their rail cells, so the pieces are built once here for the
    // whole layout.
    RefreshRail();
    EndRefreshPoint();
}

engine::GameObject* MapConstructControl::GetMap(ConstructType type) const {
    switch (type) {
        case ConstructType::Building:
            return buildingMap.Get();
        case ConstructType::Crop:
            return cropMap.Get();
        case ConstructType::Animal:
            return animalMap.Get();
        case ConstructType::Res:
            return resMap.Get();
        default:
            return otherMap.Get();
    }
}

// Builds the object from its table row and template, then enters it in the grid, the rail lists
// and the animal lists as the row demands. It neither adds the record to the layout nor saves;
// that is left to the caller. Returns null if the row, the template, the instance or its map
// object component is missing.
BaseMapObj* MapConstructControl::CreateConstructObj(const MapObjData& record, bool isNew) {
    auto row = TBL_Construct::Instance().GetData(record.constructKey);
    if (!row) {
        engine::Log::Error("MapConstructControl: no construction row ", record.constructKey, " for object ",
                           record.number, "; it stays in the layout");
        return nullptr;
    }
    auto templ = ResIslandMgr::GetTileGame(row->tileBasePath, row->tileName);
    if (!templ) {
        engine::Log::Error("MapConstructControl: no template ", row->tileBasePath, "/", row->tileName,
                           " for object ", record.number, "; it stays in the layout");
        return nullptr;
    }
    engine::GameObject* parent = GetMap(row->constructType);
    engine::GameObject* go = templ->Instantiate(parent ? parent->transform() : nullptr);
    if (!go) return nullptr;
    auto* obj = go->GetComponent<BaseMapObj>();
    if (!obj) {
        engine::Log::Error("MapConstructControl: template ", row->tileName, " has no map object");
        // The instance is already in the scene at this point and would otherwise stay there
        // without an owner.
        engine::Destroy(go);
        return nullptr;
    }
    // The record holds the footprint's lowest cell, while the transform sits at its middle: a 3 by
    // 2 object at (4, 7) is centred on (5, 7.5), and a 1 by 1 object on its own cell.
    const engine::Vector2 centre{static_cast<float>(record.tileCellPoint.x) + (row->width - 1) * 0.5f,
                                 static_cast<float>(record.tileCellPoint.y) + (row->height - 1) * 0.5f};
    go->transform()->SetPosition(UtilsIsland::AxisToWorld(centre));
    // Comes before AddGrid, which asks the object itself for its cell and size.
    obj->Init(record, *row, isNew);
    if (row->occupancyGrid) AddGrid(obj, *row);
    if (row->isTriggerEntry && triggerCircle) {
        if (engine::GameObject* circle = triggerCircle->Instantiate(go->transform())) {
            // Half the height below the centre is the footprint's lower edge, so height 2 gives -1
            // before the conversion. The z offset is set afterwards so that the conversion can't
            // alter it.
            Vector3 local = UtilsIsland::ToLocalVector3({0.0f, -row->height * 0.5f, 0.0f});
            local.z = -0.01f;
            circle->transform()->SetLocalPosition(local);
        }
    }
    if (isNew) obj->NewObj();
    if (row->constructType == ConstructType::Animal) {
        auto& list = animalDic[row->Key];
        // Listed once at most, because GetObjCount takes the list's length as the number of
        // animals.
        if (std::find(list.begin(), list.end(), obj) == list.end()) list.push_back(obj);
    }
    return obj;
}

// Does nothing while there is no pathing control.
void MapConstructControl::SetObstacle(int x, int y, int o) const {
    if (auto* path = MapPathingControl::Instance()) path->SetObstacle(x, y, o);
}

// An object whose corner cell lies outside the map claims no cells and adds no rail, even if part
// of its footprint would reach inside.
void MapConstructControl::AddGrid(BaseMapObj* obj, const TBL_ConstructData& row) {
    if (!gridMade) return;
    const Vector3Int corner = UtilsIsland::AxisToArray(obj->TileCallPos());
    if (!InMap(corner.x, corner.y) || obj->TileHeight() <= 0) return;
    ClaimCells(obj, row);
    if (row.isRail) SetRail(obj, true);
}

void MapConstructControl::ClaimCells(BaseMapObj* obj, const TBL_ConstructData& row) {
    const Vector3Int corner = UtilsIsland::AxisToArray(obj->TileCallPos());
    for (int j = 0; j < obj->TileHeight(); ++j)
        for (int i = 0; i < obj->TileWidth(); ++i) {
            const int x = corner.x + i, y = corner.y + j;
            // A footprint that runs over the map's edge claims just the cells inside it.
            if (!InMap(x, y)) continue;
            mapObjs[Index(x, y)] = obj;
            // A row without an obstacle value leaves the cell's path value as it was.
            if (row.obstacle > 0) SetObstacle(x, y, row.obstacle);
        }
}

// Works from the object's present cell, so it has to run before RefreshPoint gives the object a
// new one. It empties the cells whoever holds them.
void MapConstructControl::ClearCells(BaseMapObj* obj, const char* logPrefix) {
    const Vector3Int corner = UtilsIsland::AxisToArray(obj->TileCallPos());
    for (int j = 0; j < obj->TileHeight(); ++j)
        for (int i = 0; i < obj->TileWidth(); ++i) {
            const int x = corner.x + i, y = corner.y + j;
            if (!InMap(x, y)) continue;
            engine::Log::Info(logPrefix, x, "_", y, " ", Describe(mapObjs[Index(x, y)].Get()));
            mapObjs[Index(x, y)] = nullptr;
            SetObstacle(x, y, 0);
        }
}

// Keeps the axis cells of rails and gates. A rail object larger than one cell is a gate, and its
// cells go into both lists. They are appended to railDoors one after the other, which
// CalculateMidPointsWithDirection relies on to tell which cells form one two-cell gate; removing
// both cells of a gate keeps the later pairs aligned, as indexes 2 and 3 move to 0 and 1.
void MapConstructControl::SetRail(BaseMapObj* obj, bool add) {
    const bool gate = !(obj->TileWidth() == 1 && obj->TileHeight() == 1);
    const Vector3Int c = obj->TileCallPos();
    for (int j = 0; j < obj->TileHeight(); ++j)
        for (int i = 0; i < obj->TileWidth(); ++i) {
            const Vector3Int cell{c.x + i, c.y + j, 0};
            auto railIt = std::find(rails.begin(), rails.end(), cell);
            auto doorIt = std::find(railDoors.begin(), railDoors.end(), cell);
            if (add) {
                // The lookup before adding keeps a cell from being listed twice, which would
                // produce doubled rail pieces.
                if (railIt == rails.end()) rails.push_back(cell);
                if (gate && doorIt == railDoors.end()) railDoors.push_back(cell);
            } else {
                if (railIt != rails.end()) rails.erase(railIt);
                if (gate && doorIt != railDoors.end()) railDoors.erase(doorIt);
            }
        }
}

BaseMapObj* MapConstructControl::CreateNewObj(Vector3Int tilePos, const TBL_ConstructData& row) {
    MapObjData record;
    record.number = IslandPrefs::Instance().ObjNumber();
    record.constructKey = row.Key;
    record.tileCellPoint = Point(tilePos.x, tilePos.y);
    BaseMapObj* obj = CreateConstructObj(record, true);
    mapConstructData.mapObjDatas.push_back(record);
    Save();
    // The new rail's cells were listed while the object was created, so the pieces can be rebuilt
    // now.
    if (row.isRail) RefreshRail();
    EndRefreshPoint();
    return obj;
}

// The record lives only in this call: the object gets a number like any other but never enters
// mapConstructData, so FindRecord doesn't find it and the layout isn't written.
BaseMapObj* MapConstructControl::CreateNewObj_NoSave(Vector3Int tilePos, const TBL_ConstructData& row) {
    MapObjData record;
    record.number = IslandPrefs::Instance().ObjNumber();
    record.constructKey = row.Key;
    record.tileCellPoint = Point(tilePos.x, tilePos.y);
    BaseMapObj* obj = CreateConstructObj(record, true);
    EndRefreshPoint();
    return obj;
}

void MapConstructControl::RefreshResOutput(const std::vector<Vector3Int>& cells, int key) {
    auto row = TBL_Construct::Instance().GetData(key);
    if (!row) {
        engine::Log::Error("MapConstructControl: no construction row ", key, " for resource nodes");
        return;
    }
    for (const Vector3Int& c : cells) {
        auto cell = std::make_pair(c.x, c.y);
        // A cell that already has an entry is passed over, so repeated cells or repeated calls
        // don't stack nodes.
        if (regionDic.count(cell)) continue;
        if (BaseMapObj* obj = CreateNewObj_NoSave(c, *row)) regionDic[cell] = obj;
    }
}

void MapConstructControl::RefreshResOutput(const std::vector<Vector3Int>& trees,
                                           const std::vector<Vector3Int>& stones) {
    RefreshResOutput(trees, kTreeKey);
    RefreshResOutput(stones, kStoneKey);
}

BaseMapObj* MapConstructControl::RegionObj(Vector3Int cell) const {
    auto it = regionDic.find({cell.x, cell.y});
    return it == regionDic.end() ? nullptr : it->second.Get();
}

// Depends on the grid being up to date, so callers run it after their last change to mapObjs.
void MapConstructControl::EndRefreshPoint() {
    if (!gridMade) return;
    for (auto& [cell, handle] : regionDic) {
        BaseMapObj* node = handle.Get();
        if (!node) continue;
        // regionDic is keyed by axis cells and has to be converted before the grid lookup; a node
        // outside the map counts as not covered.
        const engine::Vector2Int a = UtilsIsland::AxisToArray(engine::Vector2Int{cell.first, cell.second});
        const bool occupied = InMap(a.x, a.y) && mapObjs[Index(a.x, a.y)].Get() != nullptr;
        node->MapAxisPosRefresh(occupied);
    }
}

// The pointer leads into the record vector and holds only until a record is added or erased. Null
// for objects created without saving.
MapObjData* MapConstructControl::FindRecord(int number) {
    for (auto& r : mapConstructData.mapObjDatas)
        if (r.number == number) return &r;
    return nullptr;
}

// Takes the objects out of the grid, rails, layout and animal lists before calling Remove on them.
// Null entries are skipped, and the resource nodes are refreshed once for the whole group.
void MapConstructControl::RemoveObj(const std::vector<BaseMapObj*>& objs) {
    engine::Log::Info("RemoveObj : ", objs.size());
    for (BaseMapObj* obj : objs) {
        if (!obj) continue;
        engine::Log::Info("RemoveObj : ", Describe(obj));
        const TBL_ConstructData* row = obj->TblData();
        if (gridMade) {
            const Vector3Int corner = UtilsIsland::AxisToArray(obj->TileCallPos());
            for (int j = 0; j < obj->TileHeight(); ++j)
                for (int i = 0; i < obj->TileWidth(); ++i) {
                    const int x = corner.x + i, y = corner.y + j;
                    if (!InMap(x, y)) continue;
                    engine::Log::Info(Describe(mapObjs[Index(x, y)].Get()));
                    mapObjs[Index(x, y)] = nullptr;
                    SetObstacle(x, y, 0);
                }
        }
        if (row && row->isRail) {
            // The rail cells must leave the lists first, since RefreshRail derives the pieces from
            // them.
            SetRail(obj, false);
            RefreshRail();
        }
        auto& list = mapConstructData.mapObjDatas;
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const MapObjData& r) { return r.number == obj->objNumber(); });
        // Objects without a record, such as resource nodes, cause no write.
        if (it != list.end()) {
            list.erase(it);
            Save();
        }
        if (row && row->constructType == ConstructType::Animal) {
            auto found = animalDic.find(obj->Key());
            if (found != animalDic.end()) {
                auto& animals = found->second;
                animals.erase(std::remove(animals.begin(), animals.end(), obj), animals.end());
            }
        }
        // Last, because the steps above still read the object's position, size, number and key.
        obj->Remove();
    }
    EndRefreshPoint();
}

void MapConstructControl::ChangedTilePos(const std::vector<BaseMapObj*>& objs,
                                         const std::vector<Vector3Int>& newPos) {
    // Objects and targets are paired by index; surplus entries in the longer list are ignored.
    const size_t n = std::min(objs.size(), newPos.size());
    // Free every old footprint first: one by one, a later object's clearing would wipe cells an
    // earlier one of the group had just claimed.
    for (size_t k = 0; k < n; ++k) {
        BaseMapObj* obj = objs[k];
        const TBL_ConstructData* row = obj ? obj->TblData() : nullptr;
        if (!row) continue;
        if (row->occupancyGrid && gridMade) ClearCells(obj, "old   ");
        if (row->isRail) SetRail(obj, false);
    }
    for (size_t k = 0; k < n; ++k) {
        BaseMapObj* obj = objs[k];
        const TBL_ConstructData* row = obj ? obj->TblData() : nullptr;
        if (!row) continue;
        // From here on TileCallPos gives the new cell, which the corner below depends on.
        obj->RefreshPoint(newPos[k]);
        // Objects that aren't in the layout have no record to update and move on the map alone.
        if (MapObjData* record = FindRecord(obj->objNumber()))
            record->tileCellPoint = Point(newPos[k].x, newPos[k].y);
        if (row->occupancyGrid && gridMade) {
            const Vector3Int corner = UtilsIsland::AxisToArray(obj->TileCallPos());
            for (int j = 0; j < obj->TileHeight(); ++j)
                for (int i = 0; i < obj->TileWidth(); ++i) {
                    const int x = corner.x + i, y = corner.y + j;
                    if (!InMap(x, y)) continue;
                    mapObjs[Index(x, y)] = obj;
                    SetObstacle(x, y, row->obstacle);
                }
        }
        obj->BeMove();
        Save();
        if (row->isRail) {
            SetRail(obj, true);
            // With several rails in the group, a rebuild sees only those re-added so far; the one
            // after the last rail has the full set.
            RefreshRail();
        }
    }
    EndRefreshPoint();
}

void MapConstructControl::Save() {
    IslandPrefs::Instance().SetMapConstructData(mapConstructData);
}

// Takes array indices, not axis cells. Null before the grid exists, outside the map and for an
// empty cell.
BaseMapObj* MapConstructControl::GetMapObj(int x, int y) const {
    if (!gridMade || !InMap(x, y)) return nullptr;
    return mapObjs[Index(x, y)].Get();
}

// Gives one piece for each pair of neighbouring rail cells, placed halfway between them. Looking
// only right and up meets each pair once: rails at (2, 3) and (3, 3) give a single horizontal
// piece at (2.5, 3), found from the left cell.
std::vector<std::pair<engine::Vector2, RailDirection>> MapConstructControl::CalculateMidPointsWithDirection()
    const {
    std::vector<std::pair<engine::Vector2, RailDirection>> pieces;
    auto doorIndex = [this](const Vector3Int& c) {
        auto it = std::find(railDoors.begin(), railDoors.end(), c);
        return it == railDoors.end() ? -1 : static_cast<int>(it - railDoors.begin());
    };
    auto isRail = [this](const Vector3Int& c) {
        return std::find(rails.begin(), rails.end(), c) != rails.end();
    };
    for (const Vector3Int& r : rails) {
        const int d = doorIndex(r);
        const Vector3Int right{r.x + 1, r.y, 0}, up{r.x, r.y + 1, 0};
        if (isRail(right)) {
            const int d2 = doorIndex(right);
            // Leaves the opening of a gate free. Door indexes 2 and 3 both halve to 1 and belong
            // to one gate, so no piece goes between them; 1 and 2 halve to 0 and 1, so two
            // adjoining gates are joined.
            if (!(d >= 0 && d2 >= 0 && d / 2 == d2 / 2))
                pieces.push_back({{r.x + 0.5f, static_cast<float>(r.y)}, RailDirection::Horizontal});
        }
        if (isRail(up)) {
            const int d2 = doorIndex(up);
            if (!(d >= 0 && d2 >= 0 && d / 2 == d2 / 2))
                pieces.push_back({{static_cast<float>(r.x), r.y + 0.5f}, RailDirection::Vertical});
        }
    }
    return pieces;
}

// Reuses the rail objects instead of making new ones each time. With 7 objects and 5 pieces, five
// are placed and two are hidden until they are needed again.
void MapConstructControl::RefreshRail() {
    const auto pieces = CalculateMidPointsWithDirection();
    engine::GameObject* parent = buildingMap.Get();
    railObjs.erase(std::remove_if(railObjs.begin(), railObjs.end(), [](const auto& h) { return !h; }),
                   railObjs.end());
    while (rail && railObjs.size() < pieces.size()) {
        engine::GameObject* go = rail->Instantiate(parent ? parent->transform() : nullptr);
        // A failed instantiation adds nothing to railObjs, so going on could loop forever.
        if (!go) break;
        railObjs.push_back(go);
    }
    for (size_t k = 0; k < railObjs.size(); ++k) {
        engine::GameObject* go = railObjs[k].Get();
        if (!go) continue;
        if (k >= pieces.size()) {
            go->SetActive(false);
            continue;
        }
        go->SetActive(true);
        go->transform()->SetPosition(UtilsIsland::AxisToWorld(pieces[k].first));
        const bool horizontal = pieces[k].second == RailDirection::Horizontal;
        // The template carries both directions as children, and a reused object may have shown the
        // other one before, so both are set each time.
        if (engine::Transform* a = go->transform()->Find("RailA")) a->gameObject()->SetActive(horizontal);
        if (engine::Transform* b = go->transform()->Find("RailB")) b->gameObject()->SetActive(!horizontal);
    }
}

void MapConstructControl::MapGroundChange() {
    if (!gridMade) return;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (BaseMapObj* obj = mapObjs[Index(x, y)].Get()) obj->MapGroundChange();
}

// Counts objects per construction row. The grid names an object once per covered cell, so the set
// lets a 2 by 2 building count as 1, not 4. Animals are added from animalDic; other objects that
// claim no cell aren't counted.
std::map<int, int> MapConstructControl::GetObjCountDic() const {
    std::map<int, int> counts;
    std::set<const BaseMapObj*> seen;
    if (gridMade)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const BaseMapObj* obj = mapObjs[Index(x, y)].Get();
                if (obj && seen.insert(obj).second) counts[obj->Key()] += 1;
            }
    for (const auto& [key, list] : animalDic) counts[key] += static_cast<int>(list.size());
    return counts;
}

int MapConstructControl::GetObjCount(int key, ConstructType constructType) const {
    if (constructType == ConstructType::Animal) {
        auto it = animalDic.find(key);
        return it == animalDic.end() ? 0 : static_cast<int>(it->second.size());
    }
    std::set<const BaseMapObj*> seen;
    if (gridMade)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const BaseMapObj* obj = mapObjs[Index(x, y)].Get();
                if (obj && obj->Key() == key) seen.insert(obj);
            }
    return static_cast<int>(seen.size());
}

// Searches outward from the cell under `world` in diamond-shaped rings, where ring r holds the
// cells with |dx| + |dy| = r, and picks the free land cell closest to the exact position. The
// result is in array indices. The start cell needs only to be free, not land.
Vector3Int MapConstructControl::GetNearbyIdleAxisPos(Vector3 world) const {
    const Vector3Int c = UtilsIsland::AxisToArray(UtilsIsland::WorldToAxis(world));
    const Vector3 f = UtilsIsland::AxisToArray(UtilsIsland::WorldToAxis_Float(world));
    auto free = [this](int x, int y) { return InMap(x, y) && GetMapObj(x, y) == nullptr; };
    if (free(c.x, c.y)) return c;
    const MapGroundControl* ground = MapGroundControl::Instance();
    // Without a ground control no cell counts as land, so the search ends with the start cell.
    auto land = [ground](int x, int y) { return ground && ground->IsLand(x, y); };
    bool found = false;
    Vector3Int best = c;
    float bestDist = std::numeric_limits<float>::max();
    int foundRing = -1;
    // Two cells of the map are at most width + height - 2 steps apart, so from a start inside it
    // the rings reach the whole map.
    for (int r = 1; r <= width + height; ++r) {
        for (int dx = -r; dx <= r; ++dx) {
            const int k = r - std::abs(dx);
            for (int sign : {1, -1}) {
                // At the ring's left and right tips k is 0 and both signs name the same cell.
                if (sign < 0 && k == 0) continue;
                const int x = c.x + dx, y = c.y + sign * k;
                if (!free(x, y) || !land(x, y)) continue;
                const float ddx = static_cast<float>(x) - f.x, ddy = static_cast<float>(y) - f.y;
                const float dist = std::sqrt(ddx * ddx + ddy * ddy);
                if (dist < bestDist) {
                    bestDist = dist;
                    best = {x, y, 0};
                }
                if (!found) {
                    found = true;
                    foundRing = r;
                }
            }
        }
        // One more ring is searched after the first hit, since a later ring can hold a nearer
        // cell. With the exact position at (-0.4, 0.4) from the start cell, (2, 0) in ring 2 is
        // about 2.43 away but (-1, 2) in ring 3 only about 1.71.
        if (found && r > foundRing) {
            engine::Log::Info("GetNearbyIdleAxisPos : ", best.x, "_", best.y);
            return best;
        }
    }
    // A hit in the last ring gets here without the extra one. With no hit the start cell is
    // returned although it isn't free, so a caller can't take the result as proof of an idle cell.
    return found ? best : c;
}

}  // namespace Island
