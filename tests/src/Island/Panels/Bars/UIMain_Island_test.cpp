// The island's main bar and top bar with the shipped templates: the bars that open with it, the
// ad offer's 5 s toggle and its payout, the character's buttons, the tutorial's reduced bar and
// its single start, and the top bar's counters.

#include "src/Island/Panels/Bars/UIMain_Island.h"

#include <string>

#include "../Windows/IslandWindowFixture.h"
#include "src/Island/Panels/Bars/UIJoystick.h"
#include "src/Island/Panels/Bars/UIPlayerLevel.h"
#include "src/Island/Panels/Bars/UITop.h"
#include "src/Island/Panels/Guide/UIGuide.h"
#include "src/Island/Panels/Windows/ItemGoods.h"
#include "src/Island/Panels/Windows/UIReward_Island.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Data/TBL_Tool.h"

namespace {

using Island::IslandPrefs;
using Island::UIGuide;
using Island::UIMain_Island;
using Island::UITop;
using VelkResFrame::UIMgr;
namespace Goods = Island::ItemGoods;

// Opens the real windows and reads their nodes by path, while the face inherited from the fixture
// stands in for the ad service and holds each request until a test answers it.
class UIMainIslandTest : public island_test::IslandWindowTest {
protected:
    void SetUp() override {
        IslandWindowTest::SetUp();
        // The tutorial keeps static state that outlives a test, so it is reset here and again in
        // TearDown.
        UIGuide::ResetForTests();
        // The whole bar: the tutorial's own test below starts from a fresh store again.
        UIGuide::StoreAsFinished();
    }
    void TearDown() override {
        UIGuide::ResetForTests();
        IslandWindowTest::TearDown();
    }
    static UIMain_Island& Bar() { return UIMgr::GetUI<UIMain_Island>(); }
    // Reads what is visible on the window, as opposed to isShowAdReward, the bar's own flag; the
    // tests check that the two agree.
    static bool AdUp() { return Shown(Bar(), "Root/Right/AdReward"); }
};

// At level 3 the three draws give 300 coins, 60 wood and 30 stone, that is 100, 20 and 10 for each
// level. A material offer carries type 1 and its kind in bpType.
TEST_F(UIMainIslandTest, OffersScaleWithThePlayerLevel) {
    struct Case {
        int draw;
        int type;
        int bpType;
        int count;
        std::string text;
    };
    for (const Case& c :
         {Case{0, 2, 0, 300, "硬币+300"}, Case{1, 1, 1, 60, "木材+60"}, Case{2, 1, 2, 30, "石材+30"}}) {
        const Island::UIRewardData offer = UIMain_Island::Offer(c.draw, 3);
        EXPECT_EQ(offer.type, c.type) << c.draw;
        EXPECT_EQ(offer.bpType, c.bpType) << c.draw;
        EXPECT_EQ(offer.count, c.count) << c.draw;
        // A missing picture would leave the offer's icon blank, so each draw has to find its
        // sprite.
        EXPECT_NE(offer.sprite, nullptr) << c.draw;
        EXPECT_EQ(UIMain_Island::OfferText(offer), c.text);
    }
    // At level 20 the coins come to 2000, which the text shortens to 2K; the 300 above is small
    // enough to be written out.
    EXPECT_EQ(UIMain_Island::OfferText(UIMain_Island::Offer(0, 20)), "硬币+2K");
}

TEST_F(UIMainIslandTest, ShowingOpensTheOtherBarsAndClosingClosesThem) {
    UIMgr::OpenUI<UIMain_Island>();
    Frames(1);
    EXPECT_TRUE(UIMgr::GetUI<UITop>().IsShow());
    EXPECT_TRUE(UIMgr::GetUI<Island::UIJoystick>().IsShow());
    EXPECT_TRUE(UIMgr::GetUI<Island::UIPlayerLevel>().IsShow());
    // These depend on where the character stands and what it holds, so a bar that has just opened
    // shows none of them.
    for (const char* hidden : {"Root/Right/CaptureBt", "Root/Right/LetGoBt", "Root/Right/FishingBt"})
        EXPECT_FALSE(Shown(Bar(), hidden)) << hidden;
    EXPECT_FALSE(AdUp());
    UIMgr::CloseUI<UIMain_Island>();
    Frames(1);
    EXPECT_FALSE(UIMgr::GetUI<UITop>().IsShow());
    EXPECT_FALSE(UIMgr::GetUI<Island::UIJoystick>().IsShow());
    EXPECT_FALSE(UIMgr::GetUI<Island::UIPlayerLevel>().IsShow());
}

TEST_F(UIMainIslandTest, TheAdOfferComesUpAfterFiveSecondsAndGoesDownFiveLater) {
    UIMgr::OpenUI<UIMain_Island>();
    // 4.8 s is short of the first toggle and 5.3 s is past it; five more seconds reach 10.3 s,
    // past the second toggle but well before a third.
    Seconds(4.8);
    EXPECT_FALSE(AdUp());
    Seconds(0.5);
    EXPECT_TRUE(Bar().isShowAdReward);
    EXPECT_TRUE(AdUp());
    // Checked with ASSERT because the next line dereferences the optional.
    ASSERT_TRUE(Bar().uIRewardData.has_value());
    EXPECT_EQ(Text(Bar(), "Root/Right/AdReward/UIText"), UIMain_Island::OfferText(*Bar().uIRewardData));
    Seconds(5.0);
    EXPECT_FALSE(Bar().isShowAdReward);
    EXPECT_FALSE(AdUp());
}

TEST_F(UIMainIslandTest, APaidAdPaysThePressedOfferEvenWhenTheToggleDrewAnother) {
    UIMgr::OpenUI<UIMain_Island>();
    Seconds(5.3);
    ASSERT_TRUE(AdUp());
    // A copy, because the bar's own offer is replaced below while the ad is still running. The
    // draw may be coins or a material, so the checks further down handle both.
    const Island::UIRewardData pressed = *Bar().uIRewardData;
    Tap(Bar(), "Root/Right/AdReward");
    // One press asks for exactly one ad, and nothing is paid until the face answers.
    ASSERT_EQ(face.pending.size(), 1u);
    EXPECT_EQ(face.adTypes.back(), 0);
    // The ad plays for two toggles: down, then up with a new draw.
    Bar().ShowAdReward();
    Bar().ShowAdReward();
    // The replacement is of the other kind and for level 50, so paying it by mistake would show in
    // both the kind and the amount.
    Bar().uIRewardData = UIMain_Island::Offer(pressed.IsBpType() ? 0 : 1, 50);
    face.Answer(true);
    EXPECT_FALSE(AdUp());
    EXPECT_FALSE(Bar().isShowAdReward);
    // The goods are counted only after this wait, which gives the payout time to arrive.
    Seconds(3.0);
    if (pressed.IsBpType())
        EXPECT_EQ(Goods::Held(pressed.bpType), pressed.count);
    else
        EXPECT_EQ(Goods::Coins(), engine::BigInt(pressed.count));
    // Nothing else was paid.
    EXPECT_EQ(Goods::Coins() + Goods::Held(1) + Goods::Held(2), engine::BigInt(pressed.count));
}

// Refusal differs from payment in two ways: the goods stay at zero, and the offer stays up so that
// it can be pressed again.
TEST_F(UIMainIslandTest, ARefusedAdPaysNothingAndLeavesTheOfferUp) {
    UIMgr::OpenUI<UIMain_Island>();
    Seconds(5.3);
    Tap(Bar(), "Root/Right/AdReward");
    face.Answer(false);
    EXPECT_TRUE(AdUp());
    // The wait makes sure that no late payout is missed by the checks for zero.
    Seconds(1.0);
    EXPECT_EQ(Goods::Coins(), engine::BigInt(0));
    EXPECT_EQ(Goods::Held(1) + Goods::Held(2), 0);
}

// Capturing needs an animal nearby and a free place, so held must be below the limit of 3. Letting
// go needs only something held, near or not.
TEST_F(UIMainIslandTest, CharacterButtonsFollowTheirRules) {
    UIMain_Island& bar = Bar();
    bar.RefreshAnimalUI(true, 0, 3);  // before the bar is bound: nothing
    UIMgr::OpenUI<UIMain_Island>();
    struct Case {
        bool near;
        int held;
        bool capture;
        bool letGo;
    };
    // The third case is the full one: with 3 of 3 held, capture disappears even though an animal
    // is near. The fourth shows that letting go works away from animals.
    for (const Case& c : {Case{true, 0, true, false}, Case{true, 2, true, true}, Case{true, 3, false, true},
                          Case{false, 1, false, true}, Case{false, 0, false, false}}) {
        bar.RefreshAnimalUI(c.near, c.held, 3);
        EXPECT_EQ(Shown(bar, "Root/Right/CaptureBt"), c.capture) << c.near << c.held;
        EXPECT_EQ(Shown(bar, "Root/Right/LetGoBt"), c.letGo) << c.near << c.held;
    }
    bar.RefreshFishingUI(true);
    EXPECT_FALSE(Shown(bar, "Root/Right/FishingBt"));  // no rod yet
    // The rod is found by its tool type and added as an ordinary item. Owning it is not enough, as
    // the last call shows: the character must also be at a fishing place.
    Goods::AddItem(Island::TBL_Tool::GetBpItemType(Island::ToolType::FishingRod), 1);
    bar.RefreshFishingUI(true);
    EXPECT_TRUE(Shown(bar, "Root/Right/FishingBt"));
    bar.RefreshFishingUI(false);
    EXPECT_FALSE(Shown(bar, "Root/Right/FishingBt"));
}

// Undoes the finished state from SetUp by setting the guide flag and both step counters back, then
// opens the bar twice to show that only the first opening starts the tutorial.
TEST_F(UIMainIslandTest, TheTutorialStartsOnceAndItsReducedBarKeepsOnlySettings) {
    IslandPrefs::Instance().SetIsGuide(true);
    UIGuide::SetCurGuideStep(1);
    UIGuide::SetPassGuideStep(0);
    // Has to be set before the bar opens, since the icons are checked right after the opening with
    // no frame in between.
    UIGuide::IsShowUIMainIcon = false;
    UIMgr::OpenUI<UIMain_Island>();
    EXPECT_EQ(UIGuide::Starts(), 1);
    // Starting clears the stored flag, so the second opening below finds no tutorial to start.
    EXPECT_FALSE(IslandPrefs::Instance().IsGuide());
    EXPECT_TRUE(Shown(Bar(), "Root/Left/SettingBt"));
    for (const char* hidden : {"Root/Left/ExitBt", "Root/Left/EditBt", "Root/Left/MapBt",
                               "Root/Left/ConstructBt", "Root/Left/BackpackBt", "Root/Right"})
        EXPECT_FALSE(Shown(Bar(), hidden)) << hidden;
    UIMgr::CloseUI<UIMain_Island>();
    // The bar is closed and opened again for the change to take effect; the left icons then
    // return.
    UIGuide::IsShowUIMainIcon = true;
    UIMgr::OpenUI<UIMain_Island>();
    EXPECT_EQ(UIGuide::Starts(), 1);
    EXPECT_TRUE(Shown(Bar(), "Root/Left/ExitBt"));
    // The tutorial points at this button, so both its rectangle and the button itself must be
    // found.
    const auto [rect, button] = Bar().GetGuideConstructBtRect();
    EXPECT_NE(rect, nullptr);
    EXPECT_NE(button, nullptr);
}

TEST_F(UIMainIslandTest, TheTopBarShowsTheGoodsAndFollowsRefreshGoods) {
    // The two counters are written differently: coins are shortened with a suffix, as in 1.234K,
    // while stamina is written in full with a thousands comma.
    IslandPrefs::Instance().SetCoin(engine::BigInt(1234));
    IslandPrefs::Instance().SetStamina(12345);
    Goods::AddItem(1, 40);
    UITop& top = UIMgr::OpenUI<UITop>();
    EXPECT_EQ(Text(top, "Root/Top/Coin/UIText"), "1.234K");
    EXPECT_EQ(Text(top, "Root/Top/Stamina/UIText"), "12,345");
    EXPECT_EQ(Text(top, "Root/Top/Wood/UIText"), "40");
    EXPECT_EQ(Text(top, "Root/Top/Stone/UIText"), "0");
    // Changing the stored goods doesn't alter the window by itself; the counters are read again
    // only on RefreshGoods, so another event leaves the old 0 in place.
    Goods::AddItem(2, 7);
    IslandPrefs::Instance().SetCoin(engine::BigInt(50));
    Island::IslandModel::Instance().DataUpdate(Island::IslandModelEvent::MapEdit_In);  // ignored
    EXPECT_EQ(Text(top, "Root/Top/Stone/UIText"), "0");
    Island::IslandModel::Instance().DataUpdate(Island::IslandModelEvent::RefreshGoods);
    EXPECT_EQ(Text(top, "Root/Top/Stone/UIText"), "7");
    EXPECT_EQ(Text(top, "Root/Top/Coin/UIText"), "50");
    UIMgr::CloseUI<UITop>();
    // The store now holds 8 stones, so a text of 7 proves that the closed window no longer reacts
    // to the event.
    Goods::AddItem(2, 1);
    Island::IslandModel::Instance().DataUpdate(Island::IslandModelEvent::RefreshGoods);
    EXPECT_EQ(Text(top, "Root/Top/Stone/UIText"), "7");  // closed: no longer listening
}

}  // namespace
