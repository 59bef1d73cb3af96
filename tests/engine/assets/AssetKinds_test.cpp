/*
 * Checks how file names split into asset name and extension, which paths are accepted, and how a
 * new asset type joins the registry. The first two tests are plain tables that need no folder. The
 * others use the fixture: one registers a loader for Recipe and reads it through both Resources
 * and AssetBundle, the other asks for a type that has no loader.
 */
#include "engine/assets/AssetKinds.h"

#include <gtest/gtest.h>

#include "AssetsFixture.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"

namespace engine::test {
namespace {

TEST(AssetKindsTest, FileNamesBelongToTheirLongestKnownExtension) {
    struct Case {
        const char* file;
        const char* extension;
        const char* assetName;
    };
    // The longest known extension is cut in one piece: "UI/UIShop.prefab.json" gives "UI/UIShop",
    // not "UI/UIShop.prefab". A sidecar keeps the image's extension, so "btn.png.meta.json" leads
    // back to "btn.png". An extension that isn't known is still cut from the name, as in
    // "Docs/Notes.docx", but a dot in a folder name such as "dir.v2" is left alone.
    const Case cases[] = {
        {"UI/UIShop.prefab.json", ".prefab.json", "UI/UIShop"},
        {"Table/Item.txt", ".txt", "Table/Item"},
        {"a.b.txt", ".txt", "a.b"},
        {"Cards.atlas.json", ".atlas.json", "Cards"},
        {"Cards.png", ".png", "Cards"},
        {"btn.png.meta.json", ".meta.json", "btn.png"},
        {"Anim/Walk.anim.json", ".anim.json", "Anim/Walk"},
        {"Fonts/Main.ttf", ".ttf", "Fonts/Main"},
        {"Docs/Notes.docx", "", "Docs/Notes"},
        {"README", "", "README"},
        {"dir.v2/README", "", "dir.v2/README"},
        {".json", "", ".json"},  // nothing before the extension: no asset
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(AssetKinds::KnownExtension(c.file), c.extension);
        EXPECT_EQ(AssetKinds::AssetNameOf(c.file), c.assetName);
    }
    EXPECT_TRUE(AssetKinds::IsSidecar("UI/btn.png.meta.json"));
    EXPECT_FALSE(AssetKinds::IsSidecar("UI/btn.png"));
}

TEST(AssetKindsTest, OnlyPlainRelativePathsAreSafe) {
    // Refused are "." and ".." segments, empty segments from doubled or trailing slashes, a
    // leading slash, backslashes, control characters and overlong paths such as 2000 characters.
    // Names outside ASCII are accepted.
    const std::pair<std::string, bool> cases[] = {
        {"UI/btn_green", true},
        {"Level/VelkLevel/Encrypt/L1", true},
        {"名字/图", true},
        {"", false},
        {"../secret", false},
        {"UI/../../x", false},
        {"/etc/passwd", false},
        {"UI//btn", false},
        {"UI/./btn", false},
        {"UI/btn/", false},
        {"UI\\btn", false},
        {"UI/bt\nn", false},
        {std::string(2000, 'a'), false},
    };
    for (const auto& [path, safe] : cases) {
        // Cut to 40 bytes so that the 2000 character row doesn't flood the failure output.
        SCOPED_TRACE(path.substr(0, 40));
        EXPECT_EQ(IsSafeAssetPath(path), safe);
    }
}

// A kind added by another library loads from resources and bundles without either knowing it.
struct Recipe {
    std::string name;
    std::string body;
};

class AssetKindsRegisterTest : public AssetsTest {};

TEST_F(AssetKindsRegisterTest, AKindRegisteredLaterLoadsFromEverySource) {
    // The loader gets the name and bytes through the context and refuses input by returning null.
    AssetKinds::Register<Recipe>("Recipe", {".recipe"}, [](const AssetLoadContext& c) {
        return c.bytes().empty() ? nullptr : std::make_shared<Recipe>(Recipe{c.name(), c.bytes()});
    });
    Write("Resources/Food/soup.recipe", "water, salt");
    auto soup = Resources::Load<Recipe>("Food/soup");
    ASSERT_NE(soup, nullptr);
    // The context's name is the last part of the path, without folder or extension.
    EXPECT_EQ(soup->name, "soup");
    EXPECT_EQ(soup->body, "water, salt");
    EXPECT_EQ(AssetKinds::KnownExtension("x.recipe"), ".recipe");

    ASSERT_TRUE(WriteZip(data() / "food.zip", {{"stew.recipe", "beans"}}));
    auto bundle = AssetBundle::LoadFromFile((data() / "food.zip").string());
    ASSERT_NE(bundle, nullptr);
    auto stew = bundle->LoadAsset<Recipe>("stew");
    ASSERT_NE(stew, nullptr);
    EXPECT_EQ(stew->body, "beans");
}

TEST_F(AssetKindsRegisterTest, ATypeNoKindLoadsYieldsNothingWithALogLine) {
    // A type local to this test can't be named by any registration elsewhere, so it is sure to
    // have no loader.
    struct Unknown {};
    LogCapture log;
    // "UI/btn" exists, so the null result comes from the type and not from a missing file.
    EXPECT_EQ(Resources::Load<Unknown>("UI/btn"), nullptr);
    EXPECT_TRUE(log.Contains("no asset kind"));
}

}  // namespace
}  // namespace engine::test
