// Crop plots on the shipped content: the step arithmetic, the cycle hoe → grow → water → grow →
// harvest, the harvest's yield and experience, restoring after time away with and without a farm
// robot, the plant layout, the edit pause, saving on a pause, and a row that cannot grow.

#include "src/Island/World/Objects/CropObj.h"

#include <gtest/gtest.h>

#include "src/Island/Panels/Bars/LevelProgressBar.h"
#include "src/Island/World/Data/IslandModelEvent.h"
#include "src/Island/World/Data/TBL_Crop.h"
#include "src/Island/World/Objects/IslandObjectsFixture.h"

using namespace Island;

namespace {

// T = 60 s, S = 5 looks, three items a harvest; and a row with no growth time.
constexpr int kTestCrop = 92001;
// Its construction row points to a crop row whose time is 0.
constexpr int kZeroCrop = 92002;

// Adds its own crop and construction rows so that the timings stay small and known. A test plants
// a plot, performs the posted tasks with Work and lets time pass with Grow; the restore tests
// instead write a growth time into TBL_Crop and come back to the island.
class CropObjTest : public island_objects_test::IslandObjectsTest {
protected:
    void SetUp() override {
        IslandObjectsTest::SetUp();
        // Five looks over 60 s make four intervals of 15 s, so steps 1 to 5 begin at 0, 15, 30, 45
        // and 60 s. The last two steps share one look.
        TBL_Crop::Instance().AddData(R"([
          {"Key": 90, "time": 60, "count": 4, "taskTime": 1.0, "bpItemType": 2001, "rewardCount": 3,
           "resNames": ["Crop_1_1", "Crop_1_2", "Crop_1_3", "Crop_1_4", "Crop_1_4"]},
          {"Key": 91, "time": 0, "count": 4, "taskTime": 1.0, "bpItemType": 2001, "rewardCount": 3,
           "resNames": ["Crop_1_1"]}])");
        // objKey joins each construction row to its crop row above. Both tables are filled before
        // the island scene loads.
        TBL_Construct::Instance().AddData(R"([
          {"Key": 92001, "constructType": 2, "objKey": 90, "occupancyGrid": true, "width": 1, "height": 1,
           "tileBasePath": "Crop", "tileName": "Crop"},
          {"Key": 92002, "constructType": 2, "objKey": 91, "occupancyGrid": true, "width": 1, "height": 1,
           "tileBasePath": "Crop", "tileName": "Crop"}])");
        Load("IslandMain");
    }
    static void Work(CropObj* crop) {
        // The 1.0f equals the rows' taskTime, so a single call completes the task. The assertion
        // ends only this helper, not the test that called it.
        const TaskStateData r = crop->DoTasks({0, 0, 0}, 1.0f);
        ASSERT_TRUE(r.isTaskComplete);
    }
    static void Grow(float seconds) { engine::Engine::Instance().RunSeconds(seconds); }
};

TEST_F(CropObjTest, StepsAndTheirBeginnings) {
    struct Case {
        float t;
        int n;
    };
    // For positive times the step is 1 + floor(t / 15), capped at 5: 44.9 gives 1 + 2 = 3, and 600
    // stays at 5. Zero and negative times mean an unhoed plot, step 0.
    for (Case c : {Case{0.0f, 0},
                   {-3.0f, 0},
                   {0.1f, 1},
                   {14.9f, 1},
                   {15.0f, 2},
                   {30.0f, 3},
                   {44.9f, 3},
                   {45.0f, 4},
                   {60.0f, 5},
                   {600.0f, 5}})
        EXPECT_EQ(CropObj::GetNumber(c.t, 60.0f, 5), c.n) << c.t;
    // The inverse gives the beginning of a step, (n - 1) * 15: step 3 starts at 30. Steps outside
    // the range are clamped, so 0 gives 0 and 9 gives 60.
    for (auto [n, t] : {std::pair{0, 0.0f}, {1, 0.0f}, {3, 30.0f}, {5, 60.0f}, {9, 60.0f}})
        EXPECT_FLOAT_EQ(CropObj::GetTime(n, 60.0f, 5), t) << n;
    // With a single look there are no intervals to divide the time into, and the beginning is 0.
    EXPECT_FLOAT_EQ(CropObj::GetTime(4, 60.0f, 1), 0.0f);
    EXPECT_EQ(CropObj::GetNumber(10.0f, 0.0f, 5), 0);  // no growth time: never grows
}

