#include "src/App/Game/CardRules.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using Game::CardSpecialType;
using Game::MyCardSpecialType;
using Game::PileCard;
using K = MyCardSpecialType;

TEST(CardRulesTest, RanksNextToEachOtherIgnoringSuitKingAndAceMeet) {
    struct Case {
        int r, t;
        bool adjacent;
    } cases[] = {
        {1, 13, true},  {13, 1, true}, {12, 13, true}, {13, 12, true}, {5, 6, true},
        {2, 13, false}, {5, 5, false}, {5, 7, false},  {1, 12, false}, {13, 13, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Game::IsRankAdjacent(c.r, c.t), c.adjacent) << c.r << "," << c.t;
}

TEST(CardRulesTest, WhatMayGoOnTheDiscardTop) {
    struct Case {
        const char* name;
        PileCard card;
        bool pileEmpty;
        PileCard top;
        bool allowed;
    };
    const Case cases[] = {
        {"one above", {K::Normal, 6}, false, {K::Normal, 5}, true},
        {"one below", {K::Normal, 4}, false, {K::Normal, 5}, true},
        {"same rank", {K::Normal, 5}, false, {K::Normal, 5}, false},
        {"two apart", {K::Normal, 7}, false, {K::Normal, 5}, false},
        {"ace on king", {K::Normal, 1}, false, {K::Normal, 13}, true},
        {"queen on king", {K::Normal, 12}, false, {K::Normal, 13}, true},
        {"two on king", {K::Normal, 2}, false, {K::Normal, 13}, false},
        {"king on ace", {K::Normal, 13}, false, {K::Normal, 1}, true},
        {"a vine counts its rank", {K::Vine, 9}, false, {K::Normal, 8}, true},
        {"onto a vine's rank", {K::Normal, 9}, false, {K::Vine, 10}, true},
        {"anything on a wild", {K::Normal, 9}, false, {K::Wild, 0}, true},
        {"wild on a wild", {K::Wild, 0}, false, {K::Wild, 0}, true},
        {"lock refused on a wild", {K::Lock, 0}, false, {K::Wild, 0}, false},
        {"key refused on a wild", {K::Key, 0}, false, {K::Wild, 0}, false},
        {"wild refused on a number", {K::Wild, 0}, false, {K::Normal, 4}, false},
        {"lock refused on a number", {K::Lock, 0}, false, {K::Normal, 4}, false},
        {"a wild's leftover rank is no rank", {K::Wild, 5}, false, {K::Normal, 4}, false},
        {"empty pile takes a lock", {K::Lock, 0}, true, {}, true},
        {"empty pile takes a key", {K::Key, 0}, true, {}, true},
        {"empty pile takes a wild", {K::Wild, 0}, true, {}, true},
        {"empty pile takes any rank", {K::Normal, 7}, true, {}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Game::MayGoOnDiscard(c.card, c.pileEmpty ? nullptr : &c.top), c.allowed) << c.name;
}

TEST(CardRulesTest, StockSizeShrinksWithTheLevel) {
    struct Case {
        int cards, level, stock;
    } cases[] = {
        {30, 1, 28}, {30, 50, 25}, {30, 100, 21}, {30, 200, 15}, {30, 301, 15}, {30, 350, 15},
        {0, 1, 0},   {1, 1, 0},    {10, 1, 9},    {40, 150, 24}, {30, 0, 28},   {30, -5, 28},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Game::StockSize(c.cards, c.level), c.stock) << c.cards << " cards, level " << c.level;
}

TEST(CardRulesTest, TableKindsFromTheFileVocabulary) {
    struct Case {
        int stored;
        K plays;
    } cases[] = {{0, K::Normal}, {1, K::Wild},    {2, K::Normal},  {3, K::Vine},
                 {4, K::Normal}, {5, K::Normal},  {6, K::Lock},    {7, K::Key},
                 {8, K::Normal}, {14, K::Normal}, {99, K::Normal}, {-1, K::Normal}};
    for (const auto& c : cases)
        EXPECT_EQ(Game::TableCardKind(static_cast<CardSpecialType>(c.stored)), c.plays) << c.stored;
    // The writer's kind for every kind a table card can have reads back as that kind.
    for (auto kind : {K::Normal, K::Wild, K::Vine, K::Lock, K::Key})
        EXPECT_EQ(Game::TableCardKind(Game::FileKindFor(kind)), kind) << Game::MemberName(kind);
    for (auto kind : {K::Clear_3, K::Tornado}) EXPECT_EQ(Game::FileKindFor(kind), CardSpecialType::None);
    for (auto kind : {K::Normal, K::Vine}) EXPECT_TRUE(Game::IsNumberKind(kind));
    for (auto kind : {K::Wild, K::Clear_3, K::Tornado, K::Lock, K::Key})
        EXPECT_FALSE(Game::IsNumberKind(kind));
}

TEST(CardRulesTest, EveryThirteenDrawsFromAPoolAreAPermutation) {
    engine::RandomSource random(11);
    std::vector<int> pool;
    Game::FillRankPool(pool, random);
    EXPECT_EQ(pool.size(), 13u);
    for (int run = 0; run < 3; ++run) {  // the third run refills the pool twice over
        std::set<int> ranks;
        for (int i = 0; i < 13; ++i) ranks.insert(Game::DrawRank(pool, random));
        EXPECT_EQ(ranks.size(), 13u) << run;
        EXPECT_EQ(*ranks.begin(), 1);
        EXPECT_EQ(*ranks.rbegin(), 13);
    }
    // The same seed gives the same order.
    engine::RandomSource a(5), b(5);
    std::vector<int> pa, pb;
    Game::FillRankPool(pa, a);
    Game::FillRankPool(pb, b);
    EXPECT_EQ(pa, pb);
}

TEST(TableCoverTest, CardsAreUncoveredWhenNothingListedOnThemIsLeft) {
    // 0 lies under 1 and 2; 1 names itself; 2 names a card that doesn't exist and 1 twice.
    Game::TableCover cover({{1, 2}, {1}, {9, -1, 1, 1}, {}});
    struct Case {
        const char* name;
        std::vector<int> removed;
        std::vector<bool> uncovered;
    };
    const Case cases[] = {
        {"all on the table", {}, {false, false, false, true}},
        {"a card on itself stays covered while it lies there", {2}, {false, false, false, true}},
        {"taking 1 frees 2 (both entries) and leaves 0 under 2", {1}, {false, true, true, true}},
        {"taking 1 and 2 frees 0", {1, 2}, {true, true, true, true}},
        {"taking a card twice counts once", {1, 1}, {false, true, true, true}},
        {"indices outside the table are ignored", {7, -3}, {false, false, false, true}},
    };
    for (const auto& c : cases) {
        Game::TableCover t = cover;
        for (int r : c.removed) t.Remove(r);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(t.IsUncovered(i), c.uncovered[i]) << c.name << ", card " << i;
    }
    EXPECT_TRUE(cover.IsUncovered(42));
    EXPECT_FALSE(cover.IsOnTable(42));
    EXPECT_EQ(cover.CoverCount(2), 2);
    EXPECT_EQ(std::vector<int>(cover.CoveredBy(1).begin(), cover.CoveredBy(1).end()),
              (std::vector<int>{0, 1, 2, 2}));
}

TEST(TableCoverTest, PuttingACardBackCoversAgain) {
    Game::TableCover cover({{1}, {}});
    cover.Remove(1);
    EXPECT_TRUE(cover.IsUncovered(0));
    cover.Restore(1);
    cover.Restore(1);  // already back: no second count
    EXPECT_FALSE(cover.IsUncovered(0));
    EXPECT_EQ(cover.CoverCount(0), 1);
    cover.Remove(1);
    EXPECT_TRUE(cover.IsUncovered(0));
}

}  // namespace
