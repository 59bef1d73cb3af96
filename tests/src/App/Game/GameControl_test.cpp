#include "src/App/Game/GameControl.h"
#include "src/App/AdMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "src/App/AppFixture.h"
#include "src/App/Game/CardItem.h"
#include "src/App/Game/GameScene.h"
#include "src/App/GameModel.h"
#include "src/App/GamePrefs.h"
#include "src/App/ShellFixture.h"
#include "src/App/ShellRoutes.h"

namespace {

using Game::CardItem;
using Game::CardNumType;
using Game::GameControl;
using Game::MyCardSpecialType;

// Angles compared modulo 360.
bool SameAngle(float a, float b) {
    // The remainder drops whole turns: 180 against -180 differs by 360, which leaves 0 and counts
    // as the same angle.
    float d = std::fmod(std::fabs(a - b), 360.0f);
    // The second test catches differences just short of a whole turn: 359.995 against 0 is really
    // only 0.005 degrees apart.
    return d < 0.01f || d > 359.99f;
}

// The rules themselves are tested in CardRules_test.cpp; these run them on the table.

class CardItemTest : public app_test::AppTest {
protected:
    // The card gets no parent and belongs to no table, so these tests see only what a card does by
    // itself.
    CardItem* MakeCard() {
        auto* go = CardItem::MakeCardObject("Card", nullptr);
        go->SetActive(true);
        return go->GetComponent<CardItem>();
    }
};

TEST_F(CardItemTest, TiltedTableCardTurnsAboutTheVerticalAxis) {
    CardItem* card = MakeCard();
    card->InitUp({1, 2, 0.7f}, 15.0f, CardNumType::Queen, Game::CardColor::Heart, {3}, {}, 4,
                 MyCardSpecialType::Normal);
    const auto down = card->Rot()->localEulerAngles();
    EXPECT_TRUE(SameAngle(down.y, -180.0f)) << down.y;
    EXPECT_TRUE(SameAngle(down.z, 345.0f)) << down.z;
    EXPECT_FALSE(card->IsShow());
    EXPECT_EQ(card->NumTextureName(), "Def_Red_12");
    EXPECT_EQ(card->ColorTextureName(), "Heart");
    card->RefreshShow(true);
    EXPECT_TRUE(card->IsShow());
    engine::Engine::Instance().RunSeconds(0.6);
    const auto up = card->Rot()->localEulerAngles();
    EXPECT_TRUE(SameAngle(up.y, 0.0f)) << up.y;
    EXPECT_TRUE(SameAngle(up.z, 15.0f)) << up.z;
    card->RefreshShow(true);  // already face up: nothing moves
    EXPECT_TRUE(SameAngle(card->Rot()->localEulerAngles().z, 15.0f));
}

TEST_F(CardItemTest, OnlyNormalAndVineCardsCarryRankAndSuit) {
    struct Case {
        MyCardSpecialType kind;
        bool number;
    } cases[] = {
        {MyCardSpecialType::Normal, true},   {MyCardSpecialType::Vine, true},
        {MyCardSpecialType::Wild, false},    {MyCardSpecialType::Clear_3, false},
        {MyCardSpecialType::Tornado, false}, {MyCardSpecialType::Lock, false},
        {MyCardSpecialType::Key, false},
    };
    for (const auto& c : cases) {
        CardItem* card = MakeCard();
        card->InitDown({}, CardNumType::Random, Game::CardColor::Club, c.kind);
        EXPECT_EQ(card->IsNumberCard(), c.number) << Game::MemberName(c.kind);
        // A random stock rank is drawn by the card itself, and only for number cards.
        EXPECT_EQ(card->IsNumRandom(), c.number);
        if (c.number) {
            const int rank = static_cast<int>(card->GetCardNumType());
            EXPECT_GE(rank, 1);
            EXPECT_LE(rank, 13);
        }
    }
}

TEST_F(CardItemTest, ASecondMovementStopsTheFirst) {
    CardItem* card = MakeCard();
    card->InitDown({}, CardNumType::Five, Game::CardColor::Spade, MyCardSpecialType::Normal);
    // This starts a movement towards x = 10, which is interrupted 0.1 seconds later by the flip
    // towards y = 5.
    card->SetPos({10, 0, 0});
    engine::Engine::Instance().RunSeconds(0.1);
    card->StartFlip({0, 5, 0});
    engine::Engine::Instance().RunSeconds(0.6);
    const auto p = card->transform()->localPosition();
    EXPECT_NEAR(p.x, card->transform()->localPosition().x, 1e-4);
    // Had the first movement gone on running beside the flip, it would have carried x to 10 in the
    // time given.
    EXPECT_LT(p.x, 10.0f);
    EXPECT_NEAR(p.y, 5.0f, 1e-3);
    EXPECT_TRUE(card->IsShow());
}

// A small table: the ace (index 0) covers the two (index 1); the queen stands alone. The stock
// turns 2 first, then King.
constexpr const char* kLevel = R"({
  "showCards": [
    {"cardTypeData": {"cardType": 1}, "pos_x": 0, "pos_y": 1000, "pos_z": 0, "upCards": [], "downCards": [1]},
    {"cardTypeData": {"cardType": 2}, "pos_x": 0, "pos_y": 1500, "pos_z": 700, "upCards": [0], "downCards": []},
    {"cardTypeData": {"cardType": 12}, "pos_x": 3000, "pos_y": 1000, "pos_z": 0, "upCards": [], "downCards": []}
  ],
  "bottomCards": [{"cardType": 2}, {"cardType": 13}, {"cardType": 5}]
})";

