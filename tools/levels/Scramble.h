#pragma once
// The text scrambling of every scrambled text asset, as the game does it (Common::Utils): each
// UTF-16 code unit of the text XORed with the key's code unit at the same position modulo the
// key length. XOR is its own inverse, so one call both scrambles and unscrambles. Texts travel
// as UTF-8.

#include <string>
#include <string_view>

namespace levels {

/// The built-in text key, used unless the game's secrets setting names another.
inline constexpr std::string_view kDefaultTextKey = "bevok";

/// Scrambles (or unscrambles) UTF-8 text with a UTF-8 key. An empty key leaves the text as it
/// is. Ill-formed UTF-8 is read as U+FFFD, so only valid text round-trips exactly.
[[nodiscard]] std::string ScrambleText(std::string_view utf8, std::string_view key = kDefaultTextKey);

/// The game's text key: from the secrets file `secretsFile` when given, else where the game
/// finds its setting (COVE_SECRETS), else the built-in key.
[[nodiscard]] std::string GameTextKey(const std::string& secretsFile = {});

}  // namespace levels
