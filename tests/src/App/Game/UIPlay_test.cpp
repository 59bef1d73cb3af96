// The level-start window with its shipped template: level, cost and earned stars; boosters that
// toggle, refresh on a stock change and send an empty stock to the purchase window; Play paying
// the cost and loading the game scene, the shop when coins are short, and no charge while
// another scene change is running.

#include "src/App/Game/UIPlay.h"
#include "src/App/Game/LevelLabel.h"

#include <optional>
#include <string>

#include "CardWindowsFixture.h"
#include "src/App/Game/LevelMgr.h"
#include "src/App/Transition.h"
#include "src/App/UIBuyProps.h"
#include "src/App/UIShop.h"
#include "src/Common/AppFace.h"
#include "src/VelkResFrame/UINotice.h"

namespace {

using Game::PregamePropsType;
using Game::UIPlay;
using VelkResFrame::UIMgr;

class UIPlayTest : public card_windows_test::CardWindowTest {
protected:
    static UIPlay& Play() { return UIMgr::GetUI<UIPlay>(); }
    /// Opens the window for `level`; the callback's answer lands in `answer`.
    void OpenFor(int level) {
        Prefs().SetCurLevel(level);
        // Clears the answer of an earlier opening so it can't pass for a new one. The answers
        // counter is left alone and totals the whole test.
        answer.reset();
        Play().Open([this](bool isPlay) {
            answer = isPlay;
            ++answers;
        });
        Frames(1);
        ASSERT_TRUE(Play().IsShow());
    }
    // Passing true with a count writes the stock; the same function called with the type alone
    // reads it.
    static void SetStock(PregamePropsType type, int count) { Prefs().PregameProps(type, true, count); }
    // The first item has the bare name and later ones carry their index, so item 2 is
    // "PlayPropsItem (2)".
    static std::string ItemPath(int i) {
        return i == 0 ? "Root/Panel/Layout/PlayPropsItem"
                      : "Root/Panel/Layout/PlayPropsItem (" + std::to_string(i) + ")";
    }

