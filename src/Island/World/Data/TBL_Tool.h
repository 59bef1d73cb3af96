#pragma once
// Tools: the materials and time the workbench needs for each, and whether the player holds each
// kind. The held flags are read from the backpack when the table loads and refreshed by whoever
// changes the backpack's tools (selling, rewards, collecting from the workbench).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "src/Island/World/Actors/TaskType.h"
#include "src/Island/World/Data/IndexedTable.h"
#include "src/Island/World/Data/ToolType.h"

namespace Island {

struct TBL_ToolData : Common::TBL_DataKey {
    /// The tool's BpItemType value, 1101 … 1106.
    int Key = 0;
    std::string name;
    /// Materials per tool, pairwise with needCount.
    std::vector<int> needMaterialsType;
    std::vector<int> needCount;
    double makeTime = 0;

    [[nodiscard]] std::string Only_Key() const override { return std::to_string(Key); }
};
COVE_JSON_RECORD(TBL_ToolData, Key, name, needMaterialsType, needCount, makeTime)

class TBL_Tool final : public IndexedTable<TBL_Tool, TBL_ToolData> {
public:
    static constexpr std::string_view kTableName = "TBL_Tool";

    /// Whether each tool kind is held.
    std::map<ToolType, bool> toolDic;

    [[nodiscard]] static int GetBpItemType(ToolType type) { return static_cast<int>(type) + kToolItemOffset; }
    [[nodiscard]] static ToolType GetToolType(int bpItemType) {
        return static_cast<ToolType>(bpItemType - kToolItemOffset);
    }
    /// False for a value that is no tool kind.
    [[nodiscard]] bool PD_HaveTool(ToolType type) const;
    /// Re-reads from the backpack whether the kind is held; nothing for a value that is no kind.
    void RefreshIsHaveTool(ToolType type);
    /// The same for the kind of item `bpItemType`; an item that is no tool changes nothing.
    void RefreshIsHaveTool(int bpItemType);
    /// Whether the player holds the tool a kind of work needs: mature the sickle, emptiness the
    /// hoe, drought the watering can, tree the axe, stone the pick; any other work needs none.
    [[nodiscard]] bool PD_IsHaveTool(TaskExtra extra) const;

protected:
    void BuildIndex() override;

private:
    friend class Common::TBL_CfgMgr<TBL_Tool, TBL_ToolData>;
    TBL_Tool() = default;
};

}  // namespace Island