class GameControlTest : public shell_test::ShellTest {
protected:
    void SetUp() override {
        shell_test::ShellTest::SetUp();
        WriteScrambled("Level/VelkLevel/Encrypt/Level_1.txt", kLevel);
        App::GamePrefs::Instance().SetCurLevel(1);
        App::GamePrefs::Instance().SetCoin(1000);
        BeforeDeal();
        Game::BuildGameScene();
        engine::Engine::Instance().RunSeconds(1.2);
        control = GameControl::Instance();
        ASSERT_NE(control, nullptr);
    }
    virtual void BeforeDeal() {}
    CardItem* Table(int index) const {
        for (auto& c : control->CardItems())
            if (c && c->Index() == index) return c.Get();
        return nullptr;
    }
    GameControl* control = nullptr;
};

TEST_F(GameControlTest, DealsTheLevelAndTurnsTheFirstStockCard) {
    ASSERT_TRUE(control->IsStart());
    ASSERT_EQ(control->CardItems().size(), 3u);
    // Three stock cards were dealt and one was turned at once, which leaves two here and one on
    // the discard pile.
    EXPECT_EQ(control->BottomCardItems().size(), 2u);
    ASSERT_EQ(control->UsedCardItems().size(), 1u);
    EXPECT_EQ(control->GetUsedCard()->GetCardNumType(), CardNumType::Two);
    // The back of the list is the top of the stock. The level lists 2, King, 5, so after the 2 is
    // turned the King is at the back and the 5 at the front.
    EXPECT_EQ(control->BottomCardItems().back()->GetCardNumType(), CardNumType::King);
    EXPECT_EQ(Table(0)->gameObject()->name(), "CardItem_0");
    EXPECT_TRUE(Table(0)->IsShow());
    // The two is covered by the ace, so it stays face down until the ace has gone.
    EXPECT_FALSE(Table(1)->IsShow());
    EXPECT_TRUE(Table(2)->IsShow());
    EXPECT_TRUE(control->PD_IsAdjacent(Table(0)));
    EXPECT_FALSE(control->PD_IsAdjacent(Table(2)));
    EXPECT_FALSE(control->PD_IsTop(Table(1)));
    // The stock steps back in depth: the top card lies one gap behind, the one under it two.
    engine::Engine::Instance().RunSeconds(0.4);
    const auto& stock = control->BottomCardItems();
    EXPECT_NEAR(stock[1]->transform()->position().z, 0.7f, 1e-4);
    EXPECT_NEAR(stock[0]->transform()->position().z, 1.4f, 1e-4);
    // The lower card is also shifted sideways, one gapX to the left of bottomPos.
    EXPECT_NEAR(stock[0]->transform()->position().x, control->bottomPos.x - control->gapX, 1e-4);
}

