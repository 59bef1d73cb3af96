// The island tables' indexes and look-ups, each on a small table written by the test.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "IslandDataFixture.h"
#include "engine/core/GameObject.h"
#include "engine/util/Random.h"
#include "src/Common/TBL_Audio.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Data/TBL_Animal.h"
#include "src/Island/World/Data/TBL_Audio_Island.h"
#include "src/Island/World/Data/TBL_Construct.h"
#include "src/Island/World/Data/TBL_Crop.h"
#include "src/Island/World/Data/TBL_Fish.h"
#include "src/Island/World/Data/TBL_PlayerLevel.h"
#include "src/Island/World/Data/TBL_Robot.h"
#include "src/Island/World/Data/TBL_TechTree.h"
#include "src/Island/World/Data/TBL_Tool.h"

namespace {

using namespace Island;

// Tests write their JSON before they touch a table's Instance(), because WriteTable() clears the
// resource cache but does not remake a table that already exists.
class IslandTablesTest : public island_data_test::IslandDataTest {};

TEST_F(IslandTablesTest, ConstructRowsAreGroupedByCategoryInOrderOfFirstAppearance) {
    // Row 1003 comes last on purpose: it has to join the building group opened by 1002 without
    // moving that group.
    WriteTable("TBL_Construct", R"([
        {"Key": 1002, "constructType": 1, "name": "市场"},
        {"Key": 10001, "constructType": 10, "objKey": 1},
        {"Key": 10002, "constructType": 10, "objKey": 2},
        {"Key": 2001, "constructType": 2, "objKey": 1},
        {"Key": 2002, "constructType": 2, "objKey": 2},
        {"Key": 3001, "constructType": 3, "objKey": 1},
        {"Key": 1003, "constructType": 1}])");
    auto& table = TBL_Construct::Instance();
    std::vector<ConstructType> order;
    for (const auto& [type, rows] : table.Dic()) order.push_back(type);
    EXPECT_EQ(order, (std::vector<ConstructType>{ConstructType::Building, ConstructType::Crop,
                                                 ConstructType::Animal}));
    const auto buildings = table.GetConstructData(ConstructType::Building);
    ASSERT_EQ(buildings.size(), 2u);
    EXPECT_EQ(buildings[0]->Key, 1002);
    EXPECT_EQ(buildings[1]->Key, 1003);
    // Two Res rows are in the table, yet they form no group and so get no menu tab. They can still
    // be found by key, as the look-up of 10002 shows.
    EXPECT_TRUE(table.GetConstructData(ConstructType::Res).empty());
    EXPECT_TRUE(table.GetConstructData(ConstructType::Other).empty());
    EXPECT_EQ(table.GetData(10002)->objKey, 2);

    // A merge rebuilds the grouping.
    table.AddData(R"([{"Key": 4001, "constructType": 4}, {"Key": 2001, "constructType": 4}])");
    EXPECT_EQ(table.GetConstructData(ConstructType::Other).size(), 1u);
    EXPECT_EQ(table.GetConstructData(ConstructType::Crop).size(), 2u);
}

