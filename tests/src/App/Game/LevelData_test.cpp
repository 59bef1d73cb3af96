/*
 * Checks how the text of a level becomes a LevelData record and how that record is written back.
 * Level texts go through LevelMgr::ParseLevel, which reads the fields, gives missing or ill-typed
 * ones their defaults and then works out the played kind of each table card from its stored kind.
 * Stock entries skip that last step, a difference that several tests rely on. The remaining tests
 * look at the names of enum values and at the played-kind property directly.
 */
#include "src/App/Game/LevelData.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "src/App/Game/LevelMgr.h"

namespace {

using Game::CardColor;
using Game::CardNumType;
using Game::CardSpecialType;
using Game::LevelData;
using Game::LevelMgr;
using Game::MyCardSpecialType;

// A refused text fails the test but still yields an empty level, so the caller can go on without
// reading an empty optional.
LevelData Parse(const std::string& json) {
    auto level = LevelMgr::ParseLevel(json);
    EXPECT_TRUE(level.has_value()) << json;
    return level.value_or(LevelData{});
}

// Takes both kinds as plain numbers, so that a test can store values for which the enums have no
// member.
std::string OneTableCard(int cardSpecialType, int myCardSpecialType) {
    return R"({"showCards":[{"cardTypeData":{"cardType":5,"cardColor":1,"cardSpecialType":)" +
           std::to_string(cardSpecialType) + R"(,"myCardSpecialType":)" + std::to_string(myCardSpecialType) +
           R"(},"pos_x":0,"pos_y":0,"pos_z":0,"rot_z":0,"upCards":[]}],"bottomCards":[]})";
}

TEST(LevelDataTest, TableCardsPlayAsTheKindTheirStoredKindMapsTo) {
    struct Case {
        int stored;
        MyCardSpecialType plays;
    };
    const Case cases[] = {
        {0, MyCardSpecialType::Normal},   // None
        {1, MyCardSpecialType::Wild},     // Wild
        {2, MyCardSpecialType::Normal},   // NormalBonus
        {3, MyCardSpecialType::Vine},     // HazardTrap
        {4, MyCardSpecialType::Normal},   // no member
        {5, MyCardSpecialType::Normal},   // HazardDynamite
        {6, MyCardSpecialType::Lock},     // HazardShark
        {7, MyCardSpecialType::Key},      // HazardSharkBait
        {8, MyCardSpecialType::Normal},   // HazardBigWave
        {11, MyCardSpecialType::Normal},  // no member
        {14, MyCardSpecialType::Normal},  // HazardIce
        {-3, MyCardSpecialType::Normal}, {2147483647, MyCardSpecialType::Normal},
    };
    for (const auto& c : cases) {
        // A stored played kind is overwritten, whatever it says.
        const LevelData level = Parse(OneTableCard(c.stored, 6));
        ASSERT_EQ(level.showCards.size(), 1u);
        EXPECT_EQ(level.showCards[0].cardTypeData.myCardSpecialType, c.plays) << c.stored;
        // Only the played kind is worked out; the stored one keeps its number, even -3 or
        // 2147483647, so nothing from the file is lost.
        EXPECT_EQ(static_cast<int>(level.showCards[0].cardTypeData.cardSpecialType), c.stored);
    }
}

TEST(LevelDataTest, StockEntriesKeepTheirStoredKind) {
    const LevelData level = Parse(R"({"showCards":[],"bottomCards":[
        {"cardType":0,"cardColor":0,"cardSpecialType":0,"myCardSpecialType":3},
        {"cardType":12,"cardColor":3,"cardSpecialType":6},
        {"cardType":1}]})");
    ASSERT_EQ(level.bottomCards.size(), 3u);
    // For a stock entry the number 3 is read directly as a played kind, Tornado. As the stored
    // kind of a table card the same number would become Vine.
    EXPECT_EQ(level.bottomCards[0].myCardSpecialType, MyCardSpecialType::Tornado);
    // Absent: Normal, even with a stored file kind that would make a table card a lock.
    EXPECT_EQ(level.bottomCards[1].myCardSpecialType, MyCardSpecialType::Normal);
    EXPECT_EQ(level.bottomCards[1].cardType, CardNumType::Queen);
    EXPECT_EQ(level.bottomCards[1].cardColor, CardColor::Diamond);
    // This entry gives nothing but a rank, so its colour falls back to Spade.
    EXPECT_EQ(level.bottomCards[2].cardColor, CardColor::Spade);
}

