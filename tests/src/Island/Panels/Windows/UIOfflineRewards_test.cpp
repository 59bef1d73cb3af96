// The offline-rewards window: the rows earned by the time away (single precision, in the written
// order), the 30 s threshold, payment when it shows (only what fits), the two ads, the cap and
// its text.

#include "src/Island/Panels/Windows/UIOfflineRewards.h"

#include <map>
#include <string>
#include <vector>

#include "IslandWindowFixture.h"
#include "src/Common/TimeUtil.h"
#include "src/Island/Panels/Windows/ItemGoods.h"
#include "src/Island/Panels/Windows/UIItemDetails.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Scene/IslandMgr.h"

namespace {

using Island::IslandPrefs;
using Island::UIOfflineRewards;
using Island::UIRewardData;
using VelkResFrame::UIMgr;
namespace Goods = Island::ItemGoods;

// Three fields are enough to tell one earned row from another. The defaulted equality compares all
// three, so EXPECT_EQ on two vectors checks types, items, counts and the order of the rows at
// once.
struct Row {
    int type;
    int item;  // bpType, or 0 for coins
    int count;
    bool operator==(const Row&) const = default;
};

std::vector<Row> Rows(const std::vector<UIRewardData>& rows) {
    std::vector<Row> out;
    for (const auto& r : rows) out.push_back({r.type, r.bpType, r.count});
    return out;
}

// Runs ComputeRewards without a window. `robots` lists the robot keys that are owned: the lookup
// answers 1 for a listed key, even one listed twice, and 0 for others. `placed` maps a placed
// item's id to how many stand there. `counted`, if given, receives the seconds that were really
// paid, which is less than `away` once the cap applies.
std::vector<Row> Compute(float away, int offlineLevel, int level, std::vector<int> robots,
                         std::map<int, int> placed, int* counted = nullptr) {
    int t = 0;
    auto rows = UIOfflineRewards::ComputeRewards(
        away, offlineLevel, level,
        [robots](int key) { return std::count(robots.begin(), robots.end(), key) ? 1 : 0; }, placed, t);
    if (counted) *counted = t;
    return Rows(rows);
}

class UIOfflineRewardsTest : public island_test::IslandWindowTest {
protected:
    void TearDown() override {
        // Away() installs a stopped clock that is global to TimeUtil, so it is removed here or it
        // would freeze time for later tests.
        Common::TimeUtil::SetDeviceClock(nullptr);
        IslandWindowTest::TearDown();
    }
    static UIOfflineRewards& Window() { return UIMgr::GetUI<UIOfflineRewards>(); }
    static std::vector<engine::GameObject*> ShownRows() {
        return Active(Child(Window(), "Root/Content/Panel/Layout")->transform(), "BpItem_");
    }
    /// The island manager, having measured `away` seconds on a stopped clock.
    static void Away(int64_t away) {
        // The date itself doesn't matter. With the clock stopped, the difference from the stored
        // time is exactly `away`, which the tests one second apart at 30 and 31 depend on.
        const Common::DateTime now = Common::TimeUtil::Make(2027, 1, 5, 12, 0, 0);
        Common::TimeUtil::SetDeviceClock([now] { return now; });
        IslandPrefs::Instance().SetOfflineTime(Common::TimeUtil::ToTimeSecond(now) - away);
        IslandPrefs::Instance().SetIsOffline(true);
        Island::IslandMgr& mgr = Island::IslandMgr::Ensure();
        mgr.SetScene(false);
        // Written a second time because creating the manager and leaving the scene come in
        // between. Whatever those two steps do to the stored values, SetScene(true) starts from
        // these.
        IslandPrefs::Instance().SetOfflineTime(Common::TimeUtil::ToTimeSecond(now) - away);
        IslandPrefs::Instance().SetIsOffline(true);
        mgr.SetScene(true);
    }
};

// Coins are seconds × 0.05 × player level, cut to a whole number: 7200 × 0.05 × 5 = 1800. Wood
// gains 1.2 per 600 s at level 1 and 2 per 600 s at level 5, so 7200 s give 12 × 2 = 24. The three
// plots bring 10 crops each.
TEST_F(UIOfflineRewardsTest, TheWorkedExampleAndItsNeighbours) {
    int t = 0;
    // 3 h away at offline level 1, player level 5, wood and crop robots, three plots of crop 1.
    EXPECT_EQ(Compute(10800, 1, 5, {2, 1}, {{2001, 3}}, &t),
              (std::vector<Row>{{2, 0, 1800}, {1, 1, 24}, {1, 2001, 30}}));
    // Three hours are cut to the two that offline level 1 allows.
    EXPECT_EQ(t, 7200);
    // Without robots only coins, even at zero.
    EXPECT_EQ(Compute(31, 1, 3, {}, {{2001, 3}}), (std::vector<Row>{{2, 0, 4}}));
    // 10 × 0.05 = 0.5 becomes 0, yet the coin row stays, unlike an item row that comes to nothing.
    EXPECT_EQ(Compute(10, 1, 1, {}, {}), (std::vector<Row>{{2, 0, 0}}));
    // Stone halves as a real number: (3 / 2) × 1.2 = 1.8 → 1; wood 1.2 × 3 = 3.6 → 3.
    EXPECT_EQ(Compute(1800, 1, 1, {2, 3}, {}), (std::vector<Row>{{2, 0, 90}, {1, 1, 3}, {1, 2, 1}}));
    // Below one whole unit a row is left out.
    EXPECT_EQ(Compute(1199, 1, 1, {3}, {}), (std::vector<Row>{{2, 0, 59}}));
    // The cap grows with the offline level.
    EXPECT_EQ(Compute(100000, 5, 1, {}, {}, &t), (std::vector<Row>{{2, 0, 1800}}));
    // Level 5 allows five times the two hours of level 1, 36000 s, and 36000 × 0.05 gives the 1800
    // coins.
    EXPECT_EQ(t, 36000);
    // Two crop keys with their own products; a crop robot ignores animals and the reverse.
    EXPECT_EQ(Compute(7200, 1, 1, {1}, {{2001, 1}, {2002, 2}, {3001, 1}}),
              (std::vector<Row>{{2, 0, 360}, {1, 2001, 6}, {1, 2002, 12}}));
    // Animal 1: its product × 6, and its meat × (6 div 3).
    EXPECT_EQ(Compute(7200, 1, 1, {4}, {{2001, 1}, {3001, 1}}),
              (std::vector<Row>{{2, 0, 360}, {1, 3001, 6}, {1, 3101, 2}}));
}

// The test fixes no particular kinds, just what must hold for whichever are drawn: ids from 4001
// to 4055, no kind in two rows, and a total of 12, six for each of the two platforms.
TEST_F(UIOfflineRewardsTest, FishAreDrawnPerPlatformIntoOneRowPerKind) {
    const auto rows = Compute(7200, 1, 1, {5}, {{1011, 2}});
    int fish = 0;
    // Starts at 1 because row 0 is the coin row.
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_GE(rows[i].item, 4001);
        EXPECT_LE(rows[i].item, 4055);
        for (size_t j = 1; j < i; ++j) EXPECT_NE(rows[i].item, rows[j].item);
        fish += rows[i].count;
    }
    EXPECT_EQ(fish, 12);
    EXPECT_EQ(Compute(7200, 1, 1, {5}, {}).size(), 1u);  // no platform, no fish
}

