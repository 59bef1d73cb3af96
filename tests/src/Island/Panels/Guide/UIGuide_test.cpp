// The tutorial overlay with the shipped templates over small step tables: the first start and a
// passed step, waits for world events, a reward step's payment, spotlights whose target is
// missing or pressed, the reduced main bar, the marketplace skip, the resume of an interrupted
// tutorial, and the shipped table's order of steps.

#include "src/Island/Panels/Guide/UIGuide.h"

#include <set>
#include <string>
#include <vector>

#include "src/Island/Panels/Bars/UIMain_Island.h"
#include "src/Island/Panels/Guide/GuideController.h"
#include "src/Island/Panels/Windows/IslandWindowFixture.h"
#include "src/Island/Panels/Windows/UIConstruct.h"
#include "src/Island/Panels/Windows/UICreate.h"
#include "src/Island/Panels/Windows/UIReward_Island.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/BpItemType.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Data/TBL_Construct.h"
#include "src/Island/World/Objects/MarketplaceObj.h"

namespace {

using Island::GuideTaskType;
using Island::IslandPrefs;
using Island::MarketplaceObj;
using Island::TBL_Guide;
using Island::UIGuide;
using Island::UIMain_Island;
using VelkResFrame::UIMgr;

// One row: key, type, task, count and flags; rewards through `extra` (a JSON tail).
std::string Row(int key, int type, GuideTaskType task = GuideTaskType::None, int count = 0, bool mask = false,
                const std::string& extra = "") {
    return "{\"Key\":" + std::to_string(key) + ",\"type\":" + std::to_string(type) +
           ",\"needClick\":" + (mask ? "false" : "true") +
           ",\"needItem\":true,\"needMask\":" + (mask ? "true" : "false") +
           ",\"guideTaskType\":" + std::to_string(static_cast<int>(task)) +
           ",\"guideTaskCount\":" + std::to_string(count) + ",\"content\":\"第" + std::to_string(key) +
           "步\"" + extra + "}";
}

class UIGuideTest : public island_test::IslandWindowTest {
protected:
    void SetUp() override {
        IslandWindowTest::SetUp();
        UIGuide::ResetForTests();
    }
    void TearDown() override {
        UIGuide::ResetForTests();
        IslandWindowTest::TearDown();
    }
    static void Table(const std::vector<std::string>& rows) {
        std::string json = "[";
        for (size_t i = 0; i < rows.size(); ++i) json += (i ? "," : "") + rows[i];
        TBL_Guide::Instance().RestartLoadData(json + "]");
    }
    static UIGuide& Guide() { return UIMgr::GetUI<UIGuide>(); }
    static int ShownStep() { return Guide().IsShow() && Guide().CurData() ? Guide().CurData()->Key : 0; }
    static void Steps(int cur, int pass) {
        UIGuide::SetCurGuideStep(cur);
        UIGuide::SetPassGuideStep(pass);
    }
    static void Stored(int cur, int pass) {
        EXPECT_EQ(IslandPrefs::Instance().CurGuideStep(), cur);
        EXPECT_EQ(IslandPrefs::Instance().PassGuideStep(), pass);
    }
    // Taps the settled spotlight at the middle of its target.
    void TapSpotlight(engine::RectTransform* target) {
        Seconds(UIGuide::kTargetSettleTime + 0.9);
        ASSERT_TRUE(Guide().Guide()->IsClickable());
        engine::PointerEventData ev;
        const engine::Vector3 p = target->position();
        ev.position = {p.x, p.y};
        Guide().Guide()->OnPointerClick(ev);
    }
};

TEST_F(UIGuideTest, TheFirstStartShowsStepOneAndAPassedStepShowsNothing) {
    Table({Row(1, 1), Row(2, 1)});
    ASSERT_TRUE(IslandPrefs::Instance().IsGuide());
    UIGuide::StartFromMainBar();
    EXPECT_EQ(ShownStep(), 1);
    EXPECT_FALSE(IslandPrefs::Instance().IsGuide());
    EXPECT_EQ(Text(Guide(), "Root/Item/Frame/Text"), "第1步");
    EXPECT_TRUE(Shown(Guide(), "Root/Click"));
    EXPECT_FALSE(Shown(Guide(), "Root/Mask"));
    Tap(Guide(), "Root/Click");
    EXPECT_EQ(ShownStep(), 2);
    Stored(2, 1);
    Tap(Guide(), "Root/Click");  // the last row: the overlay goes
    EXPECT_EQ(ShownStep(), 0);
    Stored(3, 2);

    Guide().Close();
    UIGuide::ResetForTests();
    Steps(1, 1);
    EXPECT_FALSE(Guide().TryOpen());
    EXPECT_EQ(ShownStep(), 0);
}

TEST_F(UIGuideTest, AWaitCountsItsOwnEventsAndTheLastOneShowsTheNextStep) {
    Table({Row(1, 3, GuideTaskType::Tree, 2), Row(2, 1)});
    ASSERT_TRUE(Guide().TryOpen());
    Tap(Guide(), "Root/Click");
    EXPECT_EQ(ShownStep(), 0);
    EXPECT_TRUE(UIGuide::IsWaitGuide);
    EXPECT_FALSE(UIGuide::TryOpen(GuideTaskType::Stone));  // not waited for
    EXPECT_EQ(UIGuide::GuideTypes().count(GuideTaskType::Stone), 0u);
    EXPECT_FALSE(UIGuide::TryOpen(GuideTaskType::Tree));
    EXPECT_EQ(ShownStep(), 0);
    Stored(1, 0);
    EXPECT_TRUE(UIGuide::TryOpen(GuideTaskType::Tree));
    EXPECT_EQ(ShownStep(), 2);
    EXPECT_FALSE(UIGuide::IsWaitGuide);
    Stored(2, 1);
    // Once the wait is over, further trees are not counted.
    EXPECT_FALSE(UIGuide::TryOpen(GuideTaskType::Tree));
    EXPECT_EQ(UIGuide::GuideTypes().size(), 0u);
}

// The overlay's two log lines are read by people chasing a stuck tutorial: exact texts.
TEST_F(UIGuideTest, AShownStepAndACountedEventAreLoggedWordForWord) {
    Table({Row(1, 3, GuideTaskType::Tree, 2), Row(2, 1, GuideTaskType::Sell, 0, true)});
    auto texts = [](const engine::LogCapture& log) {
        std::vector<std::string> lines;
        for (const auto& line : log.Lines())
            if (line.level == engine::LogLevel::Info) lines.push_back(line.text);
        return lines;
    };
    {
        engine::LogCapture log;
        ASSERT_TRUE(Guide().TryOpen());
        EXPECT_EQ(texts(log), (std::vector<std::string>{"curData.key:1     curData.needMask:False"}));
    }
    Tap(Guide(), "Root/Click");
    engine::LogCapture log;
    EXPECT_FALSE(UIGuide::TryOpen(GuideTaskType::Stone));  // not counted: not logged
    EXPECT_TRUE(texts(log).empty());
    EXPECT_FALSE(UIGuide::TryOpen(GuideTaskType::Tree));
    EXPECT_EQ(texts(log), (std::vector<std::string>{"guideTaskType: Tree"}));
    log.Clear();
    EXPECT_TRUE(UIGuide::TryOpen(GuideTaskType::Tree));
    const auto lines = texts(log);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "guideTaskType: Tree");
    EXPECT_EQ(lines[1], "curData.key:2     curData.needMask:True");
}

