/*
 * Pins down the folders, server addresses, version-list handling and bundle-name rules of
 * PathHelper. The address tests go through process-wide settings, an environment variable among
 * them, so the fixture removes that variable after each test. The file tests work in the fixture's
 * own folder and compare results on disk. Name rules are given as tables, where a new case is one
 * more row.
 */
#include "src/VelkResFrame/PathHelper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "FrameFixture.h"
#include "engine/app/Application.h"

namespace {

using VelkResFrame::Mgr::PathHelper;
using VelkResFrame::Mgr::VersionDic;

class PathHelperTest : public frame_test::FrameTest {
protected:
    void TearDown() override {
        unsetenv("COVE_RES_SERVER");
        frame_test::FrameTest::TearDown();
    }
};

// Trailing slashes are part of the contract: the export path ends in one, while the other folders
// do not, so callers joining names must treat them differently.
TEST_F(PathHelperTest, FoldersFollowTheApplicationFolders) {
    engine::Application::SetStreamingAssetsPath("/pkg/streaming");
    EXPECT_EQ(PathHelper::GetPT(), "Android");
    EXPECT_EQ(PathHelper::GameResPath(), Dir().string() + "/Res");
    EXPECT_EQ(PathHelper::GameResEditorPath(), "Assets/Res");
    EXPECT_EQ(PathHelper::GameResExportPath(), "/pkg/streaming/");
    EXPECT_EQ(PathHelper::ResExternalPath(), Downloaded().string());
    EXPECT_TRUE(std::filesystem::is_directory(Downloaded()));
}

// Shows the order of precedence: an address set in code wins over COVE_RES_SERVER, which wins over
// "#" plus the product name. Setting an empty address brings the variable back into force. Slashes
// at the end are dropped, even several, so "cdn//" joins as "cdn/Android/...".
TEST_F(PathHelperTest, TheServerAddressIsASettingWithAnUnreachableDefault) {
    engine::Application::SetProductName("Cove");
    EXPECT_EQ(PathHelper::ResServerUrl(), "#Cove");
    setenv("COVE_RES_SERVER", "http://res.example/", 1);
    EXPECT_EQ(PathHelper::ResServerUrl(), "http://res.example");
    PathHelper::SetResServerUrl("http://127.0.0.1:8080/cdn//");
    EXPECT_EQ(PathHelper::ResServerUrl(), "http://127.0.0.1:8080/cdn");
    EXPECT_EQ(PathHelper::ResServerUrl_Version(), "http://127.0.0.1:8080/cdn/Android/Version_Android.txt");
    EXPECT_EQ(PathHelper::ResServerUrl_Bundle("ui_frame"), "http://127.0.0.1:8080/cdn/Android/Res/ui_frame");
    PathHelper::SetResServerUrl("");
    EXPECT_EQ(PathHelper::ResServerUrl(), "http://res.example");
}

TEST_F(PathHelperTest, BundleNamesArePercentEncodedInTheAddress) {
    PathHelper::SetResServerUrl("http://h");
    struct Case {
        std::string name;
        const char* tail;
    };
    // Letters, digits and "-._~" pass unchanged, and other bytes become % and two hex digits. A
    // space is %20 and not "+", and a real "+" becomes %2B. The last row holds two UTF-8
    // characters of three bytes each, hence six escapes.
    const Case cases[] = {
        {"Level_VelkLevel_Encrypt", "Level_VelkLevel_Encrypt"},
        {"a-b.c_d~e", "a-b.c_d~e"},
        {"two words", "two%20words"},
        {"x?y#z%&=+", "x%3Fy%23z%25%26%3D%2B"},
        {"\xE8\xB5\x84\xE6\xBA\x90", "%E8%B5%84%E6%BA%90"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathHelper::ResServerUrl_Bundle(c.name), std::string("http://h/Android/Res/") + c.tail);
}

TEST_F(PathHelperTest, AMissingLocalListIsCreatedWithTwoLinesThatHoldNoEntries) {
    // Asking for the path is what creates the file. Its two starting lines have no colon, unlike
    // an entry such as "a:1".
    const std::string path = PathHelper::ResExternalPath_Version();
    EXPECT_EQ(path, (Dir() / "persistent" / "Version_Android.txt").string());
    EXPECT_EQ(frame_test::ReadFile(path), "Velk\nJask\n");
    // An existing list is left as it is.
    frame_test::WriteFile(path, "a:1\n");
    EXPECT_EQ(PathHelper::ResExternalPath_Version(), path);
    EXPECT_EQ(frame_test::ReadFile(path), "a:1\n");
}

TEST_F(PathHelperTest, AddUpCopiesTheServerValueOnlyWhenTheServerHasTheName) {
    VersionDic server;
    server.TryAdd("a", "2");
    VersionDic client;
    client.TryAdd("a", "1");
    client.TryAdd("b", "1");
    // The client list is changed in place and returned by reference, so the addresses must match.
    // "a" goes from "1" to "2" and keeps its position, "b" is not touched, and "c", unknown to
    // both lists, adds nothing.
    EXPECT_EQ(&PathHelper::AddUp("a", client, server), &client);
    PathHelper::AddUp("c", client, server);
    EXPECT_EQ(client.entries(), (std::vector<VersionDic::Entry>{{"a", "2"}, {"b", "1"}}));
    VersionDic empty;
    PathHelper::AddUp("a", empty, server);
    EXPECT_EQ(empty.entries(), (std::vector<VersionDic::Entry>{{"a", "2"}}));
}

TEST_F(PathHelperTest, GetSrOpensOnlyReadableFiles) {
    frame_test::WriteFile(Dir() / "list.txt", "a:1\n");
    std::filesystem::create_directories(Dir() / "folder");
    EXPECT_NE(PathHelper::GetSr((Dir() / "list.txt").string()), nullptr);
    EXPECT_EQ(PathHelper::GetSr((Dir() / "missing.txt").string()), nullptr);
    // A folder needs its own case, because on Linux a directory can be opened for reading and only
    // the reads then fail.
    EXPECT_EQ(PathHelper::GetSr((Dir() / "folder").string()), nullptr);
    EXPECT_EQ(PathHelper::GetSr(""), nullptr);
}

TEST_F(PathHelperTest, OnlyNamesThatStayInsideTheFolderAreSafe) {
    struct Case {
        std::string name;
        bool safe;
    };
    // Refused are blank names, separators, any "..", control characters, malformed UTF-8 and names
    // ending in ".part". The NUL case passes its length of 8, or the string would end at "nul".
    // 0x7F is a control character that a test for bytes below 0x20 would miss. ".part.1" is
    // accepted because only the ending counts.
    const Case cases[] = {
        {"ui_frame", true},
        {"Level_VelkLevel_Encrypt", true},
        {"a.b", true},
        {"name with spaces", true},
        {"\xE8\xB5\x84\xE6\xBA\x90", true},
        {"", false},
        {"   ", false},
        {".", false},
        {"..", false},
        {"a..b", false},
        {"../evil", false},
        {"/etc/passwd", false},
        {"sub/dir", false},
        {"back\\slash", false},
        {"C:\\x", false},
        {std::string("nul\0byte", 8), false},
        {"line\nfeed", false},
        {"tab\tbed", false},
        {"del\x7F", false},
        {"broken\xC3", false},
        {"\xFF\xFE", false},
        {"ui_frame.part", false},
        {"ui_frame.part.1", true},
    };
    for (const auto& c : cases) EXPECT_EQ(PathHelper::IsSafeBundleName(c.name), c.safe) << c.name;
}

}  // namespace
