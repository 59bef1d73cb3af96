/*
 * Converts between text and numbers in a fixed notation that does not depend on the locale.
 * Parsers strip padding and surrounding white space, must consume everything that remains, and
 * return an empty optional on failure. Real parsing reduces the text to plain digits and a decimal
 * exponent before the library converts it. Formatters deal with NaN and infinities first, then
 * rearrange or group the characters the library produced, so the later steps can assume an
 * ordinary number.
 */
#include "engine/util/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine {
namespace {

bool IsWhite(char c) {
    // The range from tab to carriage return also takes in newline, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Saved texts may come back with NUL padding; the parsers accept NULs after everything else.
std::string_view DropTrailingNuls(std::string_view text) {
    while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
    return text;
}

std::string_view TrimWhite(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    return text;
}

template <class Int>
std::optional<Int> ParseInteger(std::string_view text) {
    // Padding has to go first, or it would shield the white space before it: "42 " followed by
    // NULs becomes "42 " and then "42". A NUL elsewhere fails the digit test.
    text = TrimWhite(DropTrailingNuls(text));
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches empty text, white space alone and a lone sign.
    if (text.empty()) return std::nullopt;
    // Accumulate the magnitude unsigned, so the most negative value fits.
    using U = std::make_unsigned_t<Int>;
    // For int32 the limit is 2147483648 after a minus sign and 2147483647 otherwise.
    const U limit = negative ? U(std::numeric_limits<Int>::max()) + 1u : U(std::numeric_limits<Int>::max());
    U value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        U digit = static_cast<U>(c - '0');
        // Checks before multiplying, so value never wraps. With limit 2147483647 and value
        // 214748364, the digit 7 gives a bound of 214748364 and passes, while 8 gives 214748363
        // and is rejected.
        if (value > (limit - digit) / 10u) return std::nullopt;
        value = value * 10u + digit;
    }
    if (negative) return static_cast<Int>(U(0) - value);  // wraps to the intended negative value
    return static_cast<Int>(value);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Folds ASCII letters only; other bytes must match exactly.
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// NaN and the infinities, which the number grammar does not cover. Returns 0 when no match,
// 1 for NaN, 2 for +infinity, 3 for -infinity.
int MatchSpecial(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The sign is ignored for NaN, so "-NaN" matches as well.
    if (EqualsIgnoreCase(text, "NaN")) return 1;
    if (EqualsIgnoreCase(text, "Infinity") || text == "\u221E") return negative ? 3 : 2;
    return 0;
}

template <class Real>
std::optional<Real> ParseReal(std::string_view original) {
    std::string_view text = TrimWhite(DropTrailingNuls(original));
    // Has to run before the digit scan, which would reject these words as having no digits.
    if (int special = MatchSpecial(text)) {
        if (special == 1) return std::numeric_limits<Real>::quiet_NaN();
        return special == 2 ? std::numeric_limits<Real>::infinity() : -std::numeric_limits<Real>::infinity();
    }

    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // Significant digits without leading zeros; the value is digits * 10^exponent10.
    std::string digits;
    // In "1,234.50e2" the scan collects 123450 with exponent -2, and the suffix brings it to 0.
    // Dropping the trailing zero gives 12345 with exponent 1, which is 123450.
    int64_t exponent10 = 0;
    bool anyDigit = false, inFraction = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (IsDigit(c)) {
            anyDigit = true;
            if (!(digits.empty() && c == '0')) digits.push_back(c);
            // Counts skipped zeros too: "0.05" keeps only the digit 5 but still reaches exponent
            // -2.
            if (inFraction) --exponent10;
        } else if (c == '.' && !inFraction) {
            inFraction = true;
        } else if (c == ',' && anyDigit && !inFraction) {
            // group separator: no check of group sizes
        } else {
            break;
        }
    }
    // Rejects "." and a bare sign, while "5." and ".5" are accepted.
    if (!anyDigit) return std::nullopt;

    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // j looks ahead while i stays on the "e", so a suffix without digits, as in "1e", is left
        // unconsumed.
        size_t j = i + 1;
        bool expNegative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            expNegative = text[j] == '-';
            ++j;
        }
        if (j < text.size() && IsDigit(text[j])) {
            // Saturate: past a million the result is zero or infinite anyway.
            int64_t e = 0;
            for (; j < text.size() && IsDigit(text[j]); ++j)
                e = std::min<int64_t>(e * 10 + (text[j] - '0'), 1000000);
            exponent10 += expNegative ? -e : e;
            i = j;
        }
        // else the "e" is not part of the number, and the text fails below
    }
    // A second point, inner white space or a unit suffix stops the scan early and fails the whole
    // text.
    if (i != text.size()) return std::nullopt;

    Real value = 0;
    // No digits here means the text held only zeros, so value is already right.
    if (!digits.empty()) {
        // Trailing zeros only lengthen the text handed to from_chars.
        size_t keep = digits.find_last_not_of('0') + 1;
        exponent10 += static_cast<int64_t>(digits.size() - keep);
        digits.resize(keep);
        std::string clean = digits + "e" + std::to_string(exponent10);
        auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
        if (ec == std::errc::result_out_of_range) {
            // Too large or too small: the magnitude's decimal exponent tells which.
            int64_t magnitude = exponent10 + static_cast<int64_t>(digits.size());
            // "1e400" has one digit and exponent 400, so magnitude is 401 and the result infinite;
            // "1e-400" gives -399 and becomes zero.
            value = magnitude > 0 ? std::numeric_limits<Real>::infinity() : Real(0);
        } else if (ec != std::errc() || end != clean.data() + clean.size()) {
            return std::nullopt;
        }
    }
    // The sign was kept out of the converted text and is applied last, so "-0" yields negative
    // zero.
    return negative ? -value : value;
}

