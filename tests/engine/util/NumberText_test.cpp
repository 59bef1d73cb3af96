/*
 * Pins down how numbers are read from and written to text. The parsers return an empty optional
 * for text they reject, so the tables pair each input with either a value or nullopt. The
 * formatters are checked against exact strings, and one test feeds formatted floats back into the
 * parser. The last test repeats a sample of both directions under a comma-decimal locale, which
 * changes process-wide state and therefore has to put it back.
 */
#include "engine/util/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <iostream>
#include <limits>
#include <locale>
#include <optional>
#include <string>

namespace engine {
namespace {

using namespace std::string_view_literals;

TEST(ParseIntTest, AcceptsWhatIntegerParsingAccepts) {
    struct Case {
        std::string_view text;
        std::optional<int32_t> value;
    };
    // Whitespace around the number and one sign directly before the digits are accepted, and a
    // value out of range is rejected rather than saturated. The sv suffix matters for the rows
    // with NUL: "12\0\0"sv has length 4, while a conversion from a plain literal would stop at the
    // first NUL and test nothing new.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {" +5 ", 5},
        {"\t-17\r\n", -17},
        {"-0", 0},
        {"007", 7},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"12\0\0"sv, 12},  // NUL padding after the number
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"12.0", std::nullopt},
        {"1,000", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"- 5", std::nullopt},
        {"5-", std::nullopt},
        {"++5", std::nullopt},
        {"5 5", std::nullopt},
        {"\xef\xbc\x95", std::nullopt},  // fullwidth digit
        {"1\0 "sv, std::nullopt},        // NUL only at the very end
    };
    // The quotes make leading and trailing blanks visible in a failure message.
    for (const auto& c : cases) EXPECT_EQ(ParseInt(c.text), c.value) << "'" << c.text << "'";
}

