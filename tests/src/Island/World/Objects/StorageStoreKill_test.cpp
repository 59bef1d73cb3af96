// Emptying a store building into the backpack, buying a robot and removing the workshop are each
// one store transaction: killed at any store write, the goods are in the building or in the
// backpack (never both), the coins are paid with the robot counted or neither, and the robot
// counts all stay or all go.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/storage/KillAtWrite.h"
#include "engine/storage/PrefStore.h"
#include "engine/storage/TempFolder.h"
#include "src/Island/Panels/Windows/UIMachineWorkshop.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/IslandDataFixture.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Data/TBL_Robot.h"
#include "src/Island/World/Objects/MachineWorkshopObj.h"
#include "src/Island/World/Objects/RainCollectorObj.h"
#include "src/Island/World/Objects/WarehouseObj.h"

namespace {

using Island::BackpackMgr;
using Island::IslandPrefs;
namespace fs = std::filesystem;

// Each test hands KillAtEveryWrite four steps: fill a fresh store, reopen it and make the
// building, do the work, then reopen the store and judge what survived. The building's pointer is
// shared between the second and third steps by reference capture, while the check relies only on
// what is read back from the folder. The check sorts each round into "none" or "all" by one stored
// value and requires the other values to agree, so a half-done transaction fails in either branch.
class StorageStoreKillTest : public island_data_test::IslandDataTest {
protected:
    void SetUp() override {
        IslandDataTest::SetUp();
        // The item names and numbers must match the tests: goods are stored as "Wood" or "Water"
        // but looked up in the table as 1 or 1001.
        WriteTable("TBL_Backpack", R"([{"Key":"Wood","numKey":1,"name":"木头","coin":12},
                                       {"Key":"Stone","numKey":2,"name":"石头","coin":2},
                                       {"Key":"Water","numKey":1001,"name":"水","coin":1}])");
        // Two robot kinds, so that removing the workshop has more than one count to clear.
        WriteTable("TBL_Robot", R"([{"Key":2,"taskType":2,"moveSpeed":1.5,"bpCapacity":20,
                                     "name":"Robot_2","needCoin":500,"title":"t","content":"c"},
                                    {"Key":3,"taskType":3,"moveSpeed":1.5,"bpCapacity":20,
                                     "name":"Robot_3","needCoin":800,"title":"t","content":"c"}])");
    }
    /// Every phase counts its outcomes: the work undone (none) or done (all).
    void ExpectBothOutcomes(int points) const {
        // With fewer than two points there would be no kill between writes. Requiring both
        // outcomes guards against a check that takes the same branch every time and so tests
        // nothing.
        EXPECT_GE(points, 2);
        EXPECT_GE(none, 1);
        EXPECT_GE(all, 1);
    }
    engine::test::TempFolder tmp;
    // Raised by the check step over all rounds of one test; gtest makes a new fixture object for
    // each test, so they start at 0.
    int none = 0, all = 0;
};

