/*
 * Deals levels through Dealer and checks the table and stock that come back. ReadLevel turns a
 * level file into LevelData and Describe flattens a whole Deal into one line of text, so the
 * golden and same-seed tests compare complete deals as strings. The other deal tests build
 * LevelData by hand and look at single cards. The dealer draws from the RandomSource it is given,
 * so a fixed seed makes a deal repeatable.
 */
#include "src/App/Game/Dealer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "src/App/Game/CardRules.h"

namespace {

using Game::CardNumType;
using Game::Deal;
using Game::Dealer;
using Game::LevelData;
using K = Game::MyCardSpecialType;

// Gives nullopt both when the file can't be opened and when FromJsonSafe yields no level, so
// callers have to test the result before dereferencing it.
std::optional<LevelData> ReadLevel(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    auto level = engine::FromJsonSafe<LevelData>(engine::Json::parse(text.str()));
    if (level) level->NormaliseTableCards();
    return level;
}

// Rank, suit letter and a kind mark: "12H", "0S*lock" (a stored Random stays 0).
std::string Describe(const Game::DealtCard& c) {
    // The mask keeps the index within 0 to 3, so the lookup stays inside the four letters: suit 1
    // reads H, and a stray 5 would read H as well.
    std::string s = std::to_string(static_cast<int>(c.cardType)) + "SHCD"[static_cast<int>(c.cardColor) & 3];
    if (c.kind != K::Normal) s += "*" + Game::MemberName(c.kind);
    return s;
}

std::string Describe(const Deal& deal) {
    std::string out = "table";
    for (const auto& c : deal.table) out += " " + Describe(c);
    out += " | stock";
    for (const auto& c : deal.stock) out += " " + Describe(c);
    return out;
}

// Golden deals: these level files (the level tool's golden ones) dealt from seed 20240 as levels
// of their own number. A change here means every seeded run deals differently: change the text
// only when the deal is meant to change.
TEST(DealerTest, GoldenDealsUnderASeed) {
    struct Case {
        int level;
        const char* deal;
    };
    const Case cases[] = {
        {1, "table 7C 5S 6C 9S 3C 4D 6D 7S 8C 2S | stock 5D 1C 0D 0S 0D 0H 0H 0H 0D"},
        {21,
         "table 1C*Lock 11S 13C 12S 8C*Key 4D 3D 10S 7C*Vine 9S 6D 5C 2D 1D 11H"
         " | stock 6C 2D 13D 10S 12H 3H 1H 11C 9H 4S 5D 8S 7C"},
        {33,
         "table 1C 11S 13C 12S 8C 4D 3D 10S 7C 9S 6D 5C 2D 1D*Wild 11H 6C 5D 4D 7S 12H 9H 2H 10C 3H"
         " | stock 0S 0D 0S 0C 0H 0S 0H 0D 0C 0S 0C 0S 0H 0S 0S 0S 0C*Wild 0S*Wild 0C 0C 0S 0C 0H"},
    };
    for (const auto& c : cases) {
        const auto level =
            ReadLevel(std::string(COVE_LEVELS_GOLDEN) + "/Level_" + std::to_string(c.level) + ".json");
        // An ASSERT, because the level is dereferenced below; the first unreadable file ends the
        // whole test and names its level.
        ASSERT_TRUE(level) << c.level;
        // A fresh source and dealer for each case, so the text expected for level 21 doesn't
        // depend on how many draws level 1 made before it.
        engine::RandomSource random(20240);
        Dealer dealer(random);
        EXPECT_EQ(Describe(dealer.DealLevel(*level, c.level)), c.deal) << "level " << c.level;
    }
}

TEST(DealerTest, StoredRanksStayRandomRanksUseAllThirteenFirst) {
    LevelData level;
    // Fourteen cards with one stored rank leave thirteen random ones, exactly one full set of
    // ranks.
    level.showCards.resize(14);
    level.showCards[3].cardTypeData.cardType = CardNumType::Queen;
    engine::RandomSource random(3);
    Dealer dealer(random);
    const Deal deal = dealer.DealLevel(level, 1);
    ASSERT_EQ(deal.table.size(), 14u);
    EXPECT_EQ(deal.table[3].cardType, CardNumType::Queen);
    std::set<int> first;
    for (int i = 0; i < 14; ++i)
        if (i != 3) first.insert(static_cast<int>(deal.table[i].cardType));
    // Thirteen different ranks from the other thirteen cards must include a Queen, so the stored
    // Queen at index 3 doesn't use up the one in the random set.
    EXPECT_EQ(first.size(), 13u);
    // No preset stock: the computed size, every card drawn, kind Normal.
    ASSERT_EQ(static_cast<int>(deal.stock.size()), Game::StockSize(14, 1));
    for (const auto& c : deal.stock) {
        EXPECT_NE(c.cardType, CardNumType::Random);
        EXPECT_EQ(c.kind, K::Normal);
    }
}

TEST(DealerTest, APresetStockIsDealtInOrderWithItsKinds) {
    LevelData level;
    level.showCards.resize(2);
    Game::LevelCardTypeData five, random, tornado;
    five.cardType = CardNumType::Five;
    tornado.myCardSpecialType = K::Tornado;
    // A preset list sets the stock's length too: three entries give three cards.
    level.bottomCards = {five, random, tornado};
    engine::RandomSource source(9);
    Dealer dealer(source);
    const Deal deal = dealer.DealLevel(level, 250);
    ASSERT_EQ(deal.stock.size(), 3u);
    EXPECT_EQ(deal.stock[0].cardType, CardNumType::Five);
    EXPECT_EQ(deal.stock[1].cardType, CardNumType::Random);  // the card view draws it
    EXPECT_EQ(deal.stock[2].kind, K::Tornado);
}

TEST(DealerTest, TheSameSeedDealsTheSame) {
    LevelData level;
    level.showCards.resize(30);
    // Two separate sources share seed 77, so the second deal can't be shifted by the draws of the
    // first. Seed 78 shows that the source really matters; with 30 random cards a chance match is
    // very unlikely.
    engine::RandomSource a(77), b(77), c(78);
    const Deal one = Dealer(a).DealLevel(level, 40);
    const Deal two = Dealer(b).DealLevel(level, 40);
    const Deal other = Dealer(c).DealLevel(level, 40);
    EXPECT_EQ(Describe(one), Describe(two));
    EXPECT_NE(Describe(one), Describe(other));
}

TEST(DealerTest, BoostersBecomeTheirCardsCentredOnTheAnchor) {
    EXPECT_EQ(Dealer::BoosterKind(Game::PregamePropsType::PregameProps_0), K::Wild);
    EXPECT_EQ(Dealer::BoosterKind(Game::PregamePropsType::PregameProps_1), K::Clear_3);
    EXPECT_EQ(Dealer::BoosterKind(Game::PregamePropsType::PregameProps_2), K::Tornado);
    EXPECT_FLOAT_EQ(Dealer::BoosterOffset(0, 1).x, 0.0f);
    // Cards stand 1.05 apart, centred on zero: two cards lie at -0.525 and 0.525, three at -1.05,
    // 0 and 1.05. With an anchor at 5 the outer two of three come to 3.95 and 6.05.
    EXPECT_FLOAT_EQ(Dealer::BoosterOffset(0, 2).x, -0.525f);
    EXPECT_FLOAT_EQ(Dealer::BoosterOffset(1, 2).x, 0.525f);
    EXPECT_FLOAT_EQ(Dealer::BoosterOffset(0, 3).x + 5.0f, 3.95f);
    EXPECT_FLOAT_EQ(Dealer::BoosterOffset(2, 3).x + 5.0f, 6.05f);
}

}  // namespace
