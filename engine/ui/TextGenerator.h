#pragma once
// Text layout: rich markup, line breaking, alignment and overflow, giving lines, per-character
// cursor positions and the styled runs a text draws.
//
// Lines break at spaces and between CJK characters (never before closing punctuation such as
// "，。！？）" or after opening punctuation such as "（《"); a word longer than the line breaks
// between letters. "\n" always breaks. Trailing spaces don't count towards a line's width.
//
// Positions are in the text's local space: `rect` is the rect the text lays out in (the
// graphic's RectTransform rect), y up. A character's cursorPos is its left edge on its line's
// baseline. After the last visible character one more entry marks the end of the text (as the
// original engine has it), so `characters` has characterCountVisible() + 1 entries.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/UiTypes.h"
#include "engine/util/MathTypes.h"

namespace engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextGenerationSettings {
    std::shared_ptr<Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    bool richText = true;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    Rect rect;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    Color color = Color::white();
};

struct UILineInfo {
    int startCharIdx = 0;
    float height = 0.0f;
    float topY = 0.0f;
    float baseline = 0.0f;
};

struct UICharInfo {
    Vector2 cursorPos;
    float charWidth = 0.0f;
};

/// A stretch of one line drawn in one style.
struct TextDrawRun {
    std::string text;  // UTF-8, without markup
    FontStyle style = FontStyle::Normal;
    int size = 14;
    Color color;
    float x = 0.0f;  // left edge
    float baseline = 0.0f;
    float width = 0.0f;
};

class TextGenerator {
public:
    /// Lays the text out; false (and empty results) without a font.
    bool Populate(std::string_view text, const TextGenerationSettings& settings);

    [[nodiscard]] const std::vector<UILineInfo>& lines() const { return lines_; }
    [[nodiscard]] const std::vector<UICharInfo>& characters() const { return chars_; }
    [[nodiscard]] const std::vector<TextDrawRun>& runs() const { return runs_; }
    [[nodiscard]] int lineCount() const { return static_cast<int>(lines_.size()); }
    /// Characters of the text without markup.
    [[nodiscard]] int characterCount() const { return characterCount_; }
    /// Characters on the lines that fit (all of them unless truncated).
    [[nodiscard]] int characterCountVisible() const { return visibleCount_; }
    [[nodiscard]] int fontSizeUsedForBestFit() const { return sizeUsed_; }
    /// Width of the widest line and height of all lines, as laid out.
    [[nodiscard]] Vector2 textSize() const { return textSize_; }

    /// Width with no wrapping; height with the settings' wrapping at the settings' rect width.
    [[nodiscard]] float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    [[nodiscard]] float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

private:
    void Layout(std::string_view text, const TextGenerationSettings& settings, int fontSize);
    std::vector<UILineInfo> lines_;
    std::vector<UICharInfo> chars_;
    std::vector<TextDrawRun> runs_;
    int characterCount_ = 0;
    int visibleCount_ = 0;
    int sizeUsed_ = 0;
    Vector2 textSize_;
    bool fits_ = true;
};

/// Advance width of one character (cached per font, size and style).
[[nodiscard]] float GlyphAdvance(const Font& font, char32_t cp, int size, FontStyle style);
/// True for characters that may break a line on either side (CJK ideographs, kana, hangul, and
/// full-width forms).
[[nodiscard]] bool IsCjk(char32_t cp);

}  // namespace engine