TEST_F(CropObjTest, ACycleHoesGrowsWaitsForWaterAndHarvestsWithTheOutputBonus) {
    auto* crop = Place<CropObj>(kTestCrop, 1, -2);
    ASSERT_NE(crop, nullptr);
    EXPECT_TRUE(crop->IsTask());
    EXPECT_EQ(crop->GetTaskExtra(), TaskExtra::emptiness);
    EXPECT_FALSE(crop->IsLastStep());
    for (auto& plant : crop->Crops()) EXPECT_FALSE(plant->gameObject()->activeSelf());
    Work(crop);
    EXPECT_TRUE(crop->IsGrow());
    EXPECT_FALSE(crop->IsTask());

    Grow(15.1f);
    EXPECT_EQ(crop->CurNumber(), 2);
    for (auto& plant : crop->Crops()) EXPECT_TRUE(plant->gameObject()->activeSelf());
    // About 30.1 s of growth in total, just past the start of step 3, where the plot asks for
    // water.
    Grow(15.0f);
    ASSERT_EQ(crop->CurNumber(), 3);
    EXPECT_TRUE(crop->IsDry());
    EXPECT_TRUE(crop->transform()->Find("Dry")->gameObject()->activeSelf());
    EXPECT_EQ(crop->GetTaskExtra(), TaskExtra::drought);
    const float dry = crop->CurTime();
    Grow(10.0f);
    EXPECT_FLOAT_EQ(crop->CurTime(), dry);  // no growth until watered
    Work(crop);
    EXPECT_FALSE(crop->IsDry());
    EXPECT_FALSE(crop->transform()->Find("Dry")->gameObject()->activeSelf());

    // Growth goes on from about 30 s, so 31 s more pass the 60 s needed for the last step.
    Grow(31.0f);
    ASSERT_EQ(crop->CurNumber(), 5);
    EXPECT_TRUE(crop->IsLastStep());
    EXPECT_EQ(crop->GetTaskExtra(), TaskExtra::mature);
    EXPECT_TRUE(crop->transform()->Find("ProductFrame")->gameObject()->activeSelf());

    crop->TechTree_Output(0.5f);
    // Taken just before the harvest, since the counter is shared and hoeing and watering ran
    // earlier; only the difference belongs to the harvest.
    const int ex = LevelProgressBar::cumulativeEx;
    const TaskStateData r = crop->DoTasks({0, 0, 0}, 1.0f);
    ASSERT_TRUE(r.isTaskComplete);
    EXPECT_EQ(r.rewardType, 2001);
    // The bonus is 3 * 0.5 = 1.5, cut to 1 and added to the three base items.
    EXPECT_EQ(r.rewardCount, 3 + 1);  // the bonus part is truncated
    EXPECT_EQ(LevelProgressBar::cumulativeEx - ex, 90 * 2 + 10);
    // Empty again at once, with the next hoe posted in the same moment.
    EXPECT_FLOAT_EQ(crop->CurTime(), 0.0f);
    EXPECT_EQ(crop->CurNumber(), 0);
    EXPECT_TRUE(crop->IsTask());
    EXPECT_EQ(crop->GetTaskExtra(), TaskExtra::emptiness);
}

TEST_F(CropObjTest, FourPlantsStandOnADiamondAroundTheCentre) {
    auto* crop = Place<CropObj>(kTestCrop, 2, -2);
    ASSERT_NE(crop, nullptr);
    ASSERT_EQ(crop->Crops().size(), 4u);
    const float hw = UtilsIsland::HalfWidht(), hh = UtilsIsland::HalfHeight();
    // In order: bottom, right, left, top, at 0.9 of a half cell from a centre raised by 0.1. Depth
    // follows height, z being a tenth of y.
    std::vector<std::pair<float, float>> want{
        {0.0f, 0.1f - 0.9f * hh}, {0.9f * hw, 0.1f}, {-0.9f * hw, 0.1f}, {0.0f, 0.1f + 0.9f * hh}};
    for (size_t i = 0; i < 4; ++i) {
        const engine::Vector3 p = crop->Crops()[i]->transform()->localPosition();
        EXPECT_NEAR(p.x, want[i].first, 1e-4f) << i;
        EXPECT_NEAR(p.y, want[i].second, 1e-4f) << i;
        EXPECT_NEAR(p.z, 0.1f * p.y, 1e-5f) << i;
    }
    // The plot carries more plant children than this row's count of 4; the spare ones must stay
    // hidden.
    for (int i = 4; i < 9; ++i)
        EXPECT_FALSE(crop->transform()->Find("Crop (" + std::to_string(i) + ")")->gameObject()->activeSelf());
}