TEST(LevelDataTest, PositionAndTiltAreInWorldUnitsAndDegrees) {
    const LevelData level = Parse(R"({"showCards":[{"cardTypeData":{},"pos_x":1250,"pos_y":-2500,"pos_z":0,
        "rot_z":1050,"upCards":[]}],"bottomCards":[]})");
    ASSERT_EQ(level.showCards.size(), 1u);
    const auto& card = level.showCards[0];
    // Positions are stored in thousandths and the tilt in hundredths: 1250 reads as 1.25 units and
    // 1050 as 10.5 degrees.
    EXPECT_FLOAT_EQ(card.Pos().x, 1.25f);
    EXPECT_FLOAT_EQ(card.Pos().y, -2.5f);
    EXPECT_FLOAT_EQ(card.Pos().z, 0.0f);
    EXPECT_EQ(&card.Pos(), &card.Pos());  // made once, kept in the record
    EXPECT_FLOAT_EQ(card.Rot_Z(), 10.5f);
}

TEST(LevelDataTest, MissingListsReadAsEmpty) {
    {
        const LevelData level = Parse(R"({"bottomCards":[{"cardType":3}]})");
        EXPECT_TRUE(level.showCards.empty());
        EXPECT_EQ(level.bottomCards.size(), 1u);
    }
    {
        const LevelData level = Parse(R"({"showCards":[{"cardTypeData":{"cardType":2},"pos_x":10}]})");
        ASSERT_EQ(level.showCards.size(), 1u);
        EXPECT_TRUE(level.showCards[0].upCards.empty());
        EXPECT_TRUE(level.showCards[0].downCards.empty());
        EXPECT_TRUE(level.bottomCards.empty());
        EXPECT_EQ(level.showCards[0].cardTypeData.cardType, CardNumType::Two);
    }
    // An object without members is still a level, equal to a default one, and is not refused.
    EXPECT_EQ(Parse("{}"), LevelData{});
}

TEST(LevelDataTest, FieldsOfTheWrongTypeKeepTheirDefaults) {
    engine::LogCapture log;
    // A bad field costs only that field: the rest of the card, the next card and the level as a
    // whole are still read.
    const LevelData level = Parse(R"({"unknownMember":1,"showCards":[
        {"cardTypeData":{"cardType":"King","cardColor":2.5,"cardSpecialType":1},
         "pos_x":"far","pos_y":1e30,"pos_z":-700,"rot_z":3.0,"upCards":[1,1e30],"downCards":[0,"x"]},
        {"cardTypeData":{"cardType":13},"upCards":[0,2]}],
        "bottomCards":"none"})");
    ASSERT_EQ(level.showCards.size(), 2u);
    const auto& first = level.showCards[0];
    EXPECT_EQ(first.cardTypeData.cardType, CardNumType::Random);
    EXPECT_EQ(first.cardTypeData.cardColor, CardColor::Spade);
    // The stored kind beside the two bad fields is valid, so it is still turned into its played
    // kind.
    EXPECT_EQ(first.cardTypeData.myCardSpecialType, MyCardSpecialType::Wild);
    EXPECT_EQ(first.pos_x, 0);
    // 1e30 is a number but does not fit an int, so it is treated like a wrong type and not cut
    // down to some other value.
    EXPECT_EQ(first.pos_y, 0);
    EXPECT_EQ(first.pos_z, -700);
    // 3.0 has no fraction and is accepted as 3, whereas the 2.5 given as a colour is refused.
    EXPECT_EQ(first.rot_z, 3);
    // One bad element empties the whole list: [1,1e30] does not become {1}. A list with a gap
    // would give a wrong idea of which cards cover this one.
    EXPECT_TRUE(first.upCards.empty());
    EXPECT_TRUE(first.downCards.empty());
    EXPECT_EQ(level.showCards[1].upCards, (std::vector<int>{0, 2}));
    EXPECT_TRUE(level.bottomCards.empty());
    // One warning for each bad field: cardType, cardColor, pos_x, pos_y, upCards, downCards and
    // bottomCards make seven.
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 7u);
}

