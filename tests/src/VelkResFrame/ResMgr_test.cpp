/*
 * Loads assets by folder and name through ResMgr's static calls and checks which source answers:
 * the built-in resource folder, a shipped bundle or a downloaded one. A test writes its files
 * first, sets ResMgr::LoadType where it needs another source than the default, then loads and
 * looks at the result, the error log and the pool of open bundles. LoadType, isInit, abPool and
 * spriteAtlasDic are static, so the expected values hold only if a test starts with them in their
 * initial state. The last tests cover how a ResMgr component in a scene or template sets that
 * static source.
 */
#include "src/VelkResFrame/ResMgr.h"

#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Core.h"
#include "engine/render/Texture.h"

namespace {

using VelkResFrame::Mgr::ABType;
using VelkResFrame::Mgr::LoadType;
using VelkResFrame::Mgr::ResMgr;

// Adds nothing to FrameTest; it gives the suite its name and serves as the base of AtlasTest.
class ResMgrTest : public frame_test::FrameTest {};

// --- Built-in resources ---------------------------------------------------------------------

TEST_F(ResMgrTest, ResourcesJoinFolderAndName) {
    // Both templates share a file name and differ in the root's name, so the root tells which
    // folder the load read.
    WriteTemplate("UIShop", R"({"name": "Top"})");
    WriteTemplate("UI/UIShop", R"({"name": "InUI"})");
    struct Case {
        std::string folder;
        std::string expectedRoot;
    };
    // An empty folder must resolve to the top-level UIShop, while "UI" must resolve to UI/UIShop.
    for (const Case& c : {Case{"", "Top"}, Case{"UI", "InUI"}}) {
        auto tpl = ResMgr::LoadAb<engine::Template>(c.folder, "UIShop");
        // Fatal on purpose: the next line dereferences the template.
        ASSERT_TRUE(tpl) << "folder '" << c.folder << "'";
        EXPECT_EQ(tpl->root().value("name", ""), c.expectedRoot);
    }
    // An enumeration member names its folder.
    EXPECT_TRUE(ResMgr::LoadAb<engine::Template>(ABType::UI, "UIShop"));
}

TEST_F(ResMgrTest, MissingOrOtherKindLogsTheResourcePath) {
    frame_test::WriteFile(Res() / "Table" / "Item.txt", "rows");
    engine::LogCapture log;
    EXPECT_FALSE(ResMgr::LoadAb<engine::TextAsset>("Table", "Nope"));
    EXPECT_TRUE(log.Contains("内部资源为空！ Table/Nope"));
    // A text asset asked for as a template is missing too.
    EXPECT_FALSE(ResMgr::LoadAb<engine::Template>("Table", "Item"));
    EXPECT_TRUE(log.Contains("内部资源为空！ Table/Item"));
    // Two failed loads give exactly two errors, so a miss is logged once and not again by an inner
    // step.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    // The same file loads under its right type, which shows that the template request failed on
    // the type and left the asset usable.
    EXPECT_TRUE(ResMgr::LoadAb<engine::TextAsset>("Table", "Item"));
}

TEST_F(ResMgrTest, EditorResYieldsNothingSilently) {
    // The file exists, so the choice of source is the only reason for the load to yield nothing.
    frame_test::WriteFile(Res() / "Table" / "Item.txt", "rows");
    // Three names are close here: ResMgr::LoadType is the static current source, LoadType:: is the
    // enumeration, and the lower-case loadType used further down is a field of one component.
    ResMgr::LoadType = LoadType::Editor_Res;
    engine::LogCapture log;
    EXPECT_FALSE(ResMgr::LoadAb<engine::TextAsset>("Table", "Item"));
    EXPECT_TRUE(log.Lines().empty());
}

// --- Bundles --------------------------------------------------------------------------------

TEST_F(ResMgrTest, ShippedBundleIsTheLowerCaseKeyAndIsPooled) {
    // The folder "Img/CardTex" becomes the key "Img_CardTex", and a shipped bundle's file name is
    // that key in lower case, "img_cardtex". The bundle is a zip whose entries carry an extension,
    // while the load asks for "Card_Back" without one.
    ASSERT_TRUE(frame_test::WriteZip(
        Shipped() / "img_cardtex",
        {{"Card_Back.png", frame_test::PngBytes(20, 28)}, {"Card_Front.png", frame_test::PngBytes(20, 28)}}));
    ResMgr::LoadType = LoadType::StreamingAssets;
    auto back = ResMgr::LoadAb<engine::Texture2D>("Img/CardTex", "Card_Back");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 20);
    ASSERT_EQ(ResMgr::abPool.size(), 1u);
    // The pool is keyed by the mixed-case key, not by the lower-case file name, so a lookup in
    // abPool must use "Img_CardTex".
    EXPECT_TRUE(ResMgr::abPool.count("Img_CardTex"));

