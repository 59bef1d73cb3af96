/*
 * Checks that ScrambleText XORs the UTF-16 units of a text with a repeating key. Applying it twice
 * with one key restores the text, so the same function scrambles and unscrambles.
 */
#include "tools/levels/Scramble.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/util/Utf.h"

namespace levels {
namespace {

TEST(ScrambleTextTest, KnownUnitsAreXoredWithTheKeyByPosition) {
    // '[' ^ 'b' = '9', ']' ^ 'e' = '8'; the key itself becomes five zero units.
    EXPECT_EQ(ScrambleText("[]"), "98");
    EXPECT_EQ(ScrambleText("bevok"), std::string(5, '\0'));
    // Position 5 starts the key again.
    EXPECT_EQ(ScrambleText("bevokb"), std::string(6, '\0'));
}

TEST(ScrambleTextTest, RoundTripsEveryKindOfText) {
    const std::string texts[] = {
        "",
        R"({"showCards":[],"bottomCards":[]})",
        "牌用完了",
        "内部资源为空！ Table/TBL_Audio",
        "混合 text, 数字 123 and {\"键\":\"值\"}",
        "outside the basic plane: 🂡🂱 and 𠀀",
        std::string("zero \0 inside", 13),
    };
    for (const auto& text : texts) {
        const std::string scrambled = ScrambleText(text);
        EXPECT_EQ(ScrambleText(scrambled), text) << text;
        // Lengths are compared in UTF-16 units, as the XOR works on those; the number of UTF-8
        // bytes may change.
        EXPECT_EQ(engine::Utf16Length(scrambled), engine::Utf16Length(text)) << text;
        // Leaves out the empty text, which has nothing to scramble.
        if (text.size() > 4) {
            EXPECT_NE(scrambled, text) << text;
        }
    }
}

TEST(ScrambleTextTest, ChineseTextStaysOutsideAsciiAndAsciiStaysAscii) {
    const std::u16string scrambled = engine::Utf8ToUtf16(ScrambleText("牌a用b"));
    ASSERT_EQ(scrambled.size(), 4u);
    // The key's units are below 0x80, so they change just the low seven bits: a unit outside ASCII
    // stays outside, and ASCII stays ASCII.
    EXPECT_GE(scrambled[0], 0x80);
    EXPECT_EQ(scrambled[1], u'a' ^ u'e');
    EXPECT_GE(scrambled[2], 0x80);
    EXPECT_EQ(scrambled[3], u'b' ^ u'o');
}

TEST(ScrambleTextTest, OtherKeysAndTheEmptyKey) {
    EXPECT_EQ(ScrambleText(ScrambleText("关卡 Level_12", "钥匙key"), "钥匙key"), "关卡 Level_12");
    EXPECT_NE(ScrambleText("Level", "abc"), ScrambleText("Level"));
    EXPECT_EQ(ScrambleText("unchanged", ""), "unchanged");
}

}  // namespace
}  // namespace levels
