/*
 * Tests the language table: which language a first start picks, how texts are looked up and filled
 * in, and how a change reaches labels and windows. The choice lives in two places that have to
 * agree, the table's languageKey and the stored "LanguageKey" preference, so several tests check
 * both. The fixture ships the rows before a test touches Instance(), and Fresh() rebuilds the
 * table where the start-up choice itself is under test.
 */
#include "src/Common/TBL_Language.h"

#include <gtest/gtest.h>

#include "LanguageFace.h"
#include "ResourcesFixture.h"
#include "engine/app/Application.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/Text.h"
#include "src/Common/LanguageItem.h"

namespace {

using Common::TBL_LangaugeType;
using Common::TBL_Language;
using engine::SystemLanguage;
using Type = Common::TBL_LangaugeType;

// The gaps matter to the tests: "Hello" has no French text, and both texts of "Broken" are faulty
// formats, one with an unclosed brace and one asking for argument 9 when a single argument is
// passed.
constexpr const char* kRows = R"([
  {"Key": "Hello", "English": "Hello", "ChineseSimplified": "你好", "Japanese": "こんにちは", "German": "Hallo",
   "Indonesian": "Halo", "Module": "Common"},
  {"Key": "Level_x", "English": "Level {0}", "ChineseSimplified": "第{0}关"},
  {"Key": "Broken", "English": "Level {", "ChineseSimplified": "第{9}关"}
])";

class LanguageTableTest : public common_test::ResourcesTest {
protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        Ship("TBL_Language", kRows);
    }
    void TearDown() override {
        // A face registered by a test is a local of its body and is gone by now, so the pointer is
        // dropped before the rest of the teardown runs.
        Common::AppFace::Self().AssembleAppFace(nullptr);
        engine::Application::ResetForTests();
        ResourcesTest::TearDown();
    }
    /// The table made afresh, as on a first start.
    static TBL_Language& Fresh() {
        // The choice is made while the table is being set up, so an existing table has to go
        // before new preferences or a new system language can count.
        engine::SingletonRegistry::ResetAll();
        return TBL_Language::Instance();
    }
};

TEST_F(LanguageTableTest, AFirstStartTakesTheSystemLanguage) {
    struct Case {
        SystemLanguage system;
        Type chosen;
    };
    // English is a match of its own and also the fallback, which is where Korean and Unknown end.
    const Case cases[] = {
        {SystemLanguage::Japanese, Type::Japanese},
        {SystemLanguage::English, Type::English},
        {SystemLanguage::ChineseSimplified, Type::ChineseSimplified},
        {SystemLanguage::ChineseTraditional, Type::ChineseTraditional},
        {SystemLanguage::Hindi, Type::Hindi},
        {SystemLanguage::Indonesian, Type::Indonesian},
        {SystemLanguage::Chinese, Type::English},  // plain Chinese matches no member
        {SystemLanguage::Korean, Type::English},
        {SystemLanguage::Unknown, Type::English},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.chosen));
        // A value stored by the preceding case would count as the player's choice, and the system
        // language would be ignored.
        engine::PlayerPrefs::DeleteKey("LanguageKey");
        engine::Application::SetSystemLanguage(c.system);
        engine::LogCapture log;
        TBL_Language& table = Fresh();
        EXPECT_EQ(table.languageKey, c.chosen);
        // The first start also stores its pick, so later starts take that value instead of asking
        // the system again.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("LanguageKey"), static_cast<int>(c.chosen));
        EXPECT_TRUE(log.Contains("Language= System:" + std::string(engine::SystemLanguageName(c.system)) +
                                 "    Cur:" + Common::LangaugeTypeName(c.chosen)));
    }
}

TEST_F(LanguageTableTest, AStoredChoiceIsUsedAsItIs) {
    engine::Application::SetSystemLanguage(SystemLanguage::Japanese);
    // 4 is the number of German. The stored number must win over the Japanese system set above.
    engine::PlayerPrefs::SetInt("LanguageKey", 4);
    EXPECT_EQ(Fresh().languageKey, Type::German);
    EXPECT_EQ(TBL_Language::Instance().GetLanguage("Hello"), "Hallo");
    EXPECT_EQ(TBL_Language::DB_LanguageKey(), 4);
}

