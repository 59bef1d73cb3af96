#pragma once
// The rich-text tags texts may carry, split into runs of one colour and style per line:
//   <color=#RGB>, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=red> (a few names) ... </color>
//   <b> ... </b>, <i> ... </i>, and <size=N> ... </size> (the size is not applied)
// Tags nest. A tag that is not one of these (or is malformed) stays in the text as written,
// as the original engine shows it. Line breaks ('\n') split lines; "\r" is dropped.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Font.h"
#include "engine/util/MathTypes.h"

namespace engine {

struct TextRun {
    std::string text;
    Color color;
    FontStyle style = FontStyle::Normal;
    bool colored = false;  // a colour tag set `color`
};

using TextLine = std::vector<TextRun>;

/// Lines of runs. With `rich` false the tags are plain text. An empty text gives one empty line.
[[nodiscard]] std::vector<TextLine> ParseRichText(std::string_view text, Color baseColor,
                                                  FontStyle baseStyle = FontStyle::Normal, bool rich = true);
/// The text without its tags.
[[nodiscard]] std::string StripRichText(std::string_view text);
/// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name; false when it is none of these.
bool ParseTextColor(std::string_view value, Color& out);

}  // namespace engine
