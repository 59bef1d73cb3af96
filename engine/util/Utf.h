#pragma once
// UTF-8 / UTF-16 conversion and code point access. Texts are UTF-8 std::string everywhere;
// UTF-16 is for code that counts or cuts text the way the original's strings did.
// Malformed input never fails: each maximal ill-formed subsequence becomes one U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr char32_t kReplacementChar = U'\uFFFD';

/// Code points of a UTF-8 text.
[[nodiscard]] std::vector<char32_t> CodePoints(std::string_view utf8);
/// Number of code points CodePoints would return, without building the list.
[[nodiscard]] size_t CountCodePoints(std::string_view utf8);

[[nodiscard]] std::u16string Utf8ToUtf16(std::string_view utf8);
/// Unpaired surrogates become U+FFFD.
[[nodiscard]] std::string Utf16ToUtf8(std::u16string_view utf16);
/// Length in UTF-16 code units (a character outside the BMP counts 2).
[[nodiscard]] size_t Utf16Length(std::string_view utf8);

/// The text with every ill-formed sequence replaced by U+FFFD; valid text comes back unchanged.
[[nodiscard]] std::string SanitizeUtf8(std::string_view utf8);
[[nodiscard]] bool IsValidUtf8(std::string_view utf8);

/// Appends one code point; surrogates and values above U+10FFFF are written as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);
[[nodiscard]] std::string CodePointsToUtf8(const std::vector<char32_t>& codePoints);

}  // namespace engine
