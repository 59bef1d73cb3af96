/*
 * Checks the backpack's stacks both in memory and as the JSON text kept under one preferences key.
 * Items go in by number, name or enum value, and all three reach the same stack. Adding respects
 * the stack capacity and returns what didn't fit, while setting a count ignores that capacity. The
 * raw stored text is compared character by character, so a change in field order, stack order or
 * save timing shows up here. Loading is tested by planting text first and then reading the
 * backpack.
 */
#include "src/Island/World/Data/BackpackMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IslandDataFixture.h"
#include "src/Island/World/Data/BpPrefs.h"
#include "src/Island/World/Data/IslandPrefs.h"

namespace {

using Island::BackpackMgr;
using Island::BpCountDic;
using Island::BpItemType;

class BackpackMgrTest : public island_data_test::IslandDataTest {
protected:
    // Fetched on each call instead of being kept in the fixture, so a test can go on using it
    // after Restart().
    static BackpackMgr& bp() { return BackpackMgr::Instance(); }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& [name, stack] : bp().BpItemDic()) names.push_back(name);
        return names;
    }
    // Fills the backpack with `n` stacks of fish, one each.
    static void FillWithFish(int n) {
        // Uses keys 4001 to 4000 + n, each a different kind, so every add opens a new stack; n = 3
        // gives Fish_1 to Fish_3.
        for (int i = 1; i <= n; ++i) bp().Add(4000 + i, 1);
    }
};