TEST_F(UIGuideTest, ARewardStepPaysCoinsFirstThenItemsWithTheirCountsOrOne) {
    Table({Row(1, 2, GuideTaskType::None, 0, false,
               ",\"rewardCoin\":100,\"rewardTypes\":[1,2],\"rewardCounts\":[5]"),
           Row(2, 1)});
    const auto rows = TBL_Guide::GetRewardData(*TBL_Guide::Instance().GetGuideData(1));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[0].IsBpType());
    EXPECT_EQ(rows[0].otherItemType, Island::OtherItemType::Coin);
    EXPECT_EQ(rows[0].count, 100);
    EXPECT_NE(rows[0].sprite, nullptr);
    EXPECT_EQ(rows[1].bpType, 1);
    EXPECT_EQ(rows[1].count, 5);
    EXPECT_EQ(rows[2].bpType, 2);
    EXPECT_EQ(rows[2].count, 1);

    ASSERT_TRUE(Guide().TryOpen());
    Tap(Guide(), "Root/Click");
    EXPECT_EQ(ShownStep(), 0);
    EXPECT_TRUE(UIMgr::GetUI<Island::UIReward_Island>().IsShow());
    EXPECT_EQ(IslandPrefs::Instance().Coin(), engine::BigInt(100));
    EXPECT_EQ(Island::BackpackMgr::Instance().GetCount(1), 5);
    EXPECT_EQ(Island::BackpackMgr::Instance().GetCount(2), 1);
    Stored(2, 1);
    Seconds(6.0);  // the reward window closes itself and the tutorial goes on
    EXPECT_FALSE(UIMgr::GetUI<Island::UIReward_Island>().IsShow());
    EXPECT_EQ(ShownStep(), 2);
}

