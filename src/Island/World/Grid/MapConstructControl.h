#pragma once
// Every object placed on the island grid. It creates objects from their construction rows and
// stored records, keeps the occupancy grid (who stands on which array cell) and the path
// obstacles in step with it, draws the rails of fence-like objects, restores the saved layout at
// scene start, saves the layout after every change and answers counting and free-cell questions.
// Trees and stones (created for the ground) are rebuilt each start and never saved.
//
// The layout record list is the stored truth: an object holds a copy of its record, and a move
// writes the new cell into both. A stored record whose row or template is missing is skipped with
// a log line and stays in the layout, so nothing stored is lost.
//
// A scene component on the island root (children "Building", "Crop", "Animal", "Other", "Res" are
// the category parents); Instance() is the latest one, cleared with it. Main thread only.

#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Data/TBL_Construct.h"
#include "src/Island/World/Objects/BaseMapObj.h"

namespace Island {

class MapPathingControl;

enum class RailDirection { Horizontal = 0, Vertical = 1 };

class MapConstructControl final : public engine::ComponentT<MapConstructControl> {
public:
    static constexpr std::string_view kTypeName = "MapConstructControl";
    /// The object created on a new installation's first island start, and where.
    static constexpr int kShopKey = 1002;
    static constexpr engine::Vector3Int kShopCell{-2, 1, 0};
    static constexpr int kTreeKey = 10001;
    static constexpr int kStoneKey = 10002;

    MapConstructControl() = default;
    MapConstructControl(const MapConstructControl& other) : ComponentT(other) {}
    ~MapConstructControl() override;

    [[nodiscard]] static MapConstructControl* Instance() { return instance; }
    void Awake() override;
    void OnDestroy() override;

    /// Path finder, map size, category parents, rail and trigger-circle templates.
    void Init();
    /// Occupancy grid, the stored layout, the first-start object, rails.
    void InitConstructObj();
    void InitGame() { InitConstructObj(); }

    /// Builds the record's object (nullptr, logged, when its row or template is missing).
    BaseMapObj* CreateConstructObj(const MapObjData& record, bool isNew);
    /// A newly placed object: fresh serial, built, added to the layout and saved.
    BaseMapObj* CreateNewObj(engine::Vector3Int tilePos, const TBL_ConstructData& row);
    /// As CreateNewObj without the layout and the save (trees and stones).
    BaseMapObj* CreateNewObj_NoSave(engine::Vector3Int tilePos, const TBL_ConstructData& row);
    void RemoveObj(const std::vector<BaseMapObj*>& objs);
    /// Object i moves its footprint corner to newTileCallPoss[i]. All old cells and rails are
    /// freed before any new ones are claimed, so a group may move onto cells it held.
    void ChangedTilePos(const std::vector<BaseMapObj*>& objs,
                        const std::vector<engine::Vector3Int>& newTileCallPoss);
    void Save();

    /// The occupant of an array cell; nullptr off the map or when free.
    [[nodiscard]] BaseMapObj* GetMapObj(int x, int y) const;
    [[nodiscard]] const std::vector<engine::Vector3Int>& RailDoors() const { return railDoors; }
    [[nodiscard]] const std::vector<engine::Vector3Int>& Rails() const { return rails; }
    [[nodiscard]] const MapConstructData& GetMapConstructData() const { return mapConstructData; }

    void RefreshResOutput(const std::vector<engine::Vector3Int>& cells, int key);
    void RefreshResOutput(const std::vector<engine::Vector3Int>& trees,
                          const std::vector<engine::Vector3Int>& stones);
    void EndRefreshPoint();
    void RefreshRail();
    void MapGroundChange();

    [[nodiscard]] std::map<int, int> GetObjCountDic() const;
    [[nodiscard]] int GetObjCount(int key, ConstructType constructType) const;
    /// Where a carried animal goes down: the cell under `world` when free, else the free land cell
    /// nearest to it among the first ring of candidates and the ring after it.
    [[nodiscard]] engine::Vector3Int GetNearbyIdleAxisPos(engine::Vector3 world) const;

    /// Rail pieces between neighbouring rail cells, none across a gate.
    [[nodiscard]] std::vector<std::pair<engine::Vector2, RailDirection>> CalculateMidPointsWithDirection()
        const;
    [[nodiscard]] engine::GameObject* GetMap(ConstructType type) const;
    [[nodiscard]] int RailObjCount() const { return static_cast<int>(railObjs.size()); }
    [[nodiscard]] BaseMapObj* RegionObj(engine::Vector3Int cell) const;

private:
    [[nodiscard]] bool InMap(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    [[nodiscard]] size_t Index(int x, int y) const {
        return static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y);
    }
    void AddGrid(BaseMapObj* obj, const TBL_ConstructData& row);
    /// Clears the footprint cells on the map (obstacle 0), logging each with `logPrefix`.
    void ClearCells(BaseMapObj* obj, const char* logPrefix);
    void ClaimCells(BaseMapObj* obj, const TBL_ConstructData& row);
    void SetRail(BaseMapObj* obj, bool add);
    void SetObstacle(int x, int y, int o) const;
    [[nodiscard]] MapObjData* FindRecord(int number);

    static MapConstructControl* instance;

    engine::Handle<engine::GameObject> buildingMap, cropMap, animalMap, otherMap, resMap;
    std::shared_ptr<engine::Template> triggerCircle;
    std::shared_ptr<engine::Template> rail;
    std::map<std::pair<int, int>, engine::Handle<BaseMapObj>> regionDic;
    std::vector<engine::Vector3Int> rails;
    std::vector<engine::Vector3Int> railDoors;
    std::vector<engine::Handle<engine::GameObject>> railObjs;
    int width = 120;
    int height = 120;
    bool gridMade = false;
    std::vector<engine::Handle<BaseMapObj>> mapObjs;
    MapConstructData mapConstructData;
    std::map<int, std::vector<engine::Handle<BaseMapObj>>> animalDic;
};

}  // namespace Island
