/*
 * Checks the texts made from large numbers: short forms with a unit letter, digits grouped by
 * commas, and fixed decimals. Tables pair each input with its exact text, mostly at the edges
 * where the unit or the rounding changes. Short forms keep up to four significant digits and drop
 * trailing zeros.
 */
#include "src/Common/BigIntegerFormatter.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Common::BigIntegerFormatter;
using engine::BigInt;

// Multiplies exact integers, so values beyond 64 bits such as 10^24 carry no floating-point error.
BigInt Pow10(int n) {
    BigInt v = 1;
    for (int i = 0; i < n; ++i) v *= 10;
    return v;
}

TEST(BigIntegerFormatterTest, ShortFormsOfLongs) {
    struct Case {
        int64_t value;
        const char* text;
    };
    // The unit is chosen before rounding. 123456 becomes 123.456 thousand and then 123.5K; 999999
    // becomes 999.999 thousand, which rounds to 1000K and not to 1M.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {-5000, "-5000"},  // below 1000: in full
        {1000, "1K"},
        {1234, "1.234K"},
        {1500, "1.5K"},
        {12340, "12.34K"},
        {123456, "123.5K"},
        {999999, "1000K"},  // the rounded number stays with the lower unit
        {1000000, "1M"},
        {2500000, "2.5M"},
        {1062500, "1.063M"},  // an exact half rounds away from zero
        {9000000000000000000, "9E"},
        {INT64_MAX, "9.223E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(BigIntegerFormatter::ToStr(c.value), c.text);
    }
    EXPECT_EQ(BigIntegerFormatter::IntToStr(123456), "123.5K");
    // Written as a subtraction because the literal 2147483648 does not fit in an int.
    EXPECT_EQ(BigIntegerFormatter::IntToStr(-2147483647 - 1), "-2147483648");
}

TEST(BigIntegerFormatterTest, ShortFormsOfBigIntegers) {
    struct Case {
        BigInt value;
        const char* text;
    };
    // Negative values are shortened here, unlike in the 64-bit overload: -1500 gives -1.5K. Y is
    // the last unit, so from 10^27 on the number before it just grows.
    const Case cases[] = {
        {BigInt(0), "0"},         {BigInt(999), "999"},    {BigInt(-999), "-999"}, {BigInt(-1500), "-1.5K"},
        {BigInt(1234), "1.234K"}, {Pow10(24), "1Y"},       {Pow10(27), "1000Y"},   {Pow10(30), "1000000Y"},
        {Pow10(21) * 45, "45Z"},  {-Pow10(12) * 3, "-3T"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::ToDecimalString(c.value));
        EXPECT_EQ(BigIntegerFormatter::ToStr(c.value), c.text);
    }
    // Far beyond a double: no crash, a text all the same.
    EXPECT_FALSE(BigIntegerFormatter::ToStr(Pow10(400)).empty());
}

TEST(BigIntegerFormatterTest, CommasBetweenGroupsOfThree) {
    EXPECT_EQ(BigIntegerFormatter::FormatWithCommas(BigInt(0)), "0");
    EXPECT_EQ(BigIntegerFormatter::FormatWithCommas(BigInt(999)), "999");
    EXPECT_EQ(BigIntegerFormatter::FormatWithCommas(BigInt(1000)), "1,000");
    EXPECT_EQ(BigIntegerFormatter::FormatWithCommas(BigInt(-1234567)), "-1,234,567");
    EXPECT_EQ(BigIntegerFormatter::FormatWithCommas(Pow10(24)), "1,000,000,000,000,000,000,000,000");
}

TEST(BigIntegerFormatterTest, FixedDecimals) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // The double nearest to 1.005 lies slightly below it, yet 1.01 is expected: rounding follows
    // the decimal digits, with halves going away from zero. A negative value that rounds to zero
    // loses its sign.
    const Case cases[] = {
        {1.2345, 3, "1.235"}, {1.005, 2, "1.01"},    {0.0004, 3, "0.000"},
        {0.0005, 3, "0.001"}, {999.99, 1, "1000.0"}, {-1.5, 0, "-2"},
        {-0.0001, 2, "0.00"}, {12.0, 2, "12.00"},    {123456789.0, 1, "123456789.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(BigIntegerFormatter::FormatFixed(c.value, c.decimals), c.text);
    }
    EXPECT_EQ(BigIntegerFormatter::FormatFixed(std::numeric_limits<double>::infinity(), 1), "Infinity");
}

}  // namespace