    // Three states matter: empty while the callback has not run, false after closing without
    // playing, true after the game scene has loaded.
    std::optional<bool> answer;
    int answers = 0;
};

TEST_F(UIPlayTest, ShowsTheLevelItsCostAndTheStarsEarnedOnIt) {
    struct Case {
        int level;
        int stars;
        int cost;
    };
    const Case cases[] = {{1, 0, 200}, {7, 2, 300}, {12, 3, 400}};
    for (const auto& c : cases) {
        // The stars are stored before opening. With 2 stars, images 0 and 1 are shown and the rest
        // are hidden.
        Prefs().LevelStar(c.level, true, c.stars);
        OpenFor(c.level);
        EXPECT_EQ(Text(Play(), "Root/Text_Level"), Game::LevelLabel(c.level));
        EXPECT_EQ(Play().NeedCost(), c.cost);
        EXPECT_EQ(Text(Play(), "Root/Panel/Cost/NeedText"), std::to_string(c.cost));
        for (int k = 0; k < UIPlay::kStars; ++k)
            EXPECT_EQ(Shown(Play(), "Root/Starts/Star (" + std::to_string(k) + ")/Img"), k < c.stars)
                << "level " << c.level << " star " << k;
        Play().ClickClose();
        // Closing takes time, so the window is left to finish before the next case opens it again.
        Seconds(0.5);
    }
}

TEST_F(UIPlayTest, BuildsThreeBoosterItemsInOrderWithTheirStocks) {
    SetStock(PregamePropsType::PregameProps_0, 2);
    SetStock(PregamePropsType::PregameProps_1, 0);
    SetStock(PregamePropsType::PregameProps_2, 5);
    OpenFor(3);
    auto& items = Play().Items();
    ASSERT_EQ(items.size(), 3u);
    const int stocks[] = {2, 0, 5};
    for (int i = 0; i < 3; ++i) {
        // An item's position equals the number of its booster type, so reordering the enum or the
        // items breaks this match.
        EXPECT_EQ(items[i].PropsType(), static_cast<PregamePropsType>(i));
        EXPECT_EQ(Text(Play(), ItemPath(i) + "/Count/CountText"), std::to_string(stocks[i]));
        // The add mark appears only at a stock of zero: of 2, 0 and 5, just the middle item shows
        // it.
        EXPECT_EQ(Shown(Play(), ItemPath(i) + "/Add"), stocks[i] <= 0) << i;
        EXPECT_FALSE(items[i].IsActive());
        EXPECT_TRUE(Shown(Play(), ItemPath(i) + "/Count"));
    }
}

TEST_F(UIPlayTest, ABoosterInStockTogglesAndAnEmptyOneOpensThePurchaseWindow) {
    SetStock(PregamePropsType::PregameProps_0, 1);
    SetStock(PregamePropsType::PregameProps_1, 0);
    OpenFor(3);
    Tap(Play(), ItemPath(0));
    EXPECT_TRUE(Play().Items()[0].IsActive());
    EXPECT_TRUE(Shown(Play(), ItemPath(0) + "/Select"));
    // The select mark replaces the count while a booster is chosen.
    EXPECT_FALSE(Shown(Play(), ItemPath(0) + "/Count"));
    Tap(Play(), ItemPath(0));
    EXPECT_FALSE(Play().Items()[0].IsActive());

    // With no stock the tap leaves the item unchosen, and the purchase window is up by the next
    // frame.
    Tap(Play(), ItemPath(1));
    EXPECT_FALSE(Play().Items()[1].IsActive());
    Frames(1);
    EXPECT_TRUE(UIMgr::GetUI<App::UIBuyProps>().IsShow());

    // A purchase announces the new stock; the item can be chosen then.
    SetStock(PregamePropsType::PregameProps_1, 3);
    // Writing the stock doesn't touch the open window; this event makes the items read it again.
    Model().DataUpdate(App::GameModelEvent::RefreshPregameProps);
    EXPECT_EQ(Text(Play(), ItemPath(1) + "/Count/CountText"), "3");
    EXPECT_FALSE(Shown(Play(), ItemPath(1) + "/Add"));
    Play().Items()[1].Click();
    EXPECT_TRUE(Play().Items()[1].IsActive());
}

TEST_F(UIPlayTest, AStockThatRunsOutUnchoosesItsBooster) {
    SetStock(PregamePropsType::PregameProps_2, 1);
    OpenFor(3);
    Play().Items()[2].Click();
    ASSERT_TRUE(Play().Items()[2].IsActive());
    SetStock(PregamePropsType::PregameProps_2, 0);
    // The same refresh also drops a choice that the stock no longer covers, so an empty booster
    // can't be taken into the level.
    Model().DataUpdate(App::GameModelEvent::RefreshPregameProps);
    EXPECT_FALSE(Play().Items()[2].IsActive());
    EXPECT_TRUE(Shown(Play(), ItemPath(2) + "/Add"));
}

TEST_F(UIPlayTest, AChoiceIsForgottenWhenTheWindowIsClosedAndReopened) {
    SetStock(PregamePropsType::PregameProps_0, 4);
    OpenFor(3);
    Play().Items()[0].Click();
    ASSERT_TRUE(Play().Items()[0].IsActive());
    Tap(Play(), "Root/Bt_Close");
    // The answer false arrives with the tap itself, before the window has finished closing.
    EXPECT_EQ(answer, std::optional<bool>(false));
    Seconds(0.5);
    EXPECT_FALSE(Play().IsShow());
    OpenFor(3);
    EXPECT_FALSE(Play().Items()[0].IsActive());
    EXPECT_FALSE(Shown(Play(), ItemPath(0) + "/Select"));
}

TEST_F(UIPlayTest, PlayWithExactlyTheCostPaysItStoresTheBoostersAndLoadsTheGame) {
    SetStock(PregamePropsType::PregameProps_0, 1);
    SetStock(PregamePropsType::PregameProps_2, 1);
    OpenFor(7);
    // The coins are set after opening, so the balance is judged when Play is pressed. Level 7
    // costs 300, and 300 - 300 leaves 0: an exact match is enough.
    Prefs().SetCoin(300);
    Model().pregamePropsTypes = {PregamePropsType::PregameProps_1};  // left from the last level
    // Chosen in the order 2, 0 but expected as 0, 2: the stored list follows the item order, and
    // it replaces the old entry rather than adding to it.
    Play().Items()[2].Click();
    Play().Items()[0].Click();
    Tap(Play(), "Root/Bt_Play");
    EXPECT_EQ(Prefs().Coin(), 0);
    const std::vector<PregamePropsType> chosen = {PregamePropsType::PregameProps_0,
                                                  PregamePropsType::PregameProps_2};
    EXPECT_EQ(Model().pregamePropsTypes, chosen);
    // The stock is the table's to take when it deals.
    EXPECT_EQ(Prefs().PregameProps(PregamePropsType::PregameProps_0), 1);
    // The cost is taken at the tap, but the callback waits for the scene change and then runs
    // once.
    EXPECT_FALSE(answer.has_value());
    Seconds(1.5);
    EXPECT_EQ(ActiveScene(), "Game");
    EXPECT_EQ(answer, std::optional<bool>(true));
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(Play().IsShow());
}

TEST_F(UIPlayTest, FewerCoinsThanTheCostOpenTheShopAndKeepTheWindow) {
    OpenFor(7);
    // One coin short of the 300 that level 7 costs, the closest case that must be refused.
    Prefs().SetCoin(299);
    Tap(Play(), "Root/Bt_Play");
    Frames(1);
    EXPECT_EQ(Prefs().Coin(), 299);
    EXPECT_TRUE(UIMgr::GetUI<App::UIShop>().IsShow());
    EXPECT_TRUE(Play().IsShow());
    EXPECT_FALSE(App::Transition::IsRunning());
    EXPECT_FALSE(answer.has_value());
}

TEST_F(UIPlayTest, PlayWhileAnotherSceneChangeRunsChargesNothing) {
    OpenFor(7);
    Prefs().SetCoin(1000);
    // Starts a change of its own, so both taps below arrive while it is running and must neither
    // pay nor close the window.
    App::Transition::LoadScene(App::SceneType::Main);
    Tap(Play(), "Root/Bt_Play");
    Tap(Play(), "Root/Bt_Play");
    EXPECT_EQ(Prefs().Coin(), 1000);
    EXPECT_TRUE(Play().IsShow());
    Seconds(1.5);
    EXPECT_EQ(ActiveScene(), "Main");
    EXPECT_FALSE(answer.has_value());
    // Once the change is over, Play works and pays once.
    Tap(Play(), "Root/Bt_Play");
    // The first tap pays and starts the change, and the second falls inside it: 1000 - 300 = 700,
    // not 400.
    Tap(Play(), "Root/Bt_Play");
    EXPECT_EQ(Prefs().Coin(), 700);
    Seconds(1.5);
    EXPECT_EQ(ActiveScene(), "Game");
    EXPECT_EQ(answers, 1);
}

// A level whose file can't be played is not entered and costs nothing; the player is told.
TEST_F(UIPlayTest, ALevelThatCannotBePlayedIsNotEnteredAndCostsNothing) {
    Prefs().maxLevel = 100000;  // so the level has a file number of its own, which is missing
    OpenFor(5000);
    // Far more coins than needed, so a refusal can't come from a short balance.
    Prefs().SetCoin(1000000);
    engine::LogCapture log;
    Tap(Play(), "Root/Bt_Play");
    auto& notice = UIMgr::GetUI<VelkResFrame::UINotice>();
    EXPECT_TRUE(notice.IsShow());
    EXPECT_EQ(notice.Text(), Common::AppFace::Instance().GetLanguage(Game::LevelMgr::kBrokenNotice));
    // Needed beside the comparison above, which would also hold if both texts were empty.
    EXPECT_FALSE(notice.Text().empty());
    // The other tests reach their new scene within this time, so a change started by mistake would
    // show by now.
    Seconds(1.5);
    EXPECT_EQ(Prefs().Coin(), 1000000);
    EXPECT_NE(ActiveScene(), "Game");
    EXPECT_TRUE(Play().IsShow());
    EXPECT_FALSE(answer.has_value());
    Prefs().maxLevel = 300;
}

}  // namespace
