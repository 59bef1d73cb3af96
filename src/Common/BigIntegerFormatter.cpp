/*
 * Turns numbers into short display texts by working on decimal digits as characters. The ToStr
 * overloads write small values in full and pass the rest to ShortForm, which scales by thousands,
 * has FormatFixed round the result, then trims zeros and adds the unit. FormatWithCommas is
 * separate and keeps every digit.
 */
#include "src/Common/BigIntegerFormatter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Common {
namespace {

constexpr int kSignificant = 15;

/// Adds one to the last digit of a run of decimal digits; "999" becomes "1000".
void IncrementDigits(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

std::string ShortForm(double value) {
    size_t unit = 0;
    // Stops at the last unit even if the value is still 1000 or more, so the index stays inside
    // `units`.
    while (value >= 1000.0 && unit + 1 < BigIntegerFormatter::units.size()) {
        value /= 1000.0;
        ++unit;
    }
    // Fewer decimals for larger numbers: 1.234 keeps three, 12.345 becomes 12.35 and 123.456
    // becomes 123.5.
    const int decimals = value >= 100.0 ? 1 : (value >= 10.0 ? 2 : 3);
    std::string text = BigIntegerFormatter::FormatFixed(value, decimals);
    // Zeros are stripped only behind a point; without this test the zeros of a whole number would
    // go too.
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    text += BigIntegerFormatter::units[unit];
    return text;
}

}  // namespace

std::string BigIntegerFormatter::FormatFixed(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (decimals < 0) decimals = 0;
    if (decimals > kSignificant) decimals = kSignificant;
    const bool negative = std::signbit(value);

    // d.dddddddddddddde±x: the 15 significant digits and the exponent. Only the digits are read,
    // so a locale that writes the point as "," changes nothing.
    char buffer[64];
    // Printing 15 significant digits hides binary noise: 1.005 is stored slightly below that
    // value, yet reads as 100500000000000 here and rounds to 1.01 at two decimals.
    std::snprintf(buffer, sizeof buffer, "%.*e", kSignificant - 1, std::fabs(value));
    std::string digits;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;

    // Digits before the point: exponent + 1 (leading zeros added for small values).
    int point = exponent + 1;
    // For 0.045 the exponent is -2 and `point` is -1, so two zeros go in front: 0045..., with the
    // point after the first digit.
    if (point <= 0) {
        digits.insert(0, static_cast<size_t>(1 - point), '0');
        point = 1;
    }
    if (static_cast<size_t>(point) > digits.size())
        digits.append(static_cast<size_t>(point) - digits.size(), '0');
    const size_t keep = static_cast<size_t>(point + decimals);
    // Guarantees that digits[keep], the digit deciding the rounding, exists.
    if (digits.size() <= keep) digits.append(keep + 1 - digits.size(), '0');
    const bool roundUp = digits[keep] >= '5';
    digits.resize(keep);
    if (roundUp) {
        const size_t before = digits.size();
        IncrementDigits(digits);
        // Only a run of nines grows: 999.999 at one decimal keeps 9999, which becomes 10000, and
        // the point moves from 3 to 4 to give 1000.0.
        if (digits.size() > before) ++point;
    }

    std::string integer = digits.substr(0, static_cast<size_t>(point));
    const size_t firstNonZero = integer.find_first_not_of('0');
    integer = firstNonZero == std::string::npos ? "0" : integer.substr(firstNonZero);
    std::string text = integer;
    if (decimals > 0) {
        text += '.';
        text += digits.substr(static_cast<size_t>(point));
    }
    // The sign is dropped when everything rounded to zero: -0.001 at two decimals gives "0.00".
    if (negative && digits.find_first_not_of('0') != std::string::npos) text.insert(text.begin(), '-');
    return text;
}

std::string BigIntegerFormatter::ToStr(int64_t value) {
    if (value < 1000) return std::to_string(value);
    return ShortForm(static_cast<double>(value));
}

std::string BigIntegerFormatter::ToStr(const engine::BigInt& value) {
    if (value.is_zero()) return "0";
    if (value < 0) return "-" + ToStr(engine::BigInt(-value));
    if (value < 1000) return engine::ToDecimalString(value);
    return ShortForm(value.convert_to<double>());
}

std::string BigIntegerFormatter::IntToStr(int value) {
    return ToStr(static_cast<int64_t>(value));
}

std::string BigIntegerFormatter::FormatWithCommas(const engine::BigInt& value) {
    std::string digits = engine::ToDecimalString(value);
    const size_t first = !digits.empty() && digits[0] == '-' ? 1 : 0;
    // Goes from right to left, so an insertion doesn't shift the positions still to come. `first`
    // skips the sign, so "-123456" becomes "-123,456" with no comma after the minus.
    for (size_t at = digits.size(); at > first + 3;) {
        at -= 3;
        digits.insert(at, 1, ',');
    }
    return digits;
}

}  // namespace Common
