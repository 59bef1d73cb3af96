// A sale, a recipe bought and a paid tech raise are each one store transaction: killed at any
// store write, the stores hold the old coins with the old goods (or level), or the new coins with
// the new ones.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/storage/KillAtWrite.h"
#include "engine/storage/PrefStore.h"
#include "engine/storage/TempFolder.h"
#include "src/Island/Panels/Windows/BuyItem.h"
#include "src/Island/Panels/Windows/UIMarketplace.h"
#include "src/Island/Panels/Windows/UITechTreeItem.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/IslandDataFixture.h"
#include "src/Island/World/Data/IslandPrefs.h"

namespace {

using Island::BackpackMgr;
using Island::IslandPrefs;
namespace fs = std::filesystem;

// Drives store changes through KillAtEveryWrite in four steps: write a starting state and close
// the stores, reopen and read them, do the counted work, then reopen and check what was kept. The
// check sorts a run by its coin balance alone and then requires the goods or the level to match,
// so a half-stored change fails on whichever side it lands. The last test calls Sell and PayRaise
// directly, without kills.
class MarketStoreKillTest : public island_data_test::IslandDataTest {
protected:
    void SetUp() override {
        IslandDataTest::SetUp();
        // Written after the base SetUp. numKey 1 and Key Wood name the same row, and the tests use
        // both; no row has numKey 3001, which the last test relies on.
        WriteTable("TBL_Backpack", R"([{"Key":"Wood","numKey":1,"name":"木头","coin":12},
                                       {"Key":"Stone","numKey":2,"name":"石头","coin":2},
                                       {"Key":"Recipe_1","numKey":6001,"name":"家常菜谱","coin":40,"isOnly":true}])");
        WriteTable("TBL_TechTree", R"([
            {"Key":701,"type":7,"needLevel":1,"value":0.1,"content":"{0}","nextContent":"{0}","needCoin":30},
            {"Key":702,"type":7,"needLevel":2,"value":0.2,"content":"{0}","nextContent":"{0}","needCoin":60}])");
    }
    // Each phase starts from the file alone: no store object keeps a value from before.
    engine::test::TempFolder tmp;
};

// Five of the eight Wood at 12 coins make 60 and the 0.1 bonus adds 6, so 100 coins become 166 and
// 3 Wood stay. Selling only part of the stack keeps the new count apart from both the old 8 and
// the 0 of a lost stack.
TEST_F(MarketStoreKillTest, ASaleKilledAtAnyWriteMovesTheGoodsAndTheCoinsTogether) {
    int none = 0, all = 0;
    const int points = engine::test::KillAtEveryWrite(
        [&] {
            // Add counts on from what is held, so without the wipe the 3 Wood left by a finished
            // run would make 11 here instead of 8.
            fs::remove_all(tmp.Path());
            engine::test::ReopenStores(tmp.Path());
            IslandPrefs::Instance().SetCoin(100);
            BackpackMgr::Instance().Add("Wood", 8);
            BackpackMgr::Instance().Add("Stone", 1);
            engine::test::CloseStores();
        },
        [&] {
            engine::Log::SetEnabled(false);
            // Opening and the first reads belong to this step, so nothing they write counts as a
            // kill point of the sale.
            engine::test::ReopenStores(tmp.Path());
            (void)IslandPrefs::Instance().Coin();
            (void)BackpackMgr::Instance().StackCount();
            (void)BackpackMgr::Instance().GetData(1);
        },
        [] { EXPECT_EQ(Island::UIMarketplace::Sell(1, 5, 0.1f), 5); },
        [&](int killedAt) {
            SCOPED_TRACE("killed at write " + std::to_string(killedAt));
            engine::LogCapture quiet;
            engine::test::ReopenStores(tmp.Path());
            BackpackMgr& bp = BackpackMgr::Instance();
            EXPECT_EQ(bp.GetCount("Stone"), 1);
            if (IslandPrefs::Instance().Coin() == 100) {
                ++none;
                // killedAt is 0 for the run that was not killed, and that run has to end with the
                // sale stored.
                EXPECT_NE(killedAt, 0);
                EXPECT_EQ(bp.GetCount("Wood"), 8);
            } else {
                ++all;
                EXPECT_EQ(IslandPrefs::Instance().Coin(), 166);  // 60 + 6
                EXPECT_EQ(bp.GetCount("Wood"), 3);
            }
            engine::test::CloseStores();
        });
    EXPECT_GE(points, 2);
    // Both outcomes have to turn up: if the runs all landed on one side, the checks of the other
    // would never have run.
    EXPECT_GE(none, 1);
    EXPECT_GE(all, 1);
}

