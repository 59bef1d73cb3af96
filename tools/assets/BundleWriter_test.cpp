/*
 * Checks the reading of the bundle list on literal JSON, and the bundle writer on real files in a
 * temporary folder. The written zip is opened again with the engine's own AssetBundle, so the
 * tests cover what the game's side will see as well as the return values. Repeated writes show
 * when the file is replaced and when it is left alone.
 */
#include "BundleWriter.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"

namespace assetc {
namespace {

namespace fs = std::filesystem;

TEST(BundleConfigTest, ReadsFoldersInOrder) {
    std::vector<std::string> errors;
    auto config = ParseBundleConfig(
        R"({"comment": "x", "into": "Android/res", "bundles": ["Img/CardTex", {"folder": "Level/VelkLevel/Encrypt"}]})",
        errors);
    ASSERT_TRUE(config.has_value());
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(config->into, "Android/res");
    EXPECT_EQ(config->folders, (std::vector<std::string>{"Img/CardTex", "Level/VelkLevel/Encrypt"}));
    EXPECT_EQ(ShippedBundleName("Level/VelkLevel/Encrypt"), "level_velklevel_encrypt");
    EXPECT_EQ(ShippedBundleName("UI"), "ui");
}

TEST(BundleConfigTest, RefusesWhatIsWrongAndSaysWhat) {
    // Each text holds a single mistake and must give exactly one message, so a follow-up error
    // caused by the first would fail the test too.
    const std::pair<const char*, const char*> cases[] = {
        {"[1]", "expected a JSON object"},
        {"{oops", "expected a JSON object"},
        {R"({"bundels": []})", "unknown key 'bundels'"},
        {R"({"bundles": "UI"})", "'bundles' should be a list"},
        {R"({"bundles": ["../outside"]})", "no plain relative folder path"},
        {R"({"bundles": [3]})", "a bundle is a folder path"},
        {R"({"bundles": [{"folder": "UI", "name": "x"}]})", "unknown key 'name'"},
        {R"({"bundles": ["Img/Card", "img_card"]})", "two folders make the bundle 'img_card'"},
        {R"({"into": "/abs", "bundles": []})", "'into' should be a plain relative folder path"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        std::vector<std::string> errors;
        EXPECT_FALSE(ParseBundleConfig(text, errors).has_value());
        // Must be an ASSERT: errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(expected), std::string::npos) << errors[0];
    }
}

// Gives each test a fresh folder with two files to pack and two to leave out, one hidden itself
// and one inside a hidden folder. The process id in the name keeps test processes running side by
// side apart.
class WriteBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("cove-bundle-test-" + std::to_string(::getpid()));
        // Clears what a crashed run with the same process id may have left.
        fs::remove_all(root_);
        Write("in/note.txt", "hello");
        Write("in/Sub/deep.txt", "deeper");
        Write("in/.hidden", "not shipped");
        Write("in/.git/config", "not shipped");
    }
    void TearDown() override { fs::remove_all(root_); }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root_ / rel).parent_path());
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before WriteBundle reads it.
        std::ofstream(root_ / rel, std::ios::binary) << text;
    }
    fs::path root_;
};

TEST_F(WriteBundleTest, ZipsTheFolderAndRewritesOnlyOnChange) {
    const fs::path out = root_ / "out/Android/res/in";
    std::string error;
    bool changed = false;
    ASSERT_TRUE(WriteBundle(root_ / "in", out, error, &changed)) << error;
    EXPECT_TRUE(changed);

    auto bundle = engine::AssetBundle::LoadFromFile(out.string());
    ASSERT_NE(bundle, nullptr);
    // The order is by byte value, where the capital S comes before the small n. The hidden files
    // are absent.
    EXPECT_EQ(bundle->GetAllFileNames(), (std::vector<std::string>{"Sub/deep.txt", "note.txt"}));
    EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("Sub/deep")->text(), "deeper");
    // Let go of the bundle before its file is written again.
    bundle.reset();

    const auto stamp = fs::last_write_time(out);
    ASSERT_TRUE(WriteBundle(root_ / "in", out, error, &changed)) << error;
    // `changed` was true after the first call, so this also shows that WriteBundle resets it.
    EXPECT_FALSE(changed);
    // The same time stamp proves that the file was not even rewritten with equal bytes.
    EXPECT_EQ(fs::last_write_time(out), stamp);
    EXPECT_FALSE(fs::exists(out.string() + ".tmp"));

    Write("in/note.txt", "changed");
    ASSERT_TRUE(WriteBundle(root_ / "in", out, error, &changed)) << error;
    EXPECT_TRUE(changed);
    EXPECT_EQ(engine::AssetBundle::LoadFromFile(out.string())->LoadAsset<engine::TextAsset>("note")->text(),
              "changed");
}

TEST_F(WriteBundleTest, AMissingOrEmptyFolderIsAnError) {
    std::string error;
    EXPECT_FALSE(WriteBundle(root_ / "nowhere", root_ / "out/x", error));
    EXPECT_NE(error.find("no folder"), std::string::npos);
    // A folder inside doesn't count as content, since only regular files are packed.
    fs::create_directories(root_ / "empty/.only-hidden");
    EXPECT_FALSE(WriteBundle(root_ / "empty", root_ / "out/y", error));
    EXPECT_NE(error.find("holds no files"), std::string::npos);
    // The error comes before anything is written, so no empty bundle is left behind.
    EXPECT_FALSE(fs::exists(root_ / "out/y"));
}

}  // namespace
}  // namespace assetc
