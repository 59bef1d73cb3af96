// The reward window with the shipped template: goods granted as it shows, the rows revealed
// three items at a time, the balance event and the close at the end, a second open while it
// reveals, and the purchase grant that opens it once a scene change has started.

#include "src/App/UIReward.h"

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "WindowFixture.h"
#include "engine/render/Texture.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/App/GamePrefs.h"
#include "src/App/InAppPurchaseMgr.h"
#include "src/App/TBL_Purchase.h"
#include "src/App/Transition.h"

namespace {

using App::AllPropsType;
using App::GameModelEvent;
using App::GamePrefs;
using App::UIReward;
using VelkResFrame::UIMgr;

// Logs the game's events beside a real window manager, so a test can follow both what the window
// shows and when it announces the new balances.
class UIRewardTest : public app_test::WindowTest {
protected:
    void SetUp() override {
        // The preference store is closed before the base set-up and again after its tear-down, so
        // no test hands an open store to the next.
        engine::PlayerPrefs::Close();
        app_test::WindowTest::SetUp();
        // A skip in the base set-up returns from that function alone, so this one has to stop by
        // itself. TearDown still runs after a skip and may then unregister a log that was not
        // registered.
        if (IsSkipped()) return;
        App::GameModel::Instance().RegisterDataUpdate(&events);
        GamePrefs::Instance().SetCoin(0);
    }
    void TearDown() override {
        App::GameModel::Instance().UnRegisterDataUpdate(&events);
        app_test::WindowTest::TearDown();
        engine::PlayerPrefs::Close();
    }

    static UIReward& Window() { return UIMgr::GetUI<UIReward>(); }
    /// The items shown in each row, in order.
    static std::vector<std::vector<engine::GameObject*>> Rows() {
        // The outer size counts rows and the inner one counts items, so a row that is there but
        // still bare gives one empty vector. Rows being destroyed are left out, which lets a
        // reopened window count as empty at once.
        std::vector<std::vector<engine::GameObject*>> rows;
        for (const auto& row : Window().lr_layoutObjs)
            if (row && !row->IsDestroying()) rows.push_back(Active(row->transform(), "Item(Clone)"));
        return rows;
    }
    static std::string ItemText(engine::GameObject* item) {
        auto* t = item->transform()->Find("Text");
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        // An item without its text gives "?", so a broken template fails as a readable mismatch
        // and not as a null dereference.
        return text ? text->text() : "?";
    }

    shell_test::EventLog events;
};

TEST_F(UIRewardTest, FourGoodsMakeTwoRowsAndTheStoreHasThemFirst) {
    Window().Open({{AllPropsType::Coin, 1500},
                   {AllPropsType::Diamond, 20},
                   {AllPropsType::PregameProps_0, 1},
                   {AllPropsType::PregameProps_2, 3}});
    ASSERT_TRUE(Window().IsShow());
    // The balances are checked straight after Open, while no row exists yet: the grant doesn't
    // wait for the reveal.
    EXPECT_EQ(GamePrefs::Instance().Coin(), 1500);
    EXPECT_EQ(GamePrefs::Instance().Diamond(), 20);
    EXPECT_EQ(GamePrefs::Instance().PregameProps(Game::PregamePropsType::PregameProps_2), 3);
    EXPECT_TRUE(Rows().empty());

    // Counted from Open, the first row stands bare at 0.6 s, its first item is there at 0.75 s,
    // and by 2.05 s all four goods are out, three in the first row and one in the second.
    Seconds(0.6);  // the first row, not yet an item
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_TRUE(Rows()[0].empty());
    Seconds(0.15);
    ASSERT_EQ(Rows()[0].size(), 1u);
    EXPECT_EQ(ItemText(Rows()[0][0]), "x1500");
    auto* icon = Rows()[0][0]->transform()->Find("Icon")->gameObject()->GetComponent<engine::Image>();
    ASSERT_NE(icon->sprite(), nullptr);
    EXPECT_EQ(icon->sprite()->name, "CoinIcon");

    Seconds(1.3);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].size(), 3u);
    ASSERT_EQ(rows[1].size(), 1u);
    EXPECT_EQ(ItemText(rows[0][1]), "x20");
    EXPECT_EQ(ItemText(rows[0][2]), "x1");
    EXPECT_EQ(ItemText(rows[1][0]), "x3");
    EXPECT_NEAR(Window().lr_layoutObjs[0]->rectTransform()->sizeDelta().y, 300.0f, 0.5f);
    EXPECT_NEAR(rows[0][0]->rectTransform()->sizeDelta().x, 180.0f, 0.5f);

    // About a second after the last item: the balances refresh and the window closes.
    Seconds(0.9);
    // At 2.95 s the window is still open and silent; by 3.25 s it has sent one balance event and
    // closed.
    EXPECT_EQ(events.Count(GameModelEvent::GoodsValue), 0);
    EXPECT_TRUE(Window().IsShow());
    Seconds(0.3);
    EXPECT_EQ(events.Count(GameModelEvent::GoodsValue), 1);
    EXPECT_FALSE(Window().IsShow());
    // Granted once.
    EXPECT_EQ(GamePrefs::Instance().Coin(), 1500);
}

