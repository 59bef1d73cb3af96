// The island tables as the asset build ships them: every table loads cleanly, and the rows the
// code relies on exist and agree with each other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "src/Common/CommonFixture.h"
#include "src/Common/TBL_Audio.h"
#include "src/Island/Panels/Windows/UIConstructItems.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/BpItemType.h"
#include "src/Island/World/Data/TBL_Animal.h"
#include "src/Island/World/Data/TBL_Audio_Island.h"
#include "src/Island/World/Data/TBL_Backpack.h"
#include "src/Island/World/Data/TBL_Construct.h"
#include "src/Island/World/Data/TBL_Crop.h"
#include "src/Island/World/Data/TBL_Fish.h"
#include "src/Island/World/Data/TBL_PlayerLevel.h"
#include "src/Island/World/Data/TBL_ResOutput.h"
#include "src/Island/World/Data/TBL_Robot.h"
#include "src/Island/World/Data/TBL_TechTree.h"
#include "src/Island/World/Data/TBL_Tool.h"

namespace {

namespace fs = std::filesystem;
using namespace Island;

// The fixture points the engine at a finished asset build instead of a test folder, so the table
// singletons used below load the shipped rows.
class IslandContentTest : public common_test::CommonTest {
protected:
    void SetUp() override {
        CommonTest::SetUp();
        // getenv returns null when the variable is unset, so the pointer is tested before a path
        // is built from it.
        const char* data = std::getenv("COVE_DATA");
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, so a
        // missing build shows up as this one message and not as dozens of empty-table failures.
        ASSERT_TRUE(data && fs::exists(fs::path(data) / "Resources/Table/TBL_Construct.txt"))
            << "build the asset build first (COVE_DATA names its data folder)";
        data_ = data;
        engine::Application::SetDataPath(data);
        engine::Resources::SetRoot("");
    }
    void TearDown() override {
        engine::Application::ResetForTests();
        CommonTest::TearDown();
    }
    // Set once the build is known to exist; the sound test uses it to look for clip files on disk.
    fs::path data_;
};

TEST_F(IslandContentTest, EveryTableLoadsWithoutError) {
    // The capture is opened before the first Instance() call here, so whatever the loads log falls
    // inside it and the two counts at the end cover all eleven tables.
    engine::LogCapture log;
    EXPECT_FALSE(TBL_Construct::Instance().GetAllData().empty());
    EXPECT_FALSE(TBL_Crop::Instance().GetAllData().empty());
    EXPECT_FALSE(TBL_Animal::Instance().GetAllData().empty());
    EXPECT_FALSE(TBL_Fish::Instance().GetAllData().empty());
    EXPECT_FALSE(TBL_ResOutput::Instance().GetAllData().empty());
    EXPECT_FALSE(TBL_Robot::Instance().GetAllData().empty());
    EXPECT_FALSE(TBL_Tool::Instance().GetAllData().empty());
    EXPECT_FALSE(TBL_PlayerLevel::Instance().GetAllData().empty());
    EXPECT_FALSE(TBL_Backpack::Instance().GetAllData().empty());
    EXPECT_FALSE(TBL_TechTree::Instance().GetAllData().empty());
    EXPECT_FALSE(TBL_Audio_Island::Instance().GetAllData().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(IslandContentTest, EveryListedBuildingCanBeBuiltOnceUnlocked) {
    for (const auto& row : TBL_Construct::Instance().GetAllData()) {
        // Rows of other categories and hidden rows are left out, and so is 1002, the start
        // building that heads the table.
        if (row->constructType != ConstructType::Building || row->isHide || row->Key == 1002) continue;
        // At the very level that unlocks a building its limit must already be 1 or more, otherwise
        // the menu would offer something that cannot be placed.
        EXPECT_GE(CScrollCardItem::Limit(*row, row->unlockLevel), 1) << row->Key;
        // Level 100 lies beyond the top player level of 50, so this checks that the limit stops at
        // maxCount however high the level goes.
        EXPECT_LE(CScrollCardItem::Limit(*row, 100), row->maxCount) << row->Key;
    }
}

TEST_F(IslandContentTest, ConstructionRowsNameTheirOwnRows) {
    const auto rows = TBL_Construct::Instance().GetAllData();
    ASSERT_FALSE(rows.empty());
    // The position matters as well as the key: the grouping by category follows the order of first
    // appearance, so this row puts buildings in the first tab.
    EXPECT_EQ(rows.front()->Key, 1002);
    EXPECT_EQ(rows.front()->constructType, ConstructType::Building);
    for (int key : {10001, 10002}) {
        auto row = TBL_Construct::Instance().GetData(key);
        ASSERT_NE(row, nullptr) << key;
        EXPECT_EQ(row->constructType, ConstructType::Res);
        // The link goes through objKey, not through the construct key: 10001 leads to an output
        // row whose item is 1, and 10002 to one whose item is 2.
        auto res = TBL_ResOutput::Instance().GetData(row->objKey);
        ASSERT_NE(res, nullptr) << key;
        EXPECT_EQ(res->bpItemType, key == 10001 ? 1 : 2);
    }
    // Crops use three numbers that must stay in step. For n = 7, construct row 2007 has objKey 7,
    // which is the crop row's key, and that crop yields item 2007.
    for (int n = 1; n <= 25; ++n) {
        auto row = TBL_Construct::Instance().GetData(2000 + n);
        ASSERT_NE(row, nullptr) << n;
        EXPECT_EQ(row->constructType, ConstructType::Crop);
        EXPECT_EQ(row->objKey, n);
        auto crop = TBL_Crop::Instance().GetData(n);
        ASSERT_NE(crop, nullptr) << n;
        EXPECT_EQ(crop->bpItemType, 2000 + n);
        EXPECT_GE(crop->resNames.size(), 4u);
        EXPECT_GT(crop->time, 0);
    }
    // Animals follow the same scheme with a second item for meat: for n = 2, construct row 3002
    // points to animal 2, which yields item 3002 and meat 3102.
    for (int n = 1; n <= 6; ++n) {
        auto row = TBL_Construct::Instance().GetData(3000 + n);
        ASSERT_NE(row, nullptr) << n;
        EXPECT_EQ(row->constructType, ConstructType::Animal);
        EXPECT_EQ(row->objKey, n);
        auto animal = TBL_Animal::Instance().GetData(n);
        ASSERT_NE(animal, nullptr) << n;
        EXPECT_EQ(animal->bpItemType, 3000 + n);
        EXPECT_EQ(animal->meatType, 3100 + n);
    }
    // Menu tabs follow the table: the start building's category first, crops second.
    const auto& dic = TBL_Construct::Instance().Dic();
    // Fatal, because the next lines index the first two groups directly.
    ASSERT_GE(dic.size(), 3u);
    EXPECT_EQ(dic[0].first, ConstructType::Building);
    EXPECT_EQ(dic[1].first, ConstructType::Crop);
    for (const auto& row : rows) {
        EXPECT_GE(row->width, 1) << row->Key;
        EXPECT_GE(row->height, 1) << row->Key;
        EXPECT_FALSE(row->tileBasePath.empty()) << row->Key;
        EXPECT_FALSE(row->tileName.empty()) << row->Key;
    }
}

TEST_F(IslandContentTest, FishToolsRobotsAndLevels) {
    const auto fish = TBL_Fish::Instance().GetAllData();
    ASSERT_EQ(fish.size(), 55u);
    // Fish keys have no gaps: index 0 is 4001 and index 54 is 4055. A weight of 0 would load
    // without trouble, but the weighted draw would never pick that fish.
    for (size_t i = 0; i < fish.size(); ++i) {
        EXPECT_EQ(fish[i]->Key, 4001 + static_cast<int>(i));
        EXPECT_GT(fish[i]->weight, 0);
        EXPECT_FALSE(fish[i]->name.empty());
    }
    for (int key = 1101; key <= 1106; ++key) {
        auto tool = TBL_Tool::Instance().GetData(key);
        ASSERT_NE(tool, nullptr) << key;
        // The two lists are parallel, so each material needs a count at the same index.
        EXPECT_EQ(tool->needMaterialsType.size(), tool->needCount.size());
        EXPECT_GE(tool->needMaterialsType.size(), 1u);
        EXPECT_LE(tool->needMaterialsType.size(), 4u);
        // A material number that is no known item could never be held in the backpack, and the
        // tool could not be made.
        for (int material : tool->needMaterialsType) EXPECT_TRUE(IsBpItemType(material)) << key;
        EXPECT_GT(tool->makeTime, 0);
    }
    for (int key = 1; key <= 5; ++key) {
        auto robot = TBL_Robot::Instance().GetData(key);
        ASSERT_NE(robot, nullptr) << key;
        EXPECT_EQ(static_cast<int>(robot->taskType), key);  // 1 farm, 2 axe, 3 pick, 4 animal, 5 fish
    }
    EXPECT_EQ(TBL_PlayerLevel::Instance().GetMaxLevel(), 50);
    const auto levels = TBL_PlayerLevel::Instance().GetAllData();
    // Row i holds level i + 1, so index 49 is level 50. A gap or a swapped pair of rows fails
    // here.
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i]->Key, static_cast<int>(i) + 1);
        EXPECT_GT(levels[i]->experience, 0);
    }
}

