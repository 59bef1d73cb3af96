#pragma once
// The island's store: its own coin balance, levels, tutorial position, offline timekeeping, the
// unlocked ground blocks, the layout of placed objects and one key family per kind of building
// state. Entries are hashed and encrypted under the prefix "Island" followed by the key name;
// every setter writes through at once. The island never touches the card mode's store.
//
// Keyed families take (key, isSave, value) as the card store's do; the suffix is the decimal text
// of the number given (for per-object families, the object's serial MapObjData::number).
//
// Records (MapGroundData, MapConstructData, the make jobs) read as none when nothing is stored or
// the text doesn't parse; dictionaries read as empty. A stored text that doesn't read back is
// never lost: IslandStoreBase keeps it under a backup entry before the key is written again.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/util/BigInt.h"
#include "engine/util/Json.h"
#include "src/Island/World/Data/IslandRecords.h"
#include "src/Island/World/Data/IslandStoreBase.h"

namespace Common {
class TimeMgr;
}

namespace Island {

/// A warehouse's contents: item name → count, in insertion order.
using WarehouseBpDic = engine::JsonDict<int>;

class IslandPrefs final : public IslandStoreBase<IslandPrefs> {
public:
    /// The time service, fetched at set-up.
    Common::TimeMgr* timeMgr = nullptr;
    /// Largest capacity the backpack window may reach, and what one extension adds.
    int BackpackCapacityMax = 168;
    int BackpackExtendSize = 14;

    /// 10^38 − 1: the largest coin balance.
    [[nodiscard]] static const engine::BigInt& maxValue();
    /// 2^63 − 1.
    static constexpr int64_t longMaxValue = INT64_MAX;

    [[nodiscard]] bool IsFirst() { return GetBool("IsFirst", true); }
    void SetIsFirst(bool value) { SetBool("IsFirst", value); }
    [[nodiscard]] bool IsGuide() { return GetBool("IsGuide", true); }
    void SetIsGuide(bool value) { SetBool("IsGuide", value); }
    [[nodiscard]] int PlayerLevel() { return GetInt("PlayerLevel", 1); }
    void SetPlayerLevel(int value) { SetInt("PlayerLevel", value); }
    [[nodiscard]] int CurGuideStep() { return GetInt("CurGuideStep", 1); }
    void SetCurGuideStep(int value) { SetInt("CurGuideStep", value); }
    [[nodiscard]] int PassGuideStep() { return GetInt("PassGuideStep", 0); }
    void SetPassGuideStep(int value) { SetInt("PassGuideStep", value); }
    [[nodiscard]] int CurExperience() { return GetInt("CurExperience", 0); }
    void SetCurExperience(int value) { SetInt("CurExperience", value); }
    /// The next serial number: every read consumes one (stores it + 1), so numbers start at 1
    /// and are never reused.
    [[nodiscard]] int ObjNumber();
    [[nodiscard]] int Sex() { return GetInt("Sex", 0); }
    void SetSex(int value) { SetInt("Sex", value); }
    [[nodiscard]] int OfflineLevel() { return GetInt("OfflineLevel", 1); }
    void SetOfflineLevel(int value) { SetInt("OfflineLevel", value); }
    [[nodiscard]] int Stamina() { return GetInt("Stamina", 0); }
    void SetStamina(int value) { SetInt("Stamina", value); }
    [[nodiscard]] int64_t OfflineTime() { return GetLong("OfflineTime", 0); }
    void SetOfflineTime(int64_t value) { SetLong("OfflineTime", value); }
    [[nodiscard]] bool IsOffline() { return GetBool("IsOffline", false); }
    void SetIsOffline(bool value) { SetBool("IsOffline", value); }
    [[nodiscard]] int RegionNumber() { return GetInt("RegionNumber", 0); }
    void SetRegionNumber(int value) { SetInt("RegionNumber", value); }
    [[nodiscard]] int64_t CurResOutputTime() { return GetLong("CurResOutputTime", 0); }
    void SetCurResOutputTime(int64_t value) { SetLong("CurResOutputTime", value); }
    /// Number of backpack stacks allowed.
    [[nodiscard]] int BackpackCapacity() { return GetInt("BackpackCapacity", 28); }
    void SetBackpackCapacity(int value) { SetInt("BackpackCapacity", value); }
    [[nodiscard]] bool IsShopInit() { return GetBool("IsShopInit", false); }
    void SetIsShopInit(bool value) { SetBool("IsShopInit", value); }

    /// The balance. The first read parses the stored text ("转换失败" and 0 when it doesn't);
    /// later reads answer from memory.
    [[nodiscard]] const engine::BigInt& Coin();
    /// Stores the value clamped to 0 … maxValue() as plain decimal text.
    void SetCoin(const engine::BigInt& value);

    [[nodiscard]] std::optional<Island::MapGroundData> MapGroundData() {
        return ReadRecord<Island::MapGroundData>("MapGroundData");
    }
    void SetMapGroundData(const Island::MapGroundData& value) { WriteRecord("MapGroundData", value); }
    [[nodiscard]] std::optional<Island::MapConstructData> MapConstructData() {
        return ReadRecord<Island::MapConstructData>("MapConstructData");
    }
    void SetMapConstructData(const Island::MapConstructData& value) {
        WriteRecord("MapConstructData", value);
    }

    /// Backpack counts of the items Wood and Stone (0 without a stack).
    [[nodiscard]] int64_t Wood();
    /// Sets the stack, clamped to 0 … longMaxValue; 0 removes it. No capacity test.
    void SetWood(int64_t value);
    [[nodiscard]] int64_t Stone();
    void SetStone(int64_t value);

    [[nodiscard]] WarehouseBpDic GetWarehouseBpDic(int objNumber);
    void SetWarehouseBpDic(int objNumber, const WarehouseBpDic& value);
    /// Robots built of row `robotType`; with isSave stores `value` first.
    int RobotCount(int robotType, bool isSave = false, int value = 0);

    /// With isSave stores `value` and returns none; otherwise the stored job, if any.
    std::optional<BpTaskData> WorkbenchData(int objNum, bool isSave = false, const BpTaskData& value = {});
    std::optional<BpCompleteData> WorkbenchCompleteData(int objNum, bool isSave = false,
                                                        const BpCompleteData& value = {});
    std::optional<BpTaskData> CookingData(int objNum, bool isSave = false, const BpTaskData& value = {});
    std::optional<BpCompleteData> CookingCompleteData(int objNum, bool isSave = false,
                                                      const BpCompleteData& value = {});

    /// With isSave adds `addValue` to the stored count; returns the count.
    int DishProficiency(int key, bool isSave = false, int addValue = 0);
    /// With isSave stores `value` and returns it; otherwise the stored value (0 by default).
    int RainCollectorCount(int objNum, bool isSave = false, int value = 0);
    int WaterWellCount(int objNum, bool isSave = false, int value = 0);
    int UITechTreeItemLevel(int type, bool isSave = false, int value = 0);
    int CropCurTime(int objNum, bool isSave = false, int value = 0);

protected:
    /// Sets the prefix "Island" and seeds a first installation with the start block.
    void Init(std::string key) override;

private:
    friend class Common::BaseGamePrefsSecret<IslandPrefs>;
    IslandPrefs() = default;

    int SavedCount(const std::string& name, bool isSave, int value);
    template <class R>
    std::optional<R> JobRecord(const std::string& name, bool isSave, const R& value);

    engine::BigInt curCoin;
    bool isCoinInit = false;
};

}  // namespace Island
