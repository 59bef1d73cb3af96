#pragma once
// An ordered item → count list: the order is the order entries were first added (offline
// rewards list their rows that way).

#include <vector>

namespace Island {

struct ItemCount {
    /// BpItemType value.
    int bpType = 0;
    int count = 0;
    bool operator==(const ItemCount&) const = default;
};
using ItemCounts = std::vector<ItemCount>;

}  // namespace Island
