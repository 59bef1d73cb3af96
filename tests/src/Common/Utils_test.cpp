/*
 * Checks the XOR text scrambling against fixed expected texts, by applying it twice to get the
 * input back, and through Unscramble, which takes its key from SecretsConfig instead of an
 * argument.
 */
#include "src/Common/Utils.h"

#include <gtest/gtest.h>

#include "CommonFixture.h"

namespace {

using Common::Utils;

// Expected texts computed with Python: UTF-16 units XORed with those of "bevok".
TEST(UtilsScrambleTest, MatchesIndependentlyComputedTexts) {
    struct Case {
        const char* text;
        std::string scrambled;
    };
    // The key repeats along the text: '[' (0x5B) with 'b' (0x62) gives 0x39, '9', and ']' with 'e'
    // gives '8'. In the second case the sixth unit meets 'b' again.
    const Case cases[] = {
        {"[]", "98"},
        {"{\"Key\":1}", "\x19G=\n\x12@_G\x12"},
        {"a中😀é", "\x03\xe4\xb9\x88\xf0\xa2\xb9\xaf\xc2\x82"},  // surrogate pair stays a pair
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utils::TextDecrypt_str(c.text, "bevok"), c.scrambled);
        EXPECT_EQ(Utils::TextDecrypt_str(c.scrambled, "bevok"), c.text);
    }
}

TEST(UtilsScrambleTest, IsItsOwnInverseAndKeepsAsciiAscii) {
    const std::string text = "[{\"id\":1,\"name\":\"第一\",\"emoji\":\"🎉\",\"tab\":\"\\t\"}]";
    const std::string scrambled = Utils::TextDecrypt_str(text, "bevok");
    EXPECT_NE(scrambled, text);
    EXPECT_EQ(Utils::TextDecrypt_str(scrambled, "bevok"), text);
    EXPECT_EQ(Utils::TextEncrypt(text, "bevok"), Utils::TextDecrypt(text, "bevok"));
    // Sizes are compared in UTF-16 units, so the emoji counts as two, not as its four UTF-8 bytes.
    EXPECT_EQ(Utils::TextEncrypt(text, "bevok").size(),
              std::u16string(u"[{\"id\":1,\"name\":\"第一\",\"emoji\":\"🎉\",\"tab\":\"\\t\"}]").size());
    for (char c : Utils::TextDecrypt_str("plain ascii", "bevok"))
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    EXPECT_EQ(Utils::TextDecrypt_str(text, ""), text);
}

using UtilsKeyTest = common_test::CommonTest;

TEST_F(UtilsKeyTest, UnscrambleUsesTheProgramsTextKey) {
    EXPECT_EQ(Utils::Unscramble("98"), "[]");
    Common::SecretsConfig other;
    other.textKey = "k";
    // Unscramble looks the key up when called, so the replaced config takes effect at once.
    Common::SecretsConfig::Set(other);
    EXPECT_EQ(Utils::Unscramble(Utils::TextDecrypt_str("[]", "k")), "[]");
}

}  // namespace
