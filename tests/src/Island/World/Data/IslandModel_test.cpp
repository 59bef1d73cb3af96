/*
 * Checks how the island model puts items into the backpack and what it broadcasts while doing so.
 * Tests fill the backpack through its manager, call the model, then compare the refused amount,
 * the stored counts and the codes the recorder received. The recorder's list is shared by all
 * steps of a test, so it is cleared before a step whose broadcasts are counted. The last test
 * works on a real folder: it kills a forked child in the middle of its writes and reopens what the
 * child stored.
 */
#include "src/Island/World/Data/IslandModel.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "IslandDataFixture.h"
#include "engine/core/Log.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/BpPrefs.h"
#include "src/Island/World/Data/IslandPrefs.h"

namespace {

using Island::BackpackMgr;
using Island::BpCountDic;
using Island::BpItemType;
using Island::IslandModel;
using Island::IslandModelEvent;

// Keeps the codes in order of arrival, so a test can check both how many broadcasts were sent and
// in what order.
struct Recorder : Common::BaseModelEvent {
    std::vector<int> codes;
    void UpdateData(int code) override { codes.push_back(code); }
};

class IslandModelTest : public island_data_test::IslandDataTest {
protected:
    void SetUp() override {
        IslandDataTest::SetUp();
        IslandModel::Instance().RegisterDataUpdate(&recorder);
    }
    void TearDown() override {
        // The model is handed a plain pointer to a member of this fixture, so it is taken back
        // before the fixture is destroyed.
        IslandModel::Instance().UnRegisterDataUpdate(&recorder);
        IslandDataTest::TearDown();
    }
    static BackpackMgr& bp() { return BackpackMgr::Instance(); }
    static IslandModel& model() { return IslandModel::Instance(); }
    // `n` stacks of fish, one each, and nothing broadcast.
    void FillWithFish(int n) {
        // The keys are distinct, so each opens a stack of its own; 28 of them reach the default
        // capacity.
        for (int i = 1; i <= n; ++i) bp().Add(4000 + i, 1);
        recorder.codes.clear();
    }
    Recorder recorder;
};

TEST_F(IslandModelTest, AFullBackpackTakesHeldItemsOnly) {
    FillWithFish(28);
    EXPECT_TRUE(model().PD_CanInBp(BpItemType::Fish_5));
    EXPECT_FALSE(model().PD_CanInBp(BpItemType::Wood));

    // The result is the amount refused. Fish_5 already has a stack, so 1 + 4 gives 5 and nothing
    // is left over.
    EXPECT_EQ(model().AddBp(BpItemType::Fish_5, 4), 0);
    EXPECT_EQ(bp().GetCount(4005), 5);
    EXPECT_EQ(recorder.codes, std::vector<int>{0});

    recorder.codes.clear();
    EXPECT_EQ(model().AddBp("Wood", 4), 4);
    EXPECT_EQ(model().AddBp(2, 1), 1);
    EXPECT_FALSE(bp().Contains("Wood"));
    // A refused single add sends no code, unlike AddBpDic, which broadcasts even when nothing
    // fits.
    EXPECT_TRUE(recorder.codes.empty());
}

TEST_F(IslandModelTest, AddBpDicTakesWhatFitsInOrderAndReturnsTheRest) {
    FillWithFish(26);
    bp().Add("Stone", 1);  // 27 of 28 stacks
    // Wood takes the 28th stack, Stone joins its own stack (1 + 3 = 4), and Water finds no stack
    // left.
    const BpCountDic refused = model().AddBpDic({{"Wood", 5}, {"Stone", 3}, {"Water", 2}});
    EXPECT_EQ(refused, (BpCountDic{{"Water", 2}}));
    EXPECT_EQ(bp().GetCount("Wood"), 5);
    EXPECT_EQ(bp().GetCount("Stone"), 4);
    EXPECT_EQ(recorder.codes, std::vector<int>{0});

    // Nothing fits: still one broadcast, and every entry comes back.
    recorder.codes.clear();
    EXPECT_EQ(model().AddBpDic({{"Crop_1", 1}, {"Crop_2", 2}}), (BpCountDic{{"Crop_1", 1}, {"Crop_2", 2}}));
    EXPECT_EQ(recorder.codes, std::vector<int>{0});
    EXPECT_TRUE(model().AddBpDic({}).empty());
}

TEST_F(IslandModelTest, EventsCarryTheirNumbers) {
    model().DataUpdate(IslandModelEvent::MapEdit_In);
    model().DataUpdate(IslandModelEvent::MapEdit_Out);
    model().DataUpdate(IslandModelEvent::RefreshGoods);
    EXPECT_EQ(recorder.codes, (std::vector<int>{1, 2, 0}));
}

TEST_F(IslandModelTest, RewardWithoutAnEffectPoolStillPays) {
    model().Reward(static_cast<int>(BpItemType::Meat_2), 3, {1, 2, 0});
    EXPECT_EQ(bp().GetCount(BpItemType::Meat_2), 3);
    EXPECT_EQ(recorder.codes, std::vector<int>{0});
}

// A grant of several items is stored as one write: a run killed at any moment leaves each grant
// whole or absent. The child grants ten items at a time until it is killed; every item must then
// have been granted the same number of times.
TEST_F(IslandModelTest, AGrantKilledAtAnyMomentIsWholeOrAbsent) {
    const std::filesystem::path folder = TempDir("kill");
    // The delay before the kill grows from 2 ms in round 0 to 17 ms in round 5, so the child is
    // hit at different points of its writing.
    for (int round = 0; round < 6; ++round) {
        std::filesystem::remove_all(folder);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            engine::Log::SetEnabled(false);
            engine::PlayerPrefs::Open(folder);
            BpCountDic grant;
            for (int i = 1; i <= 10; ++i) grant[Island::BpItemName(2000 + i)] = 1;
            // One grant is finished before the parent is told to go on, which is why at least 1 of
            // each item is expected later.
            IslandModel::Instance().AddBpDic(grant);
            const char go = 'y';
            (void)!::write(ready[1], &go, 1);
            // The child never leaves this loop, so it cannot run on into the parent's test code.
            for (;;) IslandModel::Instance().AddBpDic(grant);
        }
        ::close(ready[1]);
        char go = 0;
        // Blocks until the child has written. The parent has closed its own write end, so if the
        // child dies early, read returns 0 and the test fails instead of hanging.
        ASSERT_EQ(::read(ready[0], &go, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(2000 + round * 3000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        ASSERT_TRUE(engine::PlayerPrefs::Open(folder));
        // Drops what the parent's singletons have cached, so the counts come from the child's
        // folder.
        Restart();
        const int64_t first = bp().GetCount(2001);
        EXPECT_GE(first, 1);
        for (int i = 2; i <= 10; ++i)
            EXPECT_EQ(bp().GetCount(2000 + i), first) << "round " << round << " item " << i;
        engine::PlayerPrefs::Close();
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
