/*
 * Checks conversion between UTF-8, UTF-16 and code points, on well-formed text, on a table of
 * broken sequences and on all two-byte strings. The functions are tested against each other: a
 * round trip must restore valid text, and for broken text the sanitizer, the UTF-16 route and the
 * counter must agree on the number of replacement characters.
 */
#include "engine/util/Utf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using namespace std::literals;

const std::string kFffd = "\xef\xbf\xbd";

TEST(UtfTest, RoundTripsMixedScripts) {
    // The s suffix keeps the text after the embedded NUL; a plain literal would end there.
    const std::string texts[] = {
        "",
        "plain ascii",
        "\xe9\x87\x91\xe5\xb8\x81\xe4\xb8\x8d\xe8\xb6\xb3",  // 金币不足
        "Caf\xc3\xa9 \xe5\xb2\x9b 100%",                     // é and 岛
        "\xf0\x9f\x8e\x81 gift \xf0\x9f\x8c\xb4",            // two characters outside the BMP
        "nul\0inside"s,
    };
    for (const auto& text : texts) {
        std::u16string wide = Utf8ToUtf16(text);
        EXPECT_EQ(Utf16ToUtf8(wide), text);
        // The length worked out from the UTF-8 text must match a real conversion.
        EXPECT_EQ(Utf16Length(text), wide.size());
        EXPECT_TRUE(IsValidUtf8(text));
        EXPECT_EQ(SanitizeUtf8(text), text);
        EXPECT_EQ(CodePointsToUtf8(CodePoints(text)), text);
    }
    EXPECT_EQ(Utf8ToUtf16("\xe9\x87\x91\xe5\xb8\x81"), u"\u91d1\u5e01");
    EXPECT_EQ(Utf8ToUtf16("\xf0\x9f\x8e\x81"), u"\U0001F381");
    EXPECT_EQ(Utf8ToUtf16("\xf0\x9f\x8e\x81").size(), 2u);
}

TEST(UtfTest, CountsAndListsCodePoints) {
    std::string text = "a\xc3\xa9\xe5\xb2\x9b\xf0\x9f\x8e\x81";  // a é 岛 🎁
    EXPECT_EQ(CountCodePoints(text), 4u);
    EXPECT_EQ(CodePoints(text), (std::vector<char32_t>{U'a', U'\u00e9', U'\u5c9b', U'\U0001F381'}));
    // One unit each for the first three characters and a surrogate pair for the last: 1 + 1 + 1 +
    // 2.
    EXPECT_EQ(Utf16Length(text), 5u);
    EXPECT_EQ(CountCodePoints(""), 0u);
}

TEST(UtfTest, IllFormedBytesBecomeReplacementCharacters) {
    struct Case {
        std::string_view in;
        std::string out;
    };
    // A sequence that starts well but breaks off gives one replacement, so E5 B2 counts once.
    // After E0 the next byte must be A0 or higher, so in E0 80 80 each byte fails separately and
    // gives three. The "b" is a separate literal because it would otherwise be read as part of the
    // hex escape.
    const Case cases[] = {
        {"\xff", kFffd},
        {"a\x80"
         "b",
         "a" + kFffd + "b"},                                  // stray continuation byte
        {"\xc0\xaf", kFffd + kFffd},                          // overlong: two bad bytes
        {"\xe0\x80\x80", kFffd + kFffd + kFffd},              // overlong three-byte form
        {"\xed\xa0\x80", kFffd + kFffd + kFffd},              // encoded surrogate
        {"\xf4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},  // above U+10FFFF
        {"\xe5\xb2", kFffd},                                  // truncated at the end: one maximal subpart
        {"\xe5\xb2x", kFffd + "x"},
        {"\xf0\x9f\x8e", kFffd},
        {"\xf0\x9f\x8e\xe5\xb2\x9b", kFffd + "\xe5\xb2\x9b"},  // the next lead byte is kept
        {"\xc3", kFffd},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(IsValidUtf8(c.in));
        std::string fixed = SanitizeUtf8(c.in);
        EXPECT_EQ(fixed, c.out);
        EXPECT_TRUE(IsValidUtf8(fixed));
        EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(c.in)), c.out);
        // Counting on the raw bytes must treat errors just as the repair does.
        EXPECT_EQ(CountCodePoints(c.in), CountCodePoints(c.out));
    }
    EXPECT_TRUE(IsValidUtf8(kFffd));  // the replacement character itself is fine
}

TEST(UtfTest, LoneSurrogatesAndOutOfRangeCodePoints) {
    EXPECT_EQ(Utf16ToUtf8(u"a\xd800"
                          u"b"),
              "a" + kFffd + "b");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xdc00))), kFffd);
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xdc00), char16_t(0xd800)}), kFffd + kFffd);  // wrong order
    std::string out;
    // Bad values append a replacement and leave the text already in out alone.
    AppendUtf8(out, 0x110000);
    AppendUtf8(out, 0xd800);
    AppendUtf8(out, U'\u00e9');
    EXPECT_EQ(out, kFffd + kFffd + "\xc3\xa9");
}

TEST(UtfTest, EveryByteStringIsHandled) {
    // All two-byte strings: decoding must consume everything and always produce valid text.
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            char raw[2] = {static_cast<char>(a), static_cast<char>(b)};
            // The length is given explicitly because raw has no terminator and may contain zero
            // bytes.
            std::string_view in(raw, 2);
            ASSERT_TRUE(IsValidUtf8(SanitizeUtf8(in)));
            // Two bytes hold at most two characters or errors, and input that is not empty cannot
            // vanish.
            ASSERT_LE(CountCodePoints(in), 2u);
            ASSERT_GE(CountCodePoints(in), 1u);
        }
}

}  // namespace
}  // namespace engine
