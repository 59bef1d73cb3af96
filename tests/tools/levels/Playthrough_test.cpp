#include "tools/levels/Playthrough.h"

#include <gtest/gtest.h>

// The rules themselves (adjacency, stock size, covers) are tested as the game's, in
// tests/src/App/Game/CardRules_test.cpp; these play whole deals.

namespace levels {
namespace {

using K = MyCardSpecialType;

LevelCardData TableCard(int rank, std::vector<int> up, CardSpecialType kind = CardSpecialType::None) {
    LevelCardData card;
    card.cardTypeData.cardType = static_cast<CardNumType>(rank);
    card.cardTypeData.cardSpecialType = kind;
    card.upCards = std::move(up);
    return card;
}

LevelCardTypeData StockCard(int rank, K kind = K::Normal) {
    return StoredType(rank, 0, 0, static_cast<int>(kind));
}

TEST(PlayDealTest, FixedRanksAndStockPlayTheSameEveryTime) {
    // 5 turned at the deal, then 6 and 7 in a row; the stock's 4 is never needed.
    LevelData level;
    level.showCards = {TableCard(7, {1}), TableCard(6, {})};
    level.bottomCards = {StockCard(5), StockCard(4)};
    const PlayStats stats = PlayDeals(level, 1, 20, 99);
    // With the ranks fixed, the seed has nothing to change here, so each of the 20 deals must
    // clear and leave the 4.
    EXPECT_EQ(stats.cleared, 20);
    EXPECT_EQ(stats.clearedWithoutExtra, 20);
    EXPECT_DOUBLE_EQ(stats.averageStockLeft, 1.0);
}

TEST(PlayDealTest, TheSecondCardOfTheStockComesSecond) {
    // Nothing fits the 5 turned at the deal; the King drawn next takes the Queen.
    LevelData level;
    level.showCards = {TableCard(12, {})};
    level.bottomCards = {StockCard(5), StockCard(13), StockCard(9)};
    engine::RandomSource random(3);
    const DealResult r = PlayDeal(level, 1, random);
    EXPECT_TRUE(r.cleared);
    // The 9 is left. Had the stock been drawn from the other end, the 9 would have come before the
    // King and nothing would remain.
    EXPECT_EQ(r.stockLeft, 1);
    EXPECT_EQ(r.extraBought, 0);
}

TEST(PlayDealTest, LocksAndKeysFaceUpTogetherLeaveWithoutAPlay) {
    // A lock and a key uncovered by the first play vanish in a pair.
    LevelData level;
    level.showCards = {TableCard(0, {2}, CardSpecialType::HazardShark),
                       TableCard(0, {2}, CardSpecialType::HazardSharkBait), TableCard(6, {})};
    level.bottomCards = {StockCard(5), StockCard(1)};
    engine::RandomSource random(5);
    const DealResult r = PlayDeal(level, 1, random);
    EXPECT_TRUE(r.cleared);
    // The ace was not drawn, so the 6 on the 5 was enough to empty the table; neither lock nor key
    // could have been played on the 6.
    EXPECT_EQ(r.stockLeft, 1);
}

TEST(PlayDealTest, ATornadoSweepsTheFaceUpCardsButNotLocks) {
    LevelData level;
    level.showCards = {TableCard(9, {}), TableCard(11, {}), TableCard(0, {}, CardSpecialType::HazardShark)};
    // Neither 9 nor 11 fits the 5, so the Tornado has to be drawn.
    level.bottomCards = {StockCard(5), StockCard(0, K::Tornado)};
    engine::RandomSource random(8);
    const DealResult r = PlayDeal(level, 1, random);
    EXPECT_FALSE(r.cleared);
    EXPECT_EQ(r.tableLeft, 1);  // the lock, with no key anywhere
    // Both extra cards are spent before the deal is given up, though neither can move the lock.
    EXPECT_EQ(r.extraBought, 2);
}

TEST(PlayDealTest, AVineTakesOneExtraValidTap) {
    // The first valid tap flings the 8 away; the empty pile turns the 10 from the stock, on
    // which the 9 (now a plain card) plays.
    LevelData level;
    level.showCards = {TableCard(9, {}, CardSpecialType::HazardTrap)};
    level.bottomCards = {StockCard(8), StockCard(10), StockCard(3)};
    engine::RandomSource random(1);
    const DealResult r = PlayDeal(level, 1, random);
    EXPECT_TRUE(r.cleared);
    EXPECT_EQ(r.stockLeft, 1);
    // Two taps for one card: one to free it of the vine, one to play it. The 3 stays in the stock.
    EXPECT_EQ(r.moves, 2);
}

TEST(PlayDealTest, ExtraCardsAreBoughtTwiceThenThePlayerGivesUp) {
    // A wild on the table with no wild anywhere is never playable once the pile has a card.
    LevelData level;
    level.showCards = {TableCard(0, {}, CardSpecialType::Wild), TableCard(0, {})};
    const PlayStats stats = PlayDeals(level, 1, 10, 4);
    EXPECT_EQ(stats.cleared, 0);
    engine::RandomSource random(2);
    const DealResult r = PlayDeal(level, 1, random);
    EXPECT_EQ(r.extraBought, 2);
    // The stock is used up as well before the player gives up.
    EXPECT_EQ(r.stockLeft, 0);
}

TEST(PlayDealsTest, TheSameSeedPlaysTheSameDeals) {
    LevelData level;
    // Two layers of six: card i is covered by card i + 6, so card 0 waits for card 6.
    for (int i = 0; i < 12; ++i)
        level.showCards.push_back(TableCard(0, i < 6 ? std::vector<int>{i + 6} : std::vector<int>{}));
    const PlayStats a = PlayDeals(level, 40, 100, 17);
    const PlayStats b = PlayDeals(level, 40, 100, 17);
    EXPECT_EQ(a.cleared, b.cleared);
    EXPECT_EQ(a.clearedWithoutExtra, b.clearedWithoutExtra);
    // Strictly between 0 and 100 means that deals within one run differ; otherwise the equal
    // counts above would prove little.
    EXPECT_GT(a.cleared, 0);
    EXPECT_LT(a.cleared, 100);
    // With the last argument true, the run counts no more than one cleared deal.
    const PlayStats first = PlayDeals(level, 40, 100, 17, true);
    EXPECT_EQ(first.cleared, 1);
    EXPECT_LE(first.deals, 100);
}

}  // namespace
}  // namespace levels
