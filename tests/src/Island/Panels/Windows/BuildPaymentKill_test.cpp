// A build's payment is one store transaction: killed at any store write while coins, wood and
// stone are taken, the store holds all three old balances or all three new ones.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/storage/KillAtWrite.h"
#include "engine/storage/PrefStore.h"
#include "engine/storage/TempFolder.h"
#include "src/Island/Panels/Windows/UIConstructItems.h"
#include "src/Island/World/Data/BpItemType.h"
#include "src/Island/World/Data/IslandPrefs.h"

namespace {

using Island::IslandPrefs;
namespace fs = std::filesystem;

// Every stage below opens the stores anew through this, so the balances checked after a kill are
// the ones that reached the disk.
void Fresh(const fs::path& folder) {
    engine::test::ReopenStores(folder);
}

TEST(BuildPaymentKillTest, KilledAtAnyWriteThePaymentIsStoredAllOrNone) {
    engine::test::TempFolder tmp;
    int none = 0, all = 0;
    // Declared outside the stages because one lambda fills the card and the next one pays with it.
    Island::CScrollCardItem card;
    const int points = engine::test::KillAtEveryWrite(
        [&] {
            fs::remove_all(tmp.Path());
            Fresh(tmp.Path());
            auto& prefs = IslandPrefs::Instance();
            // The three starting balances differ from each other and from the new ones, so a mixed
            // result cannot look like a complete one.
            prefs.SetCoin(engine::BigInt(500));
            prefs.SetWood(50);
            prefs.SetStone(40);
            engine::test::CloseStores();
        },
        [&] {
            engine::Log::SetEnabled(false);
            Fresh(tmp.Path());
            Island::TBL_ConstructData row;
            row.Key = 3001;
            row.constructType = Island::ConstructType::Animal;
            // Prices of 150, 10 and 5 lead to the new balances 500 - 150 = 350, 50 - 10 = 40 and
            // 40 - 5 = 35.
            row.needCoin = 150;
            row.needWood = 10;
            row.needStone = 5;
            row.baseCount = 2;
            row.maxCount = 10;
            card.data = std::make_shared<const Island::TBL_ConstructData>(row);
            card.curCount = 0;  // no scene: the first one is standing now
        },
        [&] {
            // These locals are only arguments for the call; the test judges the payment by the
            // stored balances.
            int coin = 0, wood = 0, stone = 0;
            card.PD_ConfirmCreateObj(coin, wood, stone);
        },
        [&](int killedAt) {
            SCOPED_TRACE("killed at write " + std::to_string(killedAt));
            engine::LogCapture quiet;
            Fresh(tmp.Path());
            auto& prefs = IslandPrefs::Instance();
            // Coins pick the branch, then wood and stone have to match it. Coins taken with the
            // wood still at 50 would fail in the second branch.
            if (prefs.Coin() == engine::BigInt(500)) {
                ++none;
                EXPECT_EQ(prefs.Wood(), 50);
                EXPECT_EQ(prefs.Stone(), 40);
            } else {
                ++all;
                EXPECT_EQ(prefs.Coin(), engine::BigInt(350));
                EXPECT_EQ(prefs.Wood(), 40);
                EXPECT_EQ(prefs.Stone(), 35);
            }
            // Closed again before the next round deletes the folder.
            engine::test::CloseStores();
        });
    EXPECT_GE(points, 2);
    // Both outcomes must occur at least once; otherwise the kills would have covered only one side
    // of the commit.
    EXPECT_GE(none, 1);
    EXPECT_GE(all, 1);
}

}  // namespace
