/*
 * Table tests for the parser that turns tagged text into lines of styled runs, and for stripping
 * tags and reading colour names. Describe flattens the parsed lines into short strings, so one
 * comparison covers line number, text, colour and style.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Runs written as "text|colour-or-dash|style" for a compact table.
std::vector<std::string> Describe(const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (size_t l = 0; l < lines.size(); ++l)
        for (const TextRun& r : lines[l]) {
            char colour[16];
            // Adding 0.5 rounds to the nearest byte; plain truncation could turn 128 into 127
            // after the trip through float.
            std::snprintf(colour, sizeof colour, "%02X%02X%02X%02X", int(r.color.r * 255 + 0.5f),
                          int(r.color.g * 255 + 0.5f), int(r.color.b * 255 + 0.5f),
                          int(r.color.a * 255 + 0.5f));
            out.push_back(std::to_string(l) + ":" + r.text + "|" + (r.colored ? colour : "-") + "|" +
                          std::to_string(static_cast<int>(r.style)));
        }
    return out;
}

TEST(RichTextTest, ParsesColourAndStyleTags) {
    struct Case {
        const char* text;
        // Styles combine when nested: bold gives 1, italic inside bold gives 3. Colours nest too,
        // so closing the inner one returns to the outer. An unclosed colour tag still applies to
        // the end, while a closing tag without an opening one stays as text.
        std::vector<std::string> runs;
    } cases[] = {
        {"plain", {"0:plain|-|0"}},
        {"<color=#FF0000>red</color> rest", {"0:red|FF0000FF|0", "0: rest|-|0"}},
        {"<color=#00ff0080>half</color>", {"0:half|00FF0080|0"}},
        {"<color=#F00>short</color>", {"0:short|FF0000FF|0"}},
        {"<color=red>named</color>", {"0:named|FF0000FF|0"}},
        {"<color=\"#0000FF\">quoted</color>", {"0:quoted|0000FFFF|0"}},
        {"a<b>b<i>c</i></b>", {"0:a|-|0", "0:b|-|1", "0:c|-|3"}},
        {"<size=50>big</size>", {"0:big|-|0"}},
        {"x<color=#FF0000>y<color=#0000FF>z</color>w</color>",
         {"0:x|-|0", "0:y|FF0000FF|0", "0:z|0000FFFF|0", "0:w|FF0000FF|0"}},
        {"line1\nline<b>2</b>", {"0:line1|-|0", "1:line|-|0", "1:2|-|1"}},
        // Unknown or broken tags stay as text.
        {"<unknown>x", {"0:<unknown>x|-|0"}},
        {"<color=#GG0000>x</color>", {"0:<color=#GG0000>x</color>|-|0"}},
        {"a < b </b>", {"0:a < b </b>|-|0"}},
        {"<color=#FF0000>open", {"0:open|FF0000FF|0"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(ParseRichText(c.text, Color::white())), c.runs) << c.text;
}

TEST(RichTextTest, PlainModeAndStripping) {
    // With the last argument false, tags are ordinary characters.
    EXPECT_EQ(Describe(ParseRichText("<b>x</b>", Color::white(), FontStyle::Normal, false)),
              std::vector<std::string>{"0:<b>x</b>|-|0"});
    EXPECT_EQ(StripRichText("<color=#FFC83D>1,234</color> 金币\n<b>OK</b>"), "1,234 金币\nOK");
    // Empty text still yields one line.
    EXPECT_EQ(ParseRichText("", Color::white()).size(), 1u);
    Color c;
    EXPECT_TRUE(ParseTextColor("#FFC83D", c));
    EXPECT_EQ(c, Color::FromRGBA8(0xFF, 0xC8, 0x3D));
    // Five digits match none of the lengths used above: 3, 6 or 8.
    EXPECT_FALSE(ParseTextColor("#12345", c));
    EXPECT_FALSE(ParseTextColor("chartreuse-ish", c));
}

}  // namespace
