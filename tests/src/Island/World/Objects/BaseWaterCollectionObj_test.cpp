// Rain collectors (row 1005: 100 s a unit, 10 at most) and wells (row 1006: 50 at most): the
// production cycle, the stored count, collecting into the backpack and the water panel.

#include "src/Island/World/Objects/BaseWaterCollectionObj.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "src/Island/Panels/Windows/UIRainCollector.h"
#include "src/Island/World/Objects/BuildingsFixture.h"
#include "src/Island/World/Objects/ProductFrame.h"
#include "src/Island/World/Objects/RainCollectorObj.h"
#include "src/Island/World/Objects/WaterWellObj.h"

using namespace Island;

namespace {

// Checks the water buildings mostly by calling Tick directly, where one call advances the cycle by
// one second, so that long fills need no engine frames and CurTime can be compared exactly. Each
// full cycle of 100 ticks adds a unit up to the building's limit, and the count is mirrored in
// Prefs under objNumber. Get moves the held units to the backpack, either called directly or
// through the panel's Click.
constexpr int kRainCollector = 1005;
constexpr int kWell = 1006;

class WaterCollectionTest : public island_buildings_test::BuildingsTest {
protected:
    static void Ticks(BaseWaterCollectionObj* obj, int n) {
        for (int i = 0; i < n; ++i) obj->Tick();
    }
    // A building without a frame counts as not shown.
    static bool FrameShown(BaseWaterCollectionObj* obj) {
        return obj->Frame() && obj->Frame()->gameObject()->activeSelf();
    }
};

TEST_F(WaterCollectionTest, ARainCollectorFillsOneUnitEveryHundredSecondsAndStoresIt) {
    auto* rain = Place<RainCollectorObj>(kRainCollector, 1, -3);
    ASSERT_NE(rain, nullptr);
    EXPECT_EQ(rain->Count(), 0);
    EXPECT_FALSE(FrameShown(rain));
    engine::Engine::Instance().RunSeconds(100.5);
    EXPECT_EQ(rain->Count(), 1);
    EXPECT_TRUE(FrameShown(rain));
    EXPECT_EQ(Prefs().RainCollectorCount(rain->objNumber()), 1);
    // Enough ticks for 20 more units, so the count must stop at the limit of 10.
    Ticks(rain, 2000);
    EXPECT_EQ(rain->Count(), 10);

    const int number = rain->objNumber();
    Leave();
    Enter();
    auto* again = dynamic_cast<RainCollectorObj*>(At(1, -3));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->objNumber(), number);
    EXPECT_EQ(again->Count(), 10);
    EXPECT_EQ(again->CurTime(), 0.0f);  // the cycle starts again at every visit
    EXPECT_TRUE(FrameShown(again));
}

TEST_F(WaterCollectionTest, AFullWellKeepsCyclingAndCollectingRestartsNothing) {
    auto* well = Place<WaterWellObj>(kWell, 1, -3);
    ASSERT_NE(well, nullptr);
    Ticks(well, 50 * 100);
    EXPECT_EQ(well->Count(), 50);
    // The timer wraps even when nothing can be added: 130 ticks pass one cycle end and leave 30 on
    // the clock.
    Ticks(well, 130);
    EXPECT_EQ(well->Count(), 50);
    EXPECT_EQ(well->CurTime(), 30.0f);
    well->Get();
    EXPECT_EQ(BackpackMgr::Instance().GetCount(BpItemType::Water), 50);
    EXPECT_EQ(well->Count(), 0);
    EXPECT_EQ(Prefs().WaterWellCount(well->objNumber()), 0);
    EXPECT_FALSE(FrameShown(well));
    // Had collecting reset the clock, these 70 ticks would end at 70 with no unit; from 30 they
    // reach 100 and add one.
    Ticks(well, 70);  // the running cycle ends 70 s after the collection
    EXPECT_EQ(well->Count(), 1);
}

TEST_F(WaterCollectionTest, CollectingIntoAFullBackpackKeepsTheWater) {
    auto* rain = Place<RainCollectorObj>(kRainCollector, 1, -3);
    ASSERT_NE(rain, nullptr);
    // Water is zeroed before the capacity is pinned to the stacks held at that moment, so the
    // collected units find no room.
    BackpackMgr::Instance().Set(BpItemType::Water, 0);
    FillBackpackStacks();
    rain->Get();  // nothing held: nothing, not even a toast
    EXPECT_TRUE(face.notices.empty());
    Ticks(rain, 300);
    rain->Get();
    EXPECT_EQ(rain->Count(), 3);
    EXPECT_EQ(BackpackMgr::Instance().GetCount(BpItemType::Water), 0);
    // Exactly one toast, from the refused collection of three units.
    EXPECT_EQ(face.notices, std::vector<std::string>{"背包已满"});
}

TEST_F(WaterCollectionTest, ThePanelShowsTheCycleAndCollectsOnlyWhatIsHeld) {
    auto* rain = Place<RainCollectorObj>(kRainCollector, 1, -3);
    ASSERT_NE(rain, nullptr);
    auto& ui = VelkResFrame::UIMgr::GetUI<UIRainCollector>();
    rain->TriggerCircle();
    EXPECT_EQ(ui.Collector(), rain);
    // 150 ticks are one finished unit plus 50 s of the next cycle, which gives the half-filled
    // bar.
    Ticks(rain, 150);
    EXPECT_EQ(ui.CountText(), "1/10");
    EXPECT_EQ(ui.FillText(), "进度: 50/100");
    EXPECT_FLOAT_EQ(ui.FillValue(), 0.5f);
    rain->Get();
    ui.Click();  // nothing held: the panel stays bound
    EXPECT_EQ(ui.Collector(), rain);
    // Completes the cycle that stood at 50, so Click has one unit to collect; with the one taken
    // by Get the backpack holds two.
    Ticks(rain, 50);
    ui.Click();
    EXPECT_EQ(BackpackMgr::Instance().GetCount(BpItemType::Water), 2);
}

}  // namespace
