/*
 * Turns levels into map pieces and back. For a looping map it walks the pieces from 1 and adds up
 * the rows LoopMapNum picks, so the cost grows with the piece number; for a plain map it reads the
 * running total LevelMaxNum straight from the table.
 */
#include "src/App/LevelMap/TBL_LevelMap.h"

#include "engine/core/Log.h"

namespace LevelMap {
namespace {
// A looping map whose rows hold no buttons would never reach the level: stop adding pieces
// well past any real map.
constexpr int kMaxLoopPieces = 100000;
}  // namespace

int TBL_LevelMap::LoopMapNum(int mapNum, int loopStart, int loopMinMap, int loopMaxMap) {
    if (mapNum <= loopStart) return mapNum;
    const int span = loopMaxMap - loopMinMap + 1;
    if (span <= 0) return loopMinMap;
    // With loopStart 10 and the range 4 … 6, pieces 11, 12 and 13 use rows 4, 5 and 6, and piece
    // 14 starts again at 4.
    return loopMinMap + ((mapNum - loopStart - 1) % span);
}

int TBL_LevelMap::CountOf(int mapNum) const {
    auto row = GetData(mapNum);
    return row ? row->LevelCount : 0;
}

int TBL_LevelMap::GetMapNum(int level, bool loopMap, int loopStart, int loopMinMap, int loopMaxMap) {
    if (loopMap) {
        if (level <= 0) return 1;
        int sum = 0;
        for (int n = 1; n <= kMaxLoopPieces; ++n) {
            sum += CountOf(LoopMapNum(n, loopStart, loopMinMap, loopMaxMap));
            if (sum >= level) return n;
        }
        engine::Log::Warning("TBL_LevelMap: no piece of the looping map reaches level ", level);
        return 1;
    }
    const auto& rows = GetDic().Rows();
    // Takes the first row that reaches the level, so rows must ascend by LevelMaxNum; the index
    // plus one stands for MapNum.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->LevelMaxNum >= level) return static_cast<int>(i) + 1;
    const int last = GetMaxMapNum();
    return last < level ? (last > 0 ? last : 1) : 1;
}

LoopMapStart TBL_LevelMap::GetLoopMapStartLevelNum(int mapNum, int loopStart, int loopMinMap,
                                                   int loopMaxMap) {
    LoopMapStart out;
    float sumX = 0.0f;
    float sumY = 0.0f;
    int before = 0;
    for (int n = 1; n <= mapNum; ++n) {
        auto row = GetData(LoopMapNum(n, loopStart, loopMinMap, loopMaxMap));
        const int count = row ? row->LevelCount : 0;
        const float sx = row ? static_cast<float>(row->MapSizeX) : 0.0f;
        const float sy = row ? static_cast<float>(row->MapSizeY) : 0.0f;
        sumX += sx;
        sumY += sy;
        if (n < mapNum) {
            before += count;
        } else {
            // The running sum ends at the piece's far edge, so the centre lies half its size back:
            // widths 10 and 20 put piece 2 at 30 − 10 = 20.
            out.x = sumX - sx / 2.0f;
            out.y = sumY - sy / 2.0f;
            out.endLevel = before + count;
        }
    }
    // A mapNum below 1 skips the loop and gives start level 1, end level 0 and centre 0.
    out.startLevel = before + 1;
    return out;
}

int TBL_LevelMap::GetMapStartLevelNum(int mapNum) const {
    auto row = GetData(mapNum);
    if (!row) return 1;
    return row->LevelMaxNum - row->LevelCount + 1;
}

int TBL_LevelMap::GetMaxMapNum() {
    // 0 also means "not cached yet", so an empty table is looked at again on the next call.
    if (maxMapNum == 0 && !GetDic().empty()) maxMapNum = GetDic().Rows().back()->MapNum;
    return maxMapNum;
}

TBL_LevelMap::RowPtr TBL_LevelMap::GetData(int mapNum, bool loopMap, int loopStart, int loopMinMap,
                                           int loopMaxMap) const {
    const int target = loopMap ? LoopMapNum(mapNum, loopStart, loopMinMap, loopMaxMap) : mapNum;
    engine::Log::Info("targetMapNum:", target);
    return GetData(target);
}

}  // namespace LevelMap
