/*
 * Checks under which entry name and in which text form the island store keeps its values, and how
 * it reads missing or damaged entries. Tests write through the store and read the raw entry behind
 * its back, or plant a raw text and then call the store. The first use of the store runs a set-up
 * that seeds the start block and clears the first-run flag. Values are cached, so the order is
 * set-up, Restart(), plant, then read; without the restart a planted text could stay hidden behind
 * an older value.
 */
#include "src/Island/World/Data/IslandPrefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "IslandDataFixture.h"
#include "engine/core/Log.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/BpPrefs.h"

namespace {

using engine::BigInt;
using Island::BackpackMgr;
using Island::BpItemType;
using Island::IslandPrefs;

class IslandPrefsTest : public island_data_test::IslandDataTest {
protected:
    // Looks the singleton up on each call, so it stays valid after Restart() has replaced the
    // instance.
    static IslandPrefs& prefs() { return IslandPrefs::Instance(); }
};

TEST_F(IslandPrefsTest, FreshInstallReadsTheDefaultsAndSeedsTheStartBlock) {
    EXPECT_TRUE(prefs().IsGuide());
    EXPECT_EQ(prefs().PlayerLevel(), 1);
    EXPECT_EQ(prefs().CurGuideStep(), 1);
    EXPECT_EQ(prefs().PassGuideStep(), 0);
    EXPECT_EQ(prefs().CurExperience(), 0);
    EXPECT_EQ(prefs().Sex(), 0);
    EXPECT_EQ(prefs().OfflineLevel(), 1);
    EXPECT_EQ(prefs().Stamina(), 0);
    EXPECT_EQ(prefs().OfflineTime(), 0);
    EXPECT_FALSE(prefs().IsOffline());
    EXPECT_EQ(prefs().RegionNumber(), 0);
    EXPECT_EQ(prefs().CurResOutputTime(), 0);
    EXPECT_EQ(prefs().BackpackCapacity(), 28);
    EXPECT_FALSE(prefs().IsShopInit());
    EXPECT_EQ(prefs().Coin(), 0);
    EXPECT_EQ(prefs().BackpackCapacityMax, 168);
    // The numbers fit together: from the default 28, ten steps of 14 reach the maximum of 168.
    EXPECT_EQ(prefs().BackpackExtendSize, 14);
    EXPECT_NE(prefs().timeMgr, nullptr);
    EXPECT_FALSE(prefs().MapConstructData().has_value());
    EXPECT_TRUE(prefs().GetWarehouseBpDic(3).empty());
    // The backpack store has its own capacity entry with a different default, so 30 here and 28
    // above are both right.
    EXPECT_EQ(Island::BpPrefs::Instance().BackpackCapacity(), 30);
    EXPECT_TRUE(Island::BpPrefs::Instance().BpItemsDataDic().empty());

    // The set-up stored the flag and the start block.
    EXPECT_EQ(Raw("IslandIsFirst"), "0");
    EXPECT_EQ(Raw("IslandMapGroundData"), R"({"points":[{"x":0,"y":0}]})");
    auto ground = prefs().MapGroundData();
    ASSERT_TRUE(ground.has_value());
    ASSERT_EQ(ground->points.size(), 1u);
    EXPECT_EQ(ground->points[0].x, 0);
    EXPECT_EQ(ground->points[0].y, 0);

    // Later runs leave the blocks as the player unlocked them.
    ground->points.push_back({1, 0});
    prefs().SetMapGroundData(*ground);
    // A new run must see the flag as "0" and leave the block alone. If it seeded again, the list
    // would be back to one point.
    Restart();
    EXPECT_EQ(prefs().MapGroundData()->points.size(), 2u);
}

TEST_F(IslandPrefsTest, AStartBlockAlreadyStoredIsKeptWhenTheFlagWasNotYetCleared) {
    // A first run killed after the block went in but before the flag: the next run keeps it.
    Plant("IslandMapGroundData", R"({"points":[{"x":0,"y":0},{"x":0,"y":1}]})");
    // This is the first use of the store in the test, so the set-up runs here, with a block
    // already present and no flag. It must keep both points and still clear the flag.
    EXPECT_EQ(prefs().MapGroundData()->points.size(), 2u);
    EXPECT_EQ(Raw("IslandIsFirst"), "0");
}

TEST_F(IslandPrefsTest, KeysAndFamiliesUseTheirEntryNames) {
    // Entry names and texts are the save format, so changing one would cut players off from what
    // they have stored. Some families put an underscore before the number and others do not, so
    // the full names are spelled out.
    struct Case {
        const char* fullName;
        std::function<void()> write;
        const char* text;
    };
    // Two of the lambdas capture this by reference, so it has to outlive the loop that runs them.
    Island::BpTaskData job(12.5f, 1101, 2);
    const Case cases[] = {
        {"IslandPlayerLevel", [] { prefs().SetPlayerLevel(7); }, "7"},
        {"IslandOfflineTime", [] { prefs().SetOfflineTime(1'700'000'000'000LL); }, "1700000000000"},
        {"IslandIsShopInit", [] { prefs().SetIsShopInit(true); }, "1"},
        {"IslandRobotCount_2", [] { prefs().RobotCount(2, true, 3); }, "3"},
        {"IslandDishProficiency5007", [] { prefs().DishProficiency(5007, true, 4); }, "4"},
        {"IslandRainCollectorCount9", [] { prefs().RainCollectorCount(9, true, 40); }, "40"},
        {"IslandWaterWellCount9", [] { prefs().WaterWellCount(9, true, 41); }, "41"},
        {"IslandUITechTreeItemLevel10016", [] { prefs().UITechTreeItemLevel(6, true, 3); }, "3"},
        {"IslandCropCurTime12", [] { prefs().CropCurTime(12, true, 95); }, "95"},
        {"IslandWarehouseBpDic_4",
         [] {
             // Wood is given before Crop_3, against alphabetical order, to show that the stored
             // text keeps the order of insertion.
             prefs().SetWarehouseBpDic(4, {{"Wood", 5}, {"Crop_3", 2}});
         },
         R"({"Wood":5,"Crop_3":2})"},
        {"IslandWorkbenchData7", [&] { prefs().WorkbenchData(7, true, job); },
         R"({"totalMakeTime":12.5,"curMakeTime":0.0,"startTime":0,"bpType":1101,"count":2})"},
        {"IslandCookingData7", [&] { prefs().CookingData(7, true, job); },
         R"({"totalMakeTime":12.5,"curMakeTime":0.0,"startTime":0,"bpType":1101,"count":2})"},
        {"IslandWorkbenchCompleteData7",
         [] {
             prefs().WorkbenchCompleteData(7, true, {1104, 3});
         },
         R"({"bpType":1104,"count":3})"},
        {"IslandCookingCompleteData8",
         [] {
             prefs().CookingCompleteData(8, true, {5001, 1});
         },
         R"({"bpType":5001,"count":1})"},
        {"IslandMapConstructData",
         [] {
             Island::MapConstructData layout;
             layout.mapObjDatas.push_back({3, 1002, {-2, 1}});
             prefs().SetMapConstructData(layout);
         },
         R"({"mapObjDatas":[{"number":3,"constructKey":1002,"tileCellPoint":{"x":-2,"y":1}}]})"},
    };
    // Raw() reads past the caches, so a value that was cached but never written would fail here.
    for (const Case& c : cases) {
        c.write();
        EXPECT_EQ(Raw(c.fullName), c.text) << c.fullName;
    }
    // And they read back after a restart.
    Restart();
    EXPECT_EQ(prefs().PlayerLevel(), 7);
    EXPECT_EQ(prefs().RobotCount(2), 3);
    EXPECT_EQ(prefs().UITechTreeItemLevel(6), 3);
    // The order of insertion also survives parsing; a sorted map would put Crop_3 first.
    EXPECT_EQ(prefs().GetWarehouseBpDic(4).begin()->first, "Wood");
    auto stored = prefs().WorkbenchData(7);
    ASSERT_TRUE(stored.has_value());
    // 12.5 has an exact binary form, so comparing floats for equality is fine after the trip
    // through text.
    EXPECT_EQ(stored->totalMakeTime, 12.5f);
    EXPECT_EQ(stored->count, 2);
    EXPECT_EQ(prefs().CookingCompleteData(8)->bpType, 5001);
    EXPECT_EQ(prefs().MapConstructData()->mapObjDatas.at(0).tileCellPoint.x, -2);
}

TEST_F(IslandPrefsTest, CountersFollowTheirSaveFlags) {
    // Each call hands out the current number and stores the next one, so after 1, 2 and 3 the
    // entry holds 4 and no number is given twice, even across a restart.
    EXPECT_EQ(prefs().ObjNumber(), 1);
    EXPECT_EQ(prefs().ObjNumber(), 2);
    EXPECT_EQ(prefs().ObjNumber(), 3);
    EXPECT_EQ(Raw("IslandObjNumber"), "4");

    // With the save flag this family adds to the stored value: 1 and 1 give 2. A plain read then
    // returns the total unchanged.
    EXPECT_EQ(prefs().DishProficiency(5003, true, 1), 1);
    EXPECT_EQ(prefs().DishProficiency(5003, true, 1), 2);
    EXPECT_EQ(prefs().DishProficiency(5003), 2);
    EXPECT_EQ(prefs().RobotCount(4, true, 3), 3);
    // Without the save flag the last argument is ignored: the count stays 3 despite the 0, and the
    // crop time below stays 30 despite the 99.
    EXPECT_EQ(prefs().RobotCount(4, false, 0), 3);
    EXPECT_EQ(prefs().CropCurTime(2, true, 30), 30);
    EXPECT_EQ(prefs().CropCurTime(2, false, 99), 30);
    // A saving call returns no record although it has stored one; the plain read on the next line
    // finds it.
    EXPECT_FALSE(prefs().WorkbenchData(5, true, {}).has_value());
    EXPECT_TRUE(prefs().WorkbenchData(5).has_value());
}

TEST_F(IslandPrefsTest, CoinIsClampedAndStoredAsPlainDecimalText) {
    struct Case {
        BigInt value;
        const char* stored;
    };
    // Lies above the maximum, so it has to be stored as the maximum. At the other end, -5 is
    // stored as 0.
    const BigInt big = BigInt(10) * BigInt("1000000000000000000000000000000000000000");
    const Case cases[] = {
        {BigInt(-5), "0"},
        {BigInt(0), "0"},
        {BigInt("123456789012345678901234567890"), "123456789012345678901234567890"},
        {big, "99999999999999999999999999999999999999"},
        {IslandPrefs::maxValue(), "99999999999999999999999999999999999999"},
    };
    for (const Case& c : cases) {
        prefs().SetCoin(c.value);
        EXPECT_EQ(Raw("IslandCoin"), c.stored);
        // The getter returns the clamped amount at once, not the value that was passed in.
        EXPECT_EQ(prefs().Coin(), BigInt(c.stored));
    }
    Restart();
    // After the restart the number is parsed from its text again, which shows that the largest
    // balance survives without losing digits.
    EXPECT_EQ(prefs().Coin(), IslandPrefs::maxValue());
    EXPECT_EQ(IslandPrefs::longMaxValue, INT64_MAX);
    // The card mode's balance is another entry, never touched.
    EXPECT_FALSE(Stored("RW1Coin"));
}

TEST_F(IslandPrefsTest, WoodAndStoneAreBackpackStacks) {
    prefs().SetWood(40);
    prefs().SetStone(7);
    EXPECT_EQ(BackpackMgr::Instance().GetCount(BpItemType::Wood), 40);
    EXPECT_EQ(prefs().Stone(), 7);
    // Setting 0 removes the stack instead of keeping an empty one, which would still take up a
    // place. A negative amount does the same.
    prefs().SetWood(0);
    EXPECT_FALSE(BackpackMgr::Instance().Contains("Wood"));
    prefs().SetStone(-1);
    EXPECT_FALSE(BackpackMgr::Instance().Contains("Stone"));
    // With no stack in the backpack, the getter reports 0.
    EXPECT_EQ(prefs().Wood(), 0);
}

TEST_F(IslandPrefsTest, EmptyOrCorruptedRecordsReadAsNone) {
    Plant("IslandCookingData7", "");
    EXPECT_FALSE(prefs().CookingData(7).has_value());
    Plant("IslandCookingData8", "{not json");
    // Opened before the read, since the parse error is logged while the getter runs.
    engine::LogCapture log;
    EXPECT_FALSE(prefs().CookingData(8).has_value());
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
    // This text is valid JSON, but the count is not a number. The dictionary comes back empty
    // rather than half filled.
    Plant("IslandWarehouseBpDic_3", R"({"Wood":"five"})");
    EXPECT_TRUE(prefs().GetWarehouseBpDic(3).empty());
}

// Nothing stored is lost: every unreadable record is copied under a backup entry before its key
// is written again, whether the game reads it first or not.
TEST_F(IslandPrefsTest, UnreadableStoredTextsAreKeptUnderABackupEntry) {
    struct Case {
        const char* key;
        const char* text;
        // The write without a read is the harder case: nothing has looked at the old text yet, so
        // the setter itself has to notice that it is unreadable.
        std::function<void()> touch;  // what the game does next: a read, or a write without a read
    };
    const Case cases[] = {
        {"Coin", "12x4",
         [] {
             (void)prefs().Coin();
             prefs().SetCoin(BigInt(50));
         }},
        {"Coin", "not a number", [] { prefs().SetCoin(BigInt(50)); }},
        {"MapConstructData", R"({"mapObjDatas":[{"number":"one"}]})",
         [] { prefs().SetMapConstructData({}); }},
        {"MapConstructData", "[1,2",
         [] {
             (void)prefs().MapConstructData();
             prefs().SetMapConstructData({});
         }},
        {"MapGroundData", R"({"points":7})", [] { prefs().SetMapGroundData({}); }},
        {"WarehouseBpDic_5", R"({"Wood":"x"})", [] { prefs().SetWarehouseBpDic(5, {}); }},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty store, otherwise the backup of an earlier Coin case would
        // already occupy the first backup entry.
        engine::PlayerPrefs::DeleteAll();
        Restart();
        (void)prefs();  // set-up first: a fresh store seeds its start block
        // The second restart empties the caches that the set-up filled, so the planted text is
        // what the next call meets.
        Restart();
        const std::string full = std::string("Island") + c.key;
        Plant(full, c.text);
        c.touch();
        // The backup holds the damaged text unchanged, under the full name plus a number, such as
        // IslandCoin_Backup1.
        EXPECT_EQ(Raw(full + "_Backup1"), c.text) << c.key;
        EXPECT_NE(Raw(full), c.text) << c.key;
    }
}

TEST_F(IslandPrefsTest, ACorruptedTextIsBackedUpOnceAndANewOneGetsTheNextEntry) {
    (void)prefs();
    Restart();
    Plant("IslandMapGroundData", "bad 1");
    EXPECT_FALSE(prefs().MapGroundData().has_value());
    Restart();
    EXPECT_FALSE(prefs().MapGroundData().has_value());  // still unreadable on the next run
    // The same damaged text was met in two runs. It is recognised as already backed up, so backups
    // do not pile up with each start.
    EXPECT_FALSE(Stored("IslandMapGroundData_Backup2"));
    Plant("IslandMapGroundData", "bad 2");
    Restart();
    (void)prefs().MapGroundData();
    EXPECT_EQ(Raw("IslandMapGroundData_Backup1"), "bad 1");
    EXPECT_EQ(Raw("IslandMapGroundData_Backup2"), "bad 2");
}

TEST_F(IslandPrefsTest, AnUnparsableCoinTextReadsAsZeroUntilTheNextWrite) {
    (void)prefs();
    Restart();
    Plant("IslandCoin", "lots");
    engine::LogCapture log;
    EXPECT_EQ(prefs().Coin(), 0);
    EXPECT_TRUE(log.Contains("转换失败"));
    // Reading alone does not overwrite the entry; the old text stays in place until SetCoin()
    // replaces it.
    EXPECT_EQ(Raw("IslandCoin"), "lots");
    prefs().SetCoin(BigInt(9));
    EXPECT_EQ(Raw("IslandCoin"), "9");
    EXPECT_EQ(Raw("IslandCoin_Backup1"), "lots");
}

}  // namespace

namespace {

TEST_F(IslandPrefsTest, BackpackStoreKeysUseTheirPrefix) {
    auto& bp = Island::BpPrefs::Instance();
    EXPECT_TRUE(bp.BpItemsDatas().empty());
    bp.SetBpItemsDatas({{"Wood", 3, 1}});
    bp.SetBackpackCapacity(42);
    EXPECT_EQ(Raw("BpPrefsBpItemsDatas"), R"([{"bpType":"Wood","count":3,"quality":1}])");
    EXPECT_EQ(Raw("BpPrefsBackpackCapacity"), "42");
    // The reference bp belongs to the instance that is thrown away here, so the lines below ask
    // for Instance() again.
    Restart();
    ASSERT_EQ(Island::BpPrefs::Instance().BpItemsDatas().size(), 1u);
    EXPECT_EQ(Island::BpPrefs::Instance().BackpackCapacity(), 42);
    // The island store's capacity is another entry.
    EXPECT_EQ(prefs().BackpackCapacity(), 28);
}

}  // namespace