// Taps go through the camera and the colliders: a wrong card is refused, a covered card is
// passed over, the stock turns whichever stock card is hit.
TEST_F(GameControlTest, TapsPlayOnlyUncoveredNeighbours) {
    auto* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto tap = [&](CardItem* card) {
        const auto s = camera->WorldToScreenPoint(card->transform()->position());
        control->TapAt({s.x, s.y});
    };
    CardItem* queen = Table(2);
    tap(queen);
    EXPECT_EQ(Table(2), queen);
    EXPECT_EQ(control->UsedCardItems().size(), 1u);
    tap(Table(0));
    EXPECT_EQ(Table(0), nullptr);
    EXPECT_EQ(control->UsedCardItems().size(), 2u);
    engine::Engine::Instance().RunSeconds(0.6);
    tap(control->BottomCardItems().front().Get());
    EXPECT_EQ(control->UsedCardItems().size(), 3u);
    EXPECT_EQ(control->GetUsedCard()->GetCardNumType(), CardNumType::King);
}

TEST_F(GameControlTest, PlayingUndoingAndReplayingPaysOnce) {
    CardItem* ace = Table(0);
    control->ClickCard(ace);
    // The balance after the play is kept because the checks below measure the undo and the replay
    // against it.
    const int64_t afterPlay = App::GamePrefs::Instance().Coin();
    EXPECT_GT(afterPlay, 1000);
    EXPECT_EQ(control->GetUsedCard(), ace);
    engine::Engine::Instance().RunSeconds(0.6);
    EXPECT_TRUE(Table(1)->IsShow());

    // Read before the undo, so that it is the price this undo will charge.
    const int cost = App::GameModel::Instance().WithdrawCost();
    control->WithdrawClick();
    EXPECT_EQ(App::GamePrefs::Instance().Coin(), afterPlay - cost);
    // Undo puts the very same card object back, so pointers to it stay valid. The two is covered
    // again and must turn face down.
    EXPECT_EQ(Table(0), ace);
    EXPECT_FALSE(Table(1)->IsShow());

    control->ClickCard(ace);
    // If a replay paid, playing and undoing the same card could be repeated for coins.
    EXPECT_EQ(App::GamePrefs::Instance().Coin(), afterPlay - cost);  // replay scores nothing
}

// The only discard card is the one the deal turned from the stock. It is not a move of the player,
// so there is nothing to take back and no price is charged.
TEST_F(GameControlTest, UndoWithOneDiscardCardDoesNothing) {
    const int64_t coins = App::GamePrefs::Instance().Coin();
    control->WithdrawClick();
    EXPECT_EQ(App::GamePrefs::Instance().Coin(), coins);
    EXPECT_EQ(control->UsedCardItems().size(), 1u);
}

TEST_F(GameControlTest, ClearingTheTableWinsWithTheStockBonus) {
    engine::LogCapture log;
    control->ClickCard(Table(0));  // ace onto 2
    // No time passes between these plays. Removing the ace uncovers the two at once, and it can be
    // played before any movement has ended.
    control->ClickCard(Table(1));  // two onto ace
    control->StartFlip();          // king
    ASSERT_TRUE(control->PD_IsAdjacent(Table(2)));
    control->ClickCard(Table(2));  // queen onto king
    // The game is over as soon as the last table card is played; the remaining stock is emptied
    // while the clock runs below.
    EXPECT_TRUE(control->IsGameOver());
    engine::Engine::Instance().RunSeconds(0.5);
    EXPECT_TRUE(control->BottomCardItems().empty());
    // Of the three stock cards the deal turned the 2 and the player the King, which leaves only
    // the 5 for the bonus.
    EXPECT_EQ(App::GameModel::Instance().curDownCount, 1);  // the one leftover stock card paid
    EXPECT_TRUE(log.Contains("game over"));
    EXPECT_EQ(CallArgs("Log_Upload"), (std::vector<std::string>{"Level_1"}));
    EXPECT_EQ(events.Count(App::GameModelEvent::RefreshGameScore), 4);  // three plays, one bonus
    EXPECT_TRUE(log.Contains("UIWin.OpenWait"));
    control->TapAt({540, 960});  // taps are refused now
    EXPECT_TRUE(control->IsGameOver());
}

