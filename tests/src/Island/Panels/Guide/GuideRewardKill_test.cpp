// A reward step of the tutorial passes and pays in one store transaction: killed at any store
// write, the store holds the old step numbers and balance, or the new ones, never a mix (a step
// passed unpaid, a payment that the next run pays again, or a pass without its next step).

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/storage/KillAtWrite.h"
#include "engine/storage/PrefStore.h"
#include "engine/storage/TempFolder.h"
#include "src/Island/Panels/Guide/UIGuide.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/VelkResFrame/UIMgr.h"

namespace {

using Island::IslandPrefs;
using Island::UIGuide;
namespace fs = std::filesystem;

TEST(GuideRewardKillTest, KilledAtAnyWriteTheStepAndItsRewardAreStoredAllOrNone) {
    engine::test::TempFolder tmp;
    int none = 0, all = 0;
    const int points = engine::test::KillAtEveryWrite(
        [&] {
            fs::remove_all(tmp.Path());
            engine::test::ReopenStores(tmp.Path());
            IslandPrefs::Instance().SetCoin(engine::BigInt(7));
            IslandPrefs::Instance().SetCurGuideStep(3);
            IslandPrefs::Instance().SetPassGuideStep(2);
            engine::test::CloseStores();
        },
        [&] {
            engine::Log::SetEnabled(false);
            engine::test::ReopenStores(tmp.Path());
            UIGuide::ResetForTests();
            Island::TBL_Guide::Instance().RestartLoadData(
                R"([{"Key":3,"type":2,"needClick":true,"needItem":true,"rewardCoin":100,"content":"奖励"}])");
        },
        [&] {
            // No window manager: the step is looked up, and the reward window pays without showing.
            auto& guide = VelkResFrame::UIMgr::GetUI<UIGuide>();
            (void)guide.TryOpen();
            guide.Click();
        },
        [&](int killedAt) {
            SCOPED_TRACE("killed at write " + std::to_string(killedAt));
            engine::LogCapture quiet;
            engine::test::ReopenStores(tmp.Path());
            auto& prefs = IslandPrefs::Instance();
            if (prefs.Coin() == engine::BigInt(7)) {
                ++none;
                EXPECT_EQ(prefs.CurGuideStep(), 3);
                EXPECT_EQ(prefs.PassGuideStep(), 2);
            } else {
                ++all;
                EXPECT_EQ(prefs.Coin(), engine::BigInt(107));
                EXPECT_EQ(prefs.CurGuideStep(), 4);
                EXPECT_EQ(prefs.PassGuideStep(), 3);
            }
            engine::test::CloseStores();
        });
    EXPECT_GE(points, 2);
    EXPECT_GE(none, 1);
    EXPECT_GE(all, 1);
}

}  // namespace