TEST_F(BackpackMgrTest, AddsKeepInsertionOrderInMemoryAndInTheStore) {
    bp().Add(2003, 4);
    bp().Add("Wood", 10);
    // Key 1 is Wood, so this joins the existing stack (10 + 5 = 15), which keeps its second place
    // instead of moving to the end.
    bp().Add(1, 5);
    bp().Add("Anim_2", 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Crop_3", "Wood", "Anim_2"}));
    EXPECT_EQ(bp().GetCount(BpItemType::Wood), 15);
    EXPECT_EQ(bp().GetCount("Crop_3"), 4);
    EXPECT_EQ(bp().GetCount(4055), 0);
    EXPECT_EQ(Raw("BpPrefsBpItemsDataDic"), R"({"Crop_3":{"bpType":"Crop_3","count":4,"quality":1},)"
                                            R"("Wood":{"bpType":"Wood","count":15,"quality":1},)"
                                            R"("Anim_2":{"bpType":"Anim_2","count":1,"quality":1}})");
    Restart();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Crop_3", "Wood", "Anim_2"}));
}

TEST_F(BackpackMgrTest, AFullBackpackRefusesNewKindsAndReportsThem) {
    Island::IslandPrefs::Instance().SetBackpackCapacity(3);
    FillWithFish(3);
    EXPECT_FALSE(bp().HasFreeStack());
    // The return value is the part that was not taken: all 5 here, as Wood would need a fourth
    // stack. Fish 4002 already has a stack, so a full backpack still takes it: 1 + 5 = 6, with 0
    // returned.
    EXPECT_EQ(bp().Add("Wood", 5), 5);
    EXPECT_FALSE(bp().Contains("Wood"));
    EXPECT_EQ(bp().Add(4002, 5), 0);
    EXPECT_EQ(bp().GetCount(4002), 6);

    // One refused kind doesn't stop the others: Fish_1 sits between two refused entries and still
    // grows from 1 to 4.
    const BpCountDic refused = bp().AddDic({{"Stone", 2}, {"Fish_1", 3}, {"Water", 1}});
    EXPECT_EQ(refused, (BpCountDic{{"Stone", 2}, {"Water", 1}}));
    EXPECT_EQ(bp().GetCount("Fish_1"), 4);
}

TEST_F(BackpackMgrTest, AStackStopsAtTheLimitAndReportsTheRest) {
    // Leaves room for exactly 3, so adding 10 stores 3 and returns 7. The sum must not be formed
    // before the limit is tested, since it would overflow a signed 64-bit count.
    bp().Set(BpItemType::Water, INT64_MAX - 3);
    EXPECT_EQ(bp().Add("Water", 10), 7);
    EXPECT_EQ(bp().GetCount("Water"), INT64_MAX);
    EXPECT_EQ(bp().AddDic({{"Water", 4}}), (BpCountDic{{"Water", 4}}));
}

TEST_F(BackpackMgrTest, SetCreatesOverwritesAndRemovesStacks) {
    Island::IslandPrefs::Instance().SetBackpackCapacity(1);
    bp().Add("Fish_1", 1);
    bp().Set(BpItemType::Wood, 3);  // no capacity test
    EXPECT_EQ(bp().StackCount(), 2);
    bp().Set(BpItemType::Wood, 8);
    EXPECT_EQ(bp().GetCount(BpItemType::Wood), 8);
    // A count of zero removes the stack itself, so Contains() turns false and no empty entry stays
    // behind.
    bp().Set(BpItemType::Wood, 0);
    EXPECT_FALSE(bp().Contains("Wood"));

    // Removing a stack that isn't there stores nothing.
    engine::PlayerPrefs::DeleteAll();
    // The store was wiped just before, so the key could only be back if this call had saved.
    bp().Set(BpItemType::Stone, 0);
    EXPECT_FALSE(Stored("BpPrefsBpItemsDataDic"));

    // Clearing does save: the key comes back holding an empty object and is not left absent.
    bp().ClearBackpack();
    EXPECT_EQ(Raw("BpPrefsBpItemsDataDic"), "{}");
}

TEST_F(BackpackMgrTest, LoadingDropsEmptyStacksAndSavesTheCleanedBackpack) {
    Plant("BpPrefsBpItemsDataDic", R"({"Wood":{"bpType":"Wood","count":0,"quality":1},)"
                                   R"("Stone":{"bpType":"Stone","count":2,"quality":1},)"
                                   R"("Water":{"bpType":"Water","count":-3,"quality":1}})");
    // The backpack is read before the raw text is checked, because loading is what rewrites it.
    // Counts of 0 and -3 are both dropped.
    EXPECT_EQ(Names(), std::vector<std::string>{"Stone"});
    EXPECT_EQ(Raw("BpPrefsBpItemsDataDic"), R"({"Stone":{"bpType":"Stone","count":2,"quality":1}})");
}

TEST_F(BackpackMgrTest, AnUnreadableBackpackIsKeptBeforeTheFirstSave) {
    const std::string bad = R"({"Wood":{"bpType":"Wood","count":"many"}})";
    Plant("BpPrefsBpItemsDataDic", bad);
    // Read leniently, the count keeps its default 0 and loading drops the stack and saves; the
    // stored text is not lost.
    EXPECT_EQ(bp().StackCount(), 0);
    EXPECT_EQ(Raw("BpPrefsBpItemsDataDic_Backup1"), bad);
    EXPECT_EQ(Raw("BpPrefsBpItemsDataDic"), "{}");
}

TEST_F(BackpackMgrTest, ItemRowsComeFromTheItemTableByName) {
    WriteTable("TBL_Backpack", R"([{"Key":"Wood","numKey":1,"name":"木头","coin":2},
                                   {"Key":"Crop_3","numKey":2003,"name":"胡萝卜","coin":5}])");
    // The number is first turned into its item name, 2003 into "Crop_3", and the row is then found
    // by that name, as the table's Key is text.
    ASSERT_NE(bp().GetData(2003), nullptr);
    EXPECT_EQ(bp().GetData(2003)->name, "胡萝卜");
    EXPECT_EQ(bp().GetData("Wood")->coin, 2);
    EXPECT_EQ(bp().GetData(2100), nullptr);  // no member: its decimal text finds nothing
    ASSERT_EQ(bp().GetAllData().size(), 2u);
    EXPECT_EQ(bp().GetAllData()[1]->Key, "Crop_3");
    EXPECT_EQ(BackpackMgr::GetNewItem("Fish_2", 3, 1).bpType, "Fish_2");
}

}  // namespace
