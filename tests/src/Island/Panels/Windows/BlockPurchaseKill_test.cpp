// A block purchase is one store transaction: killed at any store write while the price is taken
// and the block stored, the store holds the old coins and blocks or the new ones.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/storage/KillAtWrite.h"
#include "engine/storage/PrefStore.h"
#include "engine/storage/TempFolder.h"
#include "src/Island/Panels/Windows/UIMap.h"
#include "src/Island/World/Data/IslandPrefs.h"

namespace {

using Island::IslandPrefs;
namespace fs = std::filesystem;

// Reopens the stores on the folder, so what is read next comes from the files rather than from
// values left in memory.
void Fresh(const fs::path& folder) {
    engine::test::ReopenStores(folder);
}

TEST(BlockPurchaseKillTest, KilledAtAnyWriteThePurchaseIsStoredAllOrNone) {
    engine::test::TempFolder tmp;
    // Count how many kills left the old state and how many the new one.
    int none = 0, all = 0;
    const int points = engine::test::KillAtEveryWrite(
        [&] {
            fs::remove_all(tmp.Path());
            Fresh(tmp.Path());
            IslandPrefs::Instance().SetCoin(engine::BigInt(1000));
            IslandPrefs::Instance().SetMapGroundData(Island::MapGroundData{{{0, 0}, {1, 0}}});
            // Closed so that the starting state is complete on disk before the purchase begins.
            engine::test::CloseStores();
        },
        [&] {
            engine::Log::SetEnabled(false);
            Fresh(tmp.Path());
        },
        [&] {
            // A copy of the stored blocks, which the purchase then extends with the block at {-1,
            // 0}.
            Island::MapGroundData ground = *IslandPrefs::Instance().MapGroundData();
            EXPECT_TRUE(Island::UIMap::Purchase(400, ground, {-1, 0}));
        },
        [&](int killedAt) {
            SCOPED_TRACE("killed at write " + std::to_string(killedAt));
            engine::LogCapture quiet;
            Fresh(tmp.Path());
            auto& prefs = IslandPrefs::Instance();
            const size_t blocks = prefs.MapGroundData()->points.size();
            // The coins decide which state to expect and the blocks must agree: 1000 with two
            // blocks, or 1000 - 400 = 600 with three. Any other balance fails in the second
            // branch.
            if (prefs.Coin() == engine::BigInt(1000)) {
                ++none;
                EXPECT_EQ(blocks, 2u);
            } else {
                ++all;
                EXPECT_EQ(prefs.Coin(), engine::BigInt(600));
                EXPECT_EQ(blocks, 3u);
            }
            engine::test::CloseStores();
        });
    // At least two kill points, with both results seen, show that the kills fell on either side of
    // the commit and the loop did not pass by testing nothing.
    EXPECT_GE(points, 2);
    EXPECT_GE(none, 1);
    EXPECT_GE(all, 1);
}

}  // namespace
