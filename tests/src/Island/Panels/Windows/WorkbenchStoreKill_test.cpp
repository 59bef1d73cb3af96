// A tool's job queued at the workbench is one store transaction with its materials: killed at any
// store write, the stores hold the materials and no job, or the job and the materials gone.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/storage/KillAtWrite.h"
#include "engine/storage/PrefStore.h"
#include "engine/storage/TempFolder.h"
#include "src/Island/Panels/Windows/UIWorkbench.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/IslandDataFixture.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Data/TBL_Tool.h"
#include "src/Island/World/Objects/WorkbenchObj.h"

namespace {

using Island::BackpackMgr;
using Island::IslandPrefs;
namespace fs = std::filesystem;

// Checks that queueing a job is all or nothing, both when the stores are cut off mid-write and
// when the request is refused. KillAtEveryWrite is given four steps: seed the folder, open the
// stores, queue the job, then reopen and judge what survived. The steps share nothing but the
// folder and the two outcome counters, so each opens or closes the stores for the next one. The
// second test calls QueueJob directly with rows that must be turned down.
class WorkbenchStoreKillTest : public island_data_test::IslandDataTest {
protected:
    void SetUp() override {
        IslandDataTest::SetUp();
        // Rows of its own keep the arithmetic fixed: tool 1101 takes 6 of item 1 and 4 of item 2.
        // These rows also tie the names to the numbers, so Add("Wood") supplies what the tool asks
        // for as type 1.
        WriteTable("TBL_Backpack", R"([{"Key":"Wood","numKey":1,"name":"木头","coin":12},
                                       {"Key":"Stone","numKey":2,"name":"石头","coin":2},
                                       {"Key":"WateringCan","numKey":1101,"name":"浇水壶","coin":50}])");
        WriteTable("TBL_Tool", R"([{"Key":1101,"name":"浇水壶","needMaterialsType":[1,2],
                                    "needCount":[6,4],"makeTime":20.0}])");
    }
    engine::test::TempFolder tmp;
};

TEST_F(WorkbenchStoreKillTest, AJobKilledAtAnyWriteIsQueuedWithItsMaterialsTakenOrNeither) {
    int none = 0, all = 0;
    const int points = engine::test::KillAtEveryWrite(
        [&] {
            // Emptying the folder makes the seeding start from nothing, so the stores hold exactly
            // 10 wood and 4 stone and no job from an earlier round.
            fs::remove_all(tmp.Path());
            engine::test::ReopenStores(tmp.Path());
            BackpackMgr::Instance().Add("Wood", 10);
            BackpackMgr::Instance().Add("Stone", 4);
            engine::test::CloseStores();
        },
        [&] {
            engine::Log::SetEnabled(false);
            // The reads that follow come before the job step, so loading done on first use happens
            // here and not in the middle of the queueing.
            engine::test::ReopenStores(tmp.Path());
            (void)BackpackMgr::Instance().StackCount();
            (void)BackpackMgr::Instance().GetData(1);
            (void)IslandPrefs::Instance().WorkbenchData(0);
        },
        [] {
            auto* bench = engine::GameObject::Create("Workbench")->AddComponent<Island::WorkbenchObj>();
            const auto row = Island::TBL_Tool::Instance().GetData(1101);
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(Island::UIWorkbench::QueueJob(*bench, *row));
        },
        [&](int killedAt) {
            SCOPED_TRACE("killed at write " + std::to_string(killedAt));
            engine::LogCapture quiet;
            engine::test::ReopenStores(tmp.Path());
            BackpackMgr& bp = BackpackMgr::Instance();
            const auto job = IslandPrefs::Instance().WorkbenchData(0);
            // The job's presence decides which material counts are right; a job with full
            // materials, or none with materials missing, fails either way.
            if (!job) {
                ++none;
                // A round reported as 0 must end with the job queued; only the other rounds may
                // lose it.
                EXPECT_NE(killedAt, 0);
                EXPECT_EQ(bp.GetCount("Wood"), 10);
                EXPECT_EQ(bp.GetCount("Stone"), 4);
            } else {
                ++all;
                EXPECT_EQ(job->bpType, 1101);
                EXPECT_EQ(job->count, 1);
                // 10 - 6 = 4 wood, and 4 - 4 = 0 stone.
                EXPECT_EQ(bp.GetCount("Wood"), 4);
                EXPECT_EQ(bp.GetCount("Stone"), 0);
            }
            engine::test::CloseStores();
        });
    // These lower bounds keep the test from passing emptily: there must be at least two points to
    // kill at, and both outcomes must have been seen.
    EXPECT_GE(points, 2);
    EXPECT_GE(none, 1);
    EXPECT_GE(all, 1);
}

// Short of one material, or a row whose lists disagree: nothing is taken and no job starts.
TEST_F(WorkbenchStoreKillTest, AShortOrBrokenRowTakesNothing) {
    BackpackMgr& bp = BackpackMgr::Instance();
    bp.Add("Wood", 10);
    bp.Add("Stone", 3);
    auto* bench = engine::GameObject::Create("Workbench")->AddComponent<Island::WorkbenchObj>();
    Island::TBL_ToolData row;
    row.Key = 1101;
    row.needMaterialsType = {1, 2};
    row.needCount = {6, 4};
    row.makeTime = 20;
    // Wood comes first in the lists and is sufficient, so this fails if wood is taken before the
    // missing stone is noticed.
    EXPECT_FALSE(Island::UIWorkbench::QueueJob(*bench, row));
    // Two material types now face a single count, so the second has no amount to go with it.
    row.needCount = {6};
    {
        engine::LogCapture quiet;
        EXPECT_FALSE(Island::UIWorkbench::QueueJob(*bench, row));
    }
    // Checked after both refusals, so a loss in either one would show.
    EXPECT_EQ(bp.GetCount("Wood"), 10);
    EXPECT_EQ(bp.GetCount("Stone"), 3);
    EXPECT_FALSE(bench->IsMake());
    EXPECT_FALSE(IslandPrefs::Instance().WorkbenchData(0).has_value());
}

}  // namespace