std::optional<std::string> SpecialText(double value) {
    if (std::isnan(value)) return std::string("NaN");
    if (std::isinf(value)) return std::string(value > 0 ? "Infinity" : "-Infinity");
    return std::nullopt;
}

// General format: round to `precision` significant digits (halves to even on the exact
// binary value, as to_chars does), then fixed or scientific by the decimal exponent.
template <class Real>
std::string FormatGeneral(Real value, int precision) {
    // The code below relies on finding digits and an "e", which the text for NaN or infinity would
    // not have.
    if (auto special = SpecialText(static_cast<double>(value))) return *special;
    std::array<char, 64> buf{};
    // to_chars counts digits after the point, and one digit stands before it, hence precision - 1.
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific,
                                   precision - 1);
    if (ec != std::errc()) return "0";
    std::string_view sci(buf.data(), static_cast<size_t>(end - buf.data()));

    // sci is "[-]d[.ddd]e(+|-)dd"
    std::string out;
    size_t pos = 0;
    if (sci[pos] == '-') {
        out.push_back('-');
        ++pos;
    }
    size_t ePos = sci.find('e');
    std::string digits;
    for (size_t k = pos; k < ePos; ++k)
        if (sci[k] != '.') digits.push_back(sci[k]);
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus, so "+" is skipped and "-" is left in place.
    std::from_chars(sci.data() + ePos + (sci[ePos + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
    size_t keep = digits.find_last_not_of('0');
    // Zero has only '0' digits, so one is kept to print "0" rather than nothing.
    digits.resize(keep == std::string::npos ? 1 : keep + 1);

    // Fixed form for decimal exponents -4 .. precision-1 (0.0001 stays, 0.00001 is 1E-05).
    if (exponent > -5 && exponent < precision) {
        if (exponent >= 0) {
            size_t intCount = static_cast<size_t>(exponent) + 1;
            // Zeros lost in trimming are restored here: 1200 has digits "12" and four integer
            // places, so two are appended.
            if (digits.size() <= intCount) {
                out += digits;
                out.append(intCount - digits.size(), '0');
            } else {
                out.append(digits, 0, intCount);
                out.push_back('.');
                out.append(digits, intCount);
            }
        } else {
            out += "0.";
            // For 0.00123 the exponent is -3, so two zeros go between the point and "123".
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out += digits;
        }
        return out;
    }
    out.push_back(digits[0]);
    if (digits.size() > 1) {
        out.push_back('.');
        out.append(digits, 1);
    }
    out += exponent < 0 ? "E-" : "E+";
    int magnitude = exponent < 0 ? -exponent : exponent;
    // Pads the exponent to at least two digits; larger ones keep three, as in E+100.
    if (magnitude < 10) out.push_back('0');
    out += std::to_string(magnitude);
    return out;
}

std::string GroupIntegerPart(std::string_view text) {
    size_t start = (!text.empty() && text.front() == '-') ? 1 : 0;
    size_t intEnd = text.find('.');
    if (intEnd == std::string_view::npos) intEnd = text.size();
    std::string out(text.substr(0, start));
    size_t intLen = intEnd - start;
    for (size_t k = 0; k < intLen; ++k) {
        // A comma goes wherever a multiple of three digits remains. For 1234567 that is at k = 1
        // and k = 4, giving 1,234,567. The k > 0 test prevents a leading comma in "123".
        if (k > 0 && (intLen - k) % 3 == 0) out.push_back(',');
        out.push_back(text[start + k]);
    }
    out.append(text.substr(intEnd));
    return out;
}

}  // namespace

std::optional<int32_t> ParseInt(std::string_view text) {
    return ParseInteger<int32_t>(text);
}
std::optional<int64_t> ParseLong(std::string_view text) {
    return ParseInteger<int64_t>(text);
}

std::optional<float> ParseFloatInvariant(std::string_view text) {
    return ParseReal<float>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return ParseReal<double>(text);
}

// Seven significant digits hide binary noise, so 0.1f prints as 0.1. Nearby floats can share a
// text, so parsing it back may not restore the exact value.
std::string FormatFloat(float value) {
    return FormatGeneral(value, 7);
}
std::string FormatDouble(double value) {
    return FormatGeneral(value, 15);
}

// Keeps trailing zeros, unlike the general format: 2.5 with two decimals gives "2.50".
std::string FormatFixed(double value, int decimals) {
    if (auto special = SpecialText(value)) return *special;
    // Bounds the output to fit the buffer: a sign, 309 integer digits, a point and 100 decimals
    // make 411 characters. A negative count acts as 0.
    decimals = std::clamp(decimals, 0, 100);
    // The largest double has 309 integer digits.
    std::array<char, 320 + 100> buf{};
    auto [end, ec] =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return "0";
    return std::string(buf.data(), end);
}

// Works on the integer's own text, so large values lose no digits to a double.
std::string FormatGrouped(int64_t value) {
    return GroupIntegerPart(std::to_string(value));
}

std::string FormatGrouped(double value, int decimals) {
    // Must return before grouping, which counts characters without checking them and would turn
    // "Infinity" into "In,fin,ity".
    if (auto special = SpecialText(value)) return *special;
    return GroupIntegerPart(FormatFixed(value, decimals));
}

}  // namespace engine
