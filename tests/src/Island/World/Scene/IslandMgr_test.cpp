// The island's start-up and time away: the measured absence between visits and during a pause,
// a clock that went back, the sound table merged once, and the start-up's calls in place.

#include "src/Island/World/Scene/IslandMgr.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "src/Common/TimeMgr.h"
#include "src/Island/Panels/Windows/UIOfflineRewards.h"
#include "src/Island/World/Actors/RobotControl.h"
#include "src/Island/World/Rules/OfflineTimeRules.h"
#include "src/Island/World/Scene/IslandWorldFixture.h"

using namespace Island;

namespace {

class IslandMgrTest : public island_world_test::IslandWorldTest {
protected:
    void SetUp() override {
        IslandWorldTest::SetUp();
        // The clock gets a fixed start before any scene loads. The stamps that a test stores or
        // reads are then measured against this same clock, not against the machine's date.
        Common::TimeMgr::Instance().SyncTime(Common::TimeUtil::Make(2027, 1, 5, 12), false);
        // Loading goes by name, so both names must be registered before the first Load. "Main"
        // builds nothing: it stands in for the menu and takes the place of the island.
        engine::SceneManager::RegisterScene("IslandMain", [](engine::Scene&) { BuildIslandScene(); });
        engine::SceneManager::RegisterScene("Main", [](engine::Scene&) {});
    }
    // A failed ASSERT returns from Load alone, not from the test that called it, so the test body
    // still goes on. The two frames let the new scene start up before anything is read from it.
    static void Load(const char* scene) {
        ASSERT_TRUE(engine::SceneManager::LoadScene(scene));
        Frames(2);
    }
    // Instance() is dereferenced unchecked, so the island must have been loaded once before this
    // is called. It still answers after "Main" has replaced the island, because the keeper
    // outlives its scene.
    static IslandMgr& Mgr() { return *IslandMgr::Instance(); }
};

TEST_F(IslandMgrTest, TheFirstVisitMeasuresNothingAndLeavingStampsTheDeparture) {
    Load("IslandMain");
    EXPECT_TRUE(Mgr().OnLine());
    EXPECT_FLOAT_EQ(Mgr().OfflineTime(), 0.0f);
    EXPECT_FALSE(Prefs().IsOffline());
    Load("Main");
    EXPECT_FALSE(Mgr().OnLine());
    EXPECT_TRUE(Prefs().IsOffline());
    EXPECT_GT(Prefs().OfflineTime(), 0);
}

TEST_F(IslandMgrTest, TimeInTheMenuCountsAsAway) {
    Load("IslandMain");
    Load("Main");
    // The engine's own time moves the clock here. The one second of tolerance leaves room for the
    // frames that each Load adds to the 90 seconds.
    engine::Engine::Instance().RunSeconds(90.0);
    Load("IslandMain");
    EXPECT_NEAR(Mgr().OfflineTime(), 90.0f, 1.0f);
    EXPECT_FALSE(Prefs().IsOffline());
}

TEST_F(IslandMgrTest, APauseOnTheIslandCountsAsAway) {
    Load("IslandMain");
    engine::Engine::Instance().SetApplicationPaused(true);
    EXPECT_FALSE(Mgr().OnLine());
    engine::Engine::Instance().RunSeconds(20.0);
    engine::Engine::Instance().SetApplicationPaused(false);
    EXPECT_TRUE(Mgr().OnLine());
    EXPECT_NEAR(Mgr().OfflineTime(), 20.0f, 1.0f);
}

TEST_F(IslandMgrTest, AClockThatWentBackGivesNoTimeAway) {
    // The stored departure lies an hour ahead of the clock, so now minus stored is about -3600 and
    // must come out as 0. The offline flag is set with it, or the zero could just be that of a
    // first visit.
    Prefs().SetOfflineTime(Common::TimeUtil::ToTimeSecond(Common::TimeMgr::Instance().NowTime()) + 3600);
    Prefs().SetIsOffline(true);
    Load("IslandMain");
    EXPECT_FLOAT_EQ(Mgr().OfflineTime(), 0.0f);
}

TEST_F(IslandMgrTest, ASecondVisitKeepsTheFirstKeeperAndMergesSoundsOnce) {
    // The count is static and may already hold merges from earlier tests in the same process, so
    // the test compares with this starting value.
    const int merged = IslandMgr::MergeCount();
    Load("IslandMain");
    IslandMgr* first = IslandMgr::Instance();
    Load("Main");
    Load("IslandMain");
    EXPECT_EQ(IslandMgr::Instance(), first);
    EXPECT_EQ(IslandMgr::MergeCount(), merged + 1);
    EXPECT_EQ(engine::FindObjectsOfType<IslandMgr>().size(), 1u);
}

TEST_F(IslandMgrTest, TheStartUpCallsEveryStepOnce) {
    const int offers = UIOfflineRewards::TryOpenCount();
    Load("IslandMain");
    EXPECT_EQ(RobotControl::Instance().InitCount(), 1);
    EXPECT_EQ(UIOfflineRewards::TryOpenCount(), offers + 1);
    EXPECT_FLOAT_EQ(UtilsIsland::GridWidth(), kCellWidth);
    EXPECT_EQ(UtilsIsland::Width(), 40);
}

TEST(OfflineTimeRulesTest, AwayIsClampedAndLoggedPastAMinute) {
    struct Case {
        int64_t now, stored, away;
        bool logged;
    };
    // The limit is strict: 1000 - 939 = 61 is logged, 1000 - 940 = 60 is not. A stored stamp of
    // 5000 gives -4000, which is clamped to 0 and so is not logged either.
    for (const Case& c :
         {Case{1000, 910, 90, true}, Case{1000, 955, 45, false}, Case{1000, 1000, 0, false},
          Case{1000, 5000, 0, false}, Case{1000, 939, 61, true}, Case{1000, 940, 60, false}}) {
        EXPECT_EQ(Rules::OfflineSeconds(c.now, c.stored), c.away) << c.now << " " << c.stored;
        EXPECT_EQ(Rules::IsLoggedAway(Rules::OfflineSeconds(c.now, c.stored)), c.logged);
    }
}

}  // namespace