TEST(LevelDataTest, TextsThatAreNoLevelObjectAreRefused) {
    engine::LogCapture log;
    // The array and the bare number are valid JSON, yet they are refused because a level has to be
    // an object.
    for (const char* text : {"", "not json", "[1,2]", "42", R"({"showCards":[})"})
        EXPECT_FALSE(LevelMgr::ParseLevel(text).has_value()) << text;
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 5u);
}

TEST(LevelDataTest, WritingAndReadingBackGivesTheSameRecord) {
    LevelData level;
    Game::LevelCardData card;
    // Reading works out the played kind again, so the record must already hold a matching pair,
    // HazardTrap with Vine. Any other pair would come back changed and the comparison would fail.
    card.cardTypeData = {CardNumType::Jack, CardColor::Club, CardSpecialType::HazardTrap,
                         MyCardSpecialType::Vine};
    card.pos_x = -1500;
    card.pos_y = 3200;
    card.pos_z = -1400;
    card.rot_z = -1500;
    card.upCards = {1};
    card.downCards = {};
    level.showCards.push_back(card);
    card.cardTypeData = {CardNumType::Random, CardColor::Heart, CardSpecialType::None,
                         MyCardSpecialType::Normal};
    card.upCards = {};
    card.downCards = {0};
    level.showCards.push_back(card);
    // A stock entry may pair None with Clear_3, because its played kind is stored and read as it
    // stands.
    level.bottomCards.push_back(
        {CardNumType::Ace, CardColor::Spade, CardSpecialType::None, MyCardSpecialType::Clear_3});
    EXPECT_EQ(Parse(engine::DumpJson(engine::Json(level))), level);
}

TEST(LevelDataTest, NamesOfValuesWithoutAMemberAreTheirNumbers) {
    EXPECT_EQ(Game::MemberName(MyCardSpecialType::Clear_3), "Clear_3");
    EXPECT_EQ(Game::MemberName(CardSpecialType::HazardSharkBait), "HazardSharkBait");
    EXPECT_EQ(Game::MemberName(CardNumType::Queen), "Queen");
    EXPECT_EQ(Game::MemberName(CardColor::Diamond), "Diamond");
    EXPECT_EQ(Game::MemberName(Game::CardStateType::Props), "Props");
    // A cast can put a number without a member into an enum, and files can hold such numbers too;
    // the name is then the number in decimal, sign included.
    EXPECT_EQ(Game::MemberName(static_cast<MyCardSpecialType>(7)), "7");
    EXPECT_EQ(Game::MemberName(static_cast<CardSpecialType>(4)), "4");
    EXPECT_EQ(Game::MemberName(static_cast<CardNumType>(-1)), "-1");
    EXPECT_EQ(Game::MemberName(static_cast<CardColor>(2147483647)), "2147483647");
}

TEST(LevelDataTest, TheSpecialKindPropertyIsThePlayedKind) {
    Game::LevelCardTypeData data;
    data.cardSpecialType = CardSpecialType::HazardShark;
    // The setter changes only the played kind. The stored HazardShark stays, so
    // InitSetMyCardSpecialType can still work out Lock from it and replace the Tornado.
    data.CardSpecialType(MyCardSpecialType::Tornado);
    EXPECT_EQ(data.myCardSpecialType, MyCardSpecialType::Tornado);
    data.InitSetMyCardSpecialType();
    EXPECT_EQ(data.CardSpecialType(), MyCardSpecialType::Lock);
}

}  // namespace