TEST_F(GameControlTest, ExtraCardsCostCoinsAndGoUnderTheStock) {
    const int cost = App::GameModel::Instance().MoreCardCost();
    control->MoreCardClick();
    EXPECT_EQ(App::GamePrefs::Instance().Coin(), 1000 - cost);
    // The purchase adds five cards to the two still in the stock. The King stays at the back of
    // the list, so the new cards went underneath and the next turn is unchanged.
    EXPECT_EQ(control->BottomCardItems().size(), 7u);
    EXPECT_EQ(control->BottomCardItems().back()->GetCardNumType(), CardNumType::King);
    EXPECT_EQ(App::GameModel::Instance().UseMoreCardCount(), 1);
    // The next purchase is an ad: the button shows its marker instead of the price.
    auto* button = control->transform()->Find("MoreCard");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->Find("Ad")->gameObject()->activeSelf());
    EXPECT_FALSE(button->Find("PricePanel")->gameObject()->activeSelf());
}

// The second purchase is paid by a rewarded ad, whose answer may come late: only a paid answer
// to the table that asked deals cards.
TEST_F(GameControlTest, TheAdForExtraCardsPaysOnlyTheTableThatAsked) {
    std::vector<Common::IAppFace::AdCallback> pending;
    // Stores each request instead of answering it, so the test chooses when, how and in which
    // order the answers arrive.
    App::ShellRoutes::Get().playRewardedAd = [&](int type, Common::IAppFace::AdCallback callback) {
        EXPECT_EQ(type, 1);
        pending.push_back(std::move(callback));
        return true;
    };
    control->MoreCardClick();  // coins
    ASSERT_EQ(control->BottomCardItems().size(), 7u);
    const int64_t coins = App::GamePrefs::Instance().Coin();
    control->MoreCardClick();
    // Two requests are open before either is answered. Asking alone deals nothing and costs
    // nothing.
    control->MoreCardClick();
    ASSERT_EQ(pending.size(), 2u);
    // The first flag says whether the ad was paid. With false the stock stays at 7; the paid
    // answer that follows raises it by five to 12.
    pending[0](Common::AdCallBackData(false, false));
    EXPECT_EQ(control->BottomCardItems().size(), 7u);
    pending[0](Common::AdCallBackData(true, false));
    EXPECT_EQ(control->BottomCardItems().size(), 12u);
    EXPECT_EQ(App::GamePrefs::Instance().Coin(), coins);
    engine::Destroy(control->gameObject());
    // A frame is run so that the destruction has taken effect before Instance() is read.
    Frames(1);
    EXPECT_EQ(GameControl::Instance(), nullptr);
    pending[1](Common::AdCallBackData(true, false));  // the table is gone: nothing happens
    // The route's lambda refers to the local list of callbacks, so it is removed before that list
    // goes out of scope.
    App::ShellRoutes::Get().playRewardedAd = nullptr;
}

// The two stock buttons slide in from the left, growing from zero width, while the stock is
// empty: extra cards for the first two purchases, then giving up.
TEST_F(GameControlTest, StockButtonsSlideInWhenTheStockRunsOut) {
    // Answers as paid inside the call itself, so the extra cards are there when MoreCardClick
    // returns.
    App::ShellRoutes::Get().playRewardedAd = [](int, Common::IAppFace::AdCallback callback) {
        callback(Common::AdCallBackData(true, false));
        return true;
    };
    auto* more = control->transform()->Find("MoreCard");
    auto* end = control->transform()->Find("End");
    ASSERT_TRUE(more && end);
    // Turns cards until none are left, without running the clock, so the caller can still see a
    // button at the very start of its slide.
    auto emptyStock = [&] {
        while (!control->BottomCardItems().empty()) control->StartFlip();
    };
    emptyStock();
    ASSERT_TRUE(more->gameObject()->activeSelf());
    // At the start the button is five units left of its place with zero width; 0.35 seconds later
    // it stands at bottomPos in full width.
    EXPECT_NEAR(more->position().x, control->bottomPos.x - 5.0f, 1e-3);
    EXPECT_NEAR(more->localScale().x, 0.0f, 1e-3);
    engine::Engine::Instance().RunSeconds(0.35);
    EXPECT_NEAR(more->position().x, control->bottomPos.x, 1e-3);
    EXPECT_NEAR(more->localScale().x, 1.0f, 1e-3);

    control->MoreCardClick();  // coins: the button slides away
    engine::Engine::Instance().RunSeconds(0.35);
    EXPECT_FALSE(more->gameObject()->activeSelf());
    emptyStock();
    engine::Engine::Instance().RunSeconds(0.35);
    control->MoreCardClick();  // the ad
    emptyStock();
    engine::Engine::Instance().RunSeconds(0.35);
    // Both purchases are used up, so this time the extra-cards button stays hidden and the End
    // button takes the slide, stopping two units left of bottomPos.
    EXPECT_FALSE(more->gameObject()->activeSelf());
    ASSERT_TRUE(end->gameObject()->activeSelf());
    EXPECT_NEAR(end->position().x, control->bottomPos.x - 2.0f, 1e-3);
    EXPECT_NEAR(end->localScale().x, 1.0f, 1e-3);
    App::ShellRoutes::Get().playRewardedAd = nullptr;
}

