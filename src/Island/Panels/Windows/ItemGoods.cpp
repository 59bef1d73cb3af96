/*
 * Gathers the island's item and coin stores behind free functions that keep no state of their own
 * and forward to the singletons that do. Neither AddCoins nor AddItem calls RefreshGoods, so a
 * caller can make several changes and then announce them once.
 */
#include "src/Island/Panels/Windows/ItemGoods.h"

#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/BpItemType.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Data/TBL_Tool.h"

namespace Island::ItemGoods {

std::string NameOf(int bpType) {
    return BpItemName(bpType);
}

int64_t Held(const std::string& name) {
    return BackpackMgr::Instance().GetCount(name);
}

int64_t Held(int bpType) {
    return BackpackMgr::Instance().GetCount(bpType);
}

// Builds a separate list, so the result doesn't follow later changes, and the backpack may be
// changed while a caller walks through it.
std::vector<std::pair<std::string, int64_t>> Stacks() {
    std::vector<std::pair<std::string, int64_t>> stacks;
    for (const auto& [key, data] : BackpackMgr::Instance().BpItemDic()) stacks.emplace_back(key, data.count);
    return stacks;
}

std::shared_ptr<engine::Sprite> Icon(const std::string& name) {
    return BackpackMgr::GetIcon(name);
}

std::shared_ptr<engine::Sprite> Icon(int bpType) {
    return BackpackMgr::GetIcon(bpType);
}

std::optional<ItemRow> Row(const std::string& name) {
    const auto row = BackpackMgr::Instance().GetData(name);
    // An empty optional tells an item without a row apart from a row whose fields are merely empty
    // or zero.
    if (!row) return std::nullopt;
    return ItemRow{row->numKey, row->name, row->content, row->coin, row->canUse, row->clickText};
}

int Capacity() {
    return IslandPrefs::Instance().BackpackCapacity();
}

void SetCapacity(int capacity) {
    IslandPrefs::Instance().SetBackpackCapacity(capacity);
}

int CapacityMax() {
    return IslandPrefs::Instance().BackpackCapacityMax;
}

int ExtendSize() {
    return IslandPrefs::Instance().BackpackExtendSize;
}

engine::BigInt Coins() {
    return IslandPrefs::Instance().Coin();
}

void AddCoins(int64_t count) {
    IslandPrefs& prefs = IslandPrefs::Instance();
    prefs.SetCoin(prefs.Coin() + count);
}

int64_t AddItem(int bpType, int64_t count) {
    const int64_t refused = BackpackMgr::Instance().Add(bpType, count);
    // Comes after Add, so the flag is refreshed against the new contents; it runs even when some
    // or all pieces were refused.
    TBL_Tool::Instance().RefreshIsHaveTool(bpType);
    return refused;
}

void RefreshGoods() {
    IslandModel::Instance().DataUpdate(IslandModelEvent::RefreshGoods);
}

}  // namespace Island::ItemGoods