// Hours are neither wrapped at 24 nor held to two digits, so 360061 s read as 100 hours, one
// minute and one second. Fractions are dropped, not rounded: 3723.9 s end in 03.
TEST_F(UIOfflineRewardsTest, TimeTextsUseTotalHours) {
    EXPECT_EQ(UIOfflineRewards::FormatTime(7200), "02h:00m:00s");
    EXPECT_EQ(UIOfflineRewards::FormatTime(36000), "10h:00m:00s");
    EXPECT_EQ(UIOfflineRewards::FormatTime(3723.9), "01h:02m:03s");
    EXPECT_EQ(UIOfflineRewards::FormatTime(360000 + 61), "100h:01m:01s");
    EXPECT_EQ(UIOfflineRewards::GetCount(7200, 5, 3), 30);
}

// The threshold is strict: exactly 30 s away is refused. Both sides are tried in one test, so
// Away() must measure afresh on its second call.
TEST_F(UIOfflineRewardsTest, ThirtySecondsAwayOpensNothingAndThirtyOneOpensAndPays) {
    IslandPrefs::Instance().SetPlayerLevel(2);
    Away(30);
    EXPECT_FALSE(UIOfflineRewards::TryOpen());
    EXPECT_FALSE(Window().IsShow());
    Away(31);
    ASSERT_TRUE(UIOfflineRewards::TryOpen());
    EXPECT_TRUE(Window().IsShow());
    EXPECT_EQ(Text(Window(), "Root/Content/CurOfflineText"), "离线时长：00h:00m:31s");
    EXPECT_EQ(Text(Window(), "Root/Content/MaxOfflineText"), "最大离线时长：02h:00m:00s");
    EXPECT_EQ(Goods::Coins(), engine::BigInt(3));  // (int)(31 × 0.05 × 2), paid on show
    const auto rows = ShownRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Text(rows[0], "Count"), "3");
    Tap(Window(), "Root/Content/GetBt");
    Seconds(0.5);
    EXPECT_FALSE(Window().IsShow());
    // Still 3: the button closes the window and pays nothing more, since the coins arrived on
    // showing.
    EXPECT_EQ(Goods::Coins(), engine::BigInt(3));
}

