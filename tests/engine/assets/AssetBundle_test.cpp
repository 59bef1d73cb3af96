/*
 * Writes small zip archives, opens them as bundles from disk or from memory, and checks the names
 * and typed assets that come out. The fixture lays down one good archive before each test; tests
 * of bad input damage its bytes or write an archive of their own. Two outcomes are kept apart: an
 * unusable archive gives a null bundle, while a bad entry in a readable one costs that entry
 * alone. Log captures are opened just before the calls whose messages matter.
 */
#include "engine/assets/AssetBundle.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "AssetsFixture.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"

namespace engine::test {
namespace {

class AssetBundleTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        // Card_Back.png has to stay first: the damage test flips bytes at fixed offsets that must
        // fall inside this entry's data. The tint material names one texture found here and one,
        // UI/btn, that is not, so both lookup steps get used.
        entries_ = {
            {"Card_Back.png", PngBytes(16, 8, Color::green())},
            {"Card_Back.png.meta.json", R"({"border": [2, 2, 2, 2]})"},
            {"note.txt", "bundled text"},
            {"Sub/deep.txt", "deeper"},
            {"Panel.prefab.json", R"({"name": "Bundled", "children": [{"name": "Child"}]})"},
            {"tint.mat.json", R"({"mainTexture": "Card_Back", "textures": {"_Other": "UI/btn"}})"},
        };
        // The file has no extension, and its last path component is the name the bundle reports.
        path_ = data() / "StreamingAssets" / "img_cardtex";
        std::filesystem::create_directories(path_.parent_path());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its archive.
        ASSERT_TRUE(WriteZip(path_, entries_));
    }
    std::vector<std::pair<std::string, std::string>> entries_;
    std::filesystem::path path_;
};

TEST_F(AssetBundleTest, RoundTripOfEveryEntry) {
    auto bundle = AssetBundle::LoadFromFile(path_.string());
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->name(), "img_cardtex");
    // Names lose their whole suffix (Panel.prefab.json becomes Panel) but keep their folder. They
    // come in byte order, capitals before lower case, and the .meta.json file is not listed as an
    // asset.
    EXPECT_EQ(bundle->GetAllAssetNames(),
              (std::vector<std::string>{"Card_Back", "Panel", "Sub/deep", "note", "tint"}));
    EXPECT_TRUE(bundle->Contains("Card_Back"));
    EXPECT_TRUE(bundle->Contains("Sub/deep"));
    EXPECT_FALSE(bundle->Contains("Card_Back.png.meta"));
    EXPECT_FALSE(bundle->Contains("missing"));

    auto sprite = bundle->LoadAsset<Sprite>("Card_Back");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect, Rect(0, 0, 16, 8));
    EXPECT_EQ(sprite->border, (SpriteBorder{2, 2, 2, 2}));
    // One PNG serves as both sprite and texture. These are pointer comparisons: the sprite must
    // share the bundle's texture object, and a repeated load must return the same sprite.
    EXPECT_EQ(sprite->texture, bundle->LoadAsset<Texture2D>("Card_Back"));
    EXPECT_EQ(bundle->LoadAsset<Sprite>("Card_Back"), sprite);

    EXPECT_EQ(bundle->LoadAsset<TextAsset>("note")->text(), "bundled text");
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Sub/deep")->text(), "deeper");
    auto panel = bundle->LoadAsset<Template>("Panel");
    ASSERT_NE(panel, nullptr);
    GameObject* go = panel->Instantiate();
    ASSERT_NE(go, nullptr);
    // The object takes the name written inside the template, not the asset name Panel.
    EXPECT_EQ(go->name(), "Bundled");
    EXPECT_NE(go->transform()->Find("Child"), nullptr);
}

TEST_F(AssetBundleTest, KindsAreCheckedAndMissingAssetsAreSilent) {
    auto bundle = AssetBundle::LoadFromFile(path_.string());
    ASSERT_NE(bundle, nullptr);
    LogCapture log;
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Card_Back"), nullptr);
    EXPECT_EQ(bundle->LoadAsset<Sprite>("note"), nullptr);
    EXPECT_EQ(bundle->LoadAsset<Template>("tint"), nullptr);
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("nothing"), nullptr);
    // Asking for the wrong kind is treated like asking for an absent name: null, and not even a
    // warning.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AssetBundleTest, ReferencesResolveInTheBundleFirstThenInResources) {
    auto bundle = AssetBundle::LoadFromFile(path_.string());
    ASSERT_NE(bundle, nullptr);
    auto tint = bundle->LoadAsset<Material>("tint");
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->mainTexture, bundle->LoadAsset<Texture2D>("Card_Back"));
    EXPECT_EQ(tint->GetTexture("_Other"), Resources::Load<Texture2D>("UI/btn"));
}

TEST_F(AssetBundleTest, LoadsFromMemoryAndUnloads) {
    auto bundle = AssetBundle::LoadFromMemory("download", ReadBytes(path_));
    ASSERT_NE(bundle, nullptr);
    auto note = bundle->LoadAsset<TextAsset>("note");
    ASSERT_NE(note, nullptr);
    bundle->Unload();
    EXPECT_FALSE(bundle->isLoaded());
    EXPECT_EQ(note->text(), "bundled text");  // what was loaded stays with its holder
    // This entry was never loaded before Unload, so null here shows that the archive's contents
    // are gone too.
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Sub/deep"), nullptr);
    EXPECT_FALSE(bundle->Contains("note"));
}

