#pragma once
// Placeholders in localised texts: "{0}", "{1}"… are replaced by the arguments in order, and
// "{{" / "}}" stand for the braces themselves. A placeholder may carry an alignment ("{0,5}"
// pads to five characters on the left, "{0,-5}" on the right); a format part ("{0:D2}") is
// accepted and ignored, as the arguments are texts already.
//
// Texts come from tables anyone may edit, so a malformed one ("{", "{9}" with one argument,
// "{x}") never fails: the bad part is kept as it stands and one warning names the text.

#include <span>
#include <string>
#include <string_view>

namespace Common {

[[nodiscard]] std::string FormatComposite(std::string_view format, std::span<const std::string> args);

}  // namespace Common