TEST_F(IslandTablesTest, AnimalYieldAddsMeatFromThreeProductsOn) {
    WriteTable("TBL_Animal", R"([{"Key": 2, "bpItemType": 3002, "meatType": 3102}])");
    struct Case {
        int count;
        ItemCounts expected;
    };
    // One meat comes with each full three products: 2 give none, 3 give one, and 7 give two
    // because 7 / 3 rounds down. With no meat the entry is left out, not listed as 0.
    const Case cases[] = {
        {2, {{3002, 2}}},
        {3, {{3002, 3}, {3102, 1}}},
        {7, {{3002, 7}, {3102, 2}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TBL_Animal::Instance().GetFishWeightDic(2, c.count), c.expected) << c.count;
    // An unknown animal key yields an empty result, not an error.
    EXPECT_TRUE(TBL_Animal::Instance().GetFishWeightDic(9, 5).empty());
}

TEST_F(IslandTablesTest, FishAreDrawnByWeight) {
    WriteTable("TBL_Fish", R"([{"Key": 4001, "weight": 30}, {"Key": 4002, "weight": 0},
                               {"Key": 4003, "weight": 10}])");
    auto& fish = TBL_Fish::Instance();
    // The two lists run in parallel, one entry per row, and the row of weight 0 keeps its place so
    // that the indexes still match.
    EXPECT_EQ(fish.weights, (std::vector<int>{30, 0, 10}));
    EXPECT_EQ(fish.fishKey, (std::vector<int>{4001, 4002, 4003}));
    // A fixed seed makes the draws, and so the shares below, the same on each run.
    engine::Random::InitState(7);
    std::map<int, int> drawn;
    for (int i = 0; i < 4000; ++i) ++drawn[fish.GetFishWeightKey()];
    EXPECT_EQ(drawn.count(4002), 0u);
    // The weights add up to 40, so the shares are 30 / 40 and 10 / 40. Over 4000 draws the
    // standard deviation is about 0.007, so 0.03 leaves more than four of them as margin.
    EXPECT_NEAR(drawn[4001] / 4000.0, 0.75, 0.03);
    EXPECT_NEAR(drawn[4003] / 4000.0, 0.25, 0.03);

    const ItemCounts dic = fish.GetFishWeightDic(50);
    int total = 0;
    // Repeated draws of one fish are merged into a single entry. Fifty draws therefore give at
    // most two entries, whose counts still add up to 50.
    for (const ItemCount& e : dic) total += e.count;
    EXPECT_EQ(total, 50);
    EXPECT_LE(dic.size(), 2u);
}

TEST_F(IslandTablesTest, AnEmptyFishTableDrawsNoFish) {
    WriteTable("TBL_Fish", "[]");
    // With nothing to draw from, the key is 0, which is no fish, and the dictionary below stays
    // empty instead of holding an entry for it.
    EXPECT_EQ(TBL_Fish::Instance().GetFishWeightKey(), 0);
    EXPECT_TRUE(TBL_Fish::Instance().GetFishWeightDic(5).empty());
}

TEST_F(IslandTablesTest, ToolFlagsFollowTheBackpack) {
    // The axe goes in before the tool table is first used, so the flags it starts with already
    // include it.
    BackpackMgr::Instance().Add(static_cast<int>(BpItemType::Axe), 1);
    auto& tools = TBL_Tool::Instance();
    EXPECT_TRUE(tools.PD_HaveTool(ToolType::Axe));
    EXPECT_FALSE(tools.PD_HaveTool(ToolType::WateringCan));
    // A value outside the known tools reads as not held.
    EXPECT_FALSE(tools.PD_HaveTool(static_cast<ToolType>(9)));
    EXPECT_EQ(TBL_Tool::GetBpItemType(ToolType::FishingRod), 1106);
    EXPECT_EQ(TBL_Tool::GetToolType(1103), ToolType::Sickle);

    // The flags change only when refreshed.
    BackpackMgr::Instance().Add(static_cast<int>(BpItemType::WateringCan), 1);
    EXPECT_FALSE(tools.PD_HaveTool(ToolType::WateringCan));
    // This overload takes the item number: 1101 is the watering can.
    tools.RefreshIsHaveTool(1101);
    EXPECT_TRUE(tools.PD_HaveTool(ToolType::WateringCan));
    BackpackMgr::Instance().Set(BpItemType::Axe, 0);
    tools.RefreshIsHaveTool(ToolType::Axe);
    EXPECT_FALSE(tools.PD_HaveTool(ToolType::Axe));
    tools.RefreshIsHaveTool(2001);  // no tool: nothing changes
    EXPECT_TRUE(tools.PD_HaveTool(ToolType::WateringCan));

    struct Case {
        TaskExtra work;
        bool allowed;
    };
    // At this point the watering can is held and the axe is gone. Dry crops can be watered, while
    // the four refused kinds of work lack their tools. None and the unknown value 8 need no tool,
    // so they pass.
    const Case cases[] = {{TaskExtra::None, true},          {TaskExtra::mature, false},
                          {TaskExtra::emptiness, false},    {TaskExtra::drought, true},
                          {TaskExtra::tree, false},         {TaskExtra::stone, false},
                          {static_cast<TaskExtra>(8), true}};
    for (const Case& c : cases) EXPECT_EQ(tools.PD_IsHaveTool(c.work), c.allowed) << static_cast<int>(c.work);
}

TEST_F(IslandTablesTest, PlayerLevelsAndTheirExperience) {
    std::string json = "[";
    // Builds 50 rows in which level n needs n * 10 experience, so each expected value can be
    // worked out from its level.
    for (int level = 1; level <= 50; ++level)
        json += (level > 1 ? "," : "") + std::string(R"({"Key":)") + std::to_string(level) +
                R"(,"experience":)" + std::to_string(level * 10) + "}";
    WriteTable("TBL_PlayerLevel", json + "]");
    auto& levels = TBL_PlayerLevel::Instance();
    EXPECT_EQ(levels.GetMaxLevel(), 50);
    EXPECT_EQ(levels.GetNeedExperience(7), 70);
    // A level past the table uses the last row: 60 is read as level 50, which needs 500.
    EXPECT_EQ(levels.GetNeedExperience(60), 500);
    ASSERT_EQ(levels.GetAllNeedExperience().size(), 50u);
    // The list starts at index 0 with level 1.
    EXPECT_EQ(levels.GetAllNeedExperience()[0], 10);
}

TEST_F(IslandTablesTest, AnEmptyLevelTableIsGuarded) {
    WriteTable("TBL_PlayerLevel", "[]");
    EXPECT_EQ(TBL_PlayerLevel::Instance().GetNeedExperience(3), 0);
    EXPECT_EQ(TBL_PlayerLevel::Instance().GetMaxLevel(), 0);
    EXPECT_TRUE(TBL_PlayerLevel::Instance().GetAllNeedExperience().empty());
}

TEST_F(IslandTablesTest, CropGrowthAndRobotsAreStoredInTheIslandStore) {
    // The growth time is not kept in the table itself but goes to the island store, under the
    // entry name checked next.
    TBL_Crop::Instance().SetCurTime(12, 95);
    EXPECT_EQ(Raw("IslandCropCurTime12"), "95");
    EXPECT_EQ(TBL_Crop::Instance().GetCurTime(12), 95);
    EXPECT_EQ(TBL_Crop::Instance().GetCurTime(13), 0);
    EXPECT_FALSE(TBL_Robot::Instance().PD_IsHaveWRobot(1));
    // The robot table looks the count up when asked, so storing 2 is enough to change its answer.
    IslandPrefs::Instance().RobotCount(1, true, 2);
    EXPECT_TRUE(TBL_Robot::Instance().PD_IsHaveWRobot(1));
}

TEST_F(IslandTablesTest, IslandSoundsJoinTheCommonTableWithoutReplacingItsRows) {
    WriteTable("TBL_Audio", R"([{"Key": 9, "name": "click"}, {"Key": 108, "name": "common_108"}])");
    WriteTable("TBL_Audio_Island",
               R"([{"Key": 108, "name": "island_reward"}, {"Key": 115, "name": "bgm_island",
                                        "type": 1, "loop": true}])");
    auto& audio = Common::TBL_Audio::Instance();
    audio.AddData(TBL_Audio_Island::Instance().GetTableData());
    // Merging a second time must change nothing. Keys 9, 108 and 115 make three rows, however
    // often the island sounds are added.
    audio.AddData(TBL_Audio_Island::Instance().GetTableData());
    ASSERT_EQ(audio.GetAllData().size(), 3u);
    EXPECT_EQ(audio.GetData(108)->name, "common_108");
    EXPECT_TRUE(audio.GetData(115)->loop);
}

