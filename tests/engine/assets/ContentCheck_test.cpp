/*
 * Runs ContentCheck over a whole data folder and compares the problems it reports. One test
 * expects the fixture content to pass, one adds a single broken file at a time and looks for a
 * problem naming it, and one points the check at a folder that doesn't exist. Dump turns the
 * problem list into text for failure messages.
 */
#include "engine/assets/ContentCheck.h"

#include <gtest/gtest.h>

#include "AssetsFixture.h"

namespace engine::test {
namespace {

using ContentCheckTest = AssetsTest;

std::string Dump(const std::vector<ContentProblem>& problems) {
    std::string out;
    for (const auto& p : problems) out += p.file + ": " + p.text + "\n";
    return out;
}

TEST_F(ContentCheckTest, TheFixtureContentPasses) {
    // Puts a readable bundle beside Resources, so that the run without problems covers a bundle as
    // well as loose files.
    ASSERT_TRUE(WriteZip(data() / "StreamingAssets/Android/res/ui",
                         {{"btn.png", PngBytes(4, 4, Color::white())}, {"note.txt", "x"}}));
    auto problems = ContentCheck::Run(data().string());
    EXPECT_TRUE(problems.empty()) << Dump(problems);
    // The number covers the copied fixture files as well as those written by SetUp and this test,
    // so adding a checked file to any of them changes it.
    EXPECT_EQ(ContentCheck::FilesChecked(), 16);
    // Checking instantiates under an inactive holder: no game code runs.
    EXPECT_TRUE(Probe::Awakes().empty());
}

TEST_F(ContentCheckTest, EachProblemNamesItsFile) {
    struct Case {
        const char* file;
        std::string bytes;
        const char* expected;
    };
    // The misspelt fields and types are intended. A prefab root without a name takes the file's
    // name, so child "A" in Unknown.prefab.json is reported as 'Unknown/A'. For a scene the
    // message gives the asset path and starts the node path at the root, 'R'.
    const Case cases[] = {
        {"Resources/Prefab/Typo.prefab.json", R"({"components": [{"type": "TestProbe", "lable": "x"}]})",
         "node 'Typo' component 'TestProbe': unknown field 'lable'"},
        {"Resources/Prefab/Unknown.prefab.json",
         R"({"children": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "node 'Unknown/A': unknown component type 'Nope'"},
        {"Resources/Prefab/Sprite.prefab.json",
         R"({"components": [{"type": "TestProbe", "sprite": "UI/gone"}]})", "asset 'UI/gone' not found"},
        {"Resources/Prefab/Ref.prefab.json",
         R"({"components": [{"type": "TestProbe", "target": "No/Where"}]})",
         "reference 'No/Where' not found"},
        {"Resources/Prefab/Json.prefab.json", "{oops", "no valid JSON"},
        {"Resources/Scenes/S.scene.json", R"({"roots": [{"name": "R", "components": [{"type": "Nope"}]}]})",
         "Scene 'Scenes/S' node 'R': unknown component type 'Nope'"},
        {"Resources/Mat/m.mat.json", R"({"mainTexture": "UI/gone"})", "mainTexture 'UI/gone' not found"},
        {"Resources/Tiles/t.tile.json", R"({"sprite": "UI/gone"})", "UI/gone"},
        {"Resources/UI/lost.png.meta.json", R"({"border": [1, 1, 1, 1]})",
         "a sidecar of the missing file UI/lost.png"},
        {"Resources/UI/notes.docx", "?", "no asset kind"},
        {"Resources/Text/broken.json", "[1,", "no valid JSON"},
        {"Resources/UI/bad.png", "garbage", "no PNG or JPG"},
        {"StreamingAssets/Android/res/broken", std::string("PK\x03\x04", 4) + "rest",
         "no readable asset bundle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Write(c.file, c.bytes);
        auto problems = ContentCheck::Run(data().string());
        ASSERT_FALSE(problems.empty());
        bool found = false;
        // Every reported problem has to name the broken file, but one with the expected text is
        // enough, so a file may cause further messages.
        for (const auto& p : problems) {
            EXPECT_EQ(p.file, c.file) << p.text;
            found = found || p.text.find(c.expected) != std::string::npos;
        }
        EXPECT_TRUE(found) << Dump(problems);
        // Without this, the next round would also report this file and fail the comparison of file
        // names.
        std::filesystem::remove(data() / c.file);
    }
    // With the broken files gone the content passes again, so nothing from earlier runs is carried
    // over.
    EXPECT_TRUE(ContentCheck::Run(data().string()).empty());
}

TEST_F(ContentCheckTest, AFolderWithoutResourcesFails) {
    auto problems = ContentCheck::Run((data() / "nothing here").string());
    // A missing folder counts as one problem instead of an empty list, so a mistyped path can't
    // look like a pass.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "Resources");
}

}  // namespace
}  // namespace engine::test