TEST_F(UIRewardTest, AnEmptySetShowsNothingAndClosesAfterOneAndAHalfSeconds) {
    Window().Open({});
    // With nothing to reveal the window still runs its closing wait: open at 1.45 s, closed by
    // 1.55 s. The balance event goes out once here as well.
    Seconds(1.45);
    EXPECT_TRUE(Window().IsShow());
    EXPECT_EQ(events.Count(GameModelEvent::GoodsValue), 0);
    Seconds(0.1);
    EXPECT_FALSE(Window().IsShow());
    EXPECT_EQ(events.Count(GameModelEvent::GoodsValue), 1);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(UIRewardTest, OpenedAgainItRevealsTheNewGoodsToTheEnd) {
    Window().Open({{AllPropsType::Coin, 100}, {AllPropsType::Diamond, 5}, {AllPropsType::PregameProps_1, 2}});
    Seconds(1.2);
    Window().Open({{AllPropsType::Diamond, 7}});
    // The first opening gave 5 diamonds and the second adds 7, making 12. Opening again drops the
    // old rows but takes back none of the goods granted with them.
    EXPECT_EQ(GamePrefs::Instance().Diamond(), 12);
    EXPECT_TRUE(Rows().empty());

    // The first reveal would have closed the window 2.6 s after it began.
    Seconds(1.6);
    // This is 2.8 s after the first opening and 1.6 s after the second. Had the first reveal gone
    // on, it would have closed the window by now and sent its event.
    ASSERT_TRUE(Window().IsShow());
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].size(), 1u);
    EXPECT_EQ(ItemText(rows[0][0]), "x7");
    EXPECT_EQ(events.Count(GameModelEvent::GoodsValue), 0);

    Seconds(0.5);
    EXPECT_FALSE(Window().IsShow());
    // One event for two openings: the abandoned reveal doesn't send its own.
    EXPECT_EQ(events.Count(GameModelEvent::GoodsValue), 1);
}

TEST_F(UIRewardTest, APurchaseAfterTheFirstSceneChangeShowsItsGoods) {
    App::TBL_Purchase::Instance().RestartLoadData(
        R"([{"Key": 1, "Reward1": 500, "Reward3": 2, "Product": "coins", "Price": "$0.99"}])");
    // Progress 4 scales coins by 1.5, so two purchases of 500 give 500 * 1.5 * 2 = 1500. The
    // boosters are multiplied by the count alone, 2 * 2 = 4.
    GamePrefs::Instance().SetPassLevel(4);
    // Setting the type directly stands in for a scene change that has started, without running a
    // fade; the grant then opens the window.
    App::Transition::curSceneType = App::SceneType::Main;
    App::InAppPurchaseMgr::Instance().GiveUserPurchaseReward("coins", 2);
    ASSERT_TRUE(Window().IsShow());
    EXPECT_EQ(GamePrefs::Instance().Coin(), 1500);
    Seconds(1.1);
    ASSERT_EQ(Rows().size(), 1u);
    ASSERT_EQ(Rows()[0].size(), 2u);
    EXPECT_EQ(ItemText(Rows()[0][0]), "x1500");
    EXPECT_EQ(ItemText(Rows()[0][1]), "x4");
}

