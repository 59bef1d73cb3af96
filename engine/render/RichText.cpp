/*
 * Splits tagged text into lines of styled runs in a single pass. Plain characters gather in
 * pending_, and each recognised tag or line break flushes them with the state on top of the stack
 * before changing anything. Opening tags push a state and closing tags remove one, even out of
 * order. Text that only looks like a tag falls through to the plain characters. StripRichText runs
 * the same parser and joins the text of the runs.
 */
#include "engine/render/RichText.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    std::string_view name;
    Color color;
};
// Names are stored in lower case because ParseTextColor lowers its input before comparing.
constexpr NamedColor kNames[] = {
    {"black", {0, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"aqua", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"orange", {1, 0.647f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"brown", {0.647f, 0.165f, 0.165f, 1}},
    {"silver", {0.75f, 0.75f, 0.75f, 1}},
    {"navy", {0, 0, 0.5f, 1}},
    {"maroon", {0.5f, 0, 0, 1}},
    {"olive", {0.5f, 0.5f, 0, 1}},
    {"teal", {0, 0.5f, 0.5f, 1}},
};

// Adds bold without losing italic: Italic becomes BoldAndItalic, and Normal becomes Bold.
// WithItalic mirrors it.
FontStyle WithBold(FontStyle s) {
    return s == FontStyle::Italic || s == FontStyle::BoldAndItalic ? FontStyle::BoldAndItalic
                                                                   : FontStyle::Bold;
}
FontStyle WithItalic(FontStyle s) {
    return s == FontStyle::Bold || s == FontStyle::BoldAndItalic ? FontStyle::BoldAndItalic
                                                                 : FontStyle::Italic;
}

struct State {
    Color color;
    FontStyle style;
    bool colored;
};

// stack_[0] is the base state and is never removed, so stack_.back() is valid throughout and
// stack_ holds one more entry than names_.
class Parser {
public:
    Parser(Color base, FontStyle style) { stack_.push_back({base, style, false}); }

    std::vector<TextLine> Run(std::string_view text, bool rich) {
        // Flush writes to lines_.back(), so a line must exist before the first character; it is
        // also the one empty line that an empty text gives.
        lines_.emplace_back();
        size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (c == '\n') {
                // Text before the break belongs to the old line, so it is flushed first. The stack
                // is left alone: tags stay open across lines.
                Flush();
                lines_.emplace_back();
                ++i;
                continue;
            }
            if (c == '\r') {
                ++i;
                continue;
            }
            if (rich && c == '<') {
                const size_t close = text.find('>', i + 1);
                // When Tag refuses, only the '<' is kept as text and scanning goes on just after
                // it, so a real tag inside is still found. In "<x<b>" the tag "x<b" is refused,
                // "<x" becomes text and "<b>" then turns bold on.
                if (close != std::string_view::npos && Tag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            pending_.push_back(c);
            ++i;
        }
        Flush();
        // The result is moved out and the stack is not reset, so a Parser serves one Run.
        return std::move(lines_);
    }

private:
    // Applies a tag's meaning; false when it is no tag we know (it is then shown as text).
    bool Tag(std::string_view tag) {
        if (tag == "b" || tag == "i") {
            // The pending text was written under the old style, so it must be flushed before the
            // push.
            Flush();
            State s = stack_.back();
            s.style = tag == "b" ? WithBold(s.style) : WithItalic(s.style);
            Push(s, tag);
            return true;
        }
        if (tag.substr(0, 6) == "color=" || tag.substr(0, 5) == "size=") {
            const bool isColor = tag[0] == 'c';
            std::string_view value = tag.substr(isColor ? 6 : 5);
            // Quotes are removed only as a matching pair: "red" in double or single quotes gives
            // red, while a lone or mixed quote stays in the value and makes a colour fail.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            State s = stack_.back();
            if (isColor) {
                Color c;
                // A refusal must come before Flush and Push, so that a malformed tag leaves the
                // parser's state untouched.
                if (!ParseTextColor(value, c)) return false;
                s.color = c;
                s.colored = true;
            } else if (value.empty()) {
                return false;
            }
            Flush();
            Push(s, isColor ? "color" : "size");
            return true;
        }
        if (tag == "/b" || tag == "/i" || tag == "/color" || tag == "/size") {
            const std::string_view name = tag.substr(1);
            // Closes the innermost open tag of that name; a stray closing tag is shown as text.
            for (size_t k = names_.size(); k-- > 0;) {
                if (names_[k] != name) continue;
                Flush();
                names_.erase(names_.begin() + static_cast<long>(k));
                // The base state shifts the index by one: the state opened by names_[k] is
                // stack_[k + 1].
                stack_.erase(stack_.begin() + static_cast<long>(k) + 1);
                Recompute();
                return true;
            }
            return false;
        }
        return false;
    }

    void Push(const State& s, std::string_view name) {
        stack_.push_back(s);
        names_.emplace_back(name);
    }

    // After an inner tag closed out of order, later states are rebuilt from the base.
    void Recompute() {
        for (size_t k = 1; k < stack_.size(); ++k) {
            State s = stack_[k - 1];
            const std::string& n = names_[k - 1];
            if (n == "b") s.style = WithBold(s.style);
            if (n == "i") s.style = WithItalic(s.style);
            if (n == "color") {
                // The name alone doesn't hold the colour, so it is taken from the state that the
                // tag pushed; the style still comes from the state below.
                s.color = stack_[k].color;
                s.colored = true;
            }
            stack_[k] = s;
        }
    }

    void Flush() {
        // Tags with nothing between them make no empty runs, and an empty line stays an empty
        // vector.
        if (pending_.empty()) return;
        const State& s = stack_.back();
        TextLine& line = lines_.back();
        // Equal neighbours are merged, so tags that change nothing don't split the text:
        // "a<size=5>b</size>c" gives the single run "abc".
        if (!line.empty() && line.back().color == s.color && line.back().style == s.style &&
            line.back().colored == s.colored)
            line.back().text += pending_;
        else
            line.push_back({pending_, s.color, s.style, s.colored});
        pending_.clear();
    }

    std::vector<State> stack_;
    std::vector<std::string> names_;  // names_[k] opened stack_[k + 1]
    std::vector<TextLine> lines_;
    std::string pending_;
};

}  // namespace

bool ParseTextColor(std::string_view v, Color& out) {
    if (!v.empty() && v[0] == '#') {
        const std::string_view h = v.substr(1);
        // Every digit is checked before any is converted, since Hex gives -1 for others and byte()
        // relies on valid digits.
        for (char c : h)
            if (Hex(c) < 0) return false;
        auto byte = [&](size_t i) { return static_cast<uint8_t>(Hex(h[i]) * 16 + Hex(h[i + 1])); };
        if (h.size() == 3 || h.size() == 4) {
            uint8_t ch[4] = {255, 255, 255, 255};
            // Multiplying by 17 doubles the digit: 8 gives 136 (0x88) and F gives 255. A fourth
            // digit sets the alpha, which is otherwise 255.
            for (size_t i = 0; i < h.size(); ++i) ch[i] = static_cast<uint8_t>(Hex(h[i]) * 17);
            out = Color::FromRGBA8(ch[0], ch[1], ch[2], ch[3]);
            return true;
        }
        if (h.size() == 6 || h.size() == 8) {
            out = Color::FromRGBA8(byte(0), byte(2), byte(4), h.size() == 8 ? byte(6) : 255);
            return true;
        }
        return false;
    }
    std::string lower(v);
    // The character is taken as unsigned because tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const NamedColor& n : kNames)
        if (n.name == lower) {
            out = n.color;
            return true;
        }
    return false;
}

std::vector<TextLine> ParseRichText(std::string_view text, Color baseColor, FontStyle baseStyle, bool rich) {
    return Parser(baseColor, baseStyle).Run(text, rich);
}

std::string StripRichText(std::string_view text) {
    std::string out;
    // The base colour doesn't matter because only the text is used. Unknown tags stay in the
    // result, and '\r' is lost along with the known tags.
    const auto lines = ParseRichText(text, Color::white());
    for (size_t l = 0; l < lines.size(); ++l) {
        if (l > 0) out.push_back('\n');
        for (const TextRun& r : lines[l]) out += r.text;
    }
    return out;
}

}  // namespace engine