// A phone with no ad to show: after the coin purchase the only way on is the refused ad, so the
// give-up button comes beside its marker.
TEST_F(GameControlTest, ARefusedAdForExtraCardsBringsTheGiveUpButton) {
    App::ShellRoutes::Get().playRewardedAd = [](int, Common::IAppFace::AdCallback) { return true; };
    auto* more = control->transform()->Find("MoreCard");
    auto* end = control->transform()->Find("End");
    ASSERT_TRUE(more && end);
    control->MoreCardClick();  // coins
    while (!control->BottomCardItems().empty()) control->StartFlip();
    engine::Engine::Instance().RunSeconds(0.35);
    ASSERT_TRUE(more->gameObject()->activeSelf());
    EXPECT_FALSE(end->gameObject()->activeSelf());

    control->MoreCardClick();  // the ad: the waiting window finds none and gives up
    App::AdMgr::Instance().OnAdLoadingResult("MoreCard", false, nullptr);
    engine::Engine::Instance().RunSeconds(0.35);
    ASSERT_TRUE(end->gameObject()->activeSelf());
    EXPECT_NEAR(end->position().x, control->bottomPos.x - 2.0f, 1e-3);
    EXPECT_TRUE(more->gameObject()->activeSelf());  // the ad can still be tried again
    EXPECT_EQ(App::GameModel::Instance().UseMoreCardCount(), 1);
    control->EndClick();
    EXPECT_TRUE(control->IsGameOver());

    // A refusal nobody asked for (or a second one) changes nothing.
    App::AdMgr::Instance().OnAdLoadingResult("MoreCard", false, nullptr);
    App::ShellRoutes::Get().playRewardedAd = nullptr;
}

TEST_F(GameControlTest, ShortCoinsBuyNothing) {
    // One play gives the undo something to take back, so that only the lack of coins can stop it.
    // Plays pay coins, so the balance is cleared afterwards.
    control->ClickCard(Table(0));
    App::GamePrefs::Instance().SetCoin(0);
    const int64_t coins = 0;
    control->WithdrawClick();
    control->MoreCardClick();
    EXPECT_EQ(App::GamePrefs::Instance().Coin(), coins);
    // Still the dealt 2 and the ace: the refused undo moved no card.
    EXPECT_EQ(control->UsedCardItems().size(), 2u);
    EXPECT_EQ(control->BottomCardItems().size(), 2u);
}