TEST_F(IslandContentTest, TwelveTechLinesOfThirtyLevels) {
    for (int type = 1; type <= TBL_TechTree::typeCount; ++type) {
        const auto& rows = TBL_TechTree::Instance().GetDatas(type);
        // The size is checked fatally before the rows are walked. Index i stands for level i + 1,
        // so the row of level 30 is at index 29.
        ASSERT_EQ(rows.size(), 30u) << type;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i]->needLevel, static_cast<int>(i) + 1) << type;
            EXPECT_GT(rows[i]->needCoin, 0);
            // The first row has no predecessor. From the second on the value must rise strictly,
            // so that no upgrade leaves the bonus unchanged.
            if (i > 0) {
                EXPECT_GT(rows[i]->value, rows[i - 1]->value) << type;
            }
            // Both texts need the {0} placeholder, or the number would have no place in them.
            EXPECT_NE(rows[i]->content.find("{0}"), std::string::npos);
            EXPECT_NE(rows[i]->nextContent.find("{0}"), std::string::npos);
        }
    }
}

TEST_F(IslandContentTest, ARowForEveryItemInValueOrder) {
    const auto rows = TBL_Backpack::Instance().GetAllData();
    const auto& items = AllBpItemTypes();
    // Equal sizes are required first, because the loop indexes both lists with the same i.
    ASSERT_EQ(rows.size(), items.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        // Row and item are matched by position, by name and by number: the row for Fish_5 must
        // carry numKey 4005.
        EXPECT_EQ(rows[i]->Key, BpItemName(items[i]));
        EXPECT_EQ(rows[i]->numKey, static_cast<int>(items[i]));
        EXPECT_FALSE(rows[i]->name.empty()) << rows[i]->Key;
        EXPECT_GT(rows[i]->coin, 0) << rows[i]->Key;
        // Numbers above 6000 are recipes. Comparing canUse with this flag checks both directions:
        // item 6001 must be usable, and dish 5001 must not be.
        const bool recipe = rows[i]->numKey > 6000;
        EXPECT_EQ(rows[i]->canUse, recipe) << rows[i]->Key;
        if (recipe) {
            EXPECT_FALSE(rows[i]->clickText.empty());
        }
    }
}

