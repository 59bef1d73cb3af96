// A reward's payout is one grant: killed at any store write while the rows are paid, the stores
// hold all of them or none.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/storage/KillAtWrite.h"
#include "engine/storage/PrefStore.h"
#include "engine/storage/TempFolder.h"
#include "src/Island/Panels/Windows/UIReward_Island.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/IslandPrefs.h"

namespace {

using Island::BackpackMgr;
using Island::IslandPrefs;
using Island::OtherItemType;
using Island::UIRewardData;
namespace fs = std::filesystem;

// Each phase starts from the file alone: no store object keeps a value from before.
void Fresh(const fs::path& folder) {
    engine::test::ReopenStores(folder);
}

// Pays two coin rows and three item rows in one PayRows call. The coin rows stand first and last:
// 100 + 50 + 7 is 157, while rows stored one by one would show 150 in between, which fits neither
// side and fails.
TEST(RewardPayoutTest, KilledAtAnyWriteTheRowsArePaidAllOrNone) {
    engine::test::TempFolder tmp;
    int none = 0, all = 0;
    const int points = engine::test::KillAtEveryWrite(
        [&] {
            // Add counts on from what is held, so the folder is emptied first; otherwise the 5
            // Wood of a paid run would become 7 here.
            fs::remove_all(tmp.Path());
            Fresh(tmp.Path());
            IslandPrefs::Instance().SetCoin(100);
            BackpackMgr::Instance().Add("Wood", 2);
            engine::test::CloseStores();
        },
        [&] {
            engine::Log::SetEnabled(false);
            Fresh(tmp.Path());
            (void)IslandPrefs::Instance().Coin();
            (void)BackpackMgr::Instance().StackCount();
        },
        [] {
            // PayRows needs a variable for this result, but the outcome is judged only by what the
            // stores hold afterwards.
            bool anyRefused = false;
            (void)Island::UIReward_Island::PayRows({{OtherItemType::Coin, nullptr, 50},
                                                    {1, nullptr, 3},
                                                    {2001, nullptr, 4},
                                                    {4001, nullptr, 1},
                                                    {OtherItemType::Coin, nullptr, 7}},
                                                   anyRefused);
        },
        [&](int killedAt) {
            SCOPED_TRACE("killed at write " + std::to_string(killedAt));
            engine::LogCapture quiet;
            Fresh(tmp.Path());
            BackpackMgr& bp = BackpackMgr::Instance();
            // Coins still at 100 mean nothing was paid, so the goods must be untouched too; any
            // other balance has to be the full 157 with all three item rows in.
            if (IslandPrefs::Instance().Coin() == 100) {
                ++none;
                EXPECT_NE(killedAt, 0);
                EXPECT_EQ(bp.GetCount("Wood"), 2);
                EXPECT_EQ(bp.GetCount("Crop_1"), 0);
                EXPECT_EQ(bp.GetCount("Fish_1"), 0);
            } else {
                ++all;
                EXPECT_EQ(IslandPrefs::Instance().Coin(), 157);
                EXPECT_EQ(bp.GetCount("Wood"), 5);
                EXPECT_EQ(bp.GetCount("Crop_1"), 4);
                EXPECT_EQ(bp.GetCount("Fish_1"), 1);
            }
            engine::test::CloseStores();
        });
    EXPECT_GE(points, 3);
    // A run on each side is required, so the test can't pass without having seen a kill that came
    // before the grant was stored.
    EXPECT_GE(none, 1);
    EXPECT_GE(all, 1);
}

}  // namespace
