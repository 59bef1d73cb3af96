#include "engine/util/Crypto.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/util/Utf.h"

using namespace std::string_view_literals;

namespace engine {
namespace {

// Expected values below come from the openssl and md5sum command-line tools, e.g.
//   printf 'abc' | <zero-pad to 16> | openssl enc -aes-256-cbc -K <key hex> -iv <iv hex> -nopad | base64
constexpr std::string_view kKeyText = "Vq7LmR2xTz9KpB4wYc6NdH1sJf8GuE3a";
constexpr std::string_view kIvText = "Hk4Rw9Zp2Lx7Qm5Tb8Vc1N==";

class PrefsCipherTest : public ::testing::Test {
protected:
    Bytes key = BytesOf(kKeyText);
    Bytes iv = Base64Decode(kIvText).value_or(Bytes{});
};

TEST(Base64Test, LenientAboutUnusedTrailingBits) {
    // The last "N" carries four low bits that belong to no byte.
    auto iv = Base64Decode(kIvText);
    ASSERT_TRUE(iv.has_value());
    const Bytes expected{0x1e, 0x4e, 0x11, 0xc3, 0xd6, 0x69, 0xd8, 0xbc,
                         0x7b, 0x42, 0x6e, 0x53, 0x6f, 0xc5, 0x5c, 0xd4};
    EXPECT_EQ(*iv, expected);
    EXPECT_EQ(Base64Decode("QR=="), Base64Decode("QQ=="));
}

TEST(Base64Test, RoundTripsAndMatchesStandardEncoding) {
    struct Case {
        std::string_view plain, encoded;
    };
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"\xff\xfe\x00"sv, "//4A"},
                          {"\xfb\xff", "+/8="}};
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Encode(c.plain), c.encoded);
        auto back = Base64Decode(c.encoded);
        ASSERT_TRUE(back.has_value()) << c.encoded;
        EXPECT_EQ(TextOf(*back), std::string(c.plain)) << c.encoded;
    }
    EXPECT_EQ(TextOf(Base64Decode(" Zm9v\r\nYg==\t").value_or(Bytes{})), "foob");  // white space skipped
}

TEST(Base64Test, RejectsMalformedInput) {
    const std::string_view bad[] = {
        "Zg",        // not whole groups
        "Zg=",       // padding short
        "Z===",      // three pads
        "====",      // nothing but padding
        "Zg==Zg==",  // padding in the middle
        "Zm9v!A==",  // symbol outside the alphabet
        "Zm-_",      // URL-safe alphabet is not this one
        "Zm9vY",    "\xc3\xa9\xc3\xa9",
    };
    for (auto text : bad) EXPECT_FALSE(Base64Decode(text).has_value()) << text;
}

TEST(Md5Test, LowercaseHexOfTheBytes) {
    struct Case {
        std::string_view text, hex;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"RW1Coin", "eedc85e97fb82d6c1121523378212088"},
        {"IslandCoin", "3db6e828dca963303c252495b36a19ad"},
        {"\xe4\xbd\xa0\xe5\xa5\xbd", "7eca689f0d3389d9dea66ae112e5cfd7"},  // 你好 in UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(Md5Hex(c.text), c.hex) << c.text;
}

TEST(ZeroPadTest, PadsOnlyPartialBlocks) {
    EXPECT_TRUE(ZeroPad(Bytes{}).empty());
    EXPECT_EQ(ZeroPad(BytesOf("abc")).size(), 16u);
    EXPECT_EQ(ZeroPad(BytesOf("abc"))[3], 0);
    EXPECT_EQ(ZeroPad(BytesOf("0123456789abcdef")).size(), 16u);
    EXPECT_EQ(ZeroPad(BytesOf("0123456789abcdefX")).size(), 32u);
}

TEST_F(PrefsCipherTest, EncryptsLikeOpenSsl) {
    struct Case {
        std::string_view text, base64;
    };
    const Case cases[] = {
        {"abc", "cdO23nYWvzRCtztxhVTW9w=="},               // 3 bytes: one block
        {"0123456789abcdef", "mAVj4FJGjHBdj4nzwz4kyg=="},  // 16 bytes: one block
        {"\xe4\xbd\xa0\xe5\xa5\xbd, world! 12345",
         "3qptfWKJ3DEufsXptml0neoJeUG75sO1V/6wosL1Xzw="},  // two blocks
        {"-12.5", "5+4tj408VVMPxtfPWd3o3g=="},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncryptTextZeroPadded(key, iv, c.text), c.base64) << c.text;
        auto back = DecryptTextZeroPadded(key, iv, c.base64);
        ASSERT_TRUE(back.has_value()) << c.base64;
        EXPECT_EQ(*back, c.text);
    }
    EXPECT_EQ(EncryptTextZeroPadded(key, iv, "abc").size(), 24u);
}

TEST_F(PrefsCipherTest, BlockPrimitivesAgreeWithTheTextForm) {
    auto cipher = Aes256CbcEncrypt(key, iv, ZeroPad(BytesOf("abc")));
    ASSERT_TRUE(cipher.has_value());
    EXPECT_EQ(Base64Encode(*cipher), "cdO23nYWvzRCtztxhVTW9w==");
    auto plain = Aes256CbcDecrypt(key, iv, *cipher);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, ZeroPad(BytesOf("abc")));  // padding zeros come back; the text form strips them
    EXPECT_EQ(Aes256CbcEncrypt(key, iv, Bytes{}), Bytes{});
}

TEST_F(PrefsCipherTest, FailsCleanlyOnBadLengths) {
    EXPECT_FALSE(Aes256CbcEncrypt(key, iv, BytesOf("abc")).has_value());
    EXPECT_FALSE(Aes256CbcDecrypt(key, iv, Bytes(15, 1)).has_value());
    EXPECT_FALSE(Aes256CbcDecrypt(key, iv, Bytes(17, 1)).has_value());
    EXPECT_FALSE(Aes256CbcDecrypt(BytesOf("short key"), iv, Bytes(16, 1)).has_value());
    EXPECT_FALSE(Aes256CbcDecrypt(key, Bytes(8, 0), Bytes(16, 1)).has_value());

    EXPECT_FALSE(DecryptTextZeroPadded(key, iv, "not base64!").has_value());
    EXPECT_FALSE(DecryptTextZeroPadded(key, iv, "YWJj").has_value());  // valid Base64, 3 bytes
    EXPECT_EQ(EncryptTextZeroPadded(BytesOf("short"), iv, "abc"), "");
}

TEST_F(PrefsCipherTest, DecryptedTextDropsTrailingNulsAndRepairsUtf8) {
    std::string withNuls("ab\0\0", 4);
    EXPECT_EQ(DecryptTextZeroPadded(key, iv, EncryptTextZeroPadded(key, iv, withNuls)), "ab");

    // A wrong key still decrypts (there is no check in the format) but must give valid UTF-8.
    Bytes otherKey = BytesOf("Vq7LmR2xTz9KpB4wYc6NdH1sJf8GuE3b");
    auto garbled = DecryptTextZeroPadded(otherKey, iv, "cdO23nYWvzRCtztxhVTW9w==");
    ASSERT_TRUE(garbled.has_value());
    EXPECT_NE(*garbled, "abc");
    EXPECT_TRUE(IsValidUtf8(*garbled));
}

}  // namespace
}  // namespace engine