    // The second asset comes from the open bundle: the file is not needed any more.
    std::filesystem::remove(Shipped() / "img_cardtex");
    EXPECT_TRUE(ResMgr::LoadAb<engine::Texture2D>("Img/CardTex", "Card_Front"));
    EXPECT_EQ(ResMgr::abPool.size(), 1u);
}

TEST_F(ResMgrTest, AMissInAPooledBundleKeepsItPooled) {
    ASSERT_TRUE(
        frame_test::WriteZip(Shipped() / "img_cardtex", {{"Card_Back.png", frame_test::PngBytes(4, 4)}}));
    ResMgr::LoadType = LoadType::StreamingAssets;
    ASSERT_TRUE(ResMgr::LoadAb<engine::Texture2D>("Img/CardTex", "Card_Back"));
    // Kept to compare identity later: a bundle that was dropped and reopened would sit under the
    // same key but be another object.
    auto pooled = ResMgr::abPool.at("Img_CardTex");

    engine::LogCapture log;
    // With the bundle open, a missing entry is silent; the error log is for a bundle that can't be
    // opened.
    EXPECT_FALSE(ResMgr::LoadAb<engine::Texture2D>("Img/CardTex", "Card_None"));
    // A kind the bundle's entry isn't counts as missing as well.
    EXPECT_FALSE(ResMgr::LoadAb<engine::TextAsset>("Img/CardTex", "Card_Back"));
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    // Fatal because at() on the next line throws when the key is gone.
    ASSERT_EQ(ResMgr::abPool.count("Img_CardTex"), 1u);
    EXPECT_EQ(ResMgr::abPool.at("Img_CardTex"), pooled);
    EXPECT_TRUE(ResMgr::LoadAb<engine::Texture2D>("Img/CardTex", "Card_Back"));
}

TEST_F(ResMgrTest, DownloadedBundleKeepsTheKeyCase) {
    // Each slash turns into an underscore, so "Level/VelkLevel/Encrypt" is looked up as
    // "Level_VelkLevel_Encrypt". Unlike the shipped case the name is not lower-cased, which
    // matters on a case-sensitive file system.
    ASSERT_TRUE(
        frame_test::WriteZip(Downloaded() / "Level_VelkLevel_Encrypt", {{"Level_1.txt", "level one"}}));
    ResMgr::LoadType = LoadType::WebAB;
    auto level = ResMgr::LoadAb<engine::TextAsset>("Level/VelkLevel/Encrypt", "Level_1");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->text(), "level one");
}

TEST_F(ResMgrTest, MissingBundleLogsTheFullFilePath) {
    // One request, two expected paths: "Img/CardTex" must be reported as Img_CardTex in the
    // download folder and as img_cardtex in the shipped folder.
    struct Case {
        LoadType source;
        std::filesystem::path file;
    };
    for (const Case& c : {Case{LoadType::WebAB, Downloaded() / "Img_CardTex"},
                          Case{LoadType::StreamingAssets, Shipped() / "img_cardtex"}}) {
        ResMgr::LoadType = c.source;
        // Created anew for each source, so the count of one error below belongs to this load
        // alone.
        engine::LogCapture log;
        EXPECT_FALSE(ResMgr::LoadAb<engine::Texture2D>("Img/CardTex", "Card_Back"));
        EXPECT_TRUE(log.Contains("外部资源为空！ " + c.file.string()))
            << VelkResFrame::Mgr::ToString(c.source) << ": "
            << (log.Lines().empty() ? "" : log.Lines()[0].text);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        // A failed open must leave no entry behind, not even an empty one that a later load could
        // take for an open bundle.
        EXPECT_TRUE(ResMgr::abPool.empty());
    }
}

TEST_F(ResMgrTest, FolderThatLeavesTheBundleFolderOpensNothing) {
    // "../x" becomes the key ".._x"; a folder ".." stays "..": neither may reach outside.
    ASSERT_TRUE(frame_test::WriteZip(Dir() / "persistent" / "secret", {{"A.txt", "a"}}));
    ResMgr::LoadType = LoadType::WebAB;
    engine::LogCapture log;
    EXPECT_FALSE(ResMgr::LoadAb<engine::TextAsset>("..", "A"));
    EXPECT_TRUE(log.Contains("外部资源为空！ "));
    EXPECT_TRUE(ResMgr::abPool.empty());
}

