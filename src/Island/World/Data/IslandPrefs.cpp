/*
 * Reads and writes the island's saved state, mostly one entry per value, with numbered families
 * whose entry name ends in a serial or type. Init must set the prefix before the first read, and
 * seeds the ground on a first run. The coin balance is cached in memory after its first read,
 * while wood and stone have no entry here and go through BackpackMgr.
 */
#include "src/Island/World/Data/IslandPrefs.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/storage/PrefStore.h"
#include "src/Common/TimeMgr.h"
#include "src/Island/World/Data/BackpackMgr.h"

namespace Island {
namespace {

// Adds no separator, so the name must bring its own: "RobotCount_" and 3 give "RobotCount_3",
// while "CookingData" and 3 give "CookingData3". Saved entries are found by these exact spellings.
std::string Suffixed(std::string_view name, int number) {
    return std::string(name) + std::to_string(number);
}

int64_t NotNegative(int64_t value) {
    return value < 0 ? 0 : value;
}

}  // namespace

const engine::BigInt& IslandPrefs::maxValue() {
    // Parsed once; the result is dereferenced unchecked because the literal is plain decimal
    // digits.
    static const engine::BigInt value = *engine::ParseBigInt("99999999999999999999999999999999999999");
    return value;
}

void IslandPrefs::Init(std::string /*key*/) {
    key = "Island";
    timeMgr = &Common::TimeMgr::Instance();
    if (!IsFirst()) return;
    // The start block and the flag land together; the block goes first all the same, so even a
    // store without transactions seeds again next time rather than leaving no ground.
    engine::PrefBatch batch;
    // Ground that is already stored is kept, so repeating an unfinished first run does not
    // overwrite the player's blocks.
    if (!MapGroundData()) {
        Island::MapGroundData ground;
        ground.points.push_back(Point{0, 0});
        SetMapGroundData(ground);
    }
    SetIsFirst(false);
    if (!batch.Commit()) engine::Log::Error("Island: first-run set-up was not stored");
}

// Reading has a side effect: with nothing stored it returns 1 and stores 2, and the next call
// returns 2. Call it once per object and keep the result.
int IslandPrefs::ObjNumber() {
    const int number = GetInt("ObjNumber", 1);
    // At the very top the counter stays put rather than wrapping to numbers already handed out.
    SetInt("ObjNumber", number < INT_MAX ? number + 1 : number);
    return number;
}

const engine::BigInt& IslandPrefs::Coin() {
    if (!isCoinInit) {
        const std::string text = GetString("Coin", "0");
        if (auto value = engine::ParseBigInt(text)) {
            curCoin = std::move(*value);
        } else {
            engine::Log::Error("转换失败");
            // The unreadable text is backed up before the balance falls back to 0, because a later
            // SetCoin overwrites the entry.
            BackUp("Coin", text);
            curCoin = 0;
        }
        Verified("Coin");
        // Set after a failed parse as well, so the text is parsed and the error logged once.
        isCoinInit = true;
    }
    return curCoin;
}

void IslandPrefs::SetCoin(const engine::BigInt& value) {
    // Must come before SetString: it looks at the text still stored, which the write below
    // replaces.
    GuardText(
        "Coin", [this] { return GetString("Coin", "0"); },
        [](const std::string& text) { return engine::ParseBigInt(text).has_value(); });
    // The cache takes the clamped value, so memory and store agree: -5 becomes 0. isCoinInit is
    // left alone; if Coin() has not run yet, its first call parses the text written here.
    if (value > maxValue())
        curCoin = maxValue();
    else if (value < 0)
        curCoin = 0;
    else
        curCoin = value;
    SetString("Coin", engine::ToDecimalString(curCoin));
}

int64_t IslandPrefs::Wood() {
    return BackpackMgr::Instance().GetCount(BpItemType::Wood);
}

void IslandPrefs::SetWood(int64_t value) {
    // A negative value becomes 0, which makes Set remove the stack.
    BackpackMgr::Instance().Set(BpItemType::Wood, NotNegative(value));
}

int64_t IslandPrefs::Stone() {
    return BackpackMgr::Instance().GetCount(BpItemType::Stone);
}

void IslandPrefs::SetStone(int64_t value) {
    BackpackMgr::Instance().Set(BpItemType::Stone, NotNegative(value));
}

WarehouseBpDic IslandPrefs::GetWarehouseBpDic(int objNumber) {
    return ReadCollection<WarehouseBpDic>(Suffixed("WarehouseBpDic_", objNumber));
}

void IslandPrefs::SetWarehouseBpDic(int objNumber, const WarehouseBpDic& value) {
    WriteRecord(Suffixed("WarehouseBpDic_", objNumber), value);
}

// Answers from the store even after saving, unlike SavedCount, which returns the value it was
// given.
int IslandPrefs::RobotCount(int robotType, bool isSave, int value) {
    const std::string name = Suffixed("RobotCount_", robotType);
    if (isSave) SetInt(name, value);
    return GetInt(name, 0);
}

// Shared by the workbench and cooking jobs. After a save the result is empty, which looks the same
// as no stored job, so callers should not read it as the job's state.
template <class R>
std::optional<R> IslandPrefs::JobRecord(const std::string& name, bool isSave, const R& value) {
    if (isSave) {
        WriteRecord(name, value);
        return std::nullopt;
    }
    return ReadRecord<R>(name);
}

std::optional<BpTaskData> IslandPrefs::WorkbenchData(int objNum, bool isSave, const BpTaskData& value) {
    return JobRecord(Suffixed("WorkbenchData", objNum), isSave, value);
}

std::optional<BpCompleteData> IslandPrefs::WorkbenchCompleteData(int objNum, bool isSave,
                                                                 const BpCompleteData& value) {
    return JobRecord(Suffixed("WorkbenchCompleteData", objNum), isSave, value);
}

std::optional<BpTaskData> IslandPrefs::CookingData(int objNum, bool isSave, const BpTaskData& value) {
    return JobRecord(Suffixed("CookingData", objNum), isSave, value);
}

std::optional<BpCompleteData> IslandPrefs::CookingCompleteData(int objNum, bool isSave,
                                                               const BpCompleteData& value) {
    return JobRecord(Suffixed("CookingCompleteData", objNum), isSave, value);
}

// The value passed is an increment, not the new total: with 4 stored, saving 1 stores and returns
// 5.
int IslandPrefs::DishProficiency(int key, bool isSave, int addValue) {
    const std::string name = Suffixed("DishProficiency", key);
    if (isSave) {
        // Wraps as the stored 32-bit count would; never undefined.
        const int sum =
            static_cast<int>(static_cast<uint32_t>(GetInt(name, 0)) + static_cast<uint32_t>(addValue));
        SetInt(name, sum);
    }
    return GetInt(name, 0);
}

// Without isSave the value argument is ignored and the stored count is returned, or 0 when there
// is none.
int IslandPrefs::SavedCount(const std::string& name, bool isSave, int value) {
    if (isSave) {
        SetInt(name, value);
        return value;
    }
    return GetInt(name, 0);
}

int IslandPrefs::RainCollectorCount(int objNum, bool isSave, int value) {
    return SavedCount(Suffixed("RainCollectorCount", objNum), isSave, value);
}

int IslandPrefs::WaterWellCount(int objNum, bool isSave, int value) {
    return SavedCount(Suffixed("WaterWellCount", objNum), isSave, value);
}

// The 1001 is part of the fixed name and the type follows directly, so type 3 is stored as
// "UITechTreeItemLevel10013". Changing the name would leave saved levels unread.
int IslandPrefs::UITechTreeItemLevel(int type, bool isSave, int value) {
    return SavedCount(Suffixed("UITechTreeItemLevel1001", type), isSave, value);
}

// Kept per object serial, so two crops of the same kind have separate entries.
int IslandPrefs::CropCurTime(int objNum, bool isSave, int value) {
    return SavedCount(Suffixed("CropCurTime", objNum), isSave, value);
}

}  // namespace Island