TEST_F(UIGuideTest, AMissingSpotlightTargetClosesGivesTheBarBackAndPassesTheStep) {
    Table({Row(1, 1), Row(2, 1, GuideTaskType::CropMenu, 0, true), Row(3, 1)});
    UIGuide::StoreAsFinished();
    UIMain_Island& bar = UIMgr::OpenUI<UIMain_Island>();
    Steps(1, 0);
    ASSERT_TRUE(Guide().TryOpen());
    bar.RefresGuideIcon();
    EXPECT_FALSE(UIGuide::IsShowUIMainIcon);
    EXPECT_FALSE(Shown(bar, "Root/Left/ConstructBt"));
    Tap(Guide(), "Root/Click");  // step 2: the construction menu isn't open
    EXPECT_EQ(ShownStep(), 0);
    EXPECT_TRUE(UIGuide::IsShowUIMainIcon);
    EXPECT_TRUE(Shown(bar, "Root/Left/ConstructBt"));
    Stored(3, 2);
}

TEST_F(UIGuideTest, StepsUpToThirteenReduceTheBarAndFromFourteenItComesBack) {
    Table({Row(13, 1), Row(14, 1)});
    UIGuide::StoreAsFinished();
    UIMain_Island& bar = UIMgr::OpenUI<UIMain_Island>();
    Steps(13, 12);
    ASSERT_TRUE(Guide().TryOpen());
    bar.RefresGuideIcon();
    for (const char* path :
         {"Root/Left/ExitBt", "Root/Left/ConstructBt", "Root/Left/BackpackBt", "Root/Right"})
        EXPECT_FALSE(Shown(bar, path)) << path;
    EXPECT_TRUE(Shown(bar, "Root/Left/SettingBt"));
    Tap(Guide(), "Root/Click");
    EXPECT_EQ(ShownStep(), 14);
    EXPECT_TRUE(UIGuide::IsShowUIMainIcon);
    EXPECT_FALSE(Shown(bar, "Root/Left/ConstructBt"));  // until the bar refreshes
    bar.RefresGuideIcon();
    EXPECT_TRUE(Shown(bar, "Root/Left/ConstructBt"));
}

TEST_F(UIGuideTest, TheMarketplaceStaysShutWhileAStepBelowEightIsLookedUp) {
    Table({Row(7, 1), Row(8, 1)});
    struct Case {
        int cur, pass;
        bool jump, shown;
    };
    for (const Case& c : {Case{7, 6, true, true}, Case{7, 7, true, false}, Case{8, 7, false, true},
                          Case{9, 8, false, false}, Case{3, 2, true, false}}) {
        MarketplaceObj::isGuideJump = !c.jump;
        Steps(c.cur, c.pass);
        EXPECT_EQ(Guide().TryOpen(), c.shown) << c.cur << "/" << c.pass;
        EXPECT_EQ(MarketplaceObj::isGuideJump, c.jump) << c.cur << "/" << c.pass;
        Guide().Close();
    }
}