TEST_F(UIRewardTest, ClosingItStopsTheRevealButTheGoodsStay) {
    Window().Open({{AllPropsType::Coin, 100}, {AllPropsType::Diamond, 5}});
    // At 0.8 s the reveal is under way. The 3 s after the close are longer than the rest of it
    // would take, so a reveal still running would have sent its event by then.
    Seconds(0.8);
    Window().Close();
    Seconds(3.0);
    EXPECT_FALSE(Window().IsShow());
    EXPECT_EQ(events.Count(GameModelEvent::GoodsValue), 0);
    EXPECT_EQ(GamePrefs::Instance().Coin(), 100);
}

TEST_F(UIRewardTest, TheShippedTemplateHasEveryPartTheWindowUses) {
    Window().Open({});
    engine::GameObject* view = Window().game();
    ASSERT_NE(view, nullptr);
    // The window finds its parts by these paths, so renaming or moving a node in the template
    // breaks it. The path is printed on failure to show which part is gone.
    for (const char* path : {"Root", "BG", "Root/UD_Layout/LR_Layout", "Root/UD_Layout/LR_Layout/Item",
                             "Root/UD_Layout/LR_Layout/Item/Icon", "Root/UD_Layout/LR_Layout/Item/Text"})
        EXPECT_NE(view->transform()->Find(path), nullptr) << path;
    // The template's own row has to be inactive, or it would stand on screen as an extra row
    // beside the revealed ones.
    EXPECT_FALSE(view->transform()->Find("Root/UD_Layout/LR_Layout")->gameObject()->activeSelf());
    EXPECT_EQ(Window().UILayer(), VelkResFrame::UILayer::Top);
}

// Without a window manager the window can't show: the goods are granted all the same.
class UIRewardWithoutWindowsTest : public shell_test::ShellTest {};

TEST_F(UIRewardWithoutWindowsTest, TheGoodsAreGrantedDirectly) {
    App::GamePrefs::Instance().SetCoin(0);
    // The capture must exist before Open, since the message is logged during that call.
    engine::LogCapture log;
    UIMgr::GetUI<UIReward>().Open({{AllPropsType::Coin, 40}, {AllPropsType::PregameProps_1, 2}});
    EXPECT_EQ(App::GamePrefs::Instance().Coin(), 40);
    EXPECT_EQ(App::GamePrefs::Instance().PregameProps(Game::PregamePropsType::PregameProps_1), 2);
    // With no reveal to wait for, the balance event is sent during Open itself.
    EXPECT_EQ(events.Count(GameModelEvent::GoodsValue), 1);
    EXPECT_TRUE(log.Contains("can't show 2 granted goods"));
}

TEST_F(UIRewardWithoutWindowsTest, OnlyCardModeGoodsAreGranted) {
    App::GamePrefs& prefs = App::GamePrefs::Instance();
    prefs.SetCoin(10);
    // Type 9 adds to neither balance: the coins go from 10 to 15 through the Coin call alone.
    // These direct grants send no balance event, so refreshing the display is left to the caller.
    UIReward::RewardData(static_cast<AllPropsType>(9), 5);
    UIReward::RewardData(AllPropsType::Coin, 5);
    UIReward::Reward(AllPropsType::Diamond, 3);
    EXPECT_EQ(prefs.Coin(), 15);
    EXPECT_EQ(prefs.Diamond(), 3);
    EXPECT_EQ(events.Count(GameModelEvent::GoodsValue), 0);
}

}  // namespace