TEST_F(CropObjTest, EditModeFreezesGrowthAndLeavingResumesIt) {
    auto* crop = Place<CropObj>(kTestCrop, 1, -2);
    Work(crop);
    // Short enough to stay within step 1 even after the later 5 s, so a water request cannot be
    // what stops the growth.
    Grow(5.0f);
    const float t = crop->CurTime();
    IslandModel::Instance().DataUpdate(IslandModelEvent::MapEdit_In);
    Grow(5.0f);
    EXPECT_FLOAT_EQ(crop->CurTime(), t);
    IslandModel::Instance().DataUpdate(IslandModelEvent::MapEdit_Out);
    Grow(5.0f);
    EXPECT_GT(crop->CurTime(), t + 4.0f);
}

TEST_F(CropObjTest, RestoringCatchesUpAtHalfSpeedOnlyToTheWaterWithoutAFarmRobot) {
    auto* crop = Place<CropObj>(kTestCrop, 1, -2);
    const int number = crop->objNumber();
    Load("Main");
    // Written after leaving the island, because leaving stores the plot's own growth and would
    // overwrite the 30.
    TBL_Crop::Instance().SetCurTime(number, 30);
    AwayFor(3600);
    auto crops = All<CropObj>();
    ASSERT_EQ(crops.size(), 1u);
    // An hour away is worth 1800 s of growth, yet the plot stays at 30, the start of step 3, until
    // someone waters it.
    EXPECT_FLOAT_EQ(crops[0]->CurTime(), 30.0f);
    EXPECT_EQ(crops[0]->CurNumber(), 3);
    EXPECT_TRUE(crops[0]->IsDry());

    // With a farm robot the same hour gives 1800 s: mature on return.
    Load("Main");
    TBL_Crop::Instance().SetCurTime(number, 30);
    // The robot is registered before the return, since the catch-up happens while the plot is
    // being restored.
    Prefs().RobotCount(1, true, 1);
    AwayFor(3600);
    crops = All<CropObj>();
    ASSERT_EQ(crops.size(), 1u);
    EXPECT_EQ(crops[0]->CurNumber(), 5);
    EXPECT_TRUE(crops[0]->IsLastStep());
}

TEST_F(CropObjTest, APlotPastTheWaterPointSkipsTheNextWaterRequestOnce) {
    auto* crop = Place<CropObj>(kTestCrop, 1, -2);
    const int number = crop->objNumber();
    Load("Main");
    // 35 s lies in step 3 but beyond its beginning at 30, so the plot counts as already watered.
    // Twenty seconds away add 10 at half speed, giving 45, the start of step 4.
    TBL_Crop::Instance().SetCurTime(number, 35);
    AwayFor(20);  // 35 + 10: still step 4, the flag set
    auto crops = All<CropObj>();
    ASSERT_EQ(crops.size(), 1u);
    CropObj* c = crops[0];
    EXPECT_NEAR(c->CurTime(), 45.0f, 0.1f);  // and the frames of the return
    EXPECT_TRUE(c->IsNotWatering());
    EXPECT_FALSE(c->IsDry());
    // The next cycle arrives at step 3 without asking for water, once.
    Grow(16.0f);
    Work(c);  // harvest
    Work(c);  // hoe
    Grow(31.0f);
    EXPECT_EQ(c->CurNumber(), 3);
    EXPECT_FALSE(c->IsDry());
    // Passing step 3 used up the flag, so a later cycle is not exempt.
    EXPECT_FALSE(c->IsNotWatering());
}

TEST_F(CropObjTest, GrowthIsStoredInWholeSecondsOnAPauseAndOnLeaving) {
    auto* crop = Place<CropObj>(kTestCrop, 1, -2);
    const int number = crop->objNumber();
    Work(crop);
    Grow(7.5f);
    engine::Engine::Instance().SetApplicationPaused(true);
    // The stored value is truncated, not rounded: about 7.5 s of growth is kept as 7.
    EXPECT_EQ(TBL_Crop::Instance().GetCurTime(number), static_cast<int>(crop->CurTime()));
    engine::Engine::Instance().SetApplicationPaused(false);
    Grow(5.0f);
    // Read before the scene changes, while the plot can still be asked.
    const int expected = static_cast<int>(crop->CurTime());
    Load("Main");
    EXPECT_EQ(TBL_Crop::Instance().GetCurTime(number), expected);
}

TEST_F(CropObjTest, ARowWithoutGrowthTimeIsRefusedAndPostsNothing) {
    auto* crop = Place<CropObj>(kZeroCrop, 1, -2);
    // The building itself is still created; only its growing is refused, so no hoe task appears at
    // the start or after time has passed.
    ASSERT_NE(crop, nullptr);
    EXPECT_FALSE(crop->IsTask());
    Grow(5.0f);
    EXPECT_FALSE(crop->IsTask());
    EXPECT_EQ(crop->CurNumber(), 0);
}

}  // namespace