class TechTreeTest : public IslandTablesTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because it creates the folder that WriteTable() writes
        // into.
        IslandTablesTest::SetUp();
        // Line 6 with four levels; line 2 with one.
        WriteTable("TBL_TechTree", R"([
            {"Key": 601, "type": 6, "needLevel": 1, "value": 10},
            {"Key": 602, "type": 6, "needLevel": 2, "value": 20},
            {"Key": 603, "type": 6, "needLevel": 3, "value": 30},
            {"Key": 604, "type": 6, "needLevel": 4, "value": 40.5},
            {"Key": 201, "type": 2, "needLevel": 1, "value": 0.25}])");
    }
    static TBL_TechTree& tree() { return TBL_TechTree::Instance(); }
};

TEST_F(TechTreeTest, ListenersGetTheBonusAtOnceAndOnEveryUpgrade) {
    IslandPrefs::Instance().UITechTreeItemLevel(6, true, 3);
    EXPECT_EQ(tree().GetDatas(6).size(), 4u);
    EXPECT_EQ(tree().GetDatas(6)[2]->Key, 603);
    EXPECT_TRUE(tree().GetDatas(5).empty());
    // The stored level is 3, so the bonus comes from the third row, which holds 30.
    EXPECT_EQ(tree().GetValue(6), 30.0f);
    EXPECT_EQ(tree().GetValue(2), 0.0f);  // nothing stored

    auto* a = engine::GameObject::Create("WarehouseA");
    auto* b = engine::GameObject::Create("WarehouseB");
    std::vector<float> gotA, gotB;
    tree().AddAction(6, *a, [&](float v) { gotA.push_back(v); });
    tree().AddAction(6, *b, [&](float v) { gotB.push_back(v); });
    // Registering calls the listener at once with the current bonus, so a new object needs no
    // separate first read.
    EXPECT_EQ(gotA, std::vector<float>{30.0f});

    // The level is stored before UpLevel() is called, because UpLevel() takes no level and works
    // from the stored one. Level 4 gives 40.5.
    IslandPrefs::Instance().UITechTreeItemLevel(6, true, 4);
    tree().UpLevel(6);
    EXPECT_EQ(gotA, (std::vector<float>{30.0f, 40.5f}));
    EXPECT_EQ(gotB, (std::vector<float>{30.0f, 40.5f}));

    // A level beyond the rows, or back at 0, leaves the bonus as it was.
    IslandPrefs::Instance().UITechTreeItemLevel(6, true, 9);
    tree().UpLevel(6);
    IslandPrefs::Instance().UITechTreeItemLevel(6, true, 0);
    tree().UpLevel(6);
    EXPECT_EQ(gotA.back(), 40.5f);
}

