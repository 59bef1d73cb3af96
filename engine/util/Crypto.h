#pragma once
// AES-256-CBC, MD5 and Base64 over OpenSSL's libcrypto, shaped for the encrypted preference
// entries: the value's bytes zero-padded to whole blocks, encrypted without cipher padding,
// stored as Base64; the entry name is the MD5 hex of the full key name.
// Nothing here logs (callers decide what a failure means, and no secret goes to the log);
// failures are empty optionals.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr size_t kAesBlockSize = 16;
inline constexpr size_t kAes256KeySize = 32;

using Bytes = std::vector<uint8_t>;

[[nodiscard]] Bytes BytesOf(std::string_view text);
[[nodiscard]] std::string TextOf(std::span<const uint8_t> bytes);

/// Appends zero bytes up to the next multiple of 16; a whole number of blocks (including
/// none) is returned unchanged.
[[nodiscard]] Bytes ZeroPad(std::span<const uint8_t> data);

/// AES-256-CBC with no padding of its own: data must be a whole number of blocks, the key
/// 32 bytes and the IV 16. Anything else gives nullopt. Empty data gives empty output.
[[nodiscard]] std::optional<Bytes> Aes256CbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                                    std::span<const uint8_t> data);
[[nodiscard]] std::optional<Bytes> Aes256CbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                                    std::span<const uint8_t> data);

/// The preference entry value: Base64 of the zero-padded, encrypted UTF-8 text. The empty
/// text gives the empty text. Empty only on a bad key or IV size.
[[nodiscard]] std::string EncryptTextZeroPadded(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                                std::string_view text);
/// The reverse: Base64 decode, decrypt, ill-formed UTF-8 replaced by U+FFFD and every trailing
/// NUL removed. nullopt for invalid Base64 or a length that is not whole blocks.
[[nodiscard]] std::optional<std::string> DecryptTextZeroPadded(std::span<const uint8_t> key,
                                                               std::span<const uint8_t> iv,
                                                               std::string_view base64);

/// MD5 as 32 lowercase hex digits.
[[nodiscard]] std::string Md5Hex(std::span<const uint8_t> data);
[[nodiscard]] std::string Md5Hex(std::string_view text);

/// Standard alphabet with "=" padding, no line breaks.
[[nodiscard]] std::string Base64Encode(std::span<const uint8_t> data);
[[nodiscard]] std::string Base64Encode(std::string_view text);
/// Standard alphabet. Spaces, tabs and line breaks are skipped; what remains must be whole
/// groups of four with at most two "=" at the very end. Unused low bits of the last symbol
/// are ignored rather than rejected, since writers do not all clear them.
[[nodiscard]] std::optional<Bytes> Base64Decode(std::string_view text);

}  // namespace engine
