/*
 * Passes text and key through one XOR helper on UTF-16 units, which the public functions return as
 * units or convert back to UTF-8.
 */
#include "src/Common/Utils.h"

#include "engine/util/Utf.h"
#include "src/Common/SecretsConfig.h"

namespace Common {
namespace {

// With the one-letter key "K" (0x4B), "a" (0x61) becomes "*" (0x2A), and a second pass restores
// it.
std::u16string Xor(std::string_view text, std::string_view secretKey) {
    std::u16string units = engine::Utf8ToUtf16(text);
    const std::u16string key = engine::Utf8ToUtf16(secretKey);
    // Also keeps the modulo below from dividing by zero.
    if (key.empty()) return units;
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(units[i] ^ key[i % key.size()]);
    return units;
}

}  // namespace

std::string Utils::TextDecrypt_str(std::string_view msg, std::string_view secretKey) {
    return engine::Utf16ToUtf8(Xor(msg, secretKey));
}

std::u16string Utils::TextEncrypt(std::string_view content, std::string_view secretKey) {
    return Xor(content, secretKey);
}

std::u16string Utils::TextDecrypt(std::string_view msg, std::string_view secretKey) {
    return Xor(msg, secretKey);
}

std::string Utils::Unscramble(std::string_view msg) {
    return TextDecrypt_str(msg, SecretsConfig::Get().textKey);
}

}  // namespace Common
