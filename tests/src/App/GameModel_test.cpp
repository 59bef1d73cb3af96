/*
 * Exercises the model that holds one level's score and earnings. A deal through InitData turns
 * level, table cards and stock into a target score, prices and a reward rate; played cards and
 * leftover stock then add score, and coins at that rate, to the stored balance, and listeners are
 * told by event code. The model and the preferences are singletons, so tests compare balances with
 * one read beforehand. A deal must come before scoring when the rate matters, and it leaves the
 * combo count as it was.
 */
#include "src/App/GameModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "src/App/AppFixture.h"
#include "src/App/GamePrefs.h"

namespace {

using App::GameModel;
using App::GameModelEvent;
using App::GamePrefs;

// Only the number of table cards enters the expected values, so the cards keep their defaults. The
// count must not be negative, as the cast would turn it into a huge size.
Game::LevelData TableOf(int cards) {
    Game::LevelData level;
    level.showCards.resize(static_cast<size_t>(cards));
    return level;
}

// Stores, for each event, its code and the coin balance at that very moment, which makes the order
// of storing and announcing visible.
class Recorder : public Common::BaseModelEvent {
public:
    void UpdateData(int code) override {
        codes.push_back(code);
        coinsSeen.push_back(GamePrefs::Instance().Coin());
    }
    std::vector<int> codes;
    std::vector<int64_t> coinsSeen;
};

class GameModelTest : public app_test::AppTest {
protected:
    void SetUp() override {
        app_test::AppTest::SetUp();
        engine::Log::SetEnabled(false);  // every deal logs its values
    }
    void TearDown() override {
        // The log switch is global, so it is turned on again for whatever test runs next.
        engine::Log::SetEnabled(true);
        app_test::AppTest::TearDown();
    }
    static GameModel& model() { return GameModel::Instance(); }
    static GamePrefs& prefs() { return GamePrefs::Instance(); }
};

TEST_F(GameModelTest, ALevelsLayoutSetsItsTargetAndPrices) {
    // Level 12 with 30 table cards and 20 stock cards.
    model().InitData(12, TableOf(30), 20);
    // 0.8 × 556 is 444.8, and the fraction is cut off.
    EXPECT_EQ(model().TargetScore(), 444);
    EXPECT_EQ(model().GetNeedCost(12), 400);
    // The rate is the level's cost over the first level's, 400 / 200. It scales the base prices of
    // 50 for more cards and 20 for a withdrawal.
    EXPECT_FLOAT_EQ(model().costRate, 2.0f);
    EXPECT_EQ(model().MoreCardCost(), 100);
    EXPECT_EQ(model().WithdrawCost(), 40);
    // A star pays a sixth of the cost, 400 / 6 = 66, and a star earned before pays a fifth of
    // that, 66 / 5 = 13, both cut to whole coins.
    EXPECT_EQ(model().GetStarReward(), 66);
    EXPECT_EQ(model().GetLastStarReward(), 13);
    EXPECT_FLOAT_EQ(model().rewardRate, 400.0f / 339.0f);
}

TEST_F(GameModelTest, TargetScoreCountsComboRunStockBonusAndCards) {
    // Worked by hand in 32-bit float: f × (combo run of 0.4 n cards + stock bonus of 0.2 s cards
    // + 10 per card), f = level / 40 + 0.5 up to 1.
    struct Case {
        int level, cards, stock, target;
    };
    // A combo run of m cards is worth m × (m + 1) and a stock bonus of k cards 5 × k × (k + 1),
    // with m and k cut to whole numbers. In the first row, 30 table cards give m = 12 and 156
    // points, and 20 stock cards give k = 4 and 100.
    const Case cases[] = {
        {12, 30, 20, 444},  // f 0.8 × (156 + 100 + 300)
        {1, 10, 0, 62},     // 0.525f × 120 is just under 63
        {20, 2, 10, 50},    // fewer than 3 cards: no combo run; stock bonus 30
        {40, 0, 5, 10},     // f stops at 1
        {7, 46, 30, 683},   // 0.675 × (342 + 210 + 460)
        {3, 13, 7, 97},     // 0.575 × (30 + 10 + 130)
        {1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        model().InitData(c.level, TableOf(c.cards), c.stock);
        EXPECT_EQ(model().TargetScore(), c.target) << c.level << "/" << c.cards << "/" << c.stock;
    }
}

TEST_F(GameModelTest, EntryCostStepsEveryFiveLevels) {
    struct Case {
        int level, cost, withdraw, moreCards;
    };
    // The rows sit on both sides of each step: level / 5 is 0 up to level 4, 1 from 5 to 9 and 2
    // from 10, and each step adds 100 to the cost.
    const Case cases[] = {{1, 200, 20, 50}, {4, 200, 20, 50},   {5, 300, 30, 75},
                          {9, 300, 30, 75}, {10, 400, 40, 100}, {14, 400, 40, 100}};
    for (const auto& c : cases) {
        EXPECT_EQ(model().GetNeedCost(c.level), c.cost) << c.level;
        model().InitTargetRewardValue(c.level, 100);
        EXPECT_EQ(model().WithdrawCost(), c.withdraw) << c.level;
        EXPECT_EQ(model().MoreCardCost(), c.moreCards) << c.level;
        EXPECT_EQ(model().GetStarReward(), c.cost / 6) << c.level;
    }
    // For the largest level the formula's result does not fit an int, so the cost stops at the
    // limit instead of turning negative.
    EXPECT_EQ(model().GetNeedCost(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
}

TEST_F(GameModelTest, GoodsRateGrowsWithPassedLevels) {
    struct Case {
        int passLevel;
        float rate;
    };
    // The step follows the level after the last passed one: with 3 passed, 4 / 5 is 0 and the rate
    // 1.0; with 4 passed, 5 / 5 is 1 and the rate 1.5. Each step adds 0.5.
    const Case cases[] = {{0, 1.0f}, {3, 1.0f}, {4, 1.5f}, {8, 1.5f}, {9, 2.0f}, {13, 2.0f}, {14, 2.5f}};
    for (const auto& c : cases) {
        prefs().SetPassLevel(c.passLevel);
        EXPECT_FLOAT_EQ(model().GetCurPassLevelGoodsRate(), c.rate) << c.passLevel;
    }
}

TEST_F(GameModelTest, ALevelWithoutTableCardsPaysAtARateOfOne) {
    model().InitData(3, TableOf(0), 12);
    // With no table cards there is nothing to spread the cost over, so the rate must fall back to
    // 1 rather than come out of a division by zero.
    EXPECT_EQ(model().rewardRate, 1.0f);
    model().InitTargetRewardValue(3, 0);
    EXPECT_EQ(model().rewardRate, 1.0f);
    model().AddUpScore({0, 0});
    EXPECT_EQ(model().CurReward(), 6);  // (int)(1 × 6)
}

TEST_F(GameModelTest, PlayedCardsScoreTheComboBeforeTheCard) {
    model().InitData(12, TableOf(30), 20);
    const int64_t coins = prefs().Coin();
    // A card scores 10 plus 2 for each card already in the combo: 10, 12, 14 and 16 add up to
    // these totals. Raising the combo before scoring would make the first card worth 12.
    const int expectedScore[] = {10, 22, 36, 52};
    // With a rate of about 1.18 the four cards make 7.08, 9.44, 11.8 and 14.16 coins. Each payment
    // is cut by itself, so fractions are not carried to the next card.
    const int expectedPay[] = {7, 9, 11, 14};  // (int)((6 + 2k) × 400/339)
    int paid = 0;
    for (int k = 0; k < 4; ++k) {
        const int before = model().CurReward();
        model().AddUpScore({1.0f, 2.0f});
        EXPECT_EQ(model().CurScore(), expectedScore[k]) << k;
        EXPECT_EQ(model().CurReward() - before, expectedPay[k]) << k;
        EXPECT_EQ(model().comboCount, k + 1);
        paid += expectedPay[k];
    }
    EXPECT_EQ(prefs().Coin(), coins + paid);
    // With the combo back at 0 the next card is worth the plain 10 again, taking 52 to 62.
    model().ClearComboCount();
    model().AddUpScore({0, 0});
    EXPECT_EQ(model().CurScore(), 62);
}

TEST_F(GameModelTest, EveryFlightPaysAtLeastFiveCoins) {
    // Set directly, without a deal, to reach a payment below the floor of 5.
    model().rewardRate = 0.76f;  // 6 points make 4.56 coins
    const int64_t coins = prefs().Coin();
    model().AddUpScore({0, 0});
    EXPECT_EQ(model().CurReward(), 5);
    EXPECT_EQ(prefs().Coin(), coins + 5);
    // NaN and negative rates pay the floor too.
    model().rewardRate = std::numeric_limits<float>::quiet_NaN();
    model().FlyReward(10, {0, 0});
    model().rewardRate = -3.0f;
    model().FlyReward(10, {0, 0});
    EXPECT_EQ(model().CurReward(), 15);
}

TEST_F(GameModelTest, HugeRatesSaturateInsteadOfOverflowing) {
    model().rewardRate = 1e30f;
    // Only 10 coins of room are left, so the addition to the balance must be limited as well as
    // the conversion of the payment to an int.
    prefs().SetCoin(std::numeric_limits<int64_t>::max() - 10);
    model().FlyReward(6, {0, 0});
    EXPECT_EQ(model().CurReward(), std::numeric_limits<int>::max());
    EXPECT_EQ(prefs().Coin(), std::numeric_limits<int64_t>::max());
    // A second payment starts from values already at their limit and must leave them there.
    model().FlyReward(6, {0, 0});
    EXPECT_EQ(model().CurReward(), std::numeric_limits<int>::max());
}

TEST_F(GameModelTest, TheStockBonusScoresTenTimesItsCount) {
    model().InitData(12, TableOf(30), 20);
    const int64_t coins = prefs().Coin();
    for (int i = 1; i <= 3; ++i) model().AddDownScore({0, 0});
    EXPECT_EQ(model().curDownCount, 3);
    EXPECT_EQ(model().CurScore(), 10 + 20 + 30);
    EXPECT_EQ(prefs().Coin(), coins + 3 * 5);  // (int)(2 × 1.18) = 2, raised to 5

    // Counted at once: no coins.
    model().AddDownScore(4, {0, 0});
    // Four cards counted at once score 10 + 20 + 30 + 40. The series starts at 1 again although
    // three cards were counted before; going on from the fourth would give 220.
    EXPECT_EQ(model().CurScore(), 60 + 100);
    // Zero and negative counts add nothing, so the score stays at 160.
    model().AddDownScore(0, {0, 0});
    model().AddDownScore(-3, {0, 0});
    EXPECT_EQ(model().CurScore(), 160);
    // The sum for such a count is far beyond an int; the score stops at the limit, and the
    // calculation must not walk through the cards one by one in overflowing steps.
    model().AddDownScore(std::numeric_limits<int>::max(), {0, 0});
    EXPECT_EQ(model().CurScore(), std::numeric_limits<int>::max());
    EXPECT_EQ(prefs().Coin(), coins + 15);
}

TEST_F(GameModelTest, ADealResetsTheLevelsCounters) {
    // This first deal and the calls after it give each counter a value other than 0, so that the
    // second deal has something to reset.
    model().InitData(1, TableOf(10), 5);
    model().AddUpScore({0, 0});
    model().AddDownScore({0, 0});
    model().SetStarCount(2);
    model().SetUseMoreCardCount(3);
    model().pregamePropsTypes = {Game::PregamePropsType::PregameProps_2};
    model().InitData(2, TableOf(10), 5);
    EXPECT_EQ(model().CurScore(), 0);
    EXPECT_EQ(model().CurReward(), 0);
    EXPECT_EQ(model().curDownCount, 0);
    EXPECT_EQ(model().StarCount(), 0);
    EXPECT_EQ(model().UseMoreCardCount(), 0);
    // The combo and the chosen boosters are the rules' to clear.
    EXPECT_EQ(model().comboCount, 1);
    EXPECT_EQ(model().pregamePropsTypes.size(), 1u);
    model().ClearGameData();
    EXPECT_TRUE(model().pregamePropsTypes.empty());
}

TEST_F(GameModelTest, CoinsAreStoredBeforeListenersHearOfThem) {
    Recorder recorder;
    // The model is given the address of a local object, so it must be unregistered before the test
    // returns.
    model().RegisterDataUpdate(&recorder);
    model().InitData(12, TableOf(30), 20);
    const int64_t coins = prefs().Coin();
    model().AddUpScore({0, 0});
    model().AddDownScore({0, 0});
    model().AddDownScore(2, {0, 0});
    // A paid card sends its coin event first and its score event second. The last call counts two
    // cards at once, pays no coins and so sends the score event alone.
    const std::vector<int> expected = {
        static_cast<int>(GameModelEvent::GoodsValue), static_cast<int>(GameModelEvent::RefreshGameScore),
        static_cast<int>(GameModelEvent::GoodsValue), static_cast<int>(GameModelEvent::RefreshGameScore),
        static_cast<int>(GameModelEvent::RefreshGameScore)};
    EXPECT_EQ(recorder.codes, expected);
    // The first card pays (int)(6 × 400 / 339) = 7, and the balance already contains it inside the
    // first callback. This needs a combo of 0 at the start, since InitData does not clear it.
    EXPECT_EQ(recorder.coinsSeen.front(), coins + 7);
    model().UnRegisterDataUpdate(&recorder);
}

// Listeners receive the event as a plain int, so moving or inserting an enum member would change
// what they are told.
TEST(GameModelEventTest, CodesKeepTheirNumbers) {
    EXPECT_EQ(static_cast<int>(GameModelEvent::GoodsValue), 0);
    EXPECT_EQ(static_cast<int>(GameModelEvent::RefreshGameScore), 4);
    EXPECT_EQ(static_cast<int>(GameModelEvent::PassLevel), 8);
    EXPECT_EQ(static_cast<int>(GameModelEvent::Get_Time), 100);
    EXPECT_EQ(static_cast<int>(GameModelEvent::Ready_OpenAd), 102);
}

}  // namespace
