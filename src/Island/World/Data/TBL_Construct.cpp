/*
 * Sorts the table's rows into categories, then answers category queries from that grouping, so the
 * result reflects the last BuildIndex.
 */
#include "src/Island/World/Data/TBL_Construct.h"

#include <algorithm>

namespace Island {

void TBL_Construct::BuildIndex() {
    dic.clear();
    for (const auto& row : dDataObj) {
        // Leaving Res out here is why GetConstructData(Res) falls through to its empty list.
        if (row->constructType == ConstructType::Res) continue;
        auto it = std::find_if(dic.begin(), dic.end(),
                               [&](const auto& entry) { return entry.first == row->constructType; });
        if (it == dic.end()) it = dic.insert(dic.end(), {row->constructType, {}});
        it->second.push_back(row);
    }
}

TBL_Construct::RowList TBL_Construct::GetConstructData(ConstructType type) const {
    for (const auto& [category, rows] : dic)
        if (category == type) return rows;
    return {};
}

}  // namespace Island
