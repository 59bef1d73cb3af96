/*
 * Encrypts and decrypts short texts with AES-256-CBC, and provides the MD5 and Base64 conversions
 * around it. EncryptTextZeroPadded runs text through ZeroPad, RunAes and Base64Encode;
 * DecryptTextZeroPadded undoes those steps in reverse order. Both directions share RunAes, so they
 * apply the same size checks and the same no-padding setting. No state is kept between calls.
 */
#include "engine/util/Crypto.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

#include "engine/util/Utf.h"

namespace engine {
namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<Bytes> RunAes(bool encrypt, std::span<const uint8_t> key, std::span<const uint8_t> iv,
                            std::span<const uint8_t> data) {
    // Whole blocks are required in both directions because cipher padding is off below; a partial
    // block would otherwise fail only at the final step.
    if (key.size() != kAes256KeySize || iv.size() != kAesBlockSize || data.size() % kAesBlockSize != 0)
        return std::nullopt;
    if (data.empty()) return Bytes{};
    // EVP lengths are int; preference values never come near, but refuse rather than wrap.
    if (data.size() > static_cast<size_t>(INT32_MAX - static_cast<int>(kAesBlockSize))) return std::nullopt;

    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Must follow the init call, which sets the context up. With padding left on, encryption would
    // add a block of its own and decryption would reject text that ends in zero bytes.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);

    // One spare block, since an update may in general write up to a block more than its input; the
    // resize below cuts the buffer to the bytes really produced.
    Bytes out(data.size() + kAesBlockSize);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, data.data(), static_cast<int>(data.size())) != 1)
        return std::nullopt;
    int tail = 0;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(written) + static_cast<size_t>(tail));
    return out;
}

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Reverse of the alphabet, built at compile time. Every other byte value, "=" included, maps to
// -1, which Base64Decode relies on to reject it.
constexpr std::array<int8_t, 256> MakeBase64Table() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kBase64Alphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> kBase64Table = MakeBase64Table();

bool IsBase64Space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

std::string TextOf(std::span<const uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

Bytes ZeroPad(std::span<const uint8_t> data) {
    Bytes out(data.begin(), data.end());
    // For 20 bytes the rest is 4, so 12 zeros are added to reach 32. The test for 0 keeps whole
    // blocks from gaining an extra one.
    size_t rest = out.size() % kAesBlockSize;
    if (rest != 0) out.resize(out.size() + (kAesBlockSize - rest), 0);
    return out;
}

std::optional<Bytes> Aes256CbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                      std::span<const uint8_t> data) {
    return RunAes(true, key, iv, data);
}

std::optional<Bytes> Aes256CbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                      std::span<const uint8_t> data) {
    return RunAes(false, key, iv, data);
}

std::string EncryptTextZeroPadded(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                  std::string_view text) {
    Bytes padded = ZeroPad(BytesOf(text));
    auto cipher = Aes256CbcEncrypt(key, iv, padded);
    return cipher ? Base64Encode(*cipher) : std::string();
}

std::optional<std::string> DecryptTextZeroPadded(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                                 std::string_view base64) {
    auto cipher = Base64Decode(base64);
    if (!cipher) return std::nullopt;
    auto plain = Aes256CbcDecrypt(key, iv, *cipher);
    if (!plain) return std::nullopt;
    // The padding length is stored nowhere, so the loop below also removes NULs that ended the
    // original text.
    std::string text = SanitizeUtf8(TextOf(*plain));
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

std::string Md5Hex(std::span<const uint8_t> data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_md5(), nullptr) != 1 || length != 16)
        return std::string();
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0x0F]);
    }
    return out;
}

std::string Md5Hex(std::string_view text) {
    return Md5Hex(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string Base64Encode(std::span<const uint8_t> data) {
    std::string out;
    // Four characters for each group of three bytes, counting a started group as whole: 4 bytes
    // give (4 + 2) / 3 * 4 = 8.
    out.reserve((data.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        uint32_t v = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
        out.push_back(kBase64Alphabet[(v >> 18) & 63]);
        out.push_back(kBase64Alphabet[(v >> 12) & 63]);
        out.push_back(kBase64Alphabet[(v >> 6) & 63]);
        out.push_back(kBase64Alphabet[v & 63]);
    }
    size_t rest = data.size() - i;
    // One or two bytes remain, placed at the top of the 24-bit group with zeros below. The single
    // byte 0x4D gives sextets 19 and 16, so "TQ=="; a second byte would fill the third symbol in
    // place of the first "=".
    if (rest > 0) {
        uint32_t v = uint32_t{data[i]} << 16;
        if (rest == 2) v |= uint32_t{data[i + 1]} << 8;
        out.push_back(kBase64Alphabet[(v >> 18) & 63]);
        out.push_back(kBase64Alphabet[(v >> 12) & 63]);
        out.push_back(rest == 2 ? kBase64Alphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::string Base64Encode(std::string_view text) {
    return Base64Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    std::string symbols;
    symbols.reserve(text.size());
    for (char c : text)
        if (!IsBase64Space(c)) symbols.push_back(c);
    // Tested after white space is gone, so line breaks do not count towards the groups of four.
    // Empty input passes and decodes to no bytes.
    if (symbols.size() % 4 != 0) return std::nullopt;

    size_t padding = 0;
    while (padding < symbols.size() && symbols[symbols.size() - 1 - padding] == '=') ++padding;
    if (padding > 2) return std::nullopt;
    size_t dataSymbols = symbols.size() - padding;

    Bytes out;
    out.reserve(symbols.size() / 4 * 3);
    // Holds the bits not yet written out, with their number in bits. For "TWE=", T and W make 12
    // bits: 0x4D is written and 4 bits stay. E makes 10: 0x61 is written and 2 bits are dropped at
    // the end.
    uint32_t acc = 0;
    int bits = 0;
    for (size_t i = 0; i < dataSymbols; ++i) {
        int8_t v = kBase64Table[static_cast<uint8_t>(symbols[i])];
        if (v < 0) return std::nullopt;  // also a "=" before the end
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>(acc >> bits));
            acc &= (1u << bits) - 1u;
        }
    }
    // Left-over bits (2 or 4) belong to no byte; ignored whatever their value.
    return out;
}

}  // namespace engine
