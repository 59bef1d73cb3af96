#pragma once
// The language table: one row per text key with a column per language, and the current
// language. On first use the table loads its rows and chooses the language: the stored choice
// (plain preference "LanguageKey", 0 meaning none yet), else the first language whose name is
// the system language's name (English when none is), which is then stored.
//
// Look-ups never fail: a key without a row gives "Null_" + key and an error log; a row whose
// column is empty gives the empty text. Main thread only.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "src/Common/TBL_CfgMgr.h"

namespace Common {

/// The languages, by their stored numbers. (The type's name is spelled so.)
enum class TBL_LangaugeType {
    Key = 0,
    English = 1,
    ChineseSimplified = 2,
    Japanese = 3,
    German = 4,
    French = 5,
    Spanish = 6,
    Portuguese = 7,
    Italian = 8,
    Russian = 9,
    Hindi = 10,
    ChineseTraditional = 11,
    Arabic = 12,
    Iran = 13,
    Indonesian = 14,
};

/// The member names, by value.
inline constexpr std::array<std::string_view, 15> kLangaugeTypeNames = {
    "Key",     "English",    "ChineseSimplified", "Japanese", "German", "French",
    "Spanish", "Portuguese", "Italian",           "Russian",  "Hindi",  "ChineseTraditional",
    "Arabic",  "Iran",       "Indonesian"};

/// The member's name; the number's text for a value outside the type.
[[nodiscard]] std::string LangaugeTypeName(TBL_LangaugeType type);

struct TBL_LanguageData : TBL_DataKey {
    std::string Key;
    std::string English;
    std::string ChineseSimplified;
    std::string Japanese;
    std::string German;
    std::string French;
    std::string Spanish;
    std::string Portuguese;
    std::string Italian;
    std::string Russian;
    std::string Hindi;
    std::string ChineseTraditional;
    std::string Arabic;
    std::string Iran;
    std::string Indonesian;
    /// Carried, not read.
    std::string Module;

    [[nodiscard]] std::string Only_Key() const override { return Key; }
    /// The column of `type`: Key gives the key itself; English and any value outside the
    /// languages give the English column.
    [[nodiscard]] const std::string& GetLanguage(TBL_LangaugeType type) const;
};
COVE_JSON_RECORD(TBL_LanguageData, Key, English, ChineseSimplified, Japanese, German, French, Spanish,
                 Portuguese, Italian, Russian, Hindi, ChineseTraditional, Arabic, Iran, Indonesian, Module)

class TBL_Language final : public TBL_CfgMgr<TBL_Language, TBL_LanguageData> {
public:
    static constexpr std::string_view kTableName = "TBL_Language";

    /// The current language.
    TBL_LangaugeType languageKey = TBL_LangaugeType::Key;

    /// Chooses the current language from the stored choice or the system language (see above)
    /// and logs "Language= System:<system>    Cur:<current>".
    void SetInitLanguageType();
    /// Sets and stores the current language.
    void SetLanguageKey(TBL_LangaugeType type);
    /// SetLanguageKey, then re-texts every LanguageItem and asks the app face to re-text its
    /// windows.
    void ChangeLanguage(TBL_LangaugeType type);
    /// Moves to the next language (Indonesian wraps to English; Key stays Key) as ChangeLanguage.
    void ChangeLanguageTest();

    /// The text of `id` in the current language.
    [[nodiscard]] std::string GetLanguage(const std::string& id) const;
    /// The text of `id` in `type`.
    [[nodiscard]] std::string GetLanguage(const std::string& id, TBL_LangaugeType type) const;
    /// The current-language text of `id` with {0}, {1}… replaced by `strs` (TextFormat.h); for a
    /// missing row the format is "Null{0}_" + id.
    [[nodiscard]] std::string GetLanguage(const std::string& id, const std::vector<std::string>& strs) const;

    /// The stored choice, plain preference "LanguageKey" (0 when none).
    [[nodiscard]] static int DB_LanguageKey();
    static void SetDB_LanguageKey(int value);

protected:
    void Init() override;
};

}  // namespace Common