TEST_F(UIOfflineRewardsTest, TheDoubleAdPaysEveryRowAgainAndCloses) {
    // Gives one robot of key 2, the wood robot, so that there is an item row beside the coins.
    IslandPrefs::Instance().RobotCount(2, true, 1);
    Away(3600);
    ASSERT_TRUE(UIOfflineRewards::TryOpen());
    EXPECT_EQ(Goods::Coins(), engine::BigInt(180));
    EXPECT_EQ(Goods::Held(1), 7);  // 1.2 × 6
    EXPECT_EQ(ShownRows().size(), 2u);
    Tap(Window(), "Root/Content/AdBt");
    // A refused ad changes no amount and leaves the window open, which lets the button be pressed
    // again below.
    face.Answer(false);
    EXPECT_EQ(Goods::Coins(), engine::BigInt(180));
    EXPECT_TRUE(Window().IsShow());
    Tap(Window(), "Root/Content/AdBt");
    face.Answer(true);
    EXPECT_EQ(Goods::Coins(), engine::BigInt(360));
    EXPECT_EQ(Goods::Held(1), 14);
    Seconds(0.5);
    EXPECT_FALSE(Window().IsShow());
    EXPECT_EQ(face.adTypes, (std::vector<int>{0, 0}));
}

// At player level 1 the 20000 s pay 20000 × 0.05 = 1000 coins, so the level 4 cap has cut nothing
// off.
TEST_F(UIOfflineRewardsTest, RaisingTheLevelKeepsThePaidRowsAndStopsAtFive) {
    IslandPrefs::Instance().SetOfflineLevel(4);
    Away(20000);
    ASSERT_TRUE(UIOfflineRewards::TryOpen());
    EXPECT_TRUE(Shown(Window(), "Root/Content/UpBt"));
    EXPECT_EQ(Goods::Coins(), engine::BigInt(1000));
    // Two presses before either ad pays.
    Tap(Window(), "Root/Content/UpBt");
    Tap(Window(), "Root/Content/UpBt");
    // Both ads were asked for at level 4. The first answer reaches 5, and the second must not go
    // past it although its button press was valid at the time.
    face.Answer(true);
    face.Answer(true);
    EXPECT_EQ(IslandPrefs::Instance().OfflineLevel(), 5);
    EXPECT_FALSE(Shown(Window(), "Root/Content/UpBt"));
    EXPECT_EQ(Text(Window(), "Root/Content/MaxOfflineText"), "最大离线时长：10h:00m:00s");
    // The raise updates the cap and its text but neither pays again nor recomputes the rows.
    EXPECT_EQ(Goods::Coins(), engine::BigInt(1000));
    EXPECT_EQ(Window().uIRewardDatas.front().count, 1000);
}

TEST_F(UIOfflineRewardsTest, AnItemRowOpensItsDetailsAndTheCoinRowDoesNot) {
    IslandPrefs::Instance().RobotCount(2, true, 1);
    Away(3600);
    ASSERT_TRUE(UIOfflineRewards::TryOpen());
    // An ASSERT, because the lines below index both entries: 0 is the coin row, 1 the wood row.
    ASSERT_EQ(Window().uIOfflineRewardsBpItems.size(), 2u);
    Window().uIOfflineRewardsBpItems[0]->Click();
    EXPECT_FALSE(UIMgr::GetUI<Island::UIItemDetails>().IsShow());
    Window().uIOfflineRewardsBpItems[1]->Click();
    EXPECT_TRUE(UIMgr::GetUI<Island::UIItemDetails>().IsShow());
    // A later showing with fewer rows hides the extra row item.
    UIMgr::CloseUI<Island::UIItemDetails>();
    Window().Close();
    Seconds(0.5);
    IslandPrefs::Instance().RobotCount(2, true, 0);
    Away(100);
    ASSERT_TRUE(UIOfflineRewards::TryOpen());
    EXPECT_EQ(ShownRows().size(), 1u);
    // Row items are kept and reused: two still exist, but the one without a reward is inactive.
    EXPECT_EQ(Window().uIOfflineRewardsBpItems.size(), 2u);
}

TEST_F(UIOfflineRewardsTest, AFullBackpackPaysWhatFitsAndSaysSo) {
    // A different id each time, so that every unit takes a place of its own and none is left for
    // wood, which isn't held yet.
    for (int i = 0; i < Goods::Capacity(); ++i) Goods::AddItem(4001 + i, 1);
    IslandPrefs::Instance().RobotCount(2, true, 1);
    Away(3600);
    ASSERT_TRUE(UIOfflineRewards::TryOpen());
    EXPECT_EQ(Goods::Held(1), 0);
    EXPECT_EQ(Goods::Coins(), engine::BigInt(180));
    EXPECT_EQ(face.notices, (std::vector<std::string>{"背包已满"}));
    // The refused wood gets no row, so the window lists what was really paid. Coins need no place
    // in the backpack.
    EXPECT_EQ(ShownRows().size(), 1u);  // the coins only
}

}  // namespace