TEST_F(ResMgrTest, BrokenBundleFileIsLoggedAndNotPooled) {
    // The file is present under the right name but isn't a zip, so the failure comes from opening
    // it, and it is reported with the same message as an absent file.
    frame_test::WriteFile(Shipped() / "img_cardtex", "not a zip");
    ResMgr::LoadType = LoadType::StreamingAssets;
    engine::LogCapture log;
    EXPECT_FALSE(ResMgr::LoadAb<engine::Texture2D>("Img/CardTex", "Card_Back"));
    EXPECT_TRUE(log.Contains("外部资源为空！ "));
    EXPECT_TRUE(ResMgr::abPool.empty());
}

// The asset build ships UI/Frame as a bundle: it opens and answers like the built-in folder.
TEST_F(ResMgrTest, ShippedFrameBundleMatchesTheBuiltInFolder) {
    // The same naming rule as above: folder "UI/Frame" gives the key "UI_Frame" and the shipped
    // file "ui_frame".
    const auto shipped = frame_test::ShippedData() / "StreamingAssets" / "Android" / "res" / "ui_frame";
    ASSERT_TRUE(std::filesystem::exists(shipped)) << "build the asset targets first";
    // From here on loads read the built data instead of the files a test writes under Res(), so
    // both calls must come before the first load.
    engine::Application::SetDataPath(frame_test::ShippedData().string());
    engine::Resources::SetRoot("");
    // Loaded while the source is still the built-in folder, as the reference for the bundle's
    // copy.
    auto builtIn = ResMgr::LoadAb<engine::Texture2D>("UI/Frame", "frame_panel");
    ASSERT_TRUE(builtIn);

    ResMgr::LoadType = LoadType::StreamingAssets;
    auto fromBundle = ResMgr::LoadAb<engine::Texture2D>("UI/Frame", "frame_panel");
    ASSERT_TRUE(fromBundle);
    // Only the dimensions are compared, so this shows that the same picture size comes out of both
    // sources, not that the pixels match.
    EXPECT_EQ(fromBundle->width(), builtIn->width());
    EXPECT_EQ(fromBundle->height(), builtIn->height());
    // A second asset of another type comes from the same folder, and the pool still holds one
    // bundle afterwards.
    EXPECT_TRUE(ResMgr::LoadAb<engine::Sprite>("UI/Frame", "frame_notice"));
    EXPECT_EQ(ResMgr::abPool.size(), 1u);
    EXPECT_EQ(ResMgr::abPool.begin()->second->name().find("ui_frame") != std::string::npos, true);
}

// --- Sprites --------------------------------------------------------------------------------

TEST_F(ResMgrTest, LoadAbSpriteWrapsTheWholeTexture) {
    // The sides differ so that a swap of width and height would show in the rect.
    frame_test::WriteFile(Res() / "Map" / "piece.png", frame_test::PngBytes(256, 128));
    auto sprite = ResMgr::LoadAb_Sprite("Map", "piece");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect, engine::Rect(0, 0, 256, 128));
    // The pivot is a fraction of the rect, so (0.5, 0.5) is its centre: pixel (128, 64) of this
    // 256 by 128 texture.
    EXPECT_EQ(sprite->pivot, engine::Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 100.0f);
    EXPECT_FALSE(ResMgr::LoadAb_Sprite("Map", "none"));
}

class AtlasTest : public ResMgrTest {
protected:
    // Writes the atlas picture and its sprite list under the fixed name "Cards", so two folders
    // can hold atlases of the same name. The sprite name is pasted into the JSON unescaped and
    // must not contain quotes or backslashes.
    void WriteAtlas(const std::string& folder, const std::string& spriteName) {
        frame_test::WriteFile(Res() / folder / "Cards.png", frame_test::PngBytes(64, 64));
        frame_test::WriteFile(Res() / folder / "Cards.atlas.json",
                              R"({"sprites": [{"name": ")" + spriteName + R"(", "rect": [0, 0, 32, 32]}]})");
    }
};