TEST_F(IslandContentTest, IslandSoundsHaveTheirRowsAndClips) {
    const std::set<int> expected = {101, 102, 103, 104, 105, 107, 108, 109, 110, 111, 112, 113, 114, 115};
    std::set<int> keys;
    std::set<std::string> commonClips;
    // The common clip names are gathered first, so that each island row can be checked against the
    // full set.
    for (const auto& row : Common::TBL_Audio::Instance().GetAllData()) commonClips.insert(row->name);
    for (const auto& row : TBL_Audio_Island::Instance().GetAllData()) {
        keys.insert(row->Key);
        EXPECT_TRUE(fs::exists(data_ / "Resources/Audio" / (row->name + ".wav"))) << row->name;
        EXPECT_EQ(commonClips.count(row->name), 0u) << row->name;
        // Merging the island sounds into the common table keeps the row that is already there, so
        // an island sound with a shared key would never be heard.
        EXPECT_EQ(Common::TBL_Audio::Instance().GetData(row->Key), nullptr) << row->Key;
        // 115 is the one looping sound; the comparison also fails if another row loops.
        EXPECT_EQ(row->loop, row->Key == 115) << row->Key;
    }
    // Comparing whole sets reports a missing key as well as an unexpected one, such as 106, which
    // is not in the list.
    EXPECT_EQ(keys, expected);
}

}  // namespace
