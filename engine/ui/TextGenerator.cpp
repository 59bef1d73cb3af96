/*
 * Breaks a text into lines for a rect, gives each visible character a cursor position and joins
 * neighbours of equal look into runs to draw. Populate settles the font size, searching with trial
 * layouts when best fit is on, and then calls Layout for the final result. The preferred sizes
 * also go through Populate and so overwrite the generator's lines, characters and runs. Character
 * widths come from one static cache shared by all generators without a lock, so layouts must not
 * run on two threads at once.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "engine/ui/RichTextParser.h"
#include "engine/util/Utf.h"

namespace engine {

namespace {

// Measured character widths of one font, with the path of the font they belong to.
struct AdvanceCache {
    std::string path;
    std::unordered_map<uint64_t, float> advances;
};

// The returned reference stays valid while other fonts are added, because an unordered_map does
// not move its elements; Layout relies on this for its whole run.
AdvanceCache& CacheFor(const Font& font) {
    static std::unordered_map<const Font*, AdvanceCache> caches;
    AdvanceCache& c = caches[&font];
    // The same address may come back for another font once one is freed: the path tells.
    if (c.path != font.path()) {
        c.path = font.path();
        c.advances.clear();
    }
    // The limit is tested only when the cache is fetched, so one long layout may pass it before
    // the next fetch empties the map.
    if (c.advances.size() > 65536) c.advances.clear();
    return c;
}

float Advance(AdvanceCache& cache, const Font& font, char32_t cp, int size, FontStyle style) {
    // The style takes the low 2 bits, the size the next 22 and the character the bits from 24 up.
    // Size 14 adds 56, which leaves 0 to 3 free for the style.
    uint64_t key = (static_cast<uint64_t>(cp) << 24) | (static_cast<uint64_t>(size & 0x3FFFFF) << 2) |
                   static_cast<uint64_t>(style);
    auto it = cache.advances.find(key);
    if (it != cache.advances.end()) return it->second;
    std::string utf8;
    AppendUtf8(utf8, cp);
    float w = font.MeasureWidth(utf8, size, style);
    // The negated comparison also catches NaN. The zero is cached like any other width, so the
    // character is not measured again.
    if (!(w >= 0.0f) || w > 1e6f) w = 0.0f;  // a broken measurement must not break layout
    cache.advances.emplace(key, w);
    return w;
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

// Characters that must stay with the one before them, such as a closing bracket or a full stop.
// This limits only the breaks next to CJK characters; a break after a space is still allowed.
bool NoLineStart(char32_t c) {
    static const std::u32string k =
        U"、。，．・：；？！゛゜ヽヾゝゞ々ー’”）〕］｝〉》」』】〙〗％‰℃,.!?;:)]}%>";
    return k.find(c) != std::u32string::npos;
}

bool NoLineEnd(char32_t c) {
    static const std::u32string k = U"‘“（〔［｛〈《「『【〘〖([{<";
    return k.find(c) != std::u32string::npos;
}

// Markup can add bold or italic to the base style but not take it away: a Bold base with italic
// markup gives BoldAndItalic.
FontStyle StyleOf(FontStyle base, bool bold, bool italic) {
    bool b = bold || base == FontStyle::Bold || base == FontStyle::BoldAndItalic;
    bool i = italic || base == FontStyle::Italic || base == FontStyle::BoldAndItalic;
    if (b && i) return FontStyle::BoldAndItalic;
    if (b) return FontStyle::Bold;
    if (i) return FontStyle::Italic;
    return FontStyle::Normal;
}

}  // namespace

// Tells which characters allow a line break beside them without a space. Hangul syllables (from
// 0xAC00) and fullwidth forms (from 0xFF00) count as well.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

float GlyphAdvance(const Font& font, char32_t cp, int size, FontStyle style) {
    return Advance(CacheFor(font), font, cp, size, style);
}

// Needs a font in s.font, which Populate checks first. Indices count the parsed characters, not
// the bytes of text.
void TextGenerator::Layout(std::string_view text, const TextGenerationSettings& s, int fontSize) {
    lines_.clear();
    chars_.clear();
    runs_.clear();
    fits_ = true;
    const Font& font = *s.font;
    AdvanceCache& cache = CacheFor(font);
    std::vector<RichChar> rich = ParseRichChars(text, s.richText);
    const int n = static_cast<int>(rich.size());
    characterCount_ = n;
    std::vector<float> adv(static_cast<size_t>(n));
    std::vector<int> sizes(static_cast<size_t>(n));
    std::vector<FontStyle> styles(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const RichChar& c = rich[static_cast<size_t>(i)];
        // A size set by markup wins over fontSize, so best fit does not shrink or grow such
        // characters.
        int sz = c.size > 0 ? c.size : fontSize;
        FontStyle st = StyleOf(s.fontStyle, c.bold, c.italic);
        sizes[static_cast<size_t>(i)] = sz;
        styles[static_cast<size_t>(i)] = st;
        float a = 0.0f;
        // A tab is as wide as the four spaces written for it in the run's text. Line ends keep a
        // width of zero, so they still have an entry of their own.
        if (c.cp == U'\t')
            a = 4.0f * Advance(cache, font, U' ', sz, st);
        else if (c.cp != U'\n' && c.cp != U'\r')
            a = Advance(cache, font, c.cp, sz, st);
        adv[static_cast<size_t>(i)] = a;
    }

    // Line breaking.
    struct Span {
        // A half-open range [start, end); a newline belongs to the line it ends.
        int start, end;
    };
    std::vector<Span> spans;
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    const float maxWidth = wrap ? s.rect.width : std::numeric_limits<float>::infinity();
    // Needs i of at least 1, as it looks at the character before. In "ab cd" it allows a break
    // before "c"; between two ideographs it allows one unless punctuation forbids it.
    auto canBreakBefore = [&](int i) {
        char32_t prev = rich[static_cast<size_t>(i - 1)].cp, cur = rich[static_cast<size_t>(i)].cp;
        if (IsSpace(prev) && !IsSpace(cur)) return true;
        if ((IsCjk(prev) || IsCjk(cur)) && !IsSpace(cur) && !NoLineStart(cur) && !NoLineEnd(prev))
            return true;
        return false;
    };
    int lineStart = 0, lastBreak = -1;
    float width = 0.0f;
    for (int i = 0; i < n; ++i) {
        char32_t cp = rich[static_cast<size_t>(i)].cp;
        if (cp == U'\n') {
            spans.push_back({lineStart, i + 1});
            lineStart = i + 1;
            width = 0.0f;
            lastBreak = -1;
            continue;
        }
        if (i > lineStart && canBreakBefore(i)) lastBreak = i;
        // Spaces never start a new line; they run past the edge instead. With a width of 30 and 10
        // per character, "abc de" reaches 40 at the space, and "d" then breaks the line at index
        // 4, giving [0, 4) and [4, 6). A word with no break point is cut before the character that
        // does not fit. The 0.01 absorbs rounding errors.
        if (wrap && i > lineStart && !IsSpace(cp) && width + adv[static_cast<size_t>(i)] > maxWidth + 0.01f) {
            int breakAt = lastBreak > lineStart ? lastBreak : i;
            spans.push_back({lineStart, breakAt});
            lineStart = breakAt;
            lastBreak = -1;
            width = 0.0f;
            // The characters from the break up to i move to the new line, so their width is added
            // up again and the break points among them are found anew.
            for (int k = breakAt; k < i; ++k) {
                width += adv[static_cast<size_t>(k)];
                if (k > breakAt && canBreakBefore(k)) lastBreak = k;
            }
        }
        width += adv[static_cast<size_t>(i)];
    }
    // Pushed even when empty: an empty text has one line, and "a" with a newline after it has two.
    spans.push_back({lineStart, n});

    // Line metrics.
    struct Metrics {
        float width, height, ascent;
    };
    std::vector<Metrics> metrics;
    metrics.reserve(spans.size());
    float totalHeight = 0.0f, maxLineWidth = 0.0f;
    for (const Span& sp : spans) {
        int maxSize = 0;
        int last = sp.end;
        // Trailing spaces and line ends do not count towards the width, or they would push
        // right-aligned and centred lines aside.
        while (last > sp.start) {
            char32_t cp = rich[static_cast<size_t>(last - 1)].cp;
            if (!IsSpace(cp) && cp != U'\n' && cp != U'\r') break;
            --last;
        }
        float w = 0.0f;
        for (int k = sp.start; k < sp.end; ++k) maxSize = std::max(maxSize, sizes[static_cast<size_t>(k)]);
        for (int k = sp.start; k < last; ++k) w += adv[static_cast<size_t>(k)];
        // An empty line has no character to take a height from and uses the base size.
        if (maxSize == 0) maxSize = fontSize;
        float lh = std::max(0.0f, font.LineHeight(maxSize));
        metrics.push_back({w, lh * s.lineSpacing, std::max(0.0f, font.Ascent(maxSize))});
        totalHeight += lh * s.lineSpacing;
        maxLineWidth = std::max(maxLineWidth, w);
    }
    textSize_ = {maxLineWidth, totalHeight};

    // Lines that fit; the first one always shows.
    size_t visible = spans.size();
    // Only whole lines are kept: with a rect 50 high and lines of 20, two show, as a third would
    // need 60.
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        float h = 0.0f;
        visible = 0;
        for (const Metrics& m : metrics) {
            if (visible > 0 && h + m.height > s.rect.height + 0.01f) break;
            h += m.height;
            ++visible;
        }
    }
    // Judged on all lines, including those cut off above, because best fit looks for a size at
    // which nothing is cut. Width is tested only without wrapping.
    fits_ = totalHeight <= s.rect.height + 0.01f && (wrap || maxLineWidth <= s.rect.width + 0.01f);
    float visibleHeight = 0.0f;
    for (size_t l = 0; l < visible; ++l) visibleHeight += metrics[l].height;

    const float column = AnchorColumn(s.textAnchor);
    const float row = AnchorRowFromTop(s.textAnchor);
    // y points up, so lines are placed from the top down. For a rect 100 high, 40 of visible text
    // and a row of 0.5, the first line starts 30 below the top edge.
    float y = s.rect.yMax() - (s.rect.height - visibleHeight) * row;
    float endX = s.rect.xMin();
    float endBaseline = y;
    for (size_t l = 0; l < visible; ++l) {
        const Span& sp = spans[l];
        const Metrics& m = metrics[l];
        UILineInfo info;
        info.startCharIdx = sp.start;
        info.height = m.height;
        info.topY = y;
        float lineHeight = s.lineSpacing > 0 ? m.height / s.lineSpacing : m.height;
        // Half of what line spacing adds goes above the text: a line of 20 with spacing 1.5 is 30
        // high, and its baseline moves down by 5.
        info.baseline = y - m.ascent - (m.height - lineHeight) * 0.5f;
        lines_.push_back(info);
        float x = s.rect.xMin() + (s.rect.width - m.width) * column;
        TextDrawRun run;
        bool open = false;
        // Runs of plain spaces and tabs are dropped as there is nothing to draw; x has already
        // moved on, so the next run keeps its place.
        auto closeRun = [&] {
            if (!open) return;
            bool blank = std::all_of(run.text.begin(), run.text.end(),
                                     [](char ch) { return ch == ' ' || ch == '\t'; });
            if (!blank && !run.text.empty()) runs_.push_back(run);
            open = false;
        };
        for (int k = sp.start; k < sp.end; ++k) {
            const RichChar& c = rich[static_cast<size_t>(k)];
            float a = adv[static_cast<size_t>(k)];
            chars_.push_back({{x, info.baseline}, a});
            if (c.cp != U'\n' && c.cp != U'\r') {
                // The alpha of a markup colour is multiplied by the base alpha, so coloured parts
                // fade with the rest: 0.5 and 0.5 give 0.25.
                Color color =
                    c.hasColor ? Color{c.color.r, c.color.g, c.color.b, c.color.a * s.color.a} : s.color;
                int sz = sizes[static_cast<size_t>(k)];
                FontStyle st = styles[static_cast<size_t>(k)];
                if (open && (!(run.color == color) || run.size != sz || run.style != st)) closeRun();
                if (!open) {
                    run = TextDrawRun{};
                    run.color = color;
                    run.size = sz;
                    run.style = st;
                    run.x = x;
                    run.baseline = info.baseline;
                    open = true;
                }
                if (c.cp == U'\t')
                    run.text += "    ";
                else
                    AppendUtf8(run.text, c.cp);
                run.width += a;
            }
            x += a;
        }
        closeRun();
        endX = x;
        endBaseline = info.baseline;
        y -= m.height;
    }
    // The end-of-text entry sits after the last visible character (newline included).
    if (visible > 0) {
        const Span& last = spans[visible - 1];
        float x = endX;
        if (last.end > last.start && rich[static_cast<size_t>(last.end - 1)].cp == U'\n')
            x = chars_.back().cursorPos.x;
        chars_.push_back({{x, endBaseline}, 0.0f});
        // Lines follow each other without gaps, so chars_ now holds visibleCount_ + 1 entries and
        // can be indexed by character.
        visibleCount_ = last.end;
    } else {
        visibleCount_ = 0;
    }
}

bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& s) {
    lines_.clear();
    chars_.clear();
    runs_.clear();
    characterCount_ = visibleCount_ = 0;
    textSize_ = {};
    if (!s.font) return false;
    int size = std::max(1, s.fontSize);
    // Binary search for the largest size that fits, in place of fontSize. From 10 to 40 it tries
    // 25 first, then 33 if that fits or 17 if not, and needs at most five trials. If none fits,
    // the smallest size is used.
    if (s.resizeTextForBestFit) {
        int lo = std::max(1, std::min(s.resizeTextMinSize, s.resizeTextMaxSize));
        int hi = std::max(lo, s.resizeTextMaxSize);
        int best = lo;
        while (lo <= hi) {
            int mid = lo + (hi - lo) / 2;
            Layout(text, s, mid);
            if (fits_) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = best;
    }
    // The last trial may have been a size that did not fit, so the chosen one is laid out again.
    Layout(text, s, size);
    sizeUsed_ = size;
    return true;
}

// Without wrapping, only newlines in the text end a line, so the result is the width of the
// longest such line at fontSize.
float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
    TextGenerationSettings s = settings;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.resizeTextForBestFit = false;
    if (!Populate(text, s)) return 0.0f;
    return textSize_.x;
}

// Wrapping stays as set, so the width of the rect in settings decides the number of lines. An
// empty text still has the height of one line.
float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
    TextGenerationSettings s = settings;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.resizeTextForBestFit = false;
    if (!Populate(text, s)) return 0.0f;
    return textSize_.y;
}

}  // namespace engine
