#pragma once
// Everything the player can place (buildings, crop plots, animals, other objects) and the trees
// and stones the ground grows, one row each. Rows are also grouped by category in table order for
// the construction menu: categories in order of first appearance, Res rows left out.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/Common/TBL_CfgMgr.h"
#include "src/Island/World/Data/ConstructType.h"
#include "src/Island/World/Data/IndexedTable.h"

namespace Island {

struct TBL_ConstructData : Common::TBL_DataKey {
    /// Stored in MapObjData::constructKey. 1002 is the start building, 10001 trees, 10002 stones.
    int Key = 0;
    Island::ConstructType constructType = Island::ConstructType::Building;
    /// Row of the object in its own table: TBL_Crop, TBL_Animal or TBL_ResOutput.
    int objKey = 0;
    /// Occupies its footprint cells in the occupancy grid.
    bool occupancyGrid = false;
    /// Experience for building it.
    int ex = 0;
    /// Path-finding obstacle value of its cells: 0 none, 1 all, other: blocks that move type.
    int obstacle = 0;
    /// Fence-like: its cells are rail cells.
    bool isRail = false;
    /// Gets an entry circle the player opens it from.
    bool isTriggerEntry = false;
    /// Only on coast cells.
    bool isCoast = false;
    int needCoin = 0;
    int needWood = 0;
    int needStone = 0;
    /// Footprint in cells.
    int width = 1;
    int height = 1;
    int baseCount = 0;
    int maxCount = 0;
    int unlockLevel = 0;
    std::string name;
    std::string content;
    /// Template folder under "MapObj/Obj/" and template name.
    std::string tileBasePath;
    std::string tileName;
    /// Hidden from the construction menu.
    bool isHide = false;
    /// Menu icon from the construction atlas (true) or the item icons (false).
    bool iconIsUIOrBp = false;
    std::string iconName;

    [[nodiscard]] std::string Only_Key() const override { return std::to_string(Key); }
};
COVE_JSON_RECORD(TBL_ConstructData, Key, constructType, objKey, occupancyGrid, ex, obstacle, isRail,
                 isTriggerEntry, isCoast, needCoin, needWood, needStone, width, height, baseCount, maxCount,
                 unlockLevel, name, content, tileBasePath, tileName, isHide, iconIsUIOrBp, iconName)

class TBL_Construct final : public IndexedTable<TBL_Construct, TBL_ConstructData> {
public:
    static constexpr std::string_view kTableName = "TBL_Construct";
    using RowList = std::vector<RowPtr>;
    /// Category → rows in table order; categories in order of first appearance.
    using CategoryList = std::vector<std::pair<ConstructType, RowList>>;

    [[nodiscard]] const CategoryList& Dic() const { return dic; }
    /// The rows of a category (empty for one without rows, and always for Res).
    [[nodiscard]] RowList GetConstructData(ConstructType type) const;

protected:
    void BuildIndex() override;

private:
    friend class Common::TBL_CfgMgr<TBL_Construct, TBL_ConstructData>;
    TBL_Construct() = default;

    CategoryList dic;
};

}  // namespace Island
