#pragma once
// The language the system reports, from a POSIX locale.

#include <string_view>

namespace engine {

/// Languages the system may report; Unknown for a locale outside the list.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Hindi,
    Unknown
};

[[nodiscard]] std::string_view SystemLanguageName(SystemLanguage language);
/// Maps a POSIX locale ("zh_CN.UTF-8", "pt_BR", "C") to a language. "C", "POSIX" and the empty
/// locale mean English; Chinese is Simplified unless the region or script says Traditional.
[[nodiscard]] SystemLanguage SystemLanguageFromLocale(std::string_view locale);

}  // namespace engine
