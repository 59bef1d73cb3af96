/*
 * Draws fish by weight, singly or as a tally of many draws. BuildIndex fills two parallel lists,
 * so an index drawn from weights also picks the matching entry of fishKey.
 */
#include "src/Island/World/Data/TBL_Fish.h"

#include <algorithm>

#include "src/Common/Utils.h"

namespace Island {

void TBL_Fish::BuildIndex() {
    weights.clear();
    fishKey.clear();
    for (const auto& row : dDataObj) {
        weights.push_back(row->weight);
        fishKey.push_back(row->Key);
    }
}

int TBL_Fish::GetFishWeightKey() const {
    // The weighted choice answers -1 for an empty list: no index to read.
    const int index = Common::Utils::RandomByWeight(weights);
    if (index < 0 || index >= static_cast<int>(fishKey.size())) return 0;
    return fishKey[static_cast<size_t>(index)];
}

ItemCounts TBL_Fish::GetFishWeightDic(int count) const {
    ItemCounts result;
    // Without this exit an empty table would yield key 0 on each draw and list it as an item.
    if (fishKey.empty()) return result;
    for (int i = 0; i < count; ++i) {
        const int key = GetFishWeightKey();
        auto it =
            std::find_if(result.begin(), result.end(), [key](const ItemCount& e) { return e.bpType == key; });
        // Draws of 7, 9, 7 give {7, 2}, {9, 1}: a repeat raises its existing entry and keeps its
        // place.
        if (it == result.end())
            result.push_back({key, 1});
        else
            ++it->count;
    }
    return result;
}

}  // namespace Island
