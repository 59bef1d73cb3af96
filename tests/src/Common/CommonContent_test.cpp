// The foundation's shipped content as the asset build left it in the data folder: the audio
// rows and their clips, the language rows, and the text keys the templates use.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "CommonFixture.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/storage/FileUtil.h"
#include "engine/util/Json.h"
#include "src/Common/AudioMgr.h"
#include "src/Common/TBL_Audio.h"
#include "src/Common/TBL_Language.h"

namespace {

namespace fs = std::filesystem;
using Common::AudioMgr;
using Common::TBL_Audio;
using Common::TBL_Language;

// Points the engine at the built data folder instead of a temporary one. The path is set after the
// base SetUp and undone before the base TearDown, so the base class works on default paths both
// times. The ASSERT in SetUp keeps the test body from running when the assets haven't been built.
class ShippedContentTest : public common_test::CommonTest {
protected:
    void SetUp() override {
        CommonTest::SetUp();
        engine::Application::SetDataPath(COVE_TEST_DATA_DIR);
        engine::Resources::SetRoot("");
        ASSERT_TRUE(engine::FileUtil::Exists(Data() / "Resources/Table/TBL_Audio.txt"))
            << "build cove_assets first";
    }
    void TearDown() override {
        engine::Application::ResetForTests();
        CommonTest::TearDown();
    }
    static fs::path Data() { return fs::path(COVE_TEST_DATA_DIR); }

    /// Every "key" of a text or language component in the shipped templates.
    static std::set<std::string> TemplateTextKeys() {
        // A set, because several templates may share a key and one lookup per key is enough.
        std::set<std::string> keys;
        const fs::path resources = Data() / "Resources";
        for (const auto& entry : fs::recursive_directory_iterator(resources)) {
            const std::string file = entry.path().string();
            if (!entry.is_regular_file() || !file.ends_with(".prefab.json")) continue;
            auto text = engine::FileUtil::ReadAllText(entry.path());
            // A template that can't be read or parsed adds no keys and doesn't fail the test; the
            // walk goes on with the next file.
            auto json = text ? engine::ParseJson(*text) : std::nullopt;
            if (!json) continue;
            CollectKeys(*json, keys);
        }
        return keys;
    }
    // Walks the whole tree depth first and adds to `keys`, so nested children and component lists
    // are reached at any depth without knowing the template layout.
    static void CollectKeys(const engine::Json& node, std::set<std::string>& keys) {
        if (node.is_array()) {
            for (const auto& item : node) CollectKeys(item, keys);
            return;
        }
        if (!node.is_object()) return;
        if (auto type = node.find("type"); type != node.end() && type->is_string()) {
            const std::string& name = type->get_ref<const std::string&>();
            if (name == "UIText" || name == "UITextPro" || name == "LanguageItem") {
                // A component's values may sit in a "fields" object or beside "type". Both
                // {"type": "UIText", "fields": {"key": "Notice_1"}} and {"type": "UIText", "key":
                // "Notice_1"} yield Notice_1. Empty keys are left out, as they name no row.
                const engine::Json* fields = node.contains("fields") ? &node["fields"] : &node;
                if (auto key = fields->find("key");
                    key != fields->end() && key->is_string() && !key->get<std::string>().empty())
                    keys.insert(key->get<std::string>());
            }
        }
        // Goes on below a matched component too, since a node can be both a component and a parent
        // of others.
        for (const auto& [name, value] : node.items()) CollectKeys(value, keys);
    }
};

TEST_F(ShippedContentTest, EveryCardSoundHasARowAndAClip) {
    // The capture has to exist before the table is first asked for, so errors logged while it
    // loads are counted.
    engine::LogCapture log;
    const auto& table = TBL_Audio::Instance();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // These ids must exist as a gapless run from 0 to 14. The clip checks further down cover
    // whatever rows the table has, including ones outside this run.
    for (int id = 0; id <= 14; ++id) {
        SCOPED_TRACE(id);
        auto row = table.GetData(id);
        ASSERT_TRUE(row);
        EXPECT_GT(row->volume, 0);
        EXPECT_LE(row->volume, 100);
        EXPECT_EQ(row->loop, id == 1 || id == 2) << "only the two musics loop";
    }
    // Init fills the clip map that the loop below searches by row name, so it must come first.
    AudioMgr::Init();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "a row names a clip that isn't shipped";
    for (const auto& row : table.GetAllData()) {
        SCOPED_TRACE(row->name);
        auto it = AudioMgr::audioClip().find(row->name);
        ASSERT_NE(it, AudioMgr::audioClip().end());
        const float length = it->second->length();
        // The lengths catch swapped or blank clips: a looping music lasts over 4 seconds, a
        // one-shot sound between 0.02 and 2.
        if (row->loop) {
            EXPECT_GT(length, 4.0f);
        } else {
            EXPECT_GT(length, 0.02f);
            EXPECT_LT(length, 2.0f);
        }
    }
    ASSERT_NE(AudioMgr::PlaySound(9), nullptr);
    AudioMgr::PlayBGM(1);
    // Music players are looked up by the row's name, not by the id given to PlayBGM.
    ASSERT_NE(AudioMgr::MusicPlayer(table.GetData(1)->name), nullptr);
    EXPECT_TRUE(AudioMgr::MusicPlayer(table.GetData(1)->name)->isPlaying());
}

TEST_F(ShippedContentTest, EveryLanguageRowHasChineseAndEnglish) {
    engine::LogCapture log;
    TBL_Language& table = TBL_Language::Instance();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // An empty table would let the loop below pass without checking anything.
    ASSERT_FALSE(table.GetAllData().empty());
    for (const auto& row : table.GetAllData()) {
        SCOPED_TRACE(row->Key);
        EXPECT_FALSE(row->ChineseSimplified.empty());
        EXPECT_FALSE(row->English.empty());
    }
    ASSERT_TRUE(table.GetData("Notice_1"));
    // Ties the two kinds of content together: a key typed into a template must have a row, or its
    // label would have no text to show.
    for (const auto& key : TemplateTextKeys()) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(table.GetData(key)) << "a template's text key has no language row";
    }
}

TEST_F(ShippedContentTest, ChineseTextsRenderInTheDefaultFont) {
    auto font = engine::Font::Default();
    ASSERT_TRUE(font);
    EXPECT_NE(font->path().find("wqy"), std::string::npos);
    TBL_Language& table = TBL_Language::Instance();
    // The language is chosen explicitly so that GetLanguage returns the Chinese text whatever the
    // default is.
    table.SetLanguageKey(Common::TBL_LangaugeType::ChineseSimplified);
    const std::string text = table.GetLanguage("Notice_1");
    auto texture = font->Rasterize(text, 40, engine::FontStyle::Normal);
    ASSERT_TRUE(texture);
    // At size 40, a width above 200 means room for more than five full-width characters, so an
    // empty or nearly empty result fails. The drawn texture and the measured width are held to the
    // same bound.
    EXPECT_GT(texture->width(), 40 * 5);
    EXPECT_GT(font->MeasureWidth(text, 40, engine::FontStyle::Normal), 40.0f * 5);
}

}  // namespace
