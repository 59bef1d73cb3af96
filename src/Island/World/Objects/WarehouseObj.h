#pragma once
// A warehouse: robots unload what they collected here, and the player takes everything out into
// the backpack from its panel. It holds up to 200 items plus the tech tree's capacity bonus,
// shows its fill on the bar "Point/ProgressBox" and registers with the robot dispatcher, which
// gives each ground block one warehouse. Its contents are stored under its object number.
//
// Room is reserved for robots on their way (Reserve/Release), so deliveries never overfill it;
// AddBpDic itself accepts whatever arrives. A warehouse that holds goods can't be removed
// (PD_CanRemove, asked by the edit bar), so nothing stored is lost by a removal.

#include <string>
#include <string_view>
#include <vector>

#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Objects/BaseMapObj.h"

namespace Island {

class ProgressBox;
class UIWarehouse;

class WarehouseObj final : public engine::ComponentT<WarehouseObj, BaseMapObj> {
public:
    static constexpr std::string_view kTypeName = "WarehouseObj";
    static constexpr int kTotalCapacity = 200;
    static constexpr int kTechCapacity = 6;
    static constexpr std::string_view kBackpackFull = "背包已满";
    static constexpr std::string_view kNotEmpty = "仓库里还有物品，请先取出";

    WarehouseObj() = default;
    WarehouseObj(const WarehouseObj& other) : ComponentT(other) {}

    void OnInit() override;
    void NewObj() override;
    void BeMove() override;
    void Remove() override;
    void TriggerCircle() override;
    void OnDestroy() override;

    /// A robot unloads: every entry is added, the contents saved and the fill refreshed.
    void AddBpDic(const WarehouseBpDic& bpRewardDic);
    /// The panel's take-out: whatever the backpack refuses stays here (with a toast).
    void GivePlayerBp();
    /// The panel closed.
    void CloseUI();
    /// `count` more items fit, counting the room reserved for robots on their way.
    [[nodiscard]] bool PD_IsEnter(int count) const;
    /// Keeps room for a robot's load; false (nothing kept) when it doesn't fit.
    bool Reserve(int count);
    void Release(int count);
    void TechTree_Capacity(float value);

    /// Whether these objects may be removed: not while one is a warehouse that holds goods
    /// (a toast says why).
    [[nodiscard]] static bool PD_CanRemove(const std::vector<BaseMapObj*>& objs);

    [[nodiscard]] const WarehouseBpDic& BpDic() const { return bpDic; }
    [[nodiscard]] int CurCapacity() const { return curCapacity; }
    [[nodiscard]] int Capacity() const { return totalCapacity + treeCapacity; }
    [[nodiscard]] int TreeCapacity() const { return treeCapacity; }
    [[nodiscard]] int Reserved() const { return reserved; }
    /// "容量: {held}/{capacity}".
    [[nodiscard]] std::string CapacityText() const;
    [[nodiscard]] float Fill() const;

private:
    void RefreshProgressBox();
    void Save();

    WarehouseBpDic bpDic;
    int curCapacity = 0;
    int totalCapacity = kTotalCapacity;
    int treeCapacity = 0;
    int reserved = 0;
    engine::Handle<ProgressBox> progressBox;
    UIWarehouse* uIWarehouse = nullptr;
    bool registered = false;
};

}  // namespace Island
