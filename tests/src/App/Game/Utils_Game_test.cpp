/*
 * Checks the stateless conversions that carry a booster from the level-start choice to its goods
 * number and to its special card, along with the names used to look up card pictures and to print
 * enum values. The tests need no fixture and may run in any order, since each only feeds a table
 * of values to static functions. Values outside the enums are part of the contract: conversions
 * keep calculating, while picture and member names fall back to a default or to the number.
 */
#include "src/App/Game/Utils_Game.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using App::AllPropsType;
using Game::CardColor;
using Game::MyCardSpecialType;
using Game::PregamePropsType;
using Game::Utils_Game;

TEST(Utils_GameTest, BoostersConvertBetweenTheirVocabularies) {
    struct Case {
        PregamePropsType booster;
        AllPropsType goods;
        MyCardSpecialType card;
    };
    const Case cases[] = {
        {PregamePropsType::PregameProps_0, AllPropsType::PregameProps_0, MyCardSpecialType::Wild},
        {PregamePropsType::PregameProps_1, AllPropsType::PregameProps_1, MyCardSpecialType::Clear_3},
        {PregamePropsType::PregameProps_2, AllPropsType::PregameProps_2, MyCardSpecialType::Tornado},
    };
    // Goods and booster are converted in both directions, so the two functions must stay exact
    // inverses for the three boosters.
    for (const auto& c : cases) {
        EXPECT_EQ(Utils_Game::ToAllPropsType(c.booster), c.goods);
        EXPECT_EQ(Utils_Game::ToPregamePropsType(c.goods), c.booster);
        EXPECT_EQ(Utils_Game::ToMyCardSpecialType(c.booster), c.card);
        EXPECT_TRUE(Utils_Game::IsPregamePropsType(c.goods));
    }
    // Pins the distance between the two enums: booster 1 is goods 4, so a goods number is the
    // booster's plus 3.
    EXPECT_EQ(static_cast<int>(Utils_Game::ToAllPropsType(PregamePropsType::PregameProps_1)), 4);
    EXPECT_FALSE(Utils_Game::IsPregamePropsType(AllPropsType::Coin));
    EXPECT_FALSE(Utils_Game::IsPregamePropsType(AllPropsType::Diamond));
    // The boosters take goods numbers 3 to 5, which makes 6 the first value above the range.
    EXPECT_FALSE(Utils_Game::IsPregamePropsType(static_cast<AllPropsType>(6)));
}

TEST(Utils_GameTest, OutOfRangeValuesStayPlainArithmetic) {
    EXPECT_EQ(static_cast<int>(Utils_Game::ToAllPropsType(static_cast<PregamePropsType>(7))), 10);
    // Coin is goods number 1, and 1 - 3 gives -2; the caller must ask IsPregamePropsType first if
    // it needs a real booster.
    EXPECT_EQ(static_cast<int>(Utils_Game::ToPregamePropsType(AllPropsType::Coin)), -2);
    // The card type is the booster plus 1, so the largest int has to wrap to the smallest. Signed
    // overflow is undefined in C++, so this result needs arithmetic that wraps by definition.
    EXPECT_EQ(static_cast<int>(Utils_Game::ToMyCardSpecialType(static_cast<PregamePropsType>(INT_MAX))),
              INT_MIN);
    // Wraps the other way: INT_MIN - 1 is INT_MAX, and two steps further down is INT_MAX - 2.
    EXPECT_EQ(static_cast<int>(Utils_Game::ToPregamePropsType(static_cast<AllPropsType>(INT_MIN))),
              INT_MAX - 2);
}

TEST(Utils_GameTest, CardPictureNames) {
    EXPECT_EQ(Utils_Game::GetCardSkinKey(), "Def");
    struct Case {
        CardColor color;
        const char* numColor;
        const char* colorKey;
    };
    // A suit outside the enum, above or below it, gets the same names as Spade, so a picture name
    // is always formed.
    const Case cases[] = {
        {CardColor::Spade, "Black", "a"},          {CardColor::Heart, "Red", "b"},
        {CardColor::Club, "Black", "c"},           {CardColor::Diamond, "Red", "d"},
        {static_cast<CardColor>(9), "Black", "a"}, {static_cast<CardColor>(-1), "Black", "a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils_Game::GetCardNumColorResStr(c.color), c.numColor) << static_cast<int>(c.color);
        EXPECT_EQ(Utils_Game::GetCardColorResStr(c.color), c.colorKey) << static_cast<int>(c.color);
    }
}

TEST(Utils_GameTest, PropsNamesFallBackToTheirNumbers) {
    EXPECT_EQ(Game::MemberName(PregamePropsType::PregameProps_2), "PregameProps_2");
    EXPECT_EQ(Game::MemberName(Game::GoodsType::Diamond), "Diamond");
    EXPECT_EQ(Game::MemberName(Game::MapPriceType::Ads), "Ads");
    // 3 is the first number after the last booster; unnamed values print as signed decimals.
    EXPECT_EQ(Game::MemberName(static_cast<PregamePropsType>(3)), "3");
    EXPECT_EQ(Game::MemberName(static_cast<Game::GoodsType>(-7)), "-7");
    EXPECT_EQ(Game::MemberName(static_cast<Game::MapPriceType>(5)), "5");
}

}  // namespace
