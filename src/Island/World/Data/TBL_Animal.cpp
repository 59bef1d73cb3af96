#include "src/Island/World/Data/TBL_Animal.h"

namespace Island {

ItemCounts TBL_Animal::GetFishWeightDic(int key, int count) const {
    ItemCounts result;
    auto row = GetData(key);
    if (!row) return result;
    result.push_back({row->bpItemType, count});
    if (count > 2) {
        // Same item for product and meat (a table slip) adds up rather than listing it twice.
        if (row->meatType == row->bpItemType)
            result.front().count += count / 3;
        else
            result.push_back({row->meatType, count / 3});
    }
    return result;
}

}  // namespace Island
