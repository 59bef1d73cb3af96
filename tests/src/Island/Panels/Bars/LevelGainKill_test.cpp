// A level gain is one grant: killed at any store write while the levels passed and the
// experience left are stored, the store holds the old level and experience or the new ones.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/storage/KillAtWrite.h"
#include "engine/storage/PrefStore.h"
#include "engine/storage/TempFolder.h"
#include "src/Island/Panels/Bars/LevelProgressBar.h"
#include "src/Island/Panels/Bars/UIPlayerLevel.h"
#include "src/Island/World/Data/IslandPrefs.h"

namespace {

using Island::IslandPrefs;
using Island::LevelProgressBar;
using Island::UIPlayerLevel;
namespace fs = std::filesystem;

// Reopens the stores on the folder, so what is read next comes from the files there and not from
// values left in memory by the previous run.
void Fresh(const fs::path& folder) {
    engine::test::ReopenStores(folder);
}

// From level 1 with 80, a gain of 250 makes 330; the needs of 100 and 200 are taken off, which
// leaves level 3 with 30. Level 2, or a new level beside the old experience, would be a torn
// store.
TEST(LevelGainKillTest, KilledAtAnyWriteTheGainIsStoredAllOrNone) {
    engine::test::TempFolder tmp;
    int none = 0, all = 0;
    // Declared outside the steps because one lambda builds the bar and the next one uses it.
    std::shared_ptr<LevelProgressBar> bar;
    const int points = engine::test::KillAtEveryWrite(
        [&] {
            // Each round starts from the same stored state, whatever the round before left behind.
            fs::remove_all(tmp.Path());
            Fresh(tmp.Path());
            IslandPrefs::Instance().SetPlayerLevel(1);
            IslandPrefs::Instance().SetCurExperience(80);
            engine::test::CloseStores();
        },
        [&] {
            engine::Log::SetEnabled(false);
            Fresh(tmp.Path());
            auto& prefs = IslandPrefs::Instance();
            bar = std::make_shared<LevelProgressBar>();
            bar->Init(prefs.PlayerLevel(), {100, 200, 300}, prefs.CurExperience(), 50,
                      &UIPlayerLevel::UpLevel, &UIPlayerLevel::UpCurExperience);
        },
        [&] { bar->AddLevelEx(250); },
        [&](int killedAt) {
            SCOPED_TRACE("killed at write " + std::to_string(killedAt));
            engine::LogCapture quiet;
            Fresh(tmp.Path());
            auto& prefs = IslandPrefs::Instance();
            if (prefs.PlayerLevel() == 1) {
                ++none;
                // A run reported with 0 must have stored the gain, so finding the old state there
                // is a failure.
                EXPECT_NE(killedAt, 0);
                EXPECT_EQ(prefs.CurExperience(), 80);
            } else {
                ++all;
                EXPECT_EQ(prefs.PlayerLevel(), 3);
                EXPECT_EQ(prefs.CurExperience(), 30);
            }
            engine::test::CloseStores();
        });
    // These three keep the test from passing emptily: there must be several writes to stop at, and
    // both outcomes must have been seen.
    EXPECT_GE(points, 2);
    EXPECT_GE(none, 1);
    EXPECT_GE(all, 1);
}

}  // namespace
