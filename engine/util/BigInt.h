#pragma once
// Arbitrary-size integers (the island's coin balance outgrows 64 bits) and their decimal text.

#include <boost/multiprecision/cpp_int.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

using BigInt = boost::multiprecision::cpp_int;

/// Longest digit run ParseBigInt accepts; longer text is refused rather than allocating without bound.
inline constexpr size_t kBigIntMaxDigits = 10000;

/// Decimal text with optional surrounding white space and a leading "+" or "-", as ParseLong
/// takes it, but of any size (up to kBigIntMaxDigits digits). nullopt on anything else.
[[nodiscard]] std::optional<BigInt> ParseBigInt(std::string_view text) noexcept;
/// Plain decimal text, "-" for negatives, no grouping.
[[nodiscard]] std::string ToDecimalString(const BigInt& value);

}  // namespace engine