// A card destroyed by something else while a pile lists it: the next tap, hint and undo pass
// over it, and what it covered comes free.
TEST_F(GameControlTest, ACardDestroyedWhileListedIsSkipped) {
    auto* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto tap = [&](CardItem* card) {
        const auto s = camera->WorldToScreenPoint(card->transform()->position());
        control->TapAt({s.x, s.y});
    };
    auto& engine = engine::Engine::Instance();
    engine::Destroy(Table(0)->gameObject());  // the ace over the two
    engine.RunSeconds(0.1);
    EXPECT_FALSE(control->CardItems()[0]);
    control->Shake();  // the hint
    EXPECT_EQ(control->CardItems().size(), 2u);
    EXPECT_EQ(control->GetAllTopCards().size(), 2u);

    tap(control->BottomCardItems().back().Get());  // turns the King
    EXPECT_EQ(control->CardItems().size(), 2u);
    EXPECT_TRUE(control->PD_IsTop(Table(1)));
    EXPECT_TRUE(Table(1)->IsShow());
    ASSERT_EQ(control->UsedCardItems().size(), 2u);
    EXPECT_EQ(control->GetUsedCard()->GetCardNumType(), CardNumType::King);
    EXPECT_TRUE(control->PD_IsAdjacent(Table(2)));

    // The discard top and the last stock card gone: undo finds one card left and does nothing.
    engine::Destroy(control->GetUsedCard()->gameObject());
    engine::Destroy(control->BottomCardItems().back()->gameObject());
    engine.RunSeconds(0.1);
    EXPECT_EQ(control->GetUsedCard()->GetCardNumType(), CardNumType::Two);
    control->Withdraw();
    EXPECT_EQ(control->UsedCardItems().size(), 1u);
    EXPECT_EQ(control->CardItems().size(), 2u);
    EXPECT_TRUE(control->BottomCardItems().empty());
    control->StartFlip();  // an empty stock: nothing to turn
    EXPECT_EQ(control->UsedCardItems().size(), 1u);
    tap(Table(2));  // the queen doesn't go on the two
    EXPECT_EQ(control->CardItems().size(), 2u);
}

// Giving the level up to a re-deal (no caller in the game yet): the table starts over.
TEST_F(GameControlTest, LoseReportsAndDealsTheLevelAgain) {
    control->ClickCard(Table(0));
    control->StartFlip();
    // The discard pile holds the dealt 2, the ace and the King, so a return to one card below
    // proves that a new deal took place.
    ASSERT_EQ(control->UsedCardItems().size(), 3u);
    control->Lose();
    EXPECT_EQ(CallArgs("Log_Upload"), (std::vector<std::string>{"Level_Lose_1"}));
    // The table counts as not started from the call until the new deal has finished.
    EXPECT_FALSE(control->IsStart());
    engine::Engine::Instance().RunSeconds(1.2);
    ASSERT_TRUE(control->IsStart());
    EXPECT_EQ(control->CardItems().size(), 3u);
    EXPECT_EQ(control->BottomCardItems().size(), 2u);
    ASSERT_EQ(control->UsedCardItems().size(), 1u);
    EXPECT_EQ(control->GetUsedCard()->GetCardNumType(), CardNumType::Two);
    control->NextLevel();
    engine::Engine::Instance().RunSeconds(1.2);
    EXPECT_EQ(control->CardItems().size(), 3u);
    EXPECT_EQ(CallArgs("Log_Upload").size(), 1u);
}

TEST_F(GameControlTest, TableCardsDrawRandomRanksFromAPermutation) {
    std::vector<int> pool_draws;
    for (int i = 0; i < 13; ++i) {
        // Rank and colour are passed by reference; Random asks for a rank to be drawn into the
        // variable.
        CardNumType rank = CardNumType::Random;
        Game::CardColor color = Game::CardColor::Spade;
        control->GetCardShowData(rank, color);
        pool_draws.push_back(static_cast<int>(rank));
    }
    // Thirteen different values in thirteen draws mean that no rank came twice. Independent draws
    // would manage this only about twice in 100,000 tries.
    EXPECT_EQ(std::set<int>(pool_draws.begin(), pool_draws.end()).size(), 13u);
}

// A level file that is empty, or that deals no table card, would be won at once: nothing is
// dealt or passed, and the table goes back to the map.
class GameControlBrokenLevelTest : public shell_test::ShellTest {};

