/*
 * Turns marked-up UTF-8 text into a list of characters that each carry their own style. The text
 * is first cut into plain and tag tokens, then opening and closing tags are paired, and a last
 * pass keeps the current colours, sizes and bold and italic depths while it emits characters.
 * Pairing has to come before that pass, since an opening tag may change the style only if its
 * partner follows later. Tokens hold views into the input, so they are usable only as long as that
 * text lives.
 */
#include "engine/ui/RichTextParser.h"

#include <cctype>
#include <optional>
#include <string>

#include "engine/util/Utf.h"

namespace engine {

namespace {

enum class TagKind { Color, Bold, Italic, Size };

// One run of plain text or one tag. The colour and size are filled only for opening tags of those
// kinds, and MatchTags sets the matched flag later.
struct Token {
    bool isTag = false;
    TagKind kind = TagKind::Bold;
    bool closing = false;
    Color color;
    int size = 0;
    std::string_view source;  // the markup itself (shown when unmatched) or plain text
    bool matched = false;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips one pair of equal quotes, single or double. A lone quote or a mismatched pair stays, and
// the value then fails in the colour or size check.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Reads what stands between the angle brackets. Names ignore case but are not trimmed, so "B" is a
// tag and "b " is not. An empty result means the caller treats the markup as ordinary text.
std::optional<Token> ParseTag(std::string_view inner) {
    Token t;
    t.isTag = true;
    if (!inner.empty() && inner[0] == '/') {
        t.closing = true;
        inner.remove_prefix(1);
    }
    std::string_view name = inner, value;
    size_t eq = inner.find('=');
    if (eq != std::string_view::npos) {
        name = inner.substr(0, eq);
        value = Unquote(inner.substr(eq + 1));
    }
    std::string n = Lower(name);
    if (n == "color") {
        t.kind = TagKind::Color;
        if (t.closing) return value.empty() ? std::optional<Token>(t) : std::nullopt;
        if (!ParseHtmlColor(value, t.color)) return std::nullopt;
        return t;
    }
    if (n == "size") {
        t.kind = TagKind::Size;
        if (t.closing) return value.empty() ? std::optional<Token>(t) : std::nullopt;
        // Four digits at most keep the number at 9999 or below, so the sum built up below cannot
        // overflow. A size of 0 is refused further down, because RichChar uses 0 for the text's
        // own size.
        if (value.empty() || value.size() > 4) return std::nullopt;
        int v = 0;
        for (char c : value) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
            v = v * 10 + (c - '0');
        }
        if (v <= 0) return std::nullopt;
        t.size = v;
        return t;
    }
    // Bold and italic take no value: even "b=" with nothing after the sign is refused, which is
    // why the sign itself is tested too.
    if ((n == "b" || n == "i") && value.empty() && eq == std::string_view::npos) {
        t.kind = n == "b" ? TagKind::Bold : TagKind::Italic;
        return t;
    }
    return std::nullopt;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    size_t plainStart = 0;
    size_t i = 0;
    // Emits the text gathered since the last tag, and nothing when two tags touch.
    auto flushPlain = [&](size_t end) {
        if (end > plainStart) {
            Token t;
            t.source = text.substr(plainStart, end - plainStart);
            tokens.push_back(t);
        }
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos) break;
        auto tag = ParseTag(text.substr(i + 1, close - i - 1));
        // Only this one bracket is given up, and the search goes on right behind it. In "<<b>" the
        // first try sees "<b" and fails, the second sees "b" and succeeds, leaving the first "<"
        // as plain text.
        if (!tag) {
            ++i;
            continue;
        }
        flushPlain(i);
        tag->source = text.substr(i, close - i + 1);
        tokens.push_back(*tag);
        i = close + 1;
        plainStart = i;
    }
    flushPlain(text.size());
    return tokens;
}

void MatchTags(std::vector<Token>& tokens) {
    // One stack for each tag kind, indexed by the enum's value, so a new kind needs a larger
    // array. As kinds don't see each other, overlapping pairs such as <b><i></b></i> all match.
    std::vector<size_t> open[4];
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (!t.isTag) continue;
        auto& stack = open[static_cast<int>(t.kind)];
        if (!t.closing) {
            stack.push_back(i);
        } else if (!stack.empty()) {
            // A closing tag takes the nearest open one of its kind. In "<b><b>x</b>" the second
            // opening tag is matched and the first is shown as text.
            tokens[stack.back()].matched = true;
            t.matched = true;
            stack.pop_back();
        }
    }
}

