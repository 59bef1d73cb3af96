/*
 * Holds the player's item stacks in memory by item name and hands the whole dictionary to BpPrefs
 * after a change. Init loads it and must come first, since a Save before that would pass on a
 * dictionary without the stored stacks. Additions go through AddBp, which does not save, so Add
 * and AddDic can each write once; what did not fit is returned to the caller.
 */
#include "src/Island/World/Data/BackpackMgr.h"

#include <limits>

#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Scene/ResAtlasMgr.h"

namespace Island {
namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// Adds `count` to `stack` without passing the 64-bit range; returns the part that did not fit.
int64_t AddWithin(int64_t& stack, int64_t count) {
    // Tested by subtraction because stack + count itself could overflow. With stack at kMax - 3
    // and count 5, room is 3, the stack ends at kMax and 2 is returned.
    if (count > 0 && stack > kMax - count) {
        const int64_t room = kMax - stack;
        stack = kMax;
        return count - room;
    }
    // The mirror case: at kMin + 3 a count of -5 leaves the stack at kMin and returns -2.
    if (count < 0 && stack < kMin - count) {
        const int64_t room = kMin - stack;
        stack = kMin;
        return count - room;
    }
    stack += count;
    return 0;
}

}  // namespace

void BackpackMgr::Init() {
    bpItemDic = BpPrefs::Instance().BpItemsDataDic();
    bool removed = false;
    for (auto it = bpItemDic.begin(); it != bpItemDic.end();) {
        if (it->second.count <= 0) {
            // erase returns the next entry, so the iterator advances only in the other branch.
            it = bpItemDic.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    if (removed) Save();
}

std::shared_ptr<engine::Sprite> BackpackMgr::GetIcon(int bpType) {
    return GetIcon(BpItemName(bpType));
}

std::shared_ptr<engine::Sprite> BackpackMgr::GetIcon(std::string_view name) {
    return ResAtlasMgr::Instance().LoadSprite(kBpImgAtlas, name);
}

bool BackpackMgr::HasFreeStack() const {
    // Strictly below the capacity: with 20 stacks and a capacity of 20 no new one may be opened.
    return StackCount() < IslandPrefs::Instance().BackpackCapacity();
}

bool BackpackMgr::Contains(std::string_view bpType) const {
    return bpItemDic.find(std::string(bpType)) != bpItemDic.end();
}

// An item already held grows its stack even in a full backpack; only a new name needs a free
// stack, and without one the whole count comes back.
int64_t BackpackMgr::AddBp(std::string_view bpType, int64_t count) {
    const std::string name(bpType);
    if (auto it = bpItemDic.find(name); it != bpItemDic.end()) return AddWithin(it->second.count, count);
    if (!HasFreeStack()) return count;
    bpItemDic.emplace(name, GetNewItem(name, count, 1));
    return 0;
}

int64_t BackpackMgr::Add(std::string_view bpType, int64_t count) {
    const int64_t left = AddBp(bpType, count);
    // A remainder equal to count means nothing was taken in, so there is nothing to write.
    if (left != count) Save();
    return left;
}

int64_t BackpackMgr::Add(int bpType, int64_t count) {
    return Add(BpItemName(bpType), count);
}

// Entries compete in the dictionary's order: with one free stack the first new name gets it and
// later new names are refused in full. An empty result means everything fitted.
BpCountDic BackpackMgr::AddDic(const BpCountDic& items) {
    BpCountDic refused;
    bool changed = false;
    for (const auto& [name, count] : items) {
        const int64_t left = AddBp(name, count);
        if (left != count) changed = true;
        // What is left is at most the entry's own count, so it fits the entry's type.
        if (left != 0) refused[name] = static_cast<int>(left);
    }
    // One write for the whole dictionary: a run killed midway leaves all of it or none.
    if (changed) Save();
    return refused;
}

// Sets the count outright and does not ask for a free stack, unlike AddBp. Zero or less removes
// the stack, and removing one that is absent returns without a write.
void BackpackMgr::Set(BpItemType bpType, int64_t count) {
    const std::string name = BpItemName(bpType);
    auto it = bpItemDic.find(name);
    if (count <= 0) {
        if (it == bpItemDic.end()) return;
        bpItemDic.erase(it);
    } else if (it != bpItemDic.end()) {
        it->second.count = count;
    } else {
        bpItemDic.emplace(name, GetNewItem(name, count, 1));
    }
    Save();
}

void BackpackMgr::ClearBackpack() {
    bpItemDic.clear();
    Save();
}

int64_t BackpackMgr::GetCount(int bpType) const {
    return GetCount(BpItemName(bpType));
}

int64_t BackpackMgr::GetCount(BpItemType bpType) const {
    return GetCount(BpItemName(bpType));
}

int64_t BackpackMgr::GetCount(std::string_view bpType) const {
    auto it = bpItemDic.find(std::string(bpType));
    // An absent item reads as 0, and the lookup does not create a stack.
    return it == bpItemDic.end() ? 0 : it->second.count;
}

BackpackMgr::RowPtr BackpackMgr::GetData(int bpType) const {
    return GetData(BpItemName(bpType));
}

BackpackMgr::RowPtr BackpackMgr::GetData(std::string_view bpKey) const {
    return TBL_Backpack::Instance().GetData(bpKey);
}

std::vector<BackpackMgr::RowPtr> BackpackMgr::GetAllData() const {
    return TBL_Backpack::Instance().GetAllData();
}

BpItemsData BackpackMgr::GetNewItem(std::string_view bpType, int64_t count, int quality) {
    BpItemsData item;
    item.bpType = std::string(bpType);
    item.count = count;
    item.quality = quality;
    return item;
}

void BackpackMgr::Save() {
    BpPrefs::Instance().SetBpItemsDataDic(bpItemDic);
}

}  // namespace Island