TEST_F(AssetBundleTest, DamagedBundlesAreRefusedWithALogLine) {
    const std::string good = ReadBytes(path_);
    // The first entry's data starts at 30 + 13 = 43 when its header has no extra field, so bytes
    // 60 to 79 lie within it. The directory at the end stays intact, which is why the bundle still
    // opens.
    std::string flipped = good;
    // Damage the compressed data of the first entry (its local header is 30 bytes + name).
    for (size_t i = 60; i < 80 && i < flipped.size(); ++i) flipped[i] = static_cast<char>(flipped[i] ^ 0x5a);
    // Each name doubles as file name and bundle name, so one log check fits both ways of loading.
    // The truncated case loses the central directory, which a zip keeps at its end.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "just some text, no zip"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"magic only", std::string("PK\x03\x04", 4) + std::string(64, '\0')},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        Write(std::string("StreamingAssets/") + name, bytes);
        LogCapture log;
        EXPECT_EQ(AssetBundle::LoadFromFile((data() / "StreamingAssets" / name).string()), nullptr);
        EXPECT_EQ(AssetBundle::LoadFromMemory(name, bytes), nullptr);
        EXPECT_TRUE(log.Contains(name));
    }
    EXPECT_EQ(AssetBundle::LoadFromFile((data() / "no such file").string()), nullptr);

    // A bundle whose entry data is damaged opens, but that entry yields nothing.
    auto bundle = AssetBundle::LoadFromMemory("flipped", flipped);
    ASSERT_NE(bundle, nullptr);
    // Capturing starts after the bundle is open, so the damage line must come from LoadAsset.
    LogCapture log;
    EXPECT_EQ(bundle->LoadAsset<Texture2D>("Card_Back"), nullptr);
    EXPECT_TRUE(log.Contains("flipped:Card_Back.png is damaged"));
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("note")->text(), "bundled text");  // the others still load
}

TEST_F(AssetBundleTest, EntryNamesReachingOutsideAreSkipped) {
    const auto file = data() / "evil.zip";
    ASSERT_TRUE(WriteZip(file, {{"../escape.txt", "x"}, {"/abs.txt", "y"}, {"fine.txt", "z"}}));
    LogCapture log;
    auto bundle = AssetBundle::LoadFromFile(file.string());
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"fine"}));
    // One warning for each of the two skipped entries.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

// A directory that claims more than the archive can hold is not believed: the entry is skipped
// before anything is allocated for it.
TEST_F(AssetBundleTest, EntrySizesTheArchiveCantHoldAreSkipped) {
    const auto file = data() / "liar.zip";
    ASSERT_TRUE(WriteZip(file, {{"big.txt", "hello"}, {"fine.txt", "fine"}}));
    std::string bytes = ReadBytes(file);
    // Claim 250 MiB for the first entry, in its local header and in the central directory alike.
    const auto put32 = [&](size_t at, uint32_t v) {
        // Zip fields are little-endian: 262144000 is 0x0FA00000 and is stored as 00 00 A0 0F.
        for (int b = 0; b < 4; ++b) bytes[at + b] = static_cast<char>((v >> (8 * b)) & 0xff);
    };
    const uint32_t claim = 250u * 1024 * 1024;
    ASSERT_EQ(bytes.compare(0, 4, "PK\x03\x04"), 0);
    // The uncompressed size sits at offset 22 of a local header and at offset 24 of a central
    // directory record. The first central record found belongs to big.txt, the first entry
    // written.
    put32(22, claim);
    const size_t central = bytes.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    put32(central + 24, claim);
    LogCapture log;
    auto bundle = AssetBundle::LoadFromMemory("liar", bytes);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetAllFileNames(), (std::vector<std::string>{"fine.txt"}));
    EXPECT_TRUE(log.Contains("liar: entry 'big.txt' claims 262144000 bytes"));
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("fine")->text(), "fine");
}

// Entries that are each allowed may still add up to more than a bundle may take: refused whole.
TEST_F(AssetBundleTest, ABundleInflatingBeyondItsBudgetIsRefused) {
    // Either entry alone fits the limit, but two of them exceed it by at least one byte. Zeros
    // deflate to almost nothing, so the archive itself stays small.
    const std::string zeros(AssetBundle::kMaxBundleBytes / 2 + 1, '\0');
    const auto file = data() / "bomb.zip";
    ASSERT_TRUE(WriteZip(file, {{"a.txt", zeros}, {"b.txt", zeros}}));
    ASSERT_LT(std::filesystem::file_size(file), 2u * 1024 * 1024);  // a small download
    LogCapture log;
    EXPECT_EQ(AssetBundle::LoadFromFile(file.string()), nullptr);
    EXPECT_TRUE(log.Contains("bomb.zip would inflate to more than"));
    const auto half = data() / "half.zip";
    ASSERT_TRUE(WriteZip(half, {{"a.txt", zeros}}));
    // The same entry on its own loads, so the refusal above is due to the sum and not to the size
    // of one entry.
    EXPECT_NE(AssetBundle::LoadFromFile(half.string()), nullptr);
}

}  // namespace
}  // namespace engine::test