TEST_F(StorageStoreKillTest, TakingOutAWarehouseKilledAtAnyWriteNeverDoublesTheGoods) {
    Island::WarehouseObj* w = nullptr;
    const int points = engine::test::KillAtEveryWrite(
        [&] {
            // Wipes what the round before left, so every kill point starts from the same stock.
            fs::remove_all(tmp.Path());
            engine::test::ReopenStores(tmp.Path());
            Island::WarehouseBpDic goods;
            goods["Wood"] = 10;
            goods["Stone"] = 4;
            IslandPrefs::Instance().SetWarehouseBpDic(0, goods);
            engine::test::CloseStores();
        },
        [&] {
            engine::Log::SetEnabled(false);
            // The two reads that follow make the first use of the backpack and its table fall in
            // this step, so that any loading they do is not mixed with the work under test.
            engine::test::ReopenStores(tmp.Path());
            (void)BackpackMgr::Instance().StackCount();
            (void)BackpackMgr::Instance().GetData(1);
            w = engine::GameObject::Create("Warehouse")->AddComponent<Island::WarehouseObj>();
            w->OnInit();
        },
        [&] {
            // 10 wood + 4 stone. This confirms that the building loaded its stored goods; an empty
            // one would make the transfer meaningless.
            ASSERT_EQ(w->CurCapacity(), 14);
            w->GivePlayerBp();
            EXPECT_EQ(w->CurCapacity(), 0);
        },
        [&](int killedAt) {
            SCOPED_TRACE("killed at write " + std::to_string(killedAt));
            engine::LogCapture quiet;
            engine::test::ReopenStores(tmp.Path());
            BackpackMgr& bp = BackpackMgr::Instance();
            const auto stored = IslandPrefs::Instance().GetWarehouseBpDic(0);
            // The building's stored goods decide the branch: if they are still there, the backpack
            // must have got nothing; if they are gone, it must hold all of them.
            if (!stored.empty()) {
                ++none;
                // A killedAt of 0 stands for the round that was not killed, and that one must have
                // moved the goods.
                EXPECT_NE(killedAt, 0);
                EXPECT_EQ(stored.at("Wood"), 10);
                EXPECT_EQ(bp.GetCount("Wood"), 0);
                EXPECT_EQ(bp.GetCount("Stone"), 0);
            } else {
                ++all;
                EXPECT_EQ(bp.GetCount("Wood"), 10);
                EXPECT_EQ(bp.GetCount("Stone"), 4);
            }
            // The stores must be closed again before the next round deletes the folder and reopens
            // it.
            engine::test::CloseStores();
        });
    ExpectBothOutcomes(points);
}

TEST_F(StorageStoreKillTest, CollectingWaterKilledAtAnyWriteNeverDoublesIt) {
    Island::RainCollectorObj* rain = nullptr;
    const int points = engine::test::KillAtEveryWrite(
        [&] {
            fs::remove_all(tmp.Path());
            engine::test::ReopenStores(tmp.Path());
            // With true and a value this call stores the count; with the index alone, as in the
            // check, it reads it.
            IslandPrefs::Instance().RainCollectorCount(0, true, 7);
            engine::test::CloseStores();
        },
        [&] {
            engine::Log::SetEnabled(false);
            engine::test::ReopenStores(tmp.Path());
            (void)BackpackMgr::Instance().StackCount();
            (void)BackpackMgr::Instance().GetData(1001);
            rain = engine::GameObject::Create("Rain")->AddComponent<Island::RainCollectorObj>();
            rain->OnInit();
        },
        [&] {
            ASSERT_EQ(rain->Count(), 7);
            rain->Get();
            EXPECT_EQ(rain->Count(), 0);
        },
        [&](int killedAt) {
            SCOPED_TRACE("killed at write " + std::to_string(killedAt));
            engine::LogCapture quiet;
            engine::test::ReopenStores(tmp.Path());
            const int held = IslandPrefs::Instance().RainCollectorCount(0);
            const int64_t inBp = BackpackMgr::Instance().GetCount("Water");
            // Only 7 and 0 are accepted. A count in between lands in the other branch and fails
            // there, as does water found both in the collector and in the backpack.
            if (held == 7) {
                ++none;
                EXPECT_NE(killedAt, 0);
                EXPECT_EQ(inBp, 0);
            } else {
                ++all;
                EXPECT_EQ(held, 0);
                EXPECT_EQ(inBp, 7);
            }
            engine::test::CloseStores();
        });
    ExpectBothOutcomes(points);
}

