#pragma once
// The pieces of the level map, keyed by MapNum (numbered from 1 in table order). Each piece
// holds a run of level buttons ending at LevelMaxNum. A looping map repeats a range of rows
// beyond a given piece; the loop parameters come from the map's scene values.

#include <string>
#include <string_view>

#include "src/Common/TBL_CfgMgr.h"

namespace LevelMap {

struct TBL_LevelMapData : Common::TBL_DataKey {
    int MapNum = 0;
    /// The last level on this piece.
    int LevelMaxNum = 0;
    /// Level buttons on this piece.
    int LevelCount = 0;
    /// The piece's place along the map (x for a horizontal map, y for a vertical one).
    double MapPosX = 0.0;
    double MapPosY = 0.0;
    /// The piece's size, used to lay out looping pieces.
    double MapSizeX = 0.0;
    double MapSizeY = 0.0;

    [[nodiscard]] std::string Only_Key() const override { return std::to_string(MapNum); }
};
COVE_JSON_RECORD(TBL_LevelMapData, MapNum, LevelMaxNum, LevelCount, MapPosX, MapPosY, MapSizeX, MapSizeY)

/// First level, centre and last level of a piece of a looping map.
struct LoopMapStart {
    int startLevel = 1;
    float x = 0.0f;
    float y = 0.0f;
    int endLevel = 0;
};

class TBL_LevelMap final : public Common::TBL_CfgMgr<TBL_LevelMap, TBL_LevelMapData> {
public:
    static constexpr std::string_view kTableName = "TBL_LevelMap";

    /// The template row of piece `mapNum`: pieces after loopStart cycle through
    /// loopMinMap … loopMaxMap. An empty or reversed range maps to loopMinMap.
    [[nodiscard]] static int LoopMapNum(int mapNum, int loopStart, int loopMinMap, int loopMaxMap);

    /// The piece holding `level`.
    [[nodiscard]] int GetMapNum(int level, bool loopMap, int loopStart, int loopMinMap, int loopMaxMap);
    /// First level, centre and last level of piece `mapNum` of a looping map.
    [[nodiscard]] LoopMapStart GetLoopMapStartLevelNum(int mapNum, int loopStart, int loopMinMap,
                                                       int loopMaxMap);
    /// First level of piece `mapNum` of a map that doesn't loop (1 without such a row).
    [[nodiscard]] int GetMapStartLevelNum(int mapNum) const;
    /// MapNum of the last row (0 for an empty table), cached on first call.
    [[nodiscard]] int GetMaxMapNum();
    /// The loop-mapped row of piece `mapNum`, or null.
    [[nodiscard]] RowPtr GetData(int mapNum, bool loopMap, int loopStart, int loopMinMap,
                                 int loopMaxMap) const;
    using TBL_CfgMgr::GetData;

    int maxMapNum = 0;

private:
    friend class Common::TBL_CfgMgr<TBL_LevelMap, TBL_LevelMapData>;
    TBL_LevelMap() = default;
    /// LevelCount of the row, 0 when there is none.
    [[nodiscard]] int CountOf(int mapNum) const;
};

}  // namespace LevelMap
