// Production on the shipped cooking station (row 1001) and workbench (row 1003): items finish
// one by one into the output, a long frame credits every item due, the job is saved about once a
// second and resumes from there, the tech bonus speeds cooking, and collecting pays the backpack
// and experience.

#include "src/Island/World/Objects/BaseMakeObj.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "src/Island/Panels/Bars/LevelProgressBar.h"
#include "src/Island/Panels/Windows/UICooking.h"
#include "src/Island/Panels/Windows/UIWorkbench.h"
#include "src/Island/World/Objects/BuildingsFixture.h"
#include "src/Island/World/Objects/CookingObj.h"
#include "src/Island/World/Objects/ProductFrame.h"
#include "src/Island/World/Objects/WorkbenchObj.h"

using namespace Island;

namespace {

// Drives production in two ways: Run plays whole engine frames, while setting Time::deltaTime and
// calling Update by hand gives one frame of a chosen length. AddMakeTask starts a timed job whose
// finished items gather in the building's output, AddCompleteMake fills that output directly, and
// GetMake empties it into the backpack. Results are read from the building, from the Prefs record
// under its objNumber, and from a static experience counter.
constexpr int kCooking = 1001;
constexpr int kWorkbench = 1003;
constexpr int kDish = 5001;
constexpr int kAxe = 1101;

class MakeTest : public island_buildings_test::BuildingsTest {
protected:
    void SetUp() override {
        BuildingsTest::SetUp();
        // The counter is static and outlives a test, and the collecting test compares it with an
        // absolute 30, so it is zeroed after the base setup and again on the way out.
        LevelProgressBar::cumulativeEx = 0;
    }
    void TearDown() override {
        LevelProgressBar::cumulativeEx = 0;
        BuildingsTest::TearDown();
    }
    static void Run(double seconds) { engine::Engine::Instance().RunSeconds(seconds); }
};

TEST_F(MakeTest, ItemsFinishAtEqualIntervalsIncludingSeveralInOneLongFrame) {
    struct Case {
        double time;
        int64_t done;
    };
    // Three items in 30 s fall due every 10 s, and the boundary itself does not count yet: 10
    // gives 0 and 10.01 gives 1. At 500 s the result stays capped at the three ordered.
    for (const Case& c :
         {Case{0, 0}, Case{10, 0}, Case{10.01, 1}, Case{20.5, 2}, Case{30.01, 3}, Case{500, 3}})
        EXPECT_EQ(BaseMakeObj::ItemsDone(c.time, 30, 3), c.done) << c.time;
    // A job of zero length has no interval to divide by and yields no items.
    EXPECT_EQ(BaseMakeObj::ItemsDone(5, 0, 3), 0);

    auto* cook = Place<CookingObj>(kCooking, 1, -3);
    ASSERT_NE(cook, nullptr);
    // The last argument is the time for one item, so the whole job takes 30 s.
    cook->AddMakeTask(kDish, 3, 10.0f);
    EXPECT_TRUE(cook->IsMake());
    Run(10.5);
    EXPECT_EQ(cook->GetCompleteCount(), 1);
    EXPECT_EQ(cook->GetCompleteBpType(), kDish);
    EXPECT_TRUE(cook->Frame()->gameObject()->activeSelf());
    cook->Update();  // an ordinary frame credits nothing more
    EXPECT_EQ(cook->GetCompleteCount(), 1);
    engine::Time::deltaTime = 100.0f;  // a long frame: the two items due, never more
    cook->Update();
    engine::Time::deltaTime = 0.0f;
    EXPECT_EQ(cook->GetCompleteCount(), 3);
    EXPECT_FALSE(cook->IsMake());
    EXPECT_EQ(Prefs().CookingCompleteData(cook->objNumber())->count, 3);
}

TEST_F(MakeTest, AJobResumesFromItsLastWholeSecondSave) {
    auto* bench = Place<WorkbenchObj>(kWorkbench, 1, -3);
    ASSERT_NE(bench, nullptr);
    bench->AddMakeTask(kAxe, 1, 30.0f);
    Run(14.6);
    // The record trails the running job: at 14.6 s it still holds about 14, and the 0.6 s since
    // that save is lost on leaving.
    const float saved = Prefs().WorkbenchData(bench->objNumber())->curMakeTime;
    EXPECT_GE(saved, 14.0f);
    EXPECT_LT(saved, 14.1f);
    Leave();
    Enter();
    auto* again = dynamic_cast<WorkbenchObj*>(At(1, -3));
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(again->IsMake());
    EXPECT_NEAR(again->GetTaskData()->curMakeTime, saved, 0.05f);  // plus the first frame back
    // With about 14 s saved this runs 15.5 s, to 29.5 of 30, so nothing is finished; the next
    // second crosses the end.
    Run(30.0 - saved - 0.5);
    EXPECT_EQ(again->GetCompleteCount(), 0);
    Run(1.0);
    EXPECT_EQ(again->GetCompleteCount(), 1);
    EXPECT_FALSE(again->IsMake());
}

TEST_F(MakeTest, TheCookingBonusShortensTheJob) {
    auto* cook = Place<CookingObj>(kCooking, 1, -3);
    ASSERT_NE(cook, nullptr);
    // The bonus divides the time: 30 / (1 + 0.5) = 20 s, hence still cooking at 19.5 and done at
    // 20.5. Cutting the time by half would already finish at 15.
    cook->TechTree_Speed(0.5f);
    cook->AddMakeTask(kDish, 1, 30.0f);
    Run(19.5);
    EXPECT_TRUE(cook->IsMake());
    Run(1.0);
    EXPECT_FALSE(cook->IsMake());
    EXPECT_EQ(cook->GetCompleteCount(), 1);
}

TEST_F(MakeTest, CollectingPaysTheBackpackAndExperienceOnce) {
    auto* cook = Place<CookingObj>(kCooking, 1, -3);
    ASSERT_NE(cook, nullptr);
    EXPECT_FALSE(cook->GetMake());  // nothing waits: no stack of none
    EXPECT_EQ(BackpackMgr::Instance().GetCount(kDish), 0);
    cook->AddCompleteMake(kDish, 3);
    EXPECT_TRUE(cook->GetMake());
    EXPECT_EQ(BackpackMgr::Instance().GetCount(kDish), 3);
    EXPECT_EQ(LevelProgressBar::cumulativeEx, 30);
    EXPECT_EQ(cook->GetCompleteCount(), 0);
    EXPECT_EQ(Prefs().CookingCompleteData(cook->objNumber())->count, 0);
    EXPECT_FALSE(cook->Frame()->gameObject()->activeSelf());
    EXPECT_FALSE(cook->GetMake());
    EXPECT_EQ(LevelProgressBar::cumulativeEx, 30);
}

TEST_F(MakeTest, AFullBackpackRefusesTheOutput) {
    auto* cook = Place<CookingObj>(kCooking, 1, -3);
    ASSERT_NE(cook, nullptr);
    // The backpack holds no dish, so the output would need a new stack. A refusal leaves both
    // items in the building.
    FillBackpackStacks();
    cook->AddCompleteMake(kDish, 2);
    EXPECT_FALSE(cook->GetMake());
    EXPECT_EQ(cook->GetCompleteCount(), 2);
    EXPECT_EQ(face.notices, std::vector<std::string>{"背包已满"});
}

TEST_F(MakeTest, ABusyBuildingWithNothingWaitingOpensNoWindow) {
    auto* bench = Place<WorkbenchObj>(kWorkbench, 1, -3);
    ASSERT_NE(bench, nullptr);
    auto& ui = VelkResFrame::UIMgr::GetUI<UIWorkbench>();
    bench->AddMakeTask(kAxe, 1, 30.0f);
    bench->TriggerCircle();
    EXPECT_EQ(ui.Building(), nullptr);
    // The 30 s job is still running here; a waiting item alone is enough to let the window open.
    bench->AddCompleteMake(kAxe, 1);
    bench->TriggerCircle();
    EXPECT_EQ(ui.Building(), bench);
    auto* cook = Place<CookingObj>(kCooking, -3, -3);
    ASSERT_NE(cook, nullptr);
    cook->TriggerCircle();
    EXPECT_EQ(VelkResFrame::UIMgr::GetUI<UICooking>().Building(), cook);
}

}  // namespace