TEST_F(MarketStoreKillTest, APaidRaiseKilledAtAnyWriteKeepsThePriceAndTheLevelTogether) {
    int none = 0, all = 0;
    const int points = engine::test::KillAtEveryWrite(
        [&] {
            fs::remove_all(tmp.Path());
            engine::test::ReopenStores(tmp.Path());
            IslandPrefs::Instance().SetCoin(100);
            // The true flag makes this a write; the one-argument call below reads the level.
            // Starting at 1 makes the raise under test the step to the second row.
            IslandPrefs::Instance().UITechTreeItemLevel(7, true, 1);
            engine::test::CloseStores();
        },
        [&] {
            engine::Log::SetEnabled(false);
            engine::test::ReopenStores(tmp.Path());
            (void)IslandPrefs::Instance().Coin();
            (void)Island::TBL_TechTree::Instance().GetDatas(7);
        },
        [] { EXPECT_EQ(Island::UITechTreeItem::PayRaise(7, 60), 2); },
        [&](int killedAt) {
            SCOPED_TRACE("killed at write " + std::to_string(killedAt));
            engine::LogCapture quiet;
            engine::test::ReopenStores(tmp.Path());
            IslandPrefs& prefs = IslandPrefs::Instance();
            // Unpaid is 100 coins at level 1, paid is 100 - 60 = 40 coins at level 2; 40 coins at
            // level 1 or 100 at level 2 fails.
            if (prefs.Coin() == 100) {
                ++none;
                EXPECT_NE(killedAt, 0);
                EXPECT_EQ(prefs.UITechTreeItemLevel(7), 1);
            } else {
                ++all;
                EXPECT_EQ(prefs.Coin(), 40);
                EXPECT_EQ(prefs.UITechTreeItemLevel(7), 2);
            }
            engine::test::CloseStores();
        });
    EXPECT_GE(points, 2);
    EXPECT_GE(none, 1);
    EXPECT_GE(all, 1);
}

TEST_F(MarketStoreKillTest, ARecipeBoughtKilledAtAnyWriteIsPaidForAndHeldOrNeither) {
    int none = 0, all = 0;
    const int points = engine::test::KillAtEveryWrite(
        [&] {
            fs::remove_all(tmp.Path());
            engine::test::ReopenStores(tmp.Path());
            IslandPrefs::Instance().SetCoin(300);
            BackpackMgr::Instance().Add("Wood", 2);
            engine::test::CloseStores();
        },
        [&] {
            engine::Log::SetEnabled(false);
            engine::test::ReopenStores(tmp.Path());
            (void)IslandPrefs::Instance().Coin();
            (void)BackpackMgr::Instance().StackCount();
        },
        [] {
            // ShowData sets the item that BuyClick buys, so it has to come first; 6001 is the
            // numKey of Recipe_1.
            Island::BuyItem row;
            row.Init(nullptr);
            row.ShowData(6001);
            row.BuyClick();
        },
        [&](int killedAt) {
            SCOPED_TRACE("killed at write " + std::to_string(killedAt));
            engine::LogCapture quiet;
            engine::test::ReopenStores(tmp.Path());
            BackpackMgr& bp = BackpackMgr::Instance();
            EXPECT_EQ(bp.GetCount("Wood"), 2);
            if (IslandPrefs::Instance().Coin() == 300) {
                ++none;
                EXPECT_NE(killedAt, 0);
                EXPECT_EQ(bp.GetCount("Recipe_1"), 0);
            } else {
                ++all;
                // The purchase takes 200 of the 300 coins, not the 40 in the row's coin field.
                EXPECT_EQ(IslandPrefs::Instance().Coin(), 100);
                EXPECT_EQ(bp.GetCount("Recipe_1"), 1);
            }
            engine::test::CloseStores();
        });
    EXPECT_GE(points, 2);
    EXPECT_GE(none, 1);
    EXPECT_GE(all, 1);
}

// The store side of the rules: what a sale takes is what is held, and a raise stops at the end.
TEST_F(MarketStoreKillTest, SalesCountFromTheHeldStackAndRaisesStopAtTheLastRow) {
    BackpackMgr& bp = BackpackMgr::Instance();
    IslandPrefs& prefs = IslandPrefs::Instance();
    bp.Add("Wood", 3);
    EXPECT_EQ(Island::UIMarketplace::Sell(1, 10, 0), 3);  // never below zero
    EXPECT_EQ(bp.GetCount("Wood"), 0);
    EXPECT_EQ(prefs.Coin(), 36);
    EXPECT_EQ(Island::UIMarketplace::Sell(1, 1, 0), 0);     // nothing left: nothing paid
    EXPECT_EQ(Island::UIMarketplace::Sell(3001, 1, 0), 0);  // no row
    EXPECT_EQ(prefs.Coin(), 36);

    // The price is the caller's argument: 40 is refused against 36 coins although the first row
    // lists 30. The level stays at 0, as the next raise returns 1.
    EXPECT_EQ(Island::UITechTreeItem::PayRaise(7, 40), std::nullopt);  // short by 4
    prefs.SetCoin(1000);
    EXPECT_EQ(Island::UITechTreeItem::PayRaise(7, 30), 1);
    EXPECT_EQ(Island::UITechTreeItem::PayRaise(7, 60), 2);
    EXPECT_EQ(Island::UITechTreeItem::PayRaise(7, 60), std::nullopt);  // two rows only
    // 1000 less 30 and 60; the refused third raise took nothing.
    EXPECT_EQ(prefs.Coin(), 910);
    EXPECT_EQ(prefs.UITechTreeItemLevel(7), 2);
}

}  // namespace
