/*
 * Loads the asset types through Resources and checks their fields, how they are shared, and what
 * happens with bad input. Resources keeps static state, and the fixture's SetRoot gives each test
 * a new folder and an empty cache, which the cache counts rely on. Tests that need other content
 * write it before the first load of that path, because a cached asset hides later changes.
 * Failures are judged by the null result and often by the captured log: wrong types stay silent,
 * while damaged files and refused paths are logged.
 */
#include "engine/assets/Resources.h"

#include <gtest/gtest.h>

#include "AssetsFixture.h"
#include "engine/app/Application.h"
#include "engine/assets/Scenes.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Tile.h"

namespace engine::test {
namespace {

using ResourcesTest = AssetsTest;

TEST_F(ResourcesTest, LoadsTextAssets) {
    auto hello = Resources::Load<TextAsset>("Text/hello");
    ASSERT_NE(hello, nullptr);
    // Paths carry no extension, and the asset's name is just the last part of the path.
    EXPECT_EQ(hello->name, "hello");
    EXPECT_EQ(hello->text(), "héllo world\n");

    auto bom = Resources::Load<TextAsset>("Text/bom");
    ASSERT_NE(bom, nullptr);
    EXPECT_EQ(bom->text(), "with mark");
    // "with mark" is 9 bytes and the UTF-8 byte order mark is 3, which makes 12. text() leaves the
    // mark out.
    EXPECT_EQ(bom->bytes().size(), 12u);  // the mark stays in the bytes

    auto config = Resources::Load<TextAsset>("Text/config");
    ASSERT_NE(config, nullptr);
    EXPECT_NE(config->text().find("\"speed\""), std::string::npos);

    auto walk = Resources::LoadJson("Anim/Walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->json["length"], 1.5);
}

TEST_F(ResourcesTest, LoadsTexturesAndSpritesWithTheirSidecar) {
    auto texture = Resources::Load<Texture2D>("UI/btn");
    ASSERT_NE(texture, nullptr);
    // The size and colour are those of the image that SetUp generates, 32 by 24 in red.
    EXPECT_EQ(texture->width(), 32);
    EXPECT_EQ(texture->height(), 24);
    EXPECT_EQ(texture->GetPixel(0, 0), Color::red());

    auto sprite = Resources::Load<Sprite>("UI/btn");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "btn");
    EXPECT_EQ(sprite->texture, texture);  // one texture for both
    // The rectangle is the whole image, while border, pivot and pixels per unit below differ from
    // the defaults because the sidecar sets them.
    EXPECT_EQ(sprite->rect, Rect(0, 0, 32, 24));
    EXPECT_EQ(sprite->border, (SpriteBorder{4, 6, 8, 10}));
    EXPECT_EQ(sprite->pivot, Vector2(0.5f, 0.0f));
    EXPECT_EQ(sprite->pixelsPerUnit, 50.0f);

    // Without a sidecar: the whole image, centred, 100 pixels per unit.
    auto plain = Resources::Load<Sprite>("Atlas/Cards");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->pivot, Vector2(0.5f, 0.5f));
    EXPECT_EQ(plain->pixelsPerUnit, 100.0f);
    EXPECT_TRUE(plain->border.IsZero());
}

TEST_F(ResourcesTest, LoadsMaterialsClipsTilesAndAtlases) {
    auto material = Resources::Load<Material>("Mat/grey");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->name, "grey");
    EXPECT_EQ(material->shader, "UI/Grey");
    EXPECT_EQ(material->color, Color::FromRGBA8(255, 0, 0, 128));
    // Comparing pointers shows that the material shares the cached texture instead of decoding its
    // own.
    EXPECT_EQ(material->mainTexture, Resources::Load<Texture2D>("UI/btn"));
    EXPECT_EQ(material->GetFloat("_Radius"), 2.5f);