TEST_F(UIGuideTest, AnInterruptedTutorialResumesAtItsStoredStepOnTheNextVisit) {
    Table({Row(1, 1), Row(2, 3, GuideTaskType::Tree, 1), Row(3, 1)});
    // Stored by an earlier run that stopped while step 2 was waiting for a tree.
    IslandPrefs::Instance().SetIsGuide(false);
    Steps(2, 1);
    UIMgr::OpenUI<UIMain_Island>();
    EXPECT_EQ(ShownStep(), 2);
    EXPECT_FALSE(UIGuide::IsShowUIMainIcon);
    EXPECT_FALSE(Shown(UIMgr::GetUI<UIMain_Island>(), "Root/Left/BackpackBt"));
    Tap(Guide(), "Root/Click");
    EXPECT_TRUE(UIGuide::IsWaitGuide);
    // Showing the bar again while the wait runs changes nothing.
    UIMgr::CloseUI<UIMain_Island>();
    UIMgr::OpenUI<UIMain_Island>();
    EXPECT_EQ(ShownStep(), 0);
    EXPECT_EQ(UIGuide::Starts(), 1);
    EXPECT_TRUE(UIGuide::TryOpen(GuideTaskType::Tree));
    EXPECT_EQ(ShownStep(), 3);

    // A finished tutorial never comes back, and it leaves the marketplace open.
    Guide().Close();
    UIGuide::ResetForTests();
    UIGuide::StoreAsFinished();
    MarketplaceObj::isGuideJump = true;
    UIMgr::CloseUI<UIMain_Island>();
    UIMgr::OpenUI<UIMain_Island>();
    EXPECT_EQ(ShownStep(), 0);
    Stored(4, 3);
}

TEST_F(UIGuideTest, SpotlitPressesOpenTheMenuAndAnUnaffordableCardBuildsNothing) {
    // Numbered as shipped: the construct button is on the bar from step 14.
    Table({Row(14, 1, GuideTaskType::Construct, 0, true), Row(15, 1, GuideTaskType::CropMenu, 0, true),
           Row(16, 1, GuideTaskType::Crop_1, 0, true), Row(17, 3, GuideTaskType::Crop_Create, 1)});
    UIGuide::StoreAsFinished();
    UIMain_Island& bar = UIMgr::OpenUI<UIMain_Island>();
    Steps(14, 13);
    ASSERT_TRUE(Guide().TryOpen());
    EXPECT_TRUE(Shown(Guide(), "Root/Mask"));
    EXPECT_FALSE(Shown(Guide(), "Root/Click"));
    Stored(15, 14);  // a spotlight step passes as it shows
    TapSpotlight(bar.GetGuideConstructBtRect().rect);
    auto& menu = UIMgr::GetUI<Island::UIConstruct>();
    EXPECT_TRUE(menu.IsShow());
    EXPECT_EQ(ShownStep(), 15);
    TapSpotlight(menu.GetGuideCropMenuBtRect().rect);
    EXPECT_EQ(menu.lastIndex, 1);
    EXPECT_EQ(ShownStep(), 16);
    // No coins: the card is locked for the player, but the spotlight presses it all the same.
    ASSERT_EQ(IslandPrefs::Instance().Coin(), engine::BigInt(0));
    TapSpotlight(menu.GetGuideCropBtRect().rect);
    auto& create = UIMgr::GetUI<Island::UICreate>();
    EXPECT_TRUE(create.IsShow());
    EXPECT_EQ(ShownStep(), 17);
    Tap(Guide(), "Root/Click");  // while the circle still opens up
    ASSERT_TRUE(UIGuide::IsWaitGuide);
    EXPECT_FALSE(Child(Guide(), "Root/Mask")->activeSelf());  // not left half open for the next step
    Tap(create, "Root/Bottom/Create");
    EXPECT_EQ(face.notices, (std::vector<std::string>{"资源不足"}));
    EXPECT_EQ(IslandPrefs::Instance().Coin(), engine::BigInt(0));
    EXPECT_TRUE(UIGuide::IsWaitGuide);  // nothing was placed: the wait goes on
    Stored(17, 16);
}