TEST_F(AtlasTest, SpritesComeFromTheAtlasOfThatFolder) {
    WriteAtlas("Atlas", "card_A");
    WriteAtlas("AtlasIsland", "fish_1");
    EXPECT_TRUE(ResMgr::LoadSpriteWithAtlas("Atlas", "Cards", "card_A"));
    // Same atlas name, other folder: its own atlas, not the one kept from "Atlas".
    EXPECT_TRUE(ResMgr::LoadSpriteWithAtlas("AtlasIsland", "Cards", "fish_1"));
    // card_A exists in the other folder's atlas, so finding it here would mean that the two
    // atlases were mixed up.
    EXPECT_FALSE(ResMgr::LoadSpriteWithAtlas("AtlasIsland", "Cards", "card_A"));
    // Two atlases for three lookups: the folder is part of what identifies an atlas, and the
    // missed sprite added no entry.
    EXPECT_EQ(ResMgr::spriteAtlasDic.size(), 2u);
}

TEST_F(AtlasTest, AtlasIsLoadedOnceAndMissesYieldNothing) {
    WriteAtlas("Atlas", "card_A");
    auto first = ResMgr::LoadSpriteWithAtlas("Atlas", "Cards", "card_A");
    ASSERT_TRUE(first);
    // Deleting the files and clearing the engine's cache leaves ResMgr's own dictionary as the one
    // place the sprite can still come from.
    std::filesystem::remove_all(Res() / "Atlas");
    engine::Resources::ClearCache();
    // Kept after the first load: the files are not read again.
    EXPECT_EQ(ResMgr::LoadSpriteWithAtlas("Atlas", "Cards", "card_A"), first);
    // The atlas is still held, so this miss concerns the sprite name alone.
    EXPECT_FALSE(ResMgr::LoadSpriteWithAtlas("Atlas", "Cards", "card_Z"));

    engine::LogCapture log;
    EXPECT_FALSE(ResMgr::LoadSpriteWithAtlas("Atlas", "Other", "card_A"));
    // The logged path names the folder and the atlas, not the sprite that was asked for.
    EXPECT_TRUE(log.Contains("内部资源为空！ Atlas/Other"));
}

// --- The scene object -----------------------------------------------------------------------

TEST_F(ResMgrTest, FirstSceneObjectChoosesTheSourceAndLaterOnesGo) {
    // The lambda runs when the scene is loaded, not here. It sets loadType after AddComponent has
    // returned, so the StreamingAssets expected below depends on the component reading its field
    // later than that.
    engine::SceneManager::RegisterScene("Start", [](engine::Scene&) {
        auto* go = engine::GameObject::Create("ResMgr");
        go->AddComponent<ResMgr>()->loadType = LoadType::StreamingAssets;
    });
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {
        auto* go = engine::GameObject::Create("ResMgr");
        go->AddComponent<ResMgr>()->loadType = LoadType::WebAB;
    });
    // Registering scenes builds nothing, so the static state still has its initial values.
    EXPECT_FALSE(ResMgr::isInit);
    EXPECT_EQ(ResMgr::LoadType, LoadType::Resources);

    engine::SceneManager::LoadScene("Start");
    Frames(1);
    EXPECT_TRUE(ResMgr::isInit);
    EXPECT_EQ(ResMgr::LoadType, LoadType::StreamingAssets);

    engine::SceneManager::LoadScene("Next");
    // The second scene's ResMgr needs frames to run and then go away, so the object count is taken
    // after two.
    Frames(2);
    // The second object asked for WebAB; since isInit was already set, its field must not replace
    // the source.
    EXPECT_EQ(ResMgr::LoadType, LoadType::StreamingAssets);
    EXPECT_EQ(engine::FindObjectsOfType<ResMgr>().size(), 1u);
}

TEST_F(ResMgrTest, LoadTypeFieldReadsItsMemberName) {
    WriteTemplate("Prefab/ResMgr",
                  R"({"name": "ResMgr", "components": [{"type": "ResMgr", "loadType": "WebAB"}]})");
    auto tpl = ResMgr::LoadAb<engine::Template>("Prefab", "ResMgr");
    ASSERT_TRUE(tpl);
    std::vector<std::string> problems;
    // Instantiating turns the string "WebAB" into the enumeration member and makes it the static
    // source without a frame being run. Unreadable fields or types would be reported in problems.
    tpl->Instantiate(nullptr, &problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(ResMgr::LoadType, LoadType::WebAB);
}

TEST_F(ResMgrTest, InstanceIsABareObjectMadeOnce) {
    // No scene holds a ResMgr here, so Instance() has to make one itself, and that one belongs to
    // no GameObject.
    ResMgr& a = ResMgr::Instance();
    EXPECT_EQ(&a, &ResMgr::Instance());
    EXPECT_EQ(a.gameObject(), nullptr);
}

}  // namespace