TEST(ParseIntTest, LongHasTheSameRulesAt64Bits) {
    EXPECT_EQ(ParseLong(" 9223372036854775807 "), INT64_MAX);
    // The magnitude 9223372036854775808 is one more than INT64_MAX, so reading it as a positive
    // int64_t and negating afterwards would not work.
    EXPECT_EQ(ParseLong("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(ParseLong("3000000000"), 3000000000LL);
    EXPECT_EQ(ParseLong("9223372036854775808"), std::nullopt);
    EXPECT_EQ(ParseLong("-9223372036854775809"), std::nullopt);
    EXPECT_EQ(ParseLong("1.0"), std::nullopt);
    EXPECT_EQ(ParseLong(""), std::nullopt);
}

TEST(ParseFloatTest, FollowsTheNumberRules) {
    struct Case {
        std::string_view text;
        std::optional<double> value;
    };
    // Commas are dropped from the integer part, so "1,5" reads as 15 and "0,5" as 05, which is 5.
    // A comma is not taken as a decimal point.
    const Case cases[] = {
        {"1.5", 1.5},
        {"  -1.5  ", -1.5},
        {"+2", 2.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"1,5", 15.0},  // "," separates thousands, whatever the group size
        {"1,234.5", 1234.5},
        {"1,,2", 12.0},
        {"1e3", 1000.0},
        {"1.5E-2", 0.015},
        {"2e+2", 200.0},
        {"0,5", 5.0},
        {"1,5\0"sv, 15.0},
        {",5", std::nullopt},     // a separator needs a digit before it
        {"1.5,0", std::nullopt},  // none in the fraction
        {"1.2.3", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"e5", std::nullopt},
        {".", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"- 1", std::nullopt},
        {"1 000", std::nullopt},
        {"0x1p3", std::nullopt},
        {"1.5f", std::nullopt},
        {"--1", std::nullopt},
    };
    // Both parsers must accept and reject the same texts. The ASSERT lines leave the test on a
    // mismatch, so the dereferences below are not reached with an empty optional.
    for (const auto& c : cases) {
        auto d = ParseDouble(c.text);
        auto f = ParseFloatInvariant(c.text);
        ASSERT_EQ(d.has_value(), c.value.has_value()) << "'" << c.text << "'";
        ASSERT_EQ(f.has_value(), c.value.has_value()) << "'" << c.text << "'";
        if (c.value) {
            EXPECT_DOUBLE_EQ(*d, *c.value) << c.text;
            // The expected value is narrowed first because 0.015 is a different number in float
            // and in double.
            EXPECT_FLOAT_EQ(*f, static_cast<float>(*c.value)) << c.text;
        }
    }
}

TEST(ParseFloatTest, RangeEndsAndSpecialValues) {
    EXPECT_EQ(ParseFloatInvariant("3.4028235e38"), std::numeric_limits<float>::max());
    // Unlike the integer parsers, overflow here yields a signed infinity, not nullopt.
    EXPECT_EQ(ParseFloatInvariant("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ParseFloatInvariant("-1e39"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(ParseDouble("1e400"), std::numeric_limits<double>::infinity());
    // The exponent itself is too large for 64 bits, so its digits cannot simply be accumulated in
    // an integer.
    EXPECT_EQ(ParseDouble("1e99999999999999999999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ParseDouble("1e-400"), 0.0);
    EXPECT_EQ(ParseFloatInvariant("1e-50"), 0.0f);
    // Zero digits win over a huge exponent: the result is 0, not infinity.
    EXPECT_EQ(ParseDouble("0e999999"), 0.0);
    // -0.0 == 0.0 is true, so a plain comparison would miss a lost sign.
    EXPECT_TRUE(std::signbit(*ParseDouble("-0")));
    EXPECT_EQ(ParseDouble(std::string(400, '9')), std::numeric_limits<double>::infinity());
    // The 1 stands at the 301st decimal place, so 1e301 brings it back to 1. Neither the digits
    // nor the exponent may be judged out of range alone.
    EXPECT_DOUBLE_EQ(*ParseDouble("0." + std::string(300, '0') + "1e301"), 1.0);

    EXPECT_TRUE(std::isnan(*ParseFloatInvariant("NaN")));
    EXPECT_TRUE(std::isnan(*ParseDouble(" nan ")));
    EXPECT_EQ(ParseDouble("Infinity"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ParseDouble("-infinity"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(ParseFloatInvariant("\u221E"), std::numeric_limits<float>::infinity());
    // The C library's strtod takes "inf", so this fails if the text is just handed on to it.
    EXPECT_FALSE(ParseDouble("inf").has_value());
}

TEST(FormatFloatTest, GeneralFormWithSevenDigits) {
    struct Case {
        float value;
        std::string_view text;
    };
    // Plain notation covers decimal exponents -4 to 6 and scientific the rest: 1234567 stays
    // plain, while 12345678 needs an eighth digit and becomes 1.234568E+07. Trailing zeros are
    // dropped, and the exponent has a sign and at least two digits.
    const Case cases[] = {
        {1.5f, "1.5"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f, "1"},
        {-2.25f, "-2.25"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {100000000.0f, "1E+08"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {0.000015f, "1.5E-05"},
        {3.4028235e38f, "3.402823E+38"},
        {16777216.0f, "1.677722E+07"},
        {9999999.0f, "9999999"},
        {99999999.0f, "1E+08"},  // rounding carries into the exponent
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text) << c.value;
}

TEST(FormatFloatTest, DoubleUsesFifteenDigits) {
    struct Case {
        double value;
        std::string_view text;
    };
    // With fifteen digits the switch to scientific comes between 123456789012345 and the
    // sixteen-digit row. In the last row the sum is 0.30000000000000004, which rounds to 0.3, so
    // the text does not preserve every double.
    const Case cases[] = {
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {1e-5, "1E-05"},
        {0.0001, "0.0001"},
        {1e100, "1E+100"},
        {-1.5e-300, "-1.5E-300"},
        {0.1 + 0.2, "0.3"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDouble(c.value), c.text) << c.value;
}

TEST(FormatFloatTest, TextReadsBackToTheSameFloat) {
    // Telling all floats apart takes nine digits, so seven cannot restore every value. These
    // samples are short decimals that survive the trip.
    const float values[] = {1.5f, -0.1f, 123.456f, 1e-7f, 3.0e20f, 65535.5f};
    for (float v : values) {
        auto back = ParseFloatInvariant(FormatFloat(v));
        ASSERT_TRUE(back.has_value()) << v;
        EXPECT_FLOAT_EQ(*back, v);
    }
}

TEST(FormatFixedTest, FixedDecimalsAndGrouping) {
    EXPECT_EQ(FormatFixed(3.14159, 2), "3.14");
    EXPECT_EQ(FormatFixed(2.0, 2), "2.00");
    EXPECT_EQ(FormatFixed(2.5, 0), "2");  // halves to even
    EXPECT_EQ(FormatFixed(3.5, 0), "4");
    // 0.125 is exact in binary, so this is a true tie and goes to the even digit 2.
    EXPECT_EQ(FormatFixed(0.125, 2), "0.12");
    EXPECT_EQ(FormatFixed(-1.999, 1), "-2.0");
    // Too large for int64_t, so the digits cannot be produced through a 64-bit integer.
    EXPECT_EQ(FormatFixed(1e21, 0), "1000000000000000000000");
    EXPECT_EQ(FormatFixed(1.5, -3), "2");  // decimals clamped to 0
    EXPECT_EQ(FormatFixed(std::nan(""), 2), "NaN");

    struct Case {
        int64_t value;
        std::string_view text;
    };
    // The sign must not count as a digit, or -999999 would become "-,999,999". INT64_MIN has no
    // positive counterpart in int64_t, so it cannot be negated before its digits are grouped.
    const Case cases[] = {{0, "0"},
                          {999, "999"},
                          {1000, "1,000"},
                          {-1000, "-1,000"},
                          {1234567, "1,234,567"},
                          {-999999, "-999,999"},
                          {INT64_MIN, "-9,223,372,036,854,775,808"}};
    for (const auto& c : cases) EXPECT_EQ(FormatGrouped(c.value), c.text);
    EXPECT_EQ(FormatGrouped(1234.5, 2), "1,234.50");
    EXPECT_EQ(FormatGrouped(-1234567.891, 1), "-1,234,567.9");
}

// "," as decimal point and "." between groups, as many device locales have.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds a character with the value 3, not the digit '3': groups of three digits,
    // repeated.
    std::string do_grouping() const override { return "\3"; }
};

TEST(NumberTextTest, IgnoresTheProcessLocale) {
    // The new locale owns the facet and deletes it with its last reference. A locale combined this
    // way has no name, so installing it leaves the C locale alone, and that one is switched
    // separately below.
    std::locale previousGlobal = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // Copied into a string because a later setlocale call may overwrite the returned text.
    std::string previousC = std::setlocale(LC_ALL, nullptr) ? std::setlocale(LC_ALL, nullptr) : "C";
    // The C locale too when the machine has one with a comma; the C++ one is always replaced.
    bool cLocaleSet = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");

    // These are EXPECT, not ASSERT, so a failure still reaches the lines that restore both
    // locales.
    EXPECT_EQ(FormatFloat(1.5f), "1.5");
    EXPECT_EQ(FormatDouble(1234.25), "1234.25");
    EXPECT_EQ(FormatFixed(1.5, 2), "1.50");
    EXPECT_EQ(FormatGrouped(int64_t{1234567}), "1,234,567");
    EXPECT_EQ(ParseDouble("1.5"), 1.5);
    EXPECT_EQ(ParseFloatInvariant("1,5"), 15.0f);

    // Both locales belong to the whole process; left in place they would affect later tests in the
    // same run.
    std::setlocale(LC_ALL, previousC.c_str());
    std::locale::global(previousGlobal);
    if (!cLocaleSet) std::cout << "note: no comma-decimal C locale installed; checked the C++ locale only\n";
}

}  // namespace
}  // namespace engine
