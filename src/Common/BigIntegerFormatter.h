#pragma once
// Short texts of large counts for the island's panels: the value scaled by steps of 1000 with a
// unit letter ("", K, M, G, T, P, E, Z, Y), three significant decimals at most, trailing zeros
// removed: 1234 → "1.234K", 123456 → "123.5K", 999999 → "1000K" (the rounded number stays with
// the lower unit), 10^27 → "1000Y" (no unit beyond Y). Long values below 1000, negatives
// included, are written in full; big integers carry their sign ("-1.5K").
//
// Decimals are rounded half away from zero on the value's 15 significant digits and always
// written with ".", whatever the process locale.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/util/BigInt.h"

namespace Common {

class BigIntegerFormatter {
public:
    BigIntegerFormatter() = delete;

    static constexpr std::array<std::string_view, 9> units = {"", "K", "M", "G", "T", "P", "E", "Z", "Y"};

    [[nodiscard]] static std::string ToStr(const engine::BigInt& value);
    [[nodiscard]] static std::string ToStr(int64_t value);
    [[nodiscard]] static std::string IntToStr(int value);
    /// Every digit, with "," between groups of three ("-1,234,567").
    [[nodiscard]] static std::string FormatWithCommas(const engine::BigInt& value);

    /// `value` with `decimals` (0..15) digits after the point, rounded half away from zero on its
    /// 15 significant digits; "NaN", "Infinity", "-Infinity" for those.
    [[nodiscard]] static std::string FormatFixed(double value, int decimals);
};

}  // namespace Common
