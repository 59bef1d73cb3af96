/*
 * Keeps the current language in memory and in a stored preference, and picks the matching column
 * of a row for each look-up. Init settles the language after the base class's Init has run; later
 * changes pass through SetLanguageKey, which writes both places. Look-ups without a language
 * argument read languageKey when called, so a text already handed out stays in its old language
 * until it is fetched again.
 */
#include "src/Common/TBL_Language.h"

#include "engine/app/Application.h"
#include "engine/storage/PrefStore.h"
#include "src/Common/AppFace.h"
#include "src/Common/LanguageMgr.h"
#include "src/Common/TextFormat.h"

namespace Common {
namespace {

constexpr std::string_view kLanguageKeyEntry = "LanguageKey";
// The name search and the step to the next language cover this inclusive range, 1 to 14, which
// leaves out Key. A language added after Indonesian has to move kLastLanguage and needs its name
// in kLangaugeTypeNames, which is indexed by the same number.
constexpr int kFirstLanguage = static_cast<int>(TBL_LangaugeType::English);
constexpr int kLastLanguage = static_cast<int>(TBL_LangaugeType::Indonesian);

}  // namespace

std::string LangaugeTypeName(TBL_LangaugeType type) {
    const int value = static_cast<int>(type);
    if (value >= 0 && value < static_cast<int>(kLangaugeTypeNames.size()))
        return std::string(kLangaugeTypeNames[static_cast<size_t>(value)]);
    return std::to_string(value);
}

// The result refers to a string inside the row, so it must not be kept longer than the row itself.
const std::string& TBL_LanguageData::GetLanguage(TBL_LangaugeType type) const {
    switch (type) {
        case TBL_LangaugeType::Key:
            return Key;
        case TBL_LangaugeType::English:
            return English;
        case TBL_LangaugeType::ChineseSimplified:
            return ChineseSimplified;
        case TBL_LangaugeType::Japanese:
            return Japanese;
        case TBL_LangaugeType::German:
            return German;
        case TBL_LangaugeType::French:
            return French;
        case TBL_LangaugeType::Spanish:
            return Spanish;
        case TBL_LangaugeType::Portuguese:
            return Portuguese;
        case TBL_LangaugeType::Italian:
            return Italian;
        case TBL_LangaugeType::Russian:
            return Russian;
        case TBL_LangaugeType::Hindi:
            return Hindi;
        case TBL_LangaugeType::ChineseTraditional:
            return ChineseTraditional;
        case TBL_LangaugeType::Arabic:
            return Arabic;
        case TBL_LangaugeType::Iran:
            return Iran;
        case TBL_LangaugeType::Indonesian:
            return Indonesian;
    }
    return English;
}

void TBL_Language::Init() {
    TBL_CfgMgr::Init();
    SetInitLanguageType();
}

void TBL_Language::SetInitLanguageType() {
    // The stored number is cast without a range check. Only 0 counts as no choice; 20, for
    // instance, stays current, reads the English column and is logged as "20".
    languageKey = static_cast<TBL_LangaugeType>(DB_LanguageKey());
    const std::string_view system = engine::SystemLanguageName(engine::Application::systemLanguage());
    if (languageKey == TBL_LangaugeType::Key) {
        TBL_LangaugeType chosen = TBL_LangaugeType::English;
        for (int value = kFirstLanguage; value <= kLastLanguage; ++value) {
            if (kLangaugeTypeNames[static_cast<size_t>(value)] == system) {
                chosen = static_cast<TBL_LangaugeType>(value);
                break;
            }
        }
        // Storing the result means that later runs find a choice and no longer follow the system
        // language.
        SetLanguageKey(chosen);
    }
    engine::Log::Info("Language= System:", system, "    Cur:", LangaugeTypeName(languageKey));
}

void TBL_Language::SetLanguageKey(TBL_LangaugeType type) {
    languageKey = type;
    SetDB_LanguageKey(static_cast<int>(type));
}

void TBL_Language::ChangeLanguage(TBL_LangaugeType type) {
    // The language changes first, so that texts fetched in the current language during the two
    // refreshes are already the new ones.
    SetLanguageKey(type);
    LanguageMgr::Instance().RefreshLanguage();
    AppFace::Instance().RefreshLanguage();
}

void TBL_Language::ChangeLanguageTest() {
    const int current = static_cast<int>(languageKey);
    TBL_LangaugeType next = languageKey;
    // 5 moves to 6, while 14 and numbers outside the range go to 1. Key is passed on unchanged,
    // which stores 0 again.
    if (languageKey != TBL_LangaugeType::Key)
        next = current >= kFirstLanguage && current < kLastLanguage
                   ? static_cast<TBL_LangaugeType>(current + 1)
                   : TBL_LangaugeType::English;
    ChangeLanguage(next);
}

std::string TBL_Language::GetLanguage(const std::string& id) const {
    return GetLanguage(id, languageKey);
}

std::string TBL_Language::GetLanguage(const std::string& id, TBL_LangaugeType type) const {
    auto row = GetData(id);
    if (!row) {
        engine::Log::Error("Null Language ", id);
        return "Null_" + id;
    }
    return row->GetLanguage(type);
}

std::string TBL_Language::GetLanguage(const std::string& id, const std::vector<std::string>& strs) const {
    auto row = GetData(id);
    if (!row) {
        engine::Log::Error("Null Language ", id);
        // For id "shop" and the single value "3" this gives "Null3_shop".
        return FormatComposite("Null{0}_" + id, strs);
    }
    return FormatComposite(row->GetLanguage(languageKey), strs);
}

int TBL_Language::DB_LanguageKey() {
    return engine::PlayerPrefs::GetInt(kLanguageKeyEntry, 0);
}

void TBL_Language::SetDB_LanguageKey(int value) {
    engine::PlayerPrefs::SetInt(kLanguageKeyEntry, value);
}

}  // namespace Common
