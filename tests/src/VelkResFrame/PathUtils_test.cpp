/*
 * Checks the path text functions on fixed strings, and the listing and writing functions on a
 * small real tree. Results are compared with forward slashes throughout, whichever slashes went
 * in. Failures of the file functions are expected as empty lists or false, not as exceptions.
 */
#include "src/VelkResFrame/PathUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameFixture.h"
#include "engine/core/Log.h"

namespace {

using VelkResFrame::Mgr::PathUtils;

TEST(PathUtilsTest, TextOperations) {
    EXPECT_EQ(PathUtils::NormalizePath("Assets\\Res\\UI/x.png"), "Assets/Res/UI/x.png");
    struct Case {
        const char* text;
        const char* oldValue;
        const char* newValue;
        const char* expected;
    };
    // An empty search text must return the input unchanged. std::string::find reports it at
    // position 0, so a plain replace would turn "a/b" into "Xa/b".
    const Case cases[] = {
        {"a/b/a/b", "a", "X", "X/b/a/b"}, {"a/b", "c", "X", "a/b"},
        {"a/b", "", "X", "a/b"},          {"", "a", "X", ""},
        {"abc", "abc", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathUtils::ReplaceFirst(c.text, c.oldValue, c.newValue), c.expected)
            << c.text << " " << c.oldValue;

    // Both arguments may use either slash; the root and the slash after it are cut off. A path
    // outside the root comes back whole.
    EXPECT_EQ(PathUtils::GetAssetBundleNameWithPath("D:\\proj\\Assets\\Res\\UI\\Shop", "D:/proj/Assets/Res"),
              "UI/Shop");
    EXPECT_EQ(PathUtils::GetAssetBundleNameWithPath("other/UI", "root"), "other/UI");
    // The relative path keeps the last folder of the second argument, so only "/home/p/" is
    // removed. The next check goes the opposite way.
    EXPECT_EQ(PathUtils::GetRelativePath("/home/p/Assets\\Res\\a.png", "/home/p/Assets"), "Assets/Res/a.png");
    EXPECT_EQ(PathUtils::GetAbsolutelyPath("Assets\\Res\\a.png", "/home/p/Assets"),
              "/home/p/Assets/Res/a.png");
}

class PathUtilsFilesTest : public frame_test::FrameTest {
protected:
    void SetUp() override {
        frame_test::FrameTest::SetUp();
        root_ = (Dir() / "tree").string();
        // Seven files: two end in .meta and README has no dot, which tells the listing functions
        // apart.
        for (const char* file : {"top.txt", "top.txt.meta", "README", "b/inner.png", "b/inner.png.meta",
                                 "a/deep/x.bin", "a/y.json"})
            frame_test::WriteFile(Dir() / "tree" / file, "x");
    }
    std::string root_;
};

TEST_F(PathUtilsFilesTest, ListingsPutSubfoldersFirstAndLeaveOutMetaFiles) {
    const std::string r = PathUtils::NormalizePath(root_);
    // The order is depth first and by name within a folder: a/deep comes before a/y.json, then b,
    // then the files of the top folder. Seven files less the two .meta files leave five.
    EXPECT_EQ(PathUtils::GetFilesPath(root_),
              (std::vector<std::string>{r + "/a/deep/x.bin", r + "/a/y.json", r + "/b/inner.png",
                                        r + "/README", r + "/top.txt"}));
    EXPECT_EQ(PathUtils::GetFiles(root_).size(), 5u);
    // Only direct subfolders are named, without their parent path, so "deep" is not in the result.
    EXPECT_EQ(PathUtils::GetFolderPath(root_), (std::vector<std::string>{"a", "b"}));
    // "*.*": only names holding a dot.
    EXPECT_EQ(PathUtils::GetFilePath(root_), (std::vector<std::string>{r + "/top.txt"}));
    // A missing folder and a path that is a file are treated alike.
    for (const std::string& missing : {root_ + "/none", root_ + "/top.txt"}) {
        EXPECT_TRUE(PathUtils::GetFilesPath(missing).empty()) << missing;
        EXPECT_TRUE(PathUtils::GetFolderPath(missing).empty()) << missing;
        EXPECT_TRUE(PathUtils::GetFilePath(missing).empty()) << missing;
    }
}

TEST_F(PathUtilsFilesTest, WriteFileMakesItsFolderAndLogsThePath) {
    const std::string file = root_ + "/new/sub/data.bin";
    // The values 0 and 255 show that the data is written as raw bytes. The comparison below passes
    // the length 4, since a string built from the literal alone would end at its first NUL.
    const std::vector<unsigned char> bytes = {0, 1, 2, 255};
    engine::LogCapture log;
    EXPECT_TRUE(PathUtils::WriteFile(file, bytes));
    EXPECT_TRUE(log.Contains("外部路径 " + file));
    EXPECT_EQ(frame_test::ReadFile(file), std::string("\0\1\2\xFF", 4));
    // A folder where the file's folder should be: refused, logged, no throw.
    frame_test::WriteFile(root_ + "/blocked", "x");
    // "blocked" is a regular file, so no folder can be made beneath it, whether asked for directly
    // or through WriteFile.
    EXPECT_FALSE(PathUtils::WriteFile(root_ + "/blocked/data.bin", bytes));
    EXPECT_FALSE(PathUtils::CreateFolder(root_ + "/blocked/sub"));
    EXPECT_TRUE(PathUtils::CreateFolder(root_ + "/made/here"));
    EXPECT_TRUE(std::filesystem::is_directory(root_ + "/made/here"));
    // Only the parent folder is made from the path; f.txt itself serves as a name to cut off.
    EXPECT_TRUE(PathUtils::CreateFolderByFilePath(root_ + "/byfile/f.txt"));
    EXPECT_TRUE(std::filesystem::is_directory(root_ + "/byfile"));
}

}  // namespace
