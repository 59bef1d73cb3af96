#pragma once
// Number texts in the formats the saved data and the screens use. Independent of the process
// locale: the decimal point is always "." and the group separator ",".
// Parsers return nullopt on failure and never log; the caller knows what the text was for.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Optional surrounding white space (space, \t..\r), an optional leading "+" or "-", then
/// decimal digits only. Out of range is a failure. Trailing NUL characters are ignored.
/// "12.0", "1e3", "0x10", "- 5" and "" fail.
[[nodiscard]] std::optional<int32_t> ParseInt(std::string_view text);
[[nodiscard]] std::optional<int64_t> ParseLong(std::string_view text);

/// Optional surrounding white space, an optional leading sign, digits with "," group separators
/// anywhere after the first digit of the integer part, an optional "." and fraction, an optional
/// exponent ("e"/"E", optional sign, digits). At least one digit is needed. Also takes "NaN",
/// "Infinity" and "∞" (with a sign, case ignored). Too large gives infinity, too small zero.
/// "1,5" is 15 by these rules; "1.5,0", ",5" and "1e" fail.
[[nodiscard]] std::optional<float> ParseFloatInvariant(std::string_view text);
[[nodiscard]] std::optional<double> ParseDouble(std::string_view text);

/// General text with up to 7 significant digits: no trailing zeros, scientific ("1E+08",
/// "1.5E-05") only when the decimal exponent is below -4 or at least 7 (0.0001 stays fixed). NaN gives "NaN",
/// infinities "Infinity" / "-Infinity", negative zero "-0".
[[nodiscard]] std::string FormatFloat(float value);
/// As FormatFloat with up to 15 significant digits.
[[nodiscard]] std::string FormatDouble(double value);
/// Fixed-point text with exactly `decimals` digits after the point (0..100), halves to even:
/// FormatFixed(2.5, 0) == "2", FormatFixed(1.005, 2) == "1.00" (1.005 is below the half).
[[nodiscard]] std::string FormatFixed(double value, int decimals);
/// Integer with "," between groups of three digits: 1234567 -> "1,234,567".
[[nodiscard]] std::string FormatGrouped(int64_t value);
/// FormatFixed with the integer part grouped: (1234.5, 2) -> "1,234.50".
[[nodiscard]] std::string FormatGrouped(double value, int decimals);

}  // namespace engine