TEST_F(StorageStoreKillTest, ARobotBoughtKilledAtAnyWriteIsPaidAndCountedOrNeither) {
    Island::MachineWorkshopObj* shop = nullptr;
    const int points = engine::test::KillAtEveryWrite(
        [&] {
            fs::remove_all(tmp.Path());
            engine::test::ReopenStores(tmp.Path());
            IslandPrefs::Instance().SetCoin(1000);
            engine::test::CloseStores();
        },
        [&] {
            engine::Log::SetEnabled(false);
            engine::test::ReopenStores(tmp.Path());
            (void)IslandPrefs::Instance().Coin();
            (void)IslandPrefs::Instance().RobotCount(2);
            // The work step dereferences this row, so it has to exist before going on.
            ASSERT_NE(Island::TBL_Robot::Instance().GetData(2), nullptr);
            // No templates here: the count is stored, the robot itself is not made.
            shop = engine::GameObject::Create("Workshop")->AddComponent<Island::MachineWorkshopObj>();
        },
        [&] {
            // The price is passed in separately and equals the row's needCoin: 1000 - 500 leaves
            // the 500 coins checked below.
            EXPECT_TRUE(
                Island::UIMachineWorkshop::Purchase(shop, *Island::TBL_Robot::Instance().GetData(2), 500));
        },
        [&](int killedAt) {
            SCOPED_TRACE("killed at write " + std::to_string(killedAt));
            engine::LogCapture quiet;
            engine::test::ReopenStores(tmp.Path());
            IslandPrefs& prefs = IslandPrefs::Instance();
            // The coins decide the branch and the robot count must agree: 500 coins with no robot
            // fails below, and so does 1000 coins with one robot.
            if (prefs.Coin() == 1000) {
                ++none;
                EXPECT_NE(killedAt, 0);
                EXPECT_EQ(prefs.RobotCount(2), 0);
            } else {
                ++all;
                EXPECT_EQ(prefs.Coin(), 500);
                EXPECT_EQ(prefs.RobotCount(2), 1);
            }
            engine::test::CloseStores();
        });
    ExpectBothOutcomes(points);
}

TEST_F(StorageStoreKillTest, RemovingTheWorkshopKilledAtAnyWriteClearsEveryRobotCountOrNone) {
    Island::MachineWorkshopObj* shop = nullptr;
    const int points = engine::test::KillAtEveryWrite(
        [&] {
            fs::remove_all(tmp.Path());
            engine::test::ReopenStores(tmp.Path());
            // The counts differ (2 and 1) and belong to two kinds, so a removal cut off between
            // them would leave a mix such as 0 and 1, which the check rejects.
            IslandPrefs::Instance().RobotCount(2, true, 2);
            IslandPrefs::Instance().RobotCount(3, true, 1);
            engine::test::CloseStores();
        },
        [&] {
            engine::Log::SetEnabled(false);
            engine::test::ReopenStores(tmp.Path());
            (void)IslandPrefs::Instance().RobotCount(2);
            (void)IslandPrefs::Instance().RobotCount(3);
            // Reads the robot table ahead of the removal and makes sure that both kinds are known.
            ASSERT_EQ(Island::TBL_Robot::Instance().GetAllData().size(), 2u);
            shop = engine::GameObject::Create("Workshop")->AddComponent<Island::MachineWorkshopObj>();
        },
        [&] { shop->Remove(); },
        [&](int killedAt) {
            SCOPED_TRACE("killed at write " + std::to_string(killedAt));
            engine::LogCapture quiet;
            engine::test::ReopenStores(tmp.Path());
            IslandPrefs& prefs = IslandPrefs::Instance();
            // Robot 2 decides the branch and robot 3 has to follow it: 2 goes with 1, and 0 with
            // 0.
            if (prefs.RobotCount(2) == 2) {
                ++none;
                EXPECT_NE(killedAt, 0);
                EXPECT_EQ(prefs.RobotCount(3), 1);
            } else {
                ++all;
                EXPECT_EQ(prefs.RobotCount(2), 0);
                EXPECT_EQ(prefs.RobotCount(3), 0);
            }
            engine::test::CloseStores();
        });
    ExpectBothOutcomes(points);
}

}  // namespace
