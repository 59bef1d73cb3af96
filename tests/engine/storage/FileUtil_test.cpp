/*
 * Runs FileUtil on real files in a temporary folder and compares what a call returns with what is
 * then on disk and what was logged. The fixture supplies the folder and the log capture, and
 * captured lines add up over a test until Clear, so an expected count covers every call since
 * then. Failures are expected as a false or empty result plus a log line, not as an exception. One
 * test also forks a writer process and kills it, to check that a file is replaced as a whole.
 */
#include "engine/storage/FileUtil.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Keeps the order of `paths`, so comparing the result also checks the order in which ListFiles
// returns them.
std::vector<std::string> Names(const std::vector<fs::path>& paths) {
    std::vector<std::string> names;
    for (const auto& p : paths) names.push_back(p.filename().string());
    return names;
}

// Everything in the folder, hidden files included, so a stray temporary shows up.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // directory_iterator gives no fixed order, so the names are sorted to compare with a literal
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

class FileUtilTest : public ::testing::Test {
protected:
    test::TempFolder tmp;
    LogCapture log;
};

TEST_F(FileUtilTest, WriteThenReadGivesTheSameBytes) {
    std::string big(200 * 1024, '\0');  // larger than one read chunk
    // The cast wraps at 256: index 36 gives 255 and index 37 gives 262, stored as 6. As 7 is odd,
    // each run of 256 bytes holds every byte value, zero and newline included.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + 3);
    // The length 5 keeps the zeros inside and at the end; without it the string would stop after
    // "a".
    const std::vector<std::string> cases = {"", "plain text\n", "金币与钻石 🌏", std::string("a\0b\0\0", 5),
                                            big};
    // Each round overwrites the same two files. The 5-byte text follows a 20-byte one, so
    // leftovers of longer content would show up.
    for (const auto& text : cases) {
        SCOPED_TRACE(text.size());
        ASSERT_TRUE(FileUtil::WriteAllText(tmp / "t.txt", text));
        EXPECT_EQ(FileUtil::ReadAllText(tmp / "t.txt"), text);

        const std::vector<uint8_t> bytes(text.begin(), text.end());
        ASSERT_TRUE(FileUtil::WriteAllBytes(tmp / "b.bin", bytes));
        EXPECT_EQ(FileUtil::ReadAllBytes(tmp / "b.bin"), bytes);
    }
    EXPECT_EQ(Entries(tmp.Path()), (std::vector<std::string>{"b.bin", "t.txt"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(FileUtilTest, FailedWriteLeavesNothingBehind) {
    fs::create_directory(tmp / "folder");
    EXPECT_FALSE(FileUtil::WriteAllText(tmp / "folder", "x"));  // a folder can't be replaced by a file
    EXPECT_TRUE(FileUtil::DirectoryExists(tmp / "folder"));
    // A missing parent folder makes the write fail; it isn't created on the way.
    EXPECT_FALSE(FileUtil::WriteAllText(tmp / "missing" / "x.txt", "x"));
    EXPECT_FALSE(FileUtil::DirectoryExists(tmp / "missing"));
    EXPECT_EQ(Entries(tmp.Path()), std::vector<std::string>{"folder"});
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

// A writer killed at any moment leaves the old content or the new one, never a mix or a
// truncated file.
TEST_F(FileUtilTest, WriteKilledMidwayLeavesOldOrNewFile) {
    const fs::path file = tmp / "save.dat";
    // Each text is one repeated letter, so a mix of the two or a cut-off file equals neither.
    const std::string a(512 * 1024, 'a'), b(512 * 1024, 'b');
    ASSERT_TRUE(FileUtil::WriteAllText(file, a));
    // The delay before the kill grows from 2 ms to 12.5 ms over the eight rounds, so the writer is
    // hit at different points of its work.
    for (int round = 0; round < 8; ++round) {
        // The child sends one byte just before it starts writing, so the delay is measured from
        // then and not from the fork.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            Log::SetEnabled(false);
            (void)!::write(ready[1], "r", 1);
            // Never returns, so the child can't run on into the rest of the test. It starts with
            // `b`, as the file holds `a` before the first round.
            for (int i = 0;; ++i) FileUtil::WriteAllText(file, i % 2 ? a : b);
        }
        ::close(ready[1]);
        char c;
        // Blocks until the child is ready. The parent has closed its own write end, so a child
        // that died early gives 0 here instead of a hang.
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);
        ::usleep(2000 + round * 1500);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Makes sure the writer was ended by the signal and hadn't exited by itself.
        ASSERT_TRUE(WIFSIGNALED(status));

        const auto content = FileUtil::ReadAllText(file);
        ASSERT_TRUE(content.has_value());
        EXPECT_TRUE(*content == a || *content == b)
            << "round " << round << ": " << content->size() << " bytes";
    }
}

TEST_F(FileUtilTest, ReadOfMissingFileOrFolderIsEmptyAndLogged) {
    fs::create_directory(tmp / "folder");
    for (const char* name : {"nothing.txt", "folder"}) {
        SCOPED_TRACE(name);
        log.Clear();
        EXPECT_FALSE(FileUtil::ReadAllText(tmp / name).has_value());
        EXPECT_FALSE(FileUtil::ReadAllBytes(tmp / name).has_value());
        // One warning for each of the two reads.
        EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
        EXPECT_TRUE(log.Contains(name));
    }
}

TEST_F(FileUtilTest, ExistsTellsFilesFromFolders) {
    ASSERT_TRUE(FileUtil::WriteAllText(tmp / "f.txt", "x"));
    fs::create_directory(tmp / "d");
    struct Case {
        const char* name;
        bool file, folder;
    };
    for (const Case& c : {Case{"f.txt", true, false}, Case{"d", false, true}, Case{"none", false, false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileUtil::Exists(tmp / c.name), c.file);
        EXPECT_EQ(FileUtil::DirectoryExists(tmp / c.name), c.folder);
    }
}

// An existing folder counts as success, but a file at the path or in place of a parent is an
// error, and that file keeps its content.
TEST_F(FileUtilTest, CreateDirectoryMakesParentsAndRefusesAFileInTheWay) {
    EXPECT_TRUE(FileUtil::CreateDirectory(tmp / "a" / "b" / "c"));
    EXPECT_TRUE(FileUtil::DirectoryExists(tmp / "a" / "b" / "c"));
    EXPECT_TRUE(FileUtil::CreateDirectory(tmp / "a" / "b"));  // already there

    ASSERT_TRUE(FileUtil::WriteAllText(tmp / "file", "x"));
    EXPECT_FALSE(FileUtil::CreateDirectory(tmp / "file"));
    EXPECT_FALSE(FileUtil::CreateDirectory(tmp / "file" / "sub"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(FileUtil::ReadAllText(tmp / "file"), "x");
}

// Each delete refuses the other kind and leaves it in place. DeleteDirectory takes the contents
// along, and deleting something already gone succeeds without a log line.
TEST_F(FileUtilTest, DeleteRemovesOnlyWhatItIsAskedFor) {
    ASSERT_TRUE(FileUtil::CreateDirectory(tmp / "d" / "sub"));
    ASSERT_TRUE(FileUtil::WriteAllText(tmp / "d" / "sub" / "x.txt", "x"));
    ASSERT_TRUE(FileUtil::WriteAllText(tmp / "f.txt", "f"));

    EXPECT_FALSE(FileUtil::DeleteFile(tmp / "d"));
    EXPECT_TRUE(FileUtil::DirectoryExists(tmp / "d"));
    EXPECT_FALSE(FileUtil::DeleteDirectory(tmp / "f.txt"));
    EXPECT_TRUE(FileUtil::Exists(tmp / "f.txt"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);

    EXPECT_TRUE(FileUtil::DeleteFile(tmp / "f.txt"));
    EXPECT_FALSE(FileUtil::Exists(tmp / "f.txt"));
    EXPECT_TRUE(FileUtil::DeleteDirectory(tmp / "d"));
    EXPECT_FALSE(FileUtil::DirectoryExists(tmp / "d"));

    log.Clear();
    EXPECT_TRUE(FileUtil::DeleteFile(tmp / "f.txt"));  // already gone: nothing to report
    EXPECT_TRUE(FileUtil::DeleteDirectory(tmp / "d"));
    EXPECT_TRUE(log.Lines().empty());
}

// The ending matches with or without its leading dot, but only from a dot on: "xt" doesn't find
// c.txt. Case matters, and sub/d.json is absent from every result because subfolders aren't
// searched.
TEST_F(FileUtilTest, ListFilesFiltersByNameEnding) {
    for (const char* name : {"b.prefab.json", "a.json", "c.txt", "noext", "sub/d.json"}) {
        // Needed for "sub"; for the other names the parent is the temporary folder itself, which
        // already exists.
        FileUtil::CreateDirectory((tmp / name).parent_path());
        ASSERT_TRUE(FileUtil::WriteAllText(tmp / name, "x"));
    }
    struct Case {
        const char* extension;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {"", {"a.json", "b.prefab.json", "c.txt", "noext"}},
        {"json", {"a.json", "b.prefab.json"}},
        {".json", {"a.json", "b.prefab.json"}},
        {".prefab.json", {"b.prefab.json"}},
        {"JSON", {}},
        {"xt", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        EXPECT_EQ(Names(FileUtil::ListFiles(tmp.Path(), c.extension)), c.names);
    }
    EXPECT_TRUE(FileUtil::ListFiles(tmp / "missing").empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

// Moving onto an existing file replaces it, and a folder moves with its contents. A missing source
// fails with the test's only error line.
TEST_F(FileUtilTest, MoveRenamesFilesAndFolders) {
    ASSERT_TRUE(FileUtil::WriteAllText(tmp / "a.txt", "new"));
    ASSERT_TRUE(FileUtil::WriteAllText(tmp / "b.txt", "old"));
    EXPECT_TRUE(FileUtil::Move(tmp / "a.txt", tmp / "b.txt"));
    EXPECT_FALSE(FileUtil::Exists(tmp / "a.txt"));
    EXPECT_EQ(FileUtil::ReadAllText(tmp / "b.txt"), "new");

    ASSERT_TRUE(FileUtil::CreateDirectory(tmp / "d"));
    ASSERT_TRUE(FileUtil::WriteAllText(tmp / "d" / "x", "x"));
    EXPECT_TRUE(FileUtil::Move(tmp / "d", tmp / "e"));
    EXPECT_EQ(FileUtil::ReadAllText(tmp / "e" / "x"), "x");

    EXPECT_FALSE(FileUtil::Move(tmp / "none", tmp / "other"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace engine
