/*
 * Checks that decimal text turns into big integers and back without loss, that malformed or
 * overlong text gives an empty result instead of an exception, and that arithmetic carries past 64
 * bits.
 */
#include "engine/util/BigInt.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(BigIntTest, ParsesDecimalTextOfAnySize) {
    struct Case {
        std::string_view text;
        std::string_view decimal;
    };
    const Case cases[] = {
        {"0", "0"},
        {"-0", "0"},
        {" +42 ", "42"},
        {"000123", "123"},
        {"-9223372036854775809", "-9223372036854775809"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
        {"1000000000", "1000000000"},  // exactly one full chunk plus one digit
    };
    for (const auto& c : cases) {
        auto v = ParseBigInt(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(ToDecimalString(*v), c.decimal);
    }
    // This is 2 to the power 64, one more than a 64-bit unsigned integer holds. Comparing with a
    // shifted value checks the parser without going through ToDecimalString.
    EXPECT_EQ(*ParseBigInt("18446744073709551616"), BigInt(1) << 64);
}

TEST(BigIntTest, RefusesAnythingElseWithoutThrowing) {
    const std::string_view bad[] = {"", " ", "+", "-", "1.5", "1e5", "0x10", "12a", "1 2", "--1", "1,000"};
    for (auto text : bad) EXPECT_FALSE(ParseBigInt(text).has_value()) << text;
    // The limit is inclusive: kBigIntMaxDigits digits parse and one more is refused.
    EXPECT_FALSE(ParseBigInt(std::string(kBigIntMaxDigits + 1, '7')).has_value());
    EXPECT_TRUE(ParseBigInt(std::string(kBigIntMaxDigits, '7')).has_value());
}

TEST(BigIntTest, ArithmeticAndTextRoundTrip) {
    BigInt coins = *ParseBigInt("99999999999999999999");
    coins += 1;
    // Adding 1 to twenty nines carries through every digit and makes the text one digit longer.
    EXPECT_EQ(ToDecimalString(coins), "100000000000000000000");
    EXPECT_EQ(ToDecimalString(-coins * 3), "-300000000000000000000");
    EXPECT_EQ(*ParseBigInt(ToDecimalString(coins * coins)), coins * coins);
}

}  // namespace
}  // namespace engine