TEST_F(LanguageTableTest, LookUps) {
    TBL_Language& table = TBL_Language::Instance();
    table.SetLanguageKey(Type::ChineseSimplified);
    // Setting the language stores it at once; 2 is the number of ChineseSimplified.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LanguageKey"), 2);
    EXPECT_EQ(table.GetLanguage("Hello"), "你好");
    struct Case {
        Type type;
        const char* text;
    };
    // A language missing from the row gives an empty text, as French does, with no switch to
    // English. 99 and -1 lie outside the enum and still give "Hello", which is the row's key as
    // well as its English text.
    const Case cases[] = {{Type::Key, "Hello"},
                          {Type::English, "Hello"},
                          {Type::Japanese, "こんにちは"},
                          {Type::Indonesian, "Halo"},
                          {Type::French, ""},
                          {static_cast<Type>(99), "Hello"},
                          {static_cast<Type>(-1), "Hello"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(table.GetLanguage("Hello", c.type), c.text);
    }

    engine::LogCapture log;
    // An unknown key gives a visible marker made of "Null_" and the key, even when the key column
    // itself is asked for. Each of the two lookups logs one error.
    EXPECT_EQ(table.GetLanguage("Nope"), "Null_Nope");
    EXPECT_EQ(table.GetLanguage("Nope", Type::Key), "Null_Nope");
    EXPECT_TRUE(log.Contains("Null Language Nope"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(LanguageTableTest, FormattedLookUps) {
    TBL_Language& table = TBL_Language::Instance();
    table.SetLanguageKey(Type::ChineseSimplified);
    EXPECT_EQ(table.GetLanguage("Level_x", std::vector<std::string>{"5"}), "第5关");
    table.SetLanguageKey(Type::English);
    EXPECT_EQ(table.GetLanguage("Level_x", std::vector<std::string>{"5"}), "Level 5");
    {
        engine::LogCapture log;
        // With arguments, the marker carries them between "Null" and the underscore, here the 7.
        EXPECT_EQ(table.GetLanguage("Nope", std::vector<std::string>{"7"}), "Null7_Nope");
        EXPECT_TRUE(log.Contains("Null Language Nope"));
    }
    engine::LogCapture log;
    // A format that can't be filled in comes back as written, with a warning instead of an
    // exception; the two languages fail in different ways, which makes two warnings.
    EXPECT_EQ(table.GetLanguage("Broken", std::vector<std::string>{"1"}), "Level {");
    table.SetLanguageKey(Type::ChineseSimplified);
    EXPECT_EQ(table.GetLanguage("Broken", std::vector<std::string>{"1"}), "第{9}关");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

TEST_F(LanguageTableTest, ChangingTheLanguageRetextsItemsAndWindows) {
    common_test::LanguageFace face;
    // Forwards each key to the table, so the label below shows whatever language is set there.
    face.texts = [](const std::string& key) { return TBL_Language::Instance().GetLanguage(key); };
    Common::AppFace::Self().AssembleAppFace(&face);
    TBL_Language& table = TBL_Language::Instance();
    table.SetLanguageKey(Type::ChineseSimplified);

    auto* go = engine::GameObject::Create("Label", nullptr, true);
    auto* text = go->AddComponent<engine::Text>();
    go->AddComponent<Common::LanguageItem>()->key = "Hello";
    // The item gets its key after it was added, and its text is checked only once a frame has run.
    // The change of language further down takes effect without another frame.
    Frames(1);
    EXPECT_EQ(text->text(), "你好");

    table.ChangeLanguage(Type::Japanese);
    EXPECT_EQ(text->text(), "こんにちは");
    // One change of language must refresh the windows exactly once.
    EXPECT_EQ(face.refreshes, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LanguageKey"), 3);
}

TEST_F(LanguageTableTest, NextLanguage) {
    TBL_Language& table = TBL_Language::Instance();
    struct Case {
        Type from, to;
    };
    // The step goes to the next language and wraps from Indonesian to English, passing over Key.
    // Key itself stays where it is, and a number outside the enum starts again at English.
    const Case cases[] = {{Type::English, Type::ChineseSimplified},
                          {Type::Iran, Type::Indonesian},
                          {Type::Indonesian, Type::English},
                          {Type::Key, Type::Key},
                          {static_cast<Type>(42), Type::English}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from));
        // Sets the starting point on the field directly, so the stored number checked below has to
        // come from ChangeLanguageTest. That holds for Key too, where the language doesn't change.
        table.languageKey = c.from;
        table.ChangeLanguageTest();
        EXPECT_EQ(table.languageKey, c.to);
        EXPECT_EQ(TBL_Language::DB_LanguageKey(), static_cast<int>(c.to));
    }
}

}  // namespace