// The shipped steps, in the order a fresh backpack and purse need them.
TEST_F(UIGuideTest, TheShippedStepsComeInAPlayableOrder) {
    const auto rows = TBL_Guide::Instance().GetAllData();
    ASSERT_FALSE(rows.empty());
    auto first = [&](GuideTaskType task, int type) {
        for (const auto& row : rows)
            if (row->TaskType() == task && (type == 0 || row->type == type)) return row->Key;
        return 0;
    };
    auto firstReward = [&](auto pays) {
        for (const auto& row : rows)
            if (row->type == 2 && pays(*row)) return row->Key;
        return 0;
    };
    std::set<int> keys;
    int lastWait = 0;
    for (const auto& row : rows) {
        keys.insert(row->Key);
        EXPECT_FALSE(row->content.empty()) << row->Key;
        EXPECT_TRUE(row->needClick || row->needMask) << row->Key << ": no way on";
        if (row->type == 3) {
            EXPECT_GT(row->guideTaskCount, 0) << row->Key;
            lastWait = row->Key;
        }
    }
    EXPECT_EQ(*keys.begin(), 1);
    EXPECT_EQ(*keys.rbegin(), static_cast<int>(keys.size()));  // 1 … n without gaps
    auto pays = [](Island::BpItemType item) {
        return [item](const Island::TBL_GuideData& row) {
            for (int type : row.rewardTypes)
                if (type == static_cast<int>(item)) return true;
            return false;
        };
    };
    const int tree = first(GuideTaskType::Tree, 3);
    const int stone = first(GuideTaskType::Stone, 3);
    ASSERT_GT(tree, 0);
    ASSERT_GT(stone, 0);
    EXPECT_LT(firstReward(pays(Island::BpItemType::Axe)), tree);
    EXPECT_GT(firstReward(pays(Island::BpItemType::Axe)), 0);
    EXPECT_LT(firstReward(pays(Island::BpItemType::Pick)), stone);
    EXPECT_GT(firstReward(pays(Island::BpItemType::Pick)), 0);
    const int market = first(GuideTaskType::OpenUIMarketplace, 3);
    EXPECT_GE(market, UIGuide::kFirstMarketStep);
    // The wood is picked in the market only once trees were felled, and after the market opened.
    EXPECT_GT(first(GuideTaskType::Sell_ClickTree, 1), market);
    EXPECT_GT(first(GuideTaskType::Sell_ClickTree, 1), tree);
    const int construct = first(GuideTaskType::Construct, 0);
    EXPECT_GT(construct, UIGuide::kLastReducedStep);
    EXPECT_GT(first(GuideTaskType::CropMenu, 0), construct);
    const int crop = first(GuideTaskType::Crop_1, 0);
    EXPECT_GT(crop, first(GuideTaskType::CropMenu, 0));
    EXPECT_EQ(TBL_Guide::Instance().GetGuideData(lastWait)->TaskType(), GuideTaskType::Crop_Create);
    EXPECT_GT(lastWait, crop);

    // The crop tab is tab 1: the start building's category comes first in the menu.
    const auto& menu = Island::TBL_Construct::Instance().Dic();
    ASSERT_GE(menu.size(), 3u);
    EXPECT_EQ(menu[0].first, Island::ConstructType::Building);
    const auto& crops = Island::ConstructType::Res == menu[1].first ? menu[2] : menu[1];
    EXPECT_EQ(crops.first, Island::ConstructType::Crop);
    // Coins paid before the first crop card cover its price; a fresh purse is empty.
    int coins = 0;
    for (const auto& row : rows)
        if (row->Key < crop && row->type == 2) coins += row->rewardCoin;
    ASSERT_FALSE(crops.second.empty());
    EXPECT_GE(coins, crops.second.front()->needCoin);
    EXPECT_EQ(crops.second.front()->needWood, 0);
    EXPECT_EQ(crops.second.front()->needStone, 0);
}

}  // namespace
