/*
 * Turns a locale string into a SystemLanguage and a SystemLanguage into its English name. The
 * locale is cut down to a lower-case language code and a region; Chinese is decided in code from
 * region or script, and other codes are looked up in a table. Names come from a second table
 * indexed by the enum's value, so that table and the enum must change together.
 */
#include "engine/app/SystemLanguage.h"

#include <cctype>
#include <iterator>
#include <string>

namespace engine {
namespace {

struct LanguageCode {
    std::string_view code;
    SystemLanguage language;
};

// Codes are lower case because the lookup compares them with lowered input. Several codes may
// share a language, such as the older "iw" beside "he". "zh" is absent because it needs the region
// as well.
constexpr LanguageCode kLanguageCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi},
};

// Must stand in the enum's order, since the enum value is the index.
constexpr std::string_view kLanguageNames[] = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "Hindi",
    "Unknown",
};
// Checks the count only: two swapped names would still compile and give wrong results.
static_assert(std::size(kLanguageNames) == static_cast<size_t>(SystemLanguage::Unknown) + 1,
              "every SystemLanguage needs its name");

// The cast to unsigned char matters, as tolower is undefined for negative values other than EOF,
// which bytes above 127 can be.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// A value outside the enum, such as -1, becomes a huge index and yields "Unknown" instead of
// reading past the table.
std::string_view SystemLanguageName(SystemLanguage language) {
    const auto i = static_cast<size_t>(language);
    return i < std::size(kLanguageNames) ? kLanguageNames[i] : "Unknown";
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // ll[_RR][.codeset][@modifier]
    const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    // Tested after the codeset is cut off, so "C.UTF-8" counts as "C". The match is
    // case-sensitive.
    if (base.empty() || base == "C" || base == "POSIX") return SystemLanguage::English;
    // Only the first separator splits: "zh_Hant_TW" gives code "zh" and region "hant_tw", which is
    // why the script is also tested as a prefix below.
    const size_t sep = base.find_first_of("_-");
    const std::string code = Lower(base.substr(0, sep));
    const std::string region = sep == std::string_view::npos ? std::string() : Lower(base.substr(sep + 1));
    if (code == "zh") {
        // The modifier is no longer in base, so "@hant" is searched for in the full locale. Plain
        // "zh" and "zh-Hans-TW" (region "hans-tw") both end up Simplified.
        const bool traditional = region == "tw" || region == "hk" || region == "mo" || region == "hant" ||
                                 region.starts_with("hant") ||
                                 Lower(locale).find("@hant") != std::string::npos;
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    for (const auto& entry : kLanguageCodes)
        if (entry.code == code) return entry.language;
    // Three-letter codes and an empty code, as in "_US", end here.
    return SystemLanguage::Unknown;
}

}  // namespace engine
