/*
 * Checks the main menu over the loaded main scene: the level its play button starts, the balances
 * and shop dot it refreshes on GameModel events, and the island button that leaves through a
 * transition. Stored values and shown ones are separate, so the event tests first make the two
 * differ and then send the event that brings them together.
 */
#include "src/App/UIMain.h"

#include "src/App/LevelMap/MainSceneFixture.h"
#include "src/App/SceneType.h"
#include "src/App/TBL_Shop.h"
#include "src/App/Transition.h"

namespace {

using namespace main_scene_test;
using UIMainTest = MainSceneTest;

TEST_F(UIMainTest, MenuPlayStartsTheNextLevelCappedByTheMap) {
    // The level after 300 would be 301, but the map ends first: the button and the started level
    // both stay at 300.
    GamePrefs::Instance().SetPassLevel(300);
    Load();
    auto& menu = UIMgr::GetUI<App::UIMain>();
    EXPECT_EQ(menu.playText->text(), "第300关");
    menu.PlayClick();
    EXPECT_EQ(GamePrefs::Instance().CurLevel(), 300);
    EXPECT_TRUE(UIMgr::GetUI<Game::UIPlay>().IsShow());
}

TEST_F(UIMainTest, MenuBalancesFollowTheEconomyEvents) {
    Load();
    auto& menu = UIMgr::GetUI<App::UIMain>();
    GamePrefs::Instance().SetCoin(4321);
    GamePrefs::Instance().SetDiamond(17);
    // Setting a balance stores it without touching the text; the menu reads it again when the
    // event arrives.
    EXPECT_NE(menu.coinText->text(), "4321");
    App::GameModel::Instance().DataUpdate(App::GameModelEvent::GoodsValue);
    EXPECT_EQ(menu.coinText->text(), "4321");
    EXPECT_EQ(menu.diamondText->text(), "17");
}

TEST_F(UIMainTest, TheIslandButtonFadesToTheIslandAndClosesTheMenu) {
    engine::SceneManager::RegisterScene("IslandMain", [](engine::Scene&) {});
    Load();
    auto& menu = UIMgr::GetUI<App::UIMain>();
    auto* island = menu.Find<Common::UIButton>("Root/IslandBt");
    ASSERT_NE(island, nullptr);
    island->onClick.Invoke();
    Seconds(1.5);
    EXPECT_EQ(App::Transition::curSceneType, App::SceneType::IslandMain);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "IslandMain");
    EXPECT_FALSE(menu.IsShow());
}

TEST_F(UIMainTest, TheShopDotFollowsTheShopEvent) {
    Load();
    auto& menu = UIMgr::GetUI<App::UIMain>();
    ASSERT_TRUE(menu.red);
    const bool shown = App::TBL_Shop::Instance().PD_MainShopIconIsRedPoint();
    EXPECT_EQ(menu.red->activeSelf(), shown);
    // The dot is first forced into the wrong state, so the check can pass only if the event
    // restores it, whichever state the shop table gives.
    menu.red->SetActive(!shown);
    App::GameModel::Instance().DataUpdate(App::GameModelEvent::RefreshShopBuy);
    EXPECT_EQ(menu.red->activeSelf(), shown);
}

}  // namespace