    auto clip = Resources::Load<AudioClip>("Audio/click");
    ASSERT_NE(clip, nullptr);
    // These are the values given to WavBytes in SetUp: 2205 samples at 22050 per second, a tenth
    // of a second.
    EXPECT_EQ(clip->samples(), 2205);
    EXPECT_EQ(clip->frequency(), 22050);

    auto tile = Resources::Load<Tile>("Tiles/grass");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->color, Color::green());
    ASSERT_NE(tile->sprite, nullptr);
    EXPECT_EQ(tile->sprite->texture, Resources::Load<Texture2D>("UI/btn"));

    // The same path also names the sheet image. The requested type decides which file is read.
    auto atlas = Resources::Load<SpriteAtlas>("Atlas/Cards");
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->spriteCount(), 2);
    EXPECT_EQ(atlas->GetSprites()[0]->name, "card_A");
    auto b = atlas->GetSprite("card_B");
    ASSERT_NE(b, nullptr);
    // The sheet is 64 by 32, so this is its right half, from x = 32 to 64.
    EXPECT_EQ(b->rect, Rect(32, 0, 32, 32));
    EXPECT_EQ(b->pivot, Vector2(0.0f, 1.0f));
    EXPECT_EQ(b->border, (SpriteBorder{4, 4, 4, 4}));
    EXPECT_EQ(b->texture, Resources::Load<Texture2D>("Atlas/Cards"));
    EXPECT_EQ(atlas->GetSprite("card_Z"), nullptr);

    // "Atlas#Sprite" is a sprite of the atlas.
    EXPECT_EQ(Resources::Load<Sprite>("Atlas/Cards#card_B"), b);
    // The part after "#" is looked up in the atlas, and an unknown sprite gives null. The form
    // works for sprites alone: even the existing "card_B" can't be loaded as a texture.
    EXPECT_EQ(Resources::Load<Sprite>("Atlas/Cards#card_Z"), nullptr);
    EXPECT_EQ(Resources::Load<Texture2D>("Atlas/Cards#card_B"), nullptr);
}

TEST_F(ResourcesTest, LoadsTemplatesAndScenes) {
    auto panel = Resources::Load<Template>("Prefab/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), "Panel");
    EXPECT_EQ(panel->source(), "Prefab/Panel");
    auto scene = Resources::Load<SceneAsset>("Scenes/Main");
    ASSERT_NE(scene, nullptr);
    // A scene's name is stored in its file, here "FileMain", and can differ from the file name
    // "Main" used in the path.
    EXPECT_EQ(scene->name(), "FileMain");
}

TEST_F(ResourcesTest, AssetOfAnotherKindYieldsNothing) {
    struct Case {
        std::type_index kind;
        const char* path;
    };
    // Apart from the last row, these paths have an asset of a different type behind them.
    // "Prefab/Panel.prefab" makes sure that a prefab file isn't taken for plain JSON text with
    // half of its extension left in the name.
    const Case cases[] = {
        {typeid(Sprite), "Text/hello"},      {typeid(TextAsset), "UI/btn"},
        {typeid(Texture2D), "Mat/grey"},     {typeid(Material), "Tiles/grass"},
        {typeid(Template), "Text/config"},   {typeid(AudioClip), "UI/btn"},
        {typeid(TextAsset), "Prefab/Panel"}, {typeid(TextAsset), "Prefab/Panel.prefab"},
        {typeid(SpriteAtlas), "UI/btn"},     {typeid(SceneAsset), "Prefab/Panel"},
        {typeid(Tile), "Mat/grey"},          {typeid(Sprite), "Missing/none"},
    };
    LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Resources::Load(c.kind, c.path), nullptr);
    }
    // GoogleTest evaluates the streamed message just when the check fails, so front() isn't called
    // on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;  // missing is the caller's to report
}