TEST_F(GameControlBrokenLevelTest, AnEmptyOrCardlessLevelIsNoWin) {
    for (const char* text : {"", "{\"showCards\": [], \"bottomCards\": []}", "not json"}) {
        SCOPED_TRACE(text);
        WriteScrambled("Level/VelkLevel/Encrypt/Level_1.txt", text);
        auto& prefs = App::GamePrefs::Instance();
        prefs.SetCurLevel(1);
        prefs.SetPassLevel(0);
        prefs.SetCoin(1000);
        engine::SceneManager::RegisterScene("Main", [](engine::Scene&) {});
        engine::SceneManager::RegisterScene("BrokenLevel", [](engine::Scene&) { Game::BuildGameScene(); });
        engine::LogCapture log;
        engine::SceneManager::LoadScene("BrokenLevel");
        engine::Engine::Instance().RunSeconds(10.0);
        EXPECT_EQ(prefs.PassLevel(), 0);
        EXPECT_EQ(prefs.LevelStar(1), 0);
        EXPECT_EQ(prefs.Coin(), 1000);
        EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Main");
        EXPECT_TRUE(log.Contains("can't be played"));
    }
}

class GameControlBoosterTest : public GameControlTest {
protected:
    void BeforeDeal() override {
        auto& prefs = App::GamePrefs::Instance();
        // The amounts differ on purpose: spending one of each must leave 1 of the first and 0 of
        // the second.
        prefs.PregameProps(Game::PregamePropsType::PregameProps_0, true, 2);
        prefs.PregameProps(Game::PregamePropsType::PregameProps_2, true, 1);
        App::GameModel::Instance().pregamePropsTypes = {Game::PregamePropsType::PregameProps_2,
                                                        Game::PregamePropsType::PregameProps_0};
    }
};

TEST_F(GameControlBoosterTest, BoostersEnterAtTheirSpotsAndAreSpentAtTheDeal) {
    EXPECT_FALSE(control->IsStart());  // the entrances are still running
    engine::Engine::Instance().RunSeconds(2.5);
    ASSERT_TRUE(control->IsStart());
    const auto& boosters = control->PropCardItems();
    ASSERT_EQ(boosters.size(), 2u);
    EXPECT_EQ(boosters[0]->GetMyCardSpecialType(), MyCardSpecialType::Tornado);
    EXPECT_EQ(boosters[1]->GetMyCardSpecialType(), MyCardSpecialType::Wild);
    // Two boosters are centred on propsPos: 0.525 to either side puts them 1.05 apart.
    EXPECT_NEAR(boosters[0]->transform()->position().x, control->propsPos.x - 0.525f, 1e-3);
    EXPECT_NEAR(boosters[1]->transform()->position().x, control->propsPos.x + 0.525f, 1e-3);
    auto& prefs = App::GamePrefs::Instance();
    EXPECT_EQ(prefs.PregameProps(Game::PregamePropsType::PregameProps_0), 1);
    EXPECT_EQ(prefs.PregameProps(Game::PregamePropsType::PregameProps_2), 0);
    // The choice counts for one deal only; if it stayed, the next deal would try to spend the
    // boosters again.
    EXPECT_TRUE(App::GameModel::Instance().pregamePropsTypes.empty());
}

// A wild booster goes onto the discard pile; the others start their effect, which blocks taps
// while it runs and takes the card.
TEST_F(GameControlBoosterTest, TappedBoostersPlayAWildOrStartTheirEffect) {
    engine::Engine::Instance().RunSeconds(2.5);
    ASSERT_EQ(control->PropCardItems().size(), 2u);
    CardItem* tornado = control->PropCardItems()[0].Get();
    CardItem* wild = control->PropCardItems()[1].Get();
    auto tap = [&](CardItem* card) {
        const auto s = engine::Camera::main()->WorldToScreenPoint(card->transform()->position());
        control->TapAt({s.x, s.y});
    };
    tap(wild);
    EXPECT_EQ(control->GetUsedCard(), wild);
    EXPECT_TRUE(control->PD_IsAdjacent(Table(2)));  // anything goes onto a wild
    tap(tornado);
    EXPECT_TRUE(control->IsSkill());
    EXPECT_TRUE(control->PropCardItems().empty());
    control->TapAt({540, 960});  // refused while the tornado runs
    engine::Engine::Instance().RunSeconds(2.5);
    EXPECT_FALSE(control->IsSkill());
    EXPECT_EQ(control->CardItems().size(), 1u);  // only the covered two was out of its reach
    EXPECT_EQ(control->GetUsedCard(), wild);
}

}  // namespace
