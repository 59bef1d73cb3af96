/*
 * Checks the simulated player from its smallest rules up to whole runs: the size of a computed
 * stock, which card goes on which, single deals on tiny hand-built levels, then many deals in a
 * row. TableCard and StockCard build those levels, with ranks mostly chosen so that one line of
 * play is possible. The deal tests then read the counters of the result (stock left, extra cards
 * bought, moves), which show how a deal went and not just whether it was cleared. Seeds are passed
 * in, so a failure can be repeated.
 */
#include "tools/levels/Playthrough.h"

#include <gtest/gtest.h>

namespace levels {
namespace {

using K = MyCardSpecialType;

TEST(ComputedStockSizeTest, ShrinksWithTheLevel) {
    struct Case {
        int cards, level, stock;
    };
    // Levels 200 and 301 both give 15 for 30 cards, so the size stops falling at some point. One
    // card at level 1 gives 0: a computed stock can be empty although the table is not.
    const Case cases[] = {{30, 1, 28}, {30, 50, 25}, {30, 100, 21}, {30, 200, 15}, {30, 301, 15},
                          {0, 1, 0},   {1, 1, 0},    {10, 1, 9},    {40, 150, 24}};
    for (const auto& c : cases)
        EXPECT_EQ(ComputedStockSize(c.cards, c.level), c.stock) << c.cards << " cards, level " << c.level;
}

TEST(IsAdjacentTest, RanksWildsLocksAndKeys) {
    struct Case {
        const char* name;
        K kind;
        int rank;
        bool pileEmpty;
        K topKind;
        int topRank;
        bool adjacent;
    };
    // Ranks run from 1 to 13 and wrap, so 1 and 13 are neighbours but 2 and 13 are not. A wild is
    // generous only as the top card: it takes numbers and wilds, while a wild played on a number
    // is refused. In the empty-pile rows the top kind and rank are mere fillers.
    const Case cases[] = {
        {"one above", K::Normal, 6, false, K::Normal, 5, true},
        {"one below", K::Normal, 4, false, K::Normal, 5, true},
        {"same rank", K::Normal, 5, false, K::Normal, 5, false},
        {"two apart", K::Normal, 7, false, K::Normal, 5, false},
        {"ace on king", K::Normal, 1, false, K::Normal, 13, true},
        {"queen on king", K::Normal, 12, false, K::Normal, 13, true},
        {"two on king", K::Normal, 2, false, K::Normal, 13, false},
        {"king on ace", K::Normal, 13, false, K::Normal, 1, true},
        {"vine counts its rank", K::Vine, 9, false, K::Normal, 8, true},
        {"anything on a wild", K::Normal, 9, false, K::Wild, 0, true},
        {"wild on a wild", K::Wild, 0, false, K::Wild, 0, true},
        {"lock refused on a wild", K::Lock, 0, false, K::Wild, 0, false},
        {"key refused on a wild", K::Key, 0, false, K::Wild, 0, false},
        {"wild refused on a number", K::Wild, 0, false, K::Normal, 4, false},
        {"lock refused on a number", K::Lock, 0, false, K::Normal, 4, false},
        {"empty pile takes a lock", K::Lock, 0, true, K::Normal, 0, true},
        {"empty pile takes a wild", K::Wild, 0, true, K::Normal, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAdjacent(c.kind, c.rank, c.pileEmpty, c.topKind, c.topRank), c.adjacent) << c.name;
}

// `up` holds the indexes in showCards of the cards lying over this one, which must go before it
// can be played. Table cards use the CardSpecialType numbering, stock cards the MyCardSpecialType
// one, so the two helpers take different enums.
LevelCardData TableCard(int rank, std::vector<int> up, CardSpecialType kind = CardSpecialType::None) {
    LevelCardData card;
    card.cardTypeData.cardType = rank;
    card.cardTypeData.cardSpecialType = static_cast<int>(kind);
    card.upCards = std::move(up);
    return card;
}

LevelCardTypeData StockCard(int rank, K kind = K::Normal) {
    // Filled by position: rank first, kind last. Reordering the integer fields of
    // LevelCardTypeData would still compile and put these values in the wrong places.
    return {rank, 0, 0, static_cast<int>(kind)};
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