TEST_F(ResourcesTest, LoadedAssetsAreSharedUntilUnloaded) {
    auto first = Resources::Load<Sprite>("UI/btn");
    EXPECT_EQ(Resources::Load<Sprite>("UI/btn"), first);
    EXPECT_EQ(Resources::CachedCount(), 2u);  // the sprite and its texture

    // Files changed on disk are not seen while the asset is cached.
    Write("Resources/Text/hello.txt", "changed");
    // This test hasn't loaded "Text/hello" before, so the first load reads the new content and
    // caches it.
    auto hello = Resources::Load<TextAsset>("Text/hello");
    EXPECT_EQ(hello->text(), "changed");
    EXPECT_EQ(Resources::Load<TextAsset>("Text/hello"), hello);

    // The cache holds three assets here: sprite, texture and text. Dropping the last outside
    // reference to the text lets the unload remove it, which leaves two.
    hello.reset();
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::CachedCount(), 2u);  // `first` still holds the sprite (and it the texture)
    first.reset();
    // A single pass removes both, although the texture becomes unused just when the sprite that
    // holds it goes.
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::CachedCount(), 0u);

    auto again = Resources::Load<Sprite>("UI/btn");
    // The path is the same as before, yet setting it again empties the cache. `again` keeps the
    // old sprite alive, so the new one can't end up at the same address and the comparison is
    // reliable.
    Resources::SetRoot((data() / "Resources").string());
    EXPECT_NE(Resources::Load<Sprite>("UI/btn"), again);  // a new folder starts a new cache
}

TEST_F(ResourcesTest, LoadAllTakesTheKindFromTheFolderAndItsSubfolders) {
    auto templates = Resources::LoadAll<Template>("Prefab");
    ASSERT_EQ(templates.size(), 3u);
    // The order is that of the asset paths, so callers can rely on it from run to run.
    EXPECT_EQ(templates[0]->name(), "Badge");
    EXPECT_EQ(templates[1]->name(), "Holder");
    EXPECT_EQ(templates[2]->name(), "Panel");

    Write("Resources/Text/Deep/more.txt", "x");
    auto texts = Resources::List(typeid(TextAsset), "Text");
    // The names are full paths below the root, without extensions. They sort by bytes, so the
    // folder "Deep" comes before "bom".
    EXPECT_EQ(texts, (std::vector<std::string>{"Text/Deep/more", "Text/bom", "Text/config", "Text/hello"}));

    auto sprites = Resources::List(typeid(Sprite), "");
    // Images are listed once by their path. The sprites inside an atlas, such as
    // "Atlas/Cards#card_B", don't appear.
    EXPECT_EQ(sprites, (std::vector<std::string>{"Atlas/Cards", "UI/btn"}));
    EXPECT_TRUE(Resources::LoadAll<Template>("Nowhere").empty());
}

