/*
 * Caches for each tool kind whether the backpack holds at least one. BuildIndex fills toolDic and
 * the refresh methods re-read single kinds, while the queries look only at the cache, so a
 * backpack change shows only after a refresh.
 */
#include "src/Island/World/Data/TBL_Tool.h"

#include "src/Island/World/Data/BackpackMgr.h"

namespace Island {
namespace {

constexpr ToolType kAllTools[] = {ToolType::WateringCan, ToolType::Hoe,  ToolType::Sickle,
                                  ToolType::Axe,         ToolType::Pick, ToolType::FishingRod};

bool Held(ToolType type) {
    return BackpackMgr::Instance().GetCount(TBL_Tool::GetBpItemType(type)) > 0;
}

}  // namespace

void TBL_Tool::BuildIndex() {
    toolDic.clear();
    // Kinds not held are entered too, because RefreshIsHaveTool only updates entries that exist.
    for (ToolType type : kAllTools) toolDic[type] = Held(type);
}

bool TBL_Tool::PD_HaveTool(ToolType type) const {
    auto it = toolDic.find(type);
    return it != toolDic.end() && it->second;
}

void TBL_Tool::RefreshIsHaveTool(ToolType type) {
    auto it = toolDic.find(type);
    if (it != toolDic.end()) it->second = Held(type);
}

// Item 1103 becomes kind 3, the sickle; item 1200 becomes 100, which has no entry in toolDic.
void TBL_Tool::RefreshIsHaveTool(int bpItemType) {
    RefreshIsHaveTool(GetToolType(bpItemType));
}

bool TBL_Tool::PD_IsHaveTool(TaskExtra extra) const {
    switch (extra) {
        case TaskExtra::mature:
            return PD_HaveTool(ToolType::Sickle);
        case TaskExtra::emptiness:
            return PD_HaveTool(ToolType::Hoe);
        case TaskExtra::drought:
            return PD_HaveTool(ToolType::WateringCan);
        case TaskExtra::tree:
            return PD_HaveTool(ToolType::Axe);
        case TaskExtra::stone:
            return PD_HaveTool(ToolType::Pick);
        case TaskExtra::None:
            break;
    }
    return true;
}

}  // namespace Island
