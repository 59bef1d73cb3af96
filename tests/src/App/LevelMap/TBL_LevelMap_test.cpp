#include "src/App/LevelMap/TBL_LevelMap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "src/App/AppFixture.h"
#include "src/App/LevelMap/LevelMapControl.h"

namespace {

using LevelMap::LevelMapControl;
using LevelMap::TBL_LevelMap;

// Five pieces of 10, 10, 5, 10 and 15 levels, laid out along y.
constexpr const char* kFivePieces = R"([
  {"MapNum": 1, "LevelMaxNum": 10, "LevelCount": 10, "MapPosX": 0, "MapPosY": 0, "MapSizeX": 10, "MapSizeY": 20},
  {"MapNum": 2, "LevelMaxNum": 20, "LevelCount": 10, "MapPosX": 10, "MapPosY": 20, "MapSizeX": 10, "MapSizeY": 20},
  {"MapNum": 3, "LevelMaxNum": 25, "LevelCount": 5, "MapPosX": 20, "MapPosY": 40, "MapSizeX": 10, "MapSizeY": 20},
  {"MapNum": 4, "LevelMaxNum": 35, "LevelCount": 10, "MapPosX": 30, "MapPosY": 60, "MapSizeX": 10, "MapSizeY": 20},
  {"MapNum": 5, "LevelMaxNum": 50, "LevelCount": 15, "MapPosX": 40, "MapPosY": 80, "MapSizeX": 10, "MapSizeY": 20}
])";

class TBL_LevelMapTest : public app_test::AppTest {
protected:
    void SetUp() override {
        app_test::AppTest::SetUp();
        table().RestartLoadData(kFivePieces);
    }
    static TBL_LevelMap& table() { return TBL_LevelMap::Instance(); }
};

TEST_F(TBL_LevelMapTest, PieceOfALevelIsTheFirstRowReachingIt) {
    struct Case {
        int level, piece;
    };
    for (const Case& c : {Case{1, 1}, Case{10, 1}, Case{11, 2}, Case{25, 3}, Case{26, 4}, Case{50, 5},
                          // Beyond the last piece: the last piece; nothing below 1 is a piece.
                          Case{51, 5}, Case{999, 5}, Case{0, 1}, Case{-4, 1}}) {
        EXPECT_EQ(table().GetMapNum(c.level, false, 0, 0, 0), c.piece) << "level " << c.level;
    }
}

TEST_F(TBL_LevelMapTest, FirstLevelAndLastPieceOfTheTable) {
    EXPECT_EQ(table().GetMapStartLevelNum(1), 1);
    EXPECT_EQ(table().GetMapStartLevelNum(3), 21);
    EXPECT_EQ(table().GetMapStartLevelNum(5), 36);
    EXPECT_EQ(table().GetMapStartLevelNum(6), 1) << "no such row";
    EXPECT_EQ(table().GetMaxMapNum(), 5);
}

TEST(TBL_LevelMapLoop, PiecesBeyondTheLoopStartCycleThroughTheLoopRows) {
    struct Case {
        int piece, row;
    };
    for (const Case& c : {Case{1, 1}, Case{10, 10}, Case{11, 6}, Case{15, 10}, Case{16, 6}, Case{27, 7}})
        EXPECT_EQ(TBL_LevelMap::LoopMapNum(c.piece, 10, 6, 10), c.row) << "piece " << c.piece;
    // A range without rows can't divide by zero: it stays on its first row.
    EXPECT_EQ(TBL_LevelMap::LoopMapNum(12, 10, 7, 6), 7);
}

TEST_F(TBL_LevelMapTest, LoopingMapAddsPieceCountsAndSizes) {
    // Pieces after 3 cycle rows 4 and 5: counts 10, 10, 5, 10, 15, 10, 15, ...
    EXPECT_EQ(table().GetMapNum(35, true, 3, 4, 5), 4);
    EXPECT_EQ(table().GetMapNum(36, true, 3, 4, 5), 5);
    EXPECT_EQ(table().GetMapNum(60, true, 3, 4, 5), 6);
    EXPECT_EQ(table().GetMapNum(61, true, 3, 4, 5), 7);
    EXPECT_EQ(table().GetMapNum(0, true, 3, 4, 5), 1);

    const LevelMap::LoopMapStart six = table().GetLoopMapStartLevelNum(6, 3, 4, 5);
    EXPECT_EQ(six.startLevel, 51);
    EXPECT_EQ(six.endLevel, 60);
    EXPECT_FLOAT_EQ(six.x, 55.0f);   // five pieces of 10, then half of the sixth
    EXPECT_FLOAT_EQ(six.y, 110.0f);  // five of 20, then half of 20
    EXPECT_EQ(table().GetData(7, true, 3, 4, 5)->MapNum, 5);
}

TEST(LevelMapWindow, WindowFollowsThePieceAndStaysOnExistingPieces) {
    struct Case {
        int cur, show, maxNum, first, last;
    };
    for (const Case& c : {Case{1, 3, 5, 1, 3}, Case{3, 3, 5, 2, 4}, Case{5, 3, 5, 3, 5}, Case{4, 3, 5, 3, 5},
                          // Fewer pieces than the window: only those that exist, never a piece 0.
                          Case{1, 3, 2, 1, 2}, Case{2, 3, 2, 1, 2}, Case{1, 3, 1, 1, 1},
                          // An endless map has no last piece.
                          Case{7, 3, 0, 6, 8}, Case{1, 1, 5, 1, 1}}) {
        const LevelMap::MapWindow w = LevelMapControl::GetWindow(c.cur, c.show, c.maxNum);
        EXPECT_EQ(w.first, c.first) << "piece " << c.cur << " of " << c.maxNum;
        EXPECT_EQ(w.last, c.last) << "piece " << c.cur << " of " << c.maxNum;
    }
}

// The shipped pieces hold every level of the game, in order and without gaps.
TEST_F(TBL_LevelMapTest, ShippedRowsCoverAllLevels) {
    const auto path = std::filesystem::path(COVE_ASSETS_SOURCE) / "tables/TBL_LevelMap.json";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();
    auto& table = TBL_LevelMap::Instance();
    table.RestartLoadData(text.str());
    ASSERT_FALSE(table.GetAllData().empty());
    int next = 1;
    int n = 0;
    for (const auto& row : table.GetAllData()) {
        ++n;
        EXPECT_EQ(row->MapNum, n);
        EXPECT_EQ(table.GetMapStartLevelNum(row->MapNum), next);
        EXPECT_GT(row->LevelCount, 0);
        next = row->LevelMaxNum + 1;
    }
    EXPECT_EQ(next - 1, 300);
    EXPECT_EQ(table.GetMapNum(300, false, 0, 0, 0), n);
}

}  // namespace