TEST_F(ResourcesTest, DamagedFilesYieldNothingAndNameTheFile) {
    struct Case {
        const char* file;
        std::string bytes;
        std::type_index kind;
        const char* path;
    };
    // The damage differs by row: foreign bytes, JSON that doesn't parse, and valid JSON of the
    // wrong shape such as a list for a prefab. The cut PNG keeps 40 bytes, enough for its 33 bytes
    // of signature and header but no pixels. The "sheetless" atlas parses but has no image beside
    // it.
    const Case cases[] = {
        {"Bad/img.png", "not a png at all", typeid(Texture2D), "Bad/img"},
        {"Bad/half.png", PngBytes(8, 8, Color::white()).substr(0, 40), typeid(Sprite), "Bad/half"},
        {"Bad/mat.mat.json", "{\"shader\": ", typeid(Material), "Bad/mat"},
        {"Bad/list.prefab.json", "[1, 2]", typeid(Template), "Bad/list"},
        {"Bad/roots.scene.json", "{\"roots\": 3}", typeid(SceneAsset), "Bad/roots"},
        {"Bad/atlas.atlas.json", "{\"sprites\": [", typeid(SpriteAtlas), "Bad/atlas"},
        {"Bad/sheetless.atlas.json", "{\"sprites\": []}", typeid(SpriteAtlas), "Bad/sheetless"},
        {"Bad/noise.wav", "RIFF....WAVEfmt garbage", typeid(AudioClip), "Bad/noise"},
        {"Bad/tile.tile.json", "nope", typeid(Tile), "Bad/tile"},
        {"Bad/data.json", "{\"a\": }", typeid(JsonAsset), "Bad/data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Write(std::string("Resources/") + c.file, c.bytes);
        LogCapture log;
        EXPECT_EQ(Resources::Load(c.kind, c.path), nullptr);
        // Either level will do, but unlike a wrong type or a missing file, damage must not pass
        // silently.
        EXPECT_GT(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
        // Skips the four characters of "Bad/", so the log has to contain the file's own name, for
        // example "img".
        const std::string stem = std::string(c.path).substr(4);
        EXPECT_TRUE(log.Contains(stem)) << (log.Lines().empty() ? "" : log.Lines().back().text);
    }
}

TEST_F(ResourcesTest, BadSidecarsAndAtlasEntriesFallBackToDefaults) {
    // The two 30s add up to 60, more than the image's width of 32 or height of 24, so the border
    // is dropped. The negative pixels per unit falls back to 100, and the misspelt "pivt" is
    // reported as an unknown field.
    Write("Resources/UI/btn.png.meta.json", R"({"border": [30, 0, 30, 0], "pixelsPerUnit": -1, "pivt": 1})");
    // The sheet is 64 wide, so "out" would end at 60 + 8 = 68. Of the two entries named "in", the
    // later one counts.
    Write("Resources/Atlas/Cards.atlas.json",
          R"({"sprites": [{"name": "in", "rect": [0, 0, 8, 8]}, {"name": "out", "rect": [60, 0, 8, 8]},
                          {"rect": [0, 0, 4, 4]}, {"name": "in", "rect": [8, 8, 8, 8]}]})");
    LogCapture log;
    auto sprite = Resources::Load<Sprite>("UI/btn");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->border.IsZero());
    EXPECT_EQ(sprite->pixelsPerUnit, 100.0f);
    EXPECT_TRUE(log.Contains("border doesn't fit"));
    EXPECT_TRUE(log.Contains("unknown field 'pivt'"));

    auto atlas = Resources::Load<SpriteAtlas>("Atlas/Cards");
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->spriteCount(), 1);  // "out" and the nameless one skipped, "in" replaced
    EXPECT_EQ(atlas->GetSprite("in")->rect, Rect(8, 8, 8, 8));
    EXPECT_TRUE(log.Contains("'out': rect is empty or outside"));
    EXPECT_TRUE(log.Contains("no name"));
}

TEST_F(ResourcesTest, PathsReachingOutsideTheFolderAreRefused) {
    // The file lies one level above Resources with a loadable extension, so "../secret" points at
    // something that exists and null means refusal, not absence.
    Write("secret.txt", "do not read");
    LogCapture log;
    // "Text//hello" stays inside the folder and would reach a real file, but the doubled slash
    // alone is enough to refuse it.
    for (const char* path : {"../secret", "Text/../../secret", "/tmp/secret", "Text//hello"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr);
    }
    // A refused path logs one warning, unlike a path that just isn't there.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
    EXPECT_TRUE(Resources::List(typeid(TextAsset), "../").empty());
}

TEST_F(ResourcesTest, DefaultFolderIsResourcesOfTheDataPath) {
    // Drops the folder set by the fixture, so that the root is derived from the data path set
    // next. Both lead to the same files, which is why "Text/hello" still loads.
    Resources::SetRoot("");
    Application::SetDataPath(data().string());
    EXPECT_EQ(Resources::root(), (data() / "Resources").string());
    EXPECT_NE(Resources::Load<TextAsset>("Text/hello"), nullptr);
    // The data path was set through a static call and would otherwise outlive this test and its
    // folder.
    Application::ResetForTests();
}

}  // namespace
}  // namespace engine::test
