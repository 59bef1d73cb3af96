/*
 * Checks text from markup to mesh in three stages. The parser tests turn tags into a style for
 * each character. The layout tests feed a TextGenerator directly and look at its lines, cursors,
 * runs and fitted sizes. The component tests then go through a Text on a canvas and read its mesh,
 * effects and cached layout. A fake font with fixed advances makes widths exact: at size 20 a
 * Latin character is 10 wide, a Chinese one 20, and lines are 25 apart.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"

using namespace engine;

namespace {

TEST(RichTextParser, TagsBecomeStylesAndUnmatchedTagsStayText) {
    struct Case {
        const char* text;
        std::string plain;
        int coloredChars;
        int boldChars;
    };
    const std::vector<Case> cases = {
        {"<color=#FF3939>12</color>/30", "12/30", 2, 0},
        {"<color=red>a<b>b</b></color>c", "abc", 2, 1},
        {"<color=#FF3939>12", "<color=#FF3939>12", 0, 0},  // never closed
        {"a</b>c", "a</b>c", 0, 0},                        // never opened
        {"<color=nonsense>x</color>", "<color=nonsense>x</color>", 0, 0},
        {"<size=50>big</size>", "big", 0, 0},
        {"1 < 2 > 0", "1 < 2 > 0", 0, 0},
    };
    for (const Case& c : cases) {
        auto chars = ParseRichChars(c.text);
        std::string plain;
        int colored = 0, bold = 0;
        // Rebuilding the text from the parsed characters shows which tags were consumed and which
        // were kept as literal text.
        for (const RichChar& rc : chars) {
            AppendUtf8(plain, rc.cp);
            colored += rc.hasColor;
            bold += rc.bold;
        }
        EXPECT_EQ(plain, c.plain) << c.text;
        EXPECT_EQ(colored, c.coloredChars) << c.text;
        EXPECT_EQ(bold, c.boldChars) << c.text;
    }
    auto chars = ParseRichChars("<color=#FF3939>1</color>");
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].color, Color::FromRGBA8(0xFF, 0x39, 0x39));
    EXPECT_EQ(ParseRichChars("<size=50>x</size>")[0].size, 50);
    // With the second argument false the tags are plain characters: 3 + 1 + 4 = 8.
    EXPECT_EQ(ParseRichChars("<b>x</b>", false).size(), 8u);
}

TEST(RichTextParser, HtmlColours) {
    Color c;
    ASSERT_TRUE(ParseHtmlColor("#F00", c));
    EXPECT_EQ(c, Color::red());
    // The optional last two digits are the alpha, here 0x80 = 128 of 255. Five digits match no
    // accepted form, and G is not a hex digit.
    ASSERT_TRUE(ParseHtmlColor("#00FF0080", c));
    EXPECT_NEAR(c.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FALSE(ParseHtmlColor("#12345", c));
    EXPECT_FALSE(ParseHtmlColor("#GG0000", c));
    EXPECT_FALSE(ParseHtmlColor("", c));
}

class TextLayoutTest : public ::testing::Test {
protected:
    std::shared_ptr<test::FakeFont> font = std::make_shared<test::FakeFont>();
    TextGenerationSettings Settings(float width, float height = 1000) {
        TextGenerationSettings s;
        s.font = font;
        s.fontSize = 20;  // Latin 10 wide, CJK 20 wide, lines 25 apart
        // The rect's top edge lies at y 0 and the text runs down from there, so line positions are
        // negative.
        s.rect = {0, -height, width, height};
        return s;
    }
    // Returns the text of each line as the generator split it. Line starts count characters
    // without tags, so they index into the stripped text and not the source string. A line ends
    // where the next one starts, and the last ends at the visible count, which leaves truncated
    // characters out.
    std::vector<std::string> Lines(const std::string& text, const TextGenerationSettings& s) {
        TextGenerator gen;
        gen.Populate(text, s);
        auto chars = CodePoints(StripRich(text));
        std::vector<std::string> out;
        const auto& lines = gen.lines();
        for (size_t i = 0; i < lines.size(); ++i) {
            size_t end = i + 1 < lines.size() ? static_cast<size_t>(lines[i + 1].startCharIdx)
                                              : static_cast<size_t>(gen.characterCountVisible());
            std::string line;
            for (size_t k = static_cast<size_t>(lines[i].startCharIdx); k < end; ++k)
                AppendUtf8(line, chars[k]);
            out.push_back(line);
        }
        return out;
    }
    static std::string StripRich(const std::string& text) {
        std::string out;
        for (const RichChar& c : ParseRichChars(text)) AppendUtf8(out, c.cp);
        return out;
    }
};

TEST_F(TextLayoutTest, BreaksChineseAndLatinLines) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // The width of 100 holds five Chinese or ten Latin characters. "hello world" would need 110,
    // so it breaks after the space, which stays on the first line. In "你好你好你。" five characters
    // fit, but the full stop would then start a line, so the one before it moves down too. A
    // newline belongs to the line it ends.
    const std::vector<Case> cases = {
        {"你好世界你好世界", {"你好世界你", "好世界"}},
        {"hello world foo", {"hello ", "world foo"}},
        {"abc中文字符测试", {"abc中文字", "符测试"}},
        {"你好你好你。", {"你好你好", "你。"}},  // no line starts with "。"
        {"（你好）你好你好你好", {"（你好）你", "好你好你好"}},
        {"abcdefghijklmno", {"abcdefghij", "klmno"}},  // a word longer than the line
        {"ab\ncd", {"ab\n", "cd"}},
        {"<color=#FF0000>你好世界</color>你好世界", {"你好世界你", "好世界"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Lines(c.text, Settings(100)), c.lines) << c.text;
}

TEST_F(TextLayoutTest, OverflowKeepsOneLine) {
    auto s = Settings(100);
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(Lines("hello world foo", s), (std::vector<std::string>{"hello world foo"}));
}

TEST_F(TextLayoutTest, TruncateDropsLinesThatDontFit) {
    auto s = Settings(100, 60);  // room for two 25-unit lines
    TextGenerator gen;
    gen.Populate("a\nb\nc", s);
    EXPECT_EQ(gen.lineCount(), 2);
    // The visible count covers the two kept lines with their newlines, "a\nb\n", while the total
    // includes "c".
    EXPECT_EQ(gen.characterCountVisible(), 4);
    EXPECT_EQ(gen.characterCount(), 5);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    // The text is the same as before, so the changed setting alone has to produce a new layout.
    gen.Populate("a\nb\nc", s);
    EXPECT_EQ(gen.lineCount(), 3);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesAndCursors) {
    auto s = Settings(100, 100);
    s.textAnchor = TextAnchor::MiddleCenter;
    TextGenerator gen;
    gen.Populate("ab", s);
    ASSERT_EQ(gen.lineCount(), 1);
    // 20 wide in 100: starts at 40; the 25-unit line is centred in the 100 height.
    EXPECT_FLOAT_EQ(gen.characters()[0].cursorPos.x, 40.0f);
    EXPECT_FLOAT_EQ(gen.characters()[1].cursorPos.x, 50.0f);
    // The space above the line is (100 - 25) / 2 = 37.5, and the baseline lies 20 below the line's
    // top.
    EXPECT_FLOAT_EQ(gen.lines()[0].topY, -37.5f);
    EXPECT_FLOAT_EQ(gen.lines()[0].baseline, -57.5f);
    // One more entry marks the end of the text.
    ASSERT_EQ(gen.characters().size(), 3u);
    EXPECT_FLOAT_EQ(gen.characters()[2].cursorPos.x, 60.0f);
}

TEST_F(TextLayoutTest, RunsSplitByColourAndStyle) {
    TextGenerator gen;
    auto s = Settings(500);
    s.color = Color::white();
    gen.Populate("<color=#FF3939>12</color>/30 <b>ok</b>", s);
    const auto& runs = gen.runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "12");
    EXPECT_EQ(runs[0].color, Color::FromRGBA8(0xFF, 0x39, 0x39));
    EXPECT_EQ(runs[1].text, "/30 ");
    EXPECT_EQ(runs[1].color, Color::white());
    EXPECT_EQ(runs[2].text, "ok");
    EXPECT_EQ(runs[2].style, FontStyle::Bold);
    // The second run starts after two characters of 10. The tags themselves take no room.
    EXPECT_FLOAT_EQ(runs[1].x, 20.0f);
}

TEST_F(TextLayoutTest, PreferredSizesAndBestFit) {
    TextGenerator gen;
    auto s = Settings(100);
    EXPECT_FLOAT_EQ(gen.GetPreferredWidth("hello world foo", s), 150.0f);
    EXPECT_FLOAT_EQ(gen.GetPreferredHeight("hello world foo", s), 50.0f);
    // Without wrapping, the width is what limits the size: ten letters fill exactly 100 at size
    // 20. With wrapping, the 1000-high rect would leave room for larger text on several lines.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.resizeTextForBestFit = true;
    s.resizeTextMinSize = 10;
    s.resizeTextMaxSize = 40;
    gen.Populate("abcdefghij", s);
    EXPECT_EQ(gen.fontSizeUsedForBestFit(), 20);
}

TEST_F(TextLayoutTest, NoFontLaysOutNothing) {
    TextGenerator gen;
    auto s = Settings(100);
    s.font = nullptr;
    EXPECT_FALSE(gen.Populate("abc", s));
    EXPECT_EQ(gen.lineCount(), 0);
}

class TextComponentTest : public test::UiTest {
protected:
    Text* text = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        text = MakeRect("T", canvasGo->transform(), {0, 0}, {400, 100})->gameObject()->AddComponent<Text>();
        text->SetFont(font);
        text->SetFontSize(20);
    }
};

TEST_F(TextComponentTest, MeshHasOneTexturedQuadPerRunInItsColour) {
    text->SetText("<color=#FF3939>12</color>/30");
    const VertexHelper& mesh = text->GetMesh(1.0f);
    // Each run has a section with its own texture, 20 wide for "12" at scale 1. A run takes four
    // vertices, so vertex 4 is the first of "/30", which falls back to the component's colour.
    ASSERT_EQ(mesh.sections().size(), 2u);
    EXPECT_FALSE(mesh.sections()[0].useMainTexture);
    ASSERT_NE(mesh.sections()[0].texture, nullptr);
    EXPECT_EQ(mesh.sections()[0].texture->width(), 20);
    EXPECT_EQ(mesh.vertices()[0].color, Color::FromRGBA8(0xFF, 0x39, 0x39));
    EXPECT_EQ(mesh.vertices()[4].color, Color::white());
}

TEST_F(TextComponentTest, RasterisesAtTheScreenSize) {
    text->SetText("ab");
    const VertexHelper& mesh = text->GetMesh(2.0f);
    ASSERT_EQ(mesh.sections().size(), 1u);
    EXPECT_EQ(mesh.sections()[0].texture->width(), 40);  // 20 units at 2 px each
    // Vertices 0 and 2 are opposite corners, so their x difference is the quad's width. The scale
    // sharpens the texture but must not enlarge the quad.
    float w = mesh.vertices()[2].position.x - mesh.vertices()[0].position.x;
    EXPECT_FLOAT_EQ(w, 20.0f);
}

TEST_F(TextComponentTest, OutlineDrawsFourCopiesUnderTheText) {
    text->SetText("ab");
    auto* outline = text->gameObject()->AddComponent<Outline>();
    outline->SetEffectColor(Color::black());
    outline->SetEffectDistance({2, -2});
    const VertexHelper& mesh = text->GetMesh(1.0f);
    // Four outline copies come first and the text's own quad last, at vertices 16 to 19, so it is
    // drawn over them. The first copy is shifted by +2 in x.
    ASSERT_EQ(mesh.currentVertCount(), 5 * 4);
    EXPECT_EQ(mesh.vertices()[0].color, Color::black());
    EXPECT_EQ(mesh.vertices()[16].color, Color::white());
    EXPECT_FLOAT_EQ(mesh.vertices()[0].position.x - mesh.vertices()[16].position.x, 2.0f);
    outline->SetEnabled(false);
    EXPECT_EQ(text->GetMesh(1.0f).currentVertCount(), 4);
}

TEST_F(TextComponentTest, TextChangesRebuildTheLayoutCache) {
    text->SetText("ab");
    // Reading the count here fills the cache, so the second text would still report 2 if setting
    // it did not discard the old layout.
    EXPECT_EQ(text->cachedTextGenerator().characterCountVisible(), 2);
    text->SetText("abcd");
    EXPECT_EQ(text->cachedTextGenerator().characterCountVisible(), 4);
    EXPECT_FLOAT_EQ(text->preferredWidth(), 40.0f);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 25.0f);
}

}  // namespace