void AppendPlain(std::vector<RichChar>& out, std::string_view text, const RichChar& style) {
    for (char32_t cp : CodePoints(text)) {
        RichChar c = style;
        c.cp = cp;
        out.push_back(c);
    }
}

}  // namespace

// The output is written only on success, so a caller's colour survives a failed parse.
bool ParseHtmlColor(std::string_view text, Color& out) {
    if (text.empty()) return false;
    if (text[0] == '#') {
        std::string_view hex = text.substr(1);
        int v[8];
        // Stops at eight digits to stay inside the array; longer input is refused by the length
        // checks below.
        for (size_t i = 0; i < hex.size() && i < 8; ++i)
            if ((v[i] = HexDigit(hex[i])) < 0) return false;
        if (hex.size() == 3 || hex.size() == 4) {
            float ch[4] = {1, 1, 1, 1};
            // A single digit stands for itself doubled: 8 becomes 8 * 17 = 136, the same as hex
            // 88. Alpha stays 1 when no fourth digit is given.
            for (size_t i = 0; i < hex.size(); ++i) ch[i] = static_cast<float>(v[i] * 17) / 255.0f;
            out = {ch[0], ch[1], ch[2], ch[3]};
            return true;
        }
        if (hex.size() == 6 || hex.size() == 8) {
            float ch[4] = {1, 1, 1, 1};
            for (size_t i = 0; i < hex.size() / 2; ++i)
                ch[i] = static_cast<float>(v[2 * i] * 16 + v[2 * i + 1]) / 255.0f;
            out = {ch[0], ch[1], ch[2], ch[3]};
            return true;
        }
        return false;
    }
    struct Named {
        const char* name;
        uint8_t r, g, b;
    };
    static constexpr Named kNames[] = {
        {"red", 255, 0, 0},           {"green", 0, 128, 0},    {"blue", 0, 0, 255},
        {"white", 255, 255, 255},     {"black", 0, 0, 0},      {"yellow", 255, 255, 0},
        {"cyan", 0, 255, 255},        {"aqua", 0, 255, 255},   {"magenta", 255, 0, 255},
        {"fuchsia", 255, 0, 255},     {"grey", 128, 128, 128}, {"gray", 128, 128, 128},
        {"orange", 255, 165, 0},      {"purple", 128, 0, 128}, {"brown", 165, 42, 42},
        {"lime", 0, 255, 0},          {"navy", 0, 0, 128},     {"teal", 0, 128, 128},
        {"olive", 128, 128, 0},       {"maroon", 128, 0, 0},   {"silver", 192, 192, 192},
        {"lightblue", 173, 216, 230}, {"darkblue", 0, 0, 160},
    };
    std::string lower = Lower(text);
    for (const auto& n : kNames)
        if (lower == n.name) {
            out = Color::FromRGBA8(n.r, n.g, n.b);
            return true;
        }
    return false;
}

std::vector<RichChar> ParseRichChars(std::string_view utf8, bool richText) {
    std::vector<RichChar> out;
    // A code point takes at least one byte, so the byte count is enough room for well-formed text.
    out.reserve(utf8.size());
    if (!richText || utf8.find('<') == std::string_view::npos) {
        AppendPlain(out, utf8, RichChar{});
        return out;
    }
    std::vector<Token> tokens = Tokenize(utf8);
    MatchTags(tokens);
    std::vector<Color> colors;
    std::vector<int> sizes;
    int bold = 0, italic = 0;
    for (const Token& t : tokens) {
        // An unmatched tag is drawn with the style in force around it, like the text beside it.
        if (!t.isTag || !t.matched) {
            RichChar style;
            style.hasColor = !colors.empty();
            if (style.hasColor) style.color = colors.back();
            style.bold = bold > 0;
            style.italic = italic > 0;
            style.size = sizes.empty() ? 0 : sizes.back();
            AppendPlain(out, t.source, style);
            continue;
        }
        switch (t.kind) {
            case TagKind::Color:
                if (t.closing) {
                    if (!colors.empty()) colors.pop_back();
                } else {
                    colors.push_back(t.color);
                }
                break;
            case TagKind::Size:
                if (t.closing) {
                    if (!sizes.empty()) sizes.pop_back();
                } else {
                    sizes.push_back(t.size);
                }
                break;
            case TagKind::Bold:
                // A depth rather than a flag: in <b><b>x</b>y</b> the y is still bold, because one
                // level remains open.
                bold += t.closing ? -1 : 1;
                break;
            case TagKind::Italic:
                italic += t.closing ? -1 : 1;
                break;
        }
    }
    return out;
}

}  // namespace engine