// Objects of an earlier island visit are gone: their listeners are never called and don't pile up.
TEST_F(TechTreeTest, ListenersOfDestroyedOwnersAreDropped) {
    std::vector<float> old, current, windowGot;
    for (int visit = 0; visit < 5; ++visit) {
        auto* obj = engine::GameObject::Create("Crop");
        tree().AddAction(2, *obj, [&old](float v) { old.push_back(v); });
        engine::Destroy(obj);
        // Lets a frame pass so that the destroyed object is gone before the next visit registers
        // its own.
        Frames(1);
    }
    auto* live = engine::GameObject::Create("Crop");
    tree().AddAction(2, *live, [&current](float v) { current.push_back(v); });
    // An owner that is no game object is tracked through a shared pointer, whose lifetime stands
    // for that of the window.
    auto window = std::make_shared<int>(0);
    tree().AddAction(2, window, [&windowGot](float v) { windowGot.push_back(v); });
    // Five listeners of destroyed objects were registered before these two; none of them is still
    // counted.
    EXPECT_EQ(tree().ListenerCount(2), 2u);

    // Each old listener was called once when it registered, so the list is emptied to leave room
    // for unwanted later calls alone.
    old.clear();
    IslandPrefs::Instance().UITechTreeItemLevel(2, true, 1);
    tree().UpLevel(2);
    EXPECT_TRUE(old.empty());
    EXPECT_EQ(current, (std::vector<float>{0.0f, 0.25f}));
    EXPECT_EQ(windowGot, (std::vector<float>{0.0f, 0.25f}));

    // This must be the last reference. If the tree kept a strong one, the window would never count
    // as gone and its listener would be called again.
    window.reset();
    tree().UpLevel(2);
    EXPECT_EQ(windowGot.size(), 2u);
    EXPECT_EQ(tree().ListenerCount(2), 1u);
}

TEST_F(TechTreeTest, AListenerMayRegisterAnotherDuringAnUpgrade) {
    auto* owner = engine::GameObject::Create("Robot");
    int calls = 0, lateCalls = 0;
    tree().AddAction(6, *owner, [&](float) {
        // The first call comes from registering and the second from UpLevel(). Testing for exactly
        // 2 adds the new listener once, while the tree is still going through its listeners, so a
        // plain loop over a growing vector could break here.
        if (++calls == 2) tree().AddAction(6, *owner, [&](float) { ++lateCalls; });
    });
    tree().UpLevel(6);
    EXPECT_EQ(calls, 2);
    // The new listener gets its call on registering. Whether the running upgrade reaches it as
    // well is left open, hence at least 1.
    EXPECT_GE(lateCalls, 1);
    EXPECT_EQ(tree().ListenerCount(6), 2u);
}

}  // namespace
