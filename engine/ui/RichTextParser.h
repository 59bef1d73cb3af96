#pragma once
// Rich text markup: <color=#RRGGBB>..</color> (also #RGB, #RRGGBBAA and colour names such as
// "red"), <b>..</b>, <i>..</i> and <size=N>..</size>, nested freely. A tag without its partner,
// or one that doesn't parse, is shown as the plain text it is.

#include <string_view>
#include <vector>

#include "engine/util/MathTypes.h"

namespace engine {

struct RichChar {
    char32_t cp = 0;
    bool hasColor = false;
    Color color;
    bool bold = false;
    bool italic = false;
    int size = 0;  // 0: the text's own size
};

/// The characters of a text with their styles; without `richText` every character is literal.
[[nodiscard]] std::vector<RichChar> ParseRichChars(std::string_view utf8, bool richText = true);
/// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name; false when it is neither.
bool ParseHtmlColor(std::string_view text, Color& out);

}  // namespace engine
