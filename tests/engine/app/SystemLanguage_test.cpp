/*
 * Runs a table of locale strings through SystemLanguageFromLocale and then checks the spelling
 * SystemLanguageName gives for three of the languages.
 */
#include "engine/app/SystemLanguage.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace engine {
namespace {

TEST(SystemLanguageTest, LocalesMapToLanguages) {
    // For Chinese the region or script tag decides: "zh" alone and "zh_SG" are simplified, while
    // "zh_TW", "zh_HK" and "zh-Hant-TW" are traditional. An encoding or "@" suffix doesn't change
    // the result, nor does letter case ("JA_jp" is Japanese). "C" and "POSIX" count as English,
    // but a code that isn't known, such as "xx_YY", gives Unknown instead of falling back to
    // English.
    const std::vector<std::pair<const char*, SystemLanguage>> cases = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant-TW", SystemLanguage::ChineseTraditional},
        {"en_US.UTF-8", SystemLanguage::English},
        {"en_GB@euro", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"", SystemLanguage::English},
        {"pt_BR", SystemLanguage::Portuguese},
        {"de_DE.ISO-8859-1", SystemLanguage::German},
        {"JA_jp", SystemLanguage::Japanese},
        {"nb_NO", SystemLanguage::Norwegian},
        {"xx_YY", SystemLanguage::Unknown},
        {"_", SystemLanguage::Unknown},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(SystemLanguageFromLocale(locale), language) << "\"" << locale << "\"";
    EXPECT_EQ(SystemLanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
    EXPECT_EQ(SystemLanguageName(SystemLanguage::English), "English");
    EXPECT_EQ(SystemLanguageName(SystemLanguage::Unknown), "Unknown");
}

}  // namespace
}  // namespace engine
