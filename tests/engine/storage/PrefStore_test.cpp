/*
 * Checks a key-value preference store from the outside: tests write through its setters, then read
 * back through its getters, through a store opened again on the same file, or through a separate
 * SQLite connection that shows what has been committed. One parameterised suite runs the same
 * expectations on in-memory and file stores; a second covers what needs a real file, such as
 * damage, locks, a full disk, killed processes and batches; the last covers the static PlayerPrefs
 * facade. Captured log lines count as results too, so several tests clear the log just before the
 * step they judge. File stores live in temp folders and must be closed before a test reopens,
 * overwrites or removes their files. PlayerPrefs is shared by the whole process, so tests that
 * open it in this process also close it.
 */
#include "engine/storage/PrefStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "FileSizeLimit.h"
#include "KillAtWrite.h"
#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/FileUtil.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A second, plain connection to a store file: to build bad files and to see what really is on disk.
class RawDb {
public:
    // sqlite3_open creates a file that isn't there yet, and the bad-file cases rely on that to
    // build their databases.
    explicit RawDb(const fs::path& path) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "cannot open " << path;
    }
    // Closing also drops the locks this connection holds and rolls back a transaction left open,
    // so the scope of a RawDb decides how long it blocks the store.
    ~RawDb() { sqlite3_close(db_); }
    // A copy would close the same handle twice.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql) {
        // SQLite allocates the message and the caller must free it. On success it stays null, and
        // sqlite3_free accepts null.
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << (error ? error : "?");
        sqlite3_free(error);
    }
    // The first column of the first row, as text.
    std::string Text(const std::string& sql) {
        // Stays null if the prepare fails, which makes the finalize at the end do nothing.
        sqlite3_stmt* stmt = nullptr;
        // Stands for both an empty result and a failed step, so either one shows up as a mismatch
        // in the caller's comparison.
        std::string result = "<no row>";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
        } else if (sqlite3_step(stmt) == SQLITE_ROW) {
            // The text belongs to the statement and is gone after the finalize, so it is copied
            // into result first. An SQL NULL comes back as a null pointer.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            result = text ? text : "<null>";
        }
        // Ends the read as well: a statement left open would hold its snapshot, and later calls
        // would miss newer commits. It would also keep sqlite3_close from closing the connection.
        sqlite3_finalize(stmt);
        return result;
    }

private:
    sqlite3* db_ = nullptr;
};

// Finds the files the store has set aside. The -wal and -shm companions are left out, so one bad
// database counts once however many files moved with it.
std::vector<fs::path> BadFiles(const fs::path& folder) {
    std::vector<fs::path> bad;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.db.bad-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            bad.push_back(entry.path());
    }
    // The directory iterator gives no fixed order.
    std::sort(bad.begin(), bad.end());
    return bad;
}

// ---------------------------------------------------------------------------------------------
// Behaviour shared by every kind of store: in memory or on file, with or without the read cache,
// and read back from the file after reopening.

enum class Mode { MemoryCached, MemoryUncached, FileCached, FileUncached, FileReopened };

class PrefStoreModes : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override { store = Make(); }

    std::unique_ptr<PrefStore> Make() {
        switch (GetParam()) {
            case Mode::MemoryCached:
                return PrefStore::OpenInMemory();
            case Mode::MemoryUncached:
                return PrefStore::OpenInMemory({.cacheReads = false});
            case Mode::FileUncached:
                return PrefStore::Open(tmp.Path(), {.cacheReads = false});
            // FileCached and FileReopened open the same way; they differ only in what Reading
            // does.
            default:
                return PrefStore::Open(tmp.Path());
        }
    }
    // In the reopening mode the store is closed and opened again, so reads come from the file.
    PrefStore& Reading() {
        if (GetParam() == Mode::FileReopened) {
            // Closed first on purpose: assigning straight away would open the second store while
            // the first still had the file open.
            store.reset();
            store = Make();
        }
        return *store;
    }

    // Members are destroyed in reverse order, so the store closes its file before the folder is
    // removed.
    test::TempFolder tmp;
    LogCapture log;
    std::unique_ptr<PrefStore> store;
};

std::string ModeName(const ::testing::TestParamInfo<Mode>& info) {
    // Indexed by the enum's value, so the order must match Mode. GoogleTest accepts only letters,
    // digits and underscores in these names, and no duplicates.
    static const char* const names[] = {"MemoryCached", "MemoryUncached", "FileCached", "FileUncached",
                                        "FileReopened"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefStoreModes,
                         ::testing::Values(Mode::MemoryCached, Mode::MemoryUncached, Mode::FileCached,
                                           Mode::FileUncached, Mode::FileReopened),
                         ModeName);

using Stored = std::variant<int, float, std::string>;

// A variant holds one kind at a time, so exactly one of the three setters runs.
void Store(PrefStore& store, const std::string& name, const Stored& value) {
    if (const int* i = std::get_if<int>(&value)) store.SetInt(name, *i);
    if (const float* f = std::get_if<float>(&value)) store.SetFloat(name, *f);
    if (const auto* s = std::get_if<std::string>(&value)) store.SetString(name, *s);
}

// Only the getter of the stored kind gives the value; the others give their default.
TEST_P(PrefStoreModes, EachKindReadsBackOnlyThroughItsOwnGetter) {
    struct Case {
        const char* label;
        Stored value;
    };
    // The label doubles as the key name, so labels must be unique. The text with NULs gives its
    // length, 4, because a plain literal would end at the first NUL and lose "b".
    const std::vector<Case> cases = {
        {"int", 42},
        {"int zero", 0},
        {"int min", INT_MIN},
        {"int max", INT_MAX},
        {"float", 1.5f},
        {"float negative zero", -0.0f},
        {"float denormal", 1e-45f},
        {"float max", FLT_MAX},
        {"float -infinity", -std::numeric_limits<float>::infinity()},
        {"float third", 1.0f / 3.0f},
        {"text of a number", std::string("12")},
        {"empty text", std::string()},
        {"text with NULs", std::string("a\0b\0", 4)},
    };
    for (size_t i = 0; i < cases.size(); ++i) Store(*store, cases[i].label, cases[i].value);

    PrefStore& read = Reading();
    // None of the defaults equals a stored value, so a getter that wrongly answers with its
    // default, or with another kind's value, can't pass by chance.
    constexpr int kIntDef = 7;
    constexpr float kFloatDef = 2.5f;
    const std::string kTextDef = "default";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_TRUE(read.HasKey(c.label));
        // For "text of a number" only s is set: GetString must give "12" while GetInt gives 7, not
        // a converted 12.
        const int* i = std::get_if<int>(&c.value);
        const float* f = std::get_if<float>(&c.value);
        const std::string* s = std::get_if<std::string>(&c.value);
        EXPECT_EQ(read.GetInt(c.label, kIntDef), i ? *i : kIntDef);
        // Bit for bit, so -0 and the exact float survive.
        EXPECT_EQ(std::bit_cast<uint32_t>(read.GetFloat(c.label, kFloatDef)),
                  std::bit_cast<uint32_t>(f ? *f : kFloatDef));
        EXPECT_EQ(read.GetString(c.label, kTextDef), s ? *s : kTextDef);
    }

    EXPECT_FALSE(read.HasKey("missing"));
    EXPECT_EQ(read.GetInt("missing"), 0);
    EXPECT_EQ(read.GetFloat("missing"), 0.0f);
    EXPECT_EQ(read.GetString("missing"), "");
    EXPECT_EQ(read.GetInt("missing", -3), -3);
    // Asking for a missing name or through the wrong getter is ordinary use and must not be
    // logged.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_P(PrefStoreModes, NaNReadsBackAsNaN) {
    // NaN needs its own test because SQLite turns a bound NaN into NULL, and because NaN never
    // compares equal to itself.
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PrefStore& read = Reading();
    EXPECT_TRUE(std::isnan(read.GetFloat("nan", 1.0f)));
    // The entry still counts as a float, so the other getters give their defaults.
    EXPECT_EQ(read.GetInt("nan", 3), 3);
    EXPECT_EQ(read.GetString("nan", "d"), "d");
}

TEST_P(PrefStoreModes, SetReplacesValueAndKind) {
    store->SetInt("coin", 1);
    store->SetInt("coin", 2);
    // Changing the kind must leave nothing of the old value: after the string is set, GetInt gives
    // -1 and not 5.
    store->SetInt("level", 5);
    store->SetString("level", "five");
    store->SetString("speed", "fast");
    store->SetFloat("speed", 0.75f);

    PrefStore& read = Reading();
    EXPECT_EQ(read.GetInt("coin"), 2);
    EXPECT_EQ(read.GetInt("level", -1), -1);
    EXPECT_EQ(read.GetString("level"), "five");
    EXPECT_EQ(read.GetString("speed", "none"), "none");
    EXPECT_EQ(read.GetFloat("speed"), 0.75f);
}

TEST_P(PrefStoreModes, DeleteKeyAndDeleteAll) {
    store->SetInt("a", 1);
    store->SetFloat("b", 2.0f);
    store->SetString("c", "3");
    store->DeleteKey("b");
    // Deleting a name that doesn't exist passes quietly; the empty log at the end of the test
    // covers this line too.
    store->DeleteKey("never set");

    PrefStore& afterDelete = Reading();
    EXPECT_TRUE(afterDelete.HasKey("a"));
    EXPECT_FALSE(afterDelete.HasKey("b"));
    EXPECT_EQ(afterDelete.GetFloat("b", -1.0f), -1.0f);
    EXPECT_EQ(afterDelete.GetString("c"), "3");

    afterDelete.DeleteAll();
    // From here on afterDelete may refer to a destroyed store.
    PrefStore& afterClear = Reading();
    for (const char* name : {"a", "b", "c"}) EXPECT_FALSE(afterClear.HasKey(name)) << name;
    afterClear.SetInt("a", 9);  // still usable after clearing
    // Reads through Reading once more, so in the reopening mode the write made after clearing has
    // to come back from the file.
    EXPECT_EQ(Reading().GetInt("a"), 9);
    EXPECT_TRUE(log.Lines().empty());
}

// Names and values are data, never SQL, and kept byte for byte: no wildcard, quote or case
// folding makes two names meet.
TEST_P(PrefStoreModes, NamesAndValuesAreKeptLiterally) {
    const std::vector<std::string> names = {
        "金币",        "玩家名字🌏", "it's",     "\"quoted\"", "x'); DROP TABLE prefs; --",
        "' OR '1'='1", "%",         "_",        "a%",         "Coin",
        "coin",        "",          " padded ", "?1",         "名字\n第二行",
    };
    // Each value contains its own name, so if two names shared an entry, the later write would
    // show up under the earlier name.
    for (const auto& name : names) store->SetString(name, "值「" + name + "」' \"; --");

    PrefStore& read = Reading();
    for (const auto& name : names)
        EXPECT_EQ(read.GetString(name, "absent"), "值「" + name + "」' \"; --") << name;
    // Near misses of stored names: "a" is the start of "a%", "COIN" differs only in case, "padded"
    // lacks the spaces and "金" is just a prefix.
    for (const char* other : {"a", "x", "COIN", "padded", "金"}) EXPECT_FALSE(read.HasKey(other)) << other;
    // Shows that the table is still there and writable after the name containing DROP TABLE.
    read.SetInt("after", 1);
    EXPECT_EQ(read.GetInt("after"), 1);
}

// ---------------------------------------------------------------------------------------------
// The file itself.

class PrefStoreFileTest : public ::testing::Test {
protected:
    fs::path DbPath() const { return tmp / PrefStore::kFileName; }

    test::TempFolder tmp;
    LogCapture log;
};

TEST_F(PrefStoreFileTest, EverySetIsOnDiskAtOnceInTheDocumentedTable) {
    auto store = PrefStore::Open(tmp.Path());
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->FilePath(), DbPath());
    store->SetInt("i", 7);
    store->SetFloat("f", 0.25f);
    store->SetString("s", "文字");

    // Another connection, while the store is still open, sees every value already.
    RawDb raw(DbPath());
    // WAL mode is recorded in the database file, so a connection that never set it reports it as
    // well.
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
    // SQLite keeps the statement's text, so even a change of spacing in the store's CREATE TABLE
    // fails here. The value column has no type, which lets it keep integers, reals and text as
    // they were bound.
    EXPECT_EQ(raw.Text("SELECT sql FROM sqlite_schema WHERE name = 'prefs'"),
              "CREATE TABLE prefs(name TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
    // typeof shows how each value is really stored, which the kind column alone wouldn't prove.
    // The inner ORDER BY fixes the order f, i, s.
    EXPECT_EQ(
        raw.Text("SELECT group_concat(name || ':' || kind || ':' || typeof(value) || ':' || value, ',') "
                 "FROM (SELECT * FROM prefs ORDER BY name)"),
        "f:float:real:0.25,i:int:integer:7,s:string:text:文字");
    store->DeleteKey("i");
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), "2");
    EXPECT_TRUE(log.Lines().empty());
}

// The child writes, tells the parent, and is killed before it could close anything.
TEST_F(PrefStoreFileTest, ValueSurvivesProcessKill) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(ready[0]);
        // Applies to the child alone; after the fork the parent has its own copy of the setting.
        Log::SetEnabled(false);
        const bool opened = PlayerPrefs::Open(tmp.Path());
        PlayerPrefs::SetString("kill.text", "留下来");
        PlayerPrefs::SetInt("kill.int", 12345);
        PlayerPrefs::SetFloat("kill.float", -8.5f);
        // Sent only after the three writes, so once the parent has read the byte, they have all
        // returned.
        const char answer = opened ? 'y' : 'n';
        (void)!::write(ready[1], &answer, 1);
        // The child must never leave this block, or it would run the parent's test code and remove
        // the shared temp folder. The loop is there because pause returns after a handled signal.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char answer = 0;
    // With the parent's write end closed, a child that dies early makes this return 0 instead of
    // blocking.
    const ssize_t got = ::read(ready[0], &answer, 1);
    ::close(ready[0]);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Checked only after the child has been killed and reaped, so a failed assertion leaves no
    // process behind.
    ASSERT_EQ(got, 1);
    ASSERT_EQ(answer, 'y');
    // Rules out a child that ended by itself, which would test an ordinary exit instead of a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The writes are still only in the journal: reopening has to recover them from there.
    EXPECT_TRUE(FileUtil::Exists(tmp / "prefs.db-wal"));

    auto store = PrefStore::Open(tmp.Path());
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetString("kill.text"), "留下来");
    EXPECT_EQ(store->GetInt("kill.int"), 12345);
    EXPECT_EQ(store->GetFloat("kill.float"), -8.5f);
    // Unfinished journal work is recovered in place and must not be mistaken for damage.
    EXPECT_TRUE(BadFiles(tmp.Path()).empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(PrefStoreFileTest, BadFileIsMovedAsideAndAFreshStoreServes) {
    // 300 repeats of 23 characters make 6900 bytes without the header that marks a SQLite file.
    const std::string garbage = [] {
        std::string text;
        for (int i = 0; i < 300; ++i) text += "this is not a database ";
        return text;
    }();
    struct Case {
        const char* label;
        std::function<void(const fs::path& db)> make;
    };
    // An ASSERT inside one of these lambdas leaves only the lambda: the failure is recorded, but
    // the loop below still runs the case.
    const std::vector<Case> cases = {
        {"garbage bytes", [&](const fs::path& db) { ASSERT_TRUE(FileUtil::WriteAllText(db, garbage)); }},
        {"garbage with journal companions",
         [&](const fs::path& db) {
             ASSERT_TRUE(FileUtil::WriteAllText(db, garbage));
             ASSERT_TRUE(FileUtil::WriteAllText(db.string() + "-wal", "stale journal"));
             ASSERT_TRUE(FileUtil::WriteAllText(db.string() + "-shm", "stale index"));
         }},
        {"prefs table of another shape",
         [](const fs::path& db) {
             // Closed at the end of the lambda, so the table is written out before the store opens
             // the file.
             RawDb raw(db);
             raw.Exec("CREATE TABLE prefs(key TEXT, val); INSERT INTO prefs VALUES('coin', 5)");
         }},
        {"another program's database",
         [](const fs::path& db) {
             RawDb raw(db);
             // A perfectly valid database, but with no prefs table: the store must set it aside
             // rather than add its own table to it.
             raw.Exec(
                 "CREATE TABLE scores(id INTEGER PRIMARY KEY, points INT); INSERT INTO scores VALUES(1, 2)");
         }},
        {"damaged pages",
         [](const fs::path& db) {
             {
                 // The inner scope closes the store, which moves the journal's contents into the
                 // main file. Without that, the bytes read next could lack most entries.
                 auto store = PrefStore::Open(db.parent_path());
                 // 400 values of 100 bytes are 40000 bytes, well above the 5 * 4096 = 20480 the
                 // check below asks for.
                 for (int i = 0; i < 400; ++i)
                     store->SetString("entry" + std::to_string(i), std::string(100, 'v'));
             }
             auto bytes = FileUtil::ReadAllBytes(db);
             ASSERT_TRUE(bytes && bytes->size() > 5 * 4096);
             // Overwrites bytes 4096 to 12287 and leaves the first block, with the file header,
             // intact. The file still looks like a database at its start, and the damage lies
             // deeper.
             for (size_t i = 4096; i < 3 * 4096; ++i) (*bytes)[i] = static_cast<uint8_t>(i * 31);
             ASSERT_TRUE(FileUtil::WriteAllBytes(db, *bytes));
         }},
        {"folder in its place",
         [](const fs::path& db) {
             // The file inside makes the folder non-empty, so a plain remove couldn't clear it out
             // of the way.
             ASSERT_TRUE(FileUtil::CreateDirectory(db));
             ASSERT_TRUE(FileUtil::WriteAllText(db / "inside.txt", "x"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new folder for each case keeps the count of bad files at one.
        test::TempFolder folder;
        const fs::path db = folder / PrefStore::kFileName;
        c.make(db);
        const auto before = FileUtil::ReadAllBytes(db);
        // Has a value only in the case that wrote journal companions itself.
        const auto walBefore = FileUtil::ReadAllText(db.string() + "-wal");
        // Drops what building the case may have logged, so the single error counted below comes
        // from Open.
        log.Clear();

        auto store = PrefStore::Open(folder.Path());
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("moved it to"));

        const auto bad = BadFiles(folder.Path());
        ASSERT_EQ(bad.size(), 1u);
        EXPECT_EQ(FileUtil::ReadAllBytes(bad[0]), before);  // kept exactly as found
        // The companions must move under the bad file's new name; left behind, they would sit
        // beside the fresh database as if they were its own.
        if (walBefore) {
            EXPECT_EQ(FileUtil::ReadAllText(bad[0].string() + "-wal"), walBefore);
            EXPECT_EQ(FileUtil::ReadAllText(bad[0].string() + "-shm"), "stale index");
        }

        // The table of another shape held a "coin" row; nothing from a bad file is carried over.
        EXPECT_FALSE(store->HasKey("coin"));
        store->SetInt("fresh", 11);
        // Reopening proves the replacement is a good file in its own right: it keeps its value,
        // logs nothing and isn't set aside in turn.
        store.reset();
        log.Clear();
        store = PrefStore::Open(folder.Path());
        EXPECT_EQ(store->GetInt("fresh"), 11);
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(BadFiles(folder.Path()).size(), 1u);
    }
}

// A second bad file within the same second must not overwrite the first one set aside.
TEST_F(PrefStoreFileTest, EveryBadFileIsKept) {
    for (const char* garbage : {"first bad file ..................................................",
                                "second bad file ................................................."}) {
        // The previous round's store closed at the end of the loop body, so this replaces the good
        // file it left with garbage again.
        ASSERT_TRUE(FileUtil::WriteAllText(DbPath(), garbage));
        auto store = PrefStore::Open(tmp.Path());
        EXPECT_TRUE(store->IsPersistent());
    }
    std::vector<std::string> contents;
    for (const auto& bad : BadFiles(tmp.Path())) contents.push_back(FileUtil::ReadAllText(bad).value_or(""));
    // Sorted by content, so the test doesn't depend on how the set-aside files are numbered or
    // named.
    std::sort(contents.begin(), contents.end());
    ASSERT_EQ(contents.size(), 2u);
    EXPECT_TRUE(contents[0].starts_with("first"));
    EXPECT_TRUE(contents[1].starts_with("second"));
}

// Rows that don't fit their kind are bad data, not a bad file: defaults and a warning, and the
// rest of the store stays.
TEST_F(PrefStoreFileTest, UnreadableEntriesGiveDefaults) {
    // The temporary store closes at the end of this statement, before the raw connection adds its
    // rows.
    PrefStore::Open(tmp.Path())->SetInt("good", 3);
    {
        RawDb raw(DbPath());
        // The untyped value column keeps '12' as text. 1099511627776 is 2^40, beyond a 32-bit int;
        // 1e300 is far above FLT_MAX, about 3.4e38; x'41' is a blob even though its byte reads as
        // "A".
        raw.Exec(
            "INSERT INTO prefs VALUES ('unknown kind', 'bool', 1), ('int as text', 'int', '12'),"
            " ('int too big', 'int', 1099511627776), ('float as text', 'float', '1.5'),"
            " ('float too big', 'float', 1e300), ('text as int', 'string', 5), ('text as blob', 'string', "
            "x'41')");
    }
    const std::vector<std::string> bad = {"unknown kind",  "int as text", "int too big", "float as text",
                                          "float too big", "text as int", "text as blob"};
    for (const bool cached : {true, false}) {
        SCOPED_TRACE(cached ? "cached" : "uncached");
        log.Clear();
        auto store = PrefStore::Open(tmp.Path(), {.cacheReads = cached});
        EXPECT_EQ(store->GetInt("good"), 3);
        for (const auto& name : bad) {
            SCOPED_TRACE(name);
            // The row exists, so HasKey says yes although no getter can give its value.
            EXPECT_TRUE(store->HasKey(name));
            EXPECT_EQ(store->GetInt(name, -1), -1);
            EXPECT_EQ(store->GetFloat(name, -1.0f), -1.0f);
            EXPECT_EQ(store->GetString(name, "d"), "d");
            EXPECT_TRUE(log.Contains(name));
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        // A lower bound, because each bad entry is read through three getters and may be warned
        // about more than once.
        EXPECT_GE(log.Count(LogLevel::Warning), bad.size());
        store->SetInt("int as text", 4);  // a setter repairs the entry
        EXPECT_EQ(store->GetInt("int as text"), 4);
        // Puts the bad row back for the uncached round, which would otherwise find a good int
        // there.
        RawDb(DbPath()).Exec("UPDATE prefs SET kind = 'int', value = '12' WHERE name = 'int as text'");
    }
    EXPECT_TRUE(BadFiles(tmp.Path()).empty());
}

// While another connection holds the write lock, writes fail: logged, nothing thrown, and reads
// go on giving what the file holds.
TEST_F(PrefStoreFileTest, FailedWriteIsLoggedAndChangesNothing) {
    for (const bool cached : {true, false}) {
        SCOPED_TRACE(cached ? "cached" : "uncached");
        auto store = PrefStore::Open(tmp.Path(), {.cacheReads = cached});
        store->SetInt("coin", 1);
        store->SetString("name", "amy");
        log.Clear();
        {
            RawDb raw(DbPath());
            // In WAL mode this blocks other writers but not readers, so the store can still read
            // while its writes fail.
            raw.Exec("BEGIN EXCLUSIVE");
            store->SetInt("coin", 2);
            store->DeleteKey("name");
            store->DeleteAll();
            // One error for each of the three refused calls.
            EXPECT_EQ(log.Count(LogLevel::Error), 3u);
            EXPECT_TRUE(log.Contains("coin"));
            raw.Exec("ROLLBACK");
        }
        // With the cache on, this catches a cache updated before the write was known to have
        // succeeded.
        EXPECT_EQ(store->GetInt("coin"), 1);
        EXPECT_EQ(store->GetString("name"), "amy");
        // The same store must recover once the lock is gone, without being reopened.
        store->SetInt("coin", 3);
        EXPECT_EQ(RawDb(DbPath()).Text("SELECT value FROM prefs WHERE name = 'coin'"), "3");
        store->DeleteAll();
    }
}

// A file another process holds may be perfectly good: it is left in place and a store in
// memory serves this run.
TEST_F(PrefStoreFileTest, LockedFileIsLeftAlone) {
    PrefStore::Open(tmp.Path())->SetInt("coin", 5);
    {
        RawDb raw(DbPath());
        // Exclusive locking mode keeps the file lock after the COMMIT until the connection closes.
        // Unlike a plain write lock, it shuts out readers too, so Open can't even look at the
        // file.
        raw.Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT");
        log.Clear();
        auto store = PrefStore::Open(tmp.Path());
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_TRUE(log.Contains("using a store in memory"));
        store->SetInt("coin", 6);
        EXPECT_EQ(store->GetInt("coin"), 6);
    }
    EXPECT_TRUE(BadFiles(tmp.Path()).empty());
    // The 6 was lost with the store in memory; the file still has the 5 from before the lock.
    EXPECT_EQ(PrefStore::Open(tmp.Path())->GetInt("coin"), 5);
}

TEST_F(PrefStoreFileTest, UnusableFolderFallsBackToMemory) {
    // A regular file stands where a parent folder is needed, so "blocker/data" can't be created.
    ASSERT_TRUE(FileUtil::WriteAllText(tmp / "blocker", "x"));
    auto store = PrefStore::Open(tmp / "blocker" / "data");
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(store->FilePath().empty());
    EXPECT_TRUE(log.Contains("using a store in memory"));
    store->SetString("k", "v");
    EXPECT_EQ(store->GetString("k"), "v");
    // The obstacle itself must not be moved or overwritten.
    EXPECT_EQ(FileUtil::ReadAllText(tmp / "blocker"), "x");
}

// ---------------------------------------------------------------------------------------------
// Batches.

// Inside a batch the store already reads its own writes, but the file holds none of them until
// the outermost scope ends; a joined scope changes nothing on its own.
TEST_F(PrefStoreFileTest, BatchLandsWhenTheOutermostScopeEnds) {
    auto store = PrefStore::Open(tmp.Path());
    store->SetInt("coin", 1);
    store->SetString("gone", "x");
    RawDb raw(DbPath());
    {
        // Never committed by hand: leaving the scope has to store the batch.
        PrefBatch outer(*store);
        EXPECT_TRUE(store->InBatch());
        EXPECT_TRUE(store->SetInt("coin", 2));
        {
            PrefBatch inner(*store);
            EXPECT_TRUE(store->SetString("item", "hammer"));
            EXPECT_TRUE(store->DeleteKey("gone"));
            // True here means only that nothing has failed so far; the checks below show the file
            // still unchanged.
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(store->InBatch());
        EXPECT_EQ(store->GetInt("coin"), 2);
        EXPECT_EQ(store->GetString("item"), "hammer");
        EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE name = 'coin'"), "1");
        // The count is 1 because "gone" is still in the file and "item" isn't yet. After the batch
        // it would also be 1, which is why the later check asks for the name.
        EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs WHERE name IN ('item', 'gone')"), "1");
    }
    EXPECT_FALSE(store->InBatch());
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE name = 'coin'"), "2");
    EXPECT_EQ(raw.Text("SELECT group_concat(name) FROM prefs WHERE name IN ('item', 'gone')"), "item");

    PrefBatch early(*store);
    store->SetInt("coin", 3);
    // Ends the batch before its scope does, so the store is out of batch mode while early still
    // exists.
    EXPECT_TRUE(early.Commit());
    EXPECT_TRUE(early.Commit());  // the same answer again, nothing more done
    EXPECT_FALSE(store->InBatch());
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE name = 'coin'"), "3");
    EXPECT_TRUE(log.Lines().empty());
}

// A disk that fills up under a batch: nothing of it is kept, the cache shows the file again,
// and every caller is told. The same for a single write.
TEST_F(PrefStoreFileTest, FailedBatchLeavesFileAndCacheAsBefore) {
    for (const bool cached : {true, false}) {
        SCOPED_TRACE(cached ? "cached" : "uncached");
        test::TempFolder folder;
        auto store = PrefStore::Open(folder.Path(), {.cacheReads = cached});
        store->SetInt("coin", 1);
        store->SetString("name", "amy");
        std::vector<bool> outcomes;
        // Starts as true, so the false expected below can only come from Commit.
        bool stored = true;
        {
            // Declared before the batch and so destroyed after it: the batch ends while the limit
            // object still exists.
            test::FileSizeLimit full(1);
            PrefBatch batch(*store);
            store->WhenBatchEnds([&](bool ok) { outcomes.push_back(ok); });
            store->SetInt("coin", 2);
            store->SetString("item", "hammer");
            store->DeleteKey("name");
            {
                // DeleteAll in a joined scope is undone with the rest; the end of this scope
                // settles nothing.
                PrefBatch joined(*store);
                store->DeleteAll();
            }
            stored = batch.Commit();
            // The batch is over by now, so this is a write of its own that has to fail and report
            // it by itself.
            EXPECT_FALSE(store->SetInt("single", 1));
        }
        EXPECT_FALSE(stored);
        // Exactly one call: the joined scope and the later single write must not trigger the
        // callback again.
        EXPECT_EQ(outcomes, std::vector<bool>{false});
        EXPECT_TRUE(log.Contains("rolled back"));
        EXPECT_EQ(store->GetInt("coin"), 1);
        EXPECT_EQ(store->GetString("name"), "amy");
        EXPECT_FALSE(store->HasKey("item"));
        EXPECT_FALSE(store->HasKey("single"));

        // Closed first so that the checks below see the file and not a cache.
        store.reset();
        auto reopened = PrefStore::Open(folder.Path());
        EXPECT_EQ(reopened->GetInt("coin"), 1);
        EXPECT_EQ(reopened->GetString("name"), "amy");
        EXPECT_FALSE(reopened->HasKey("item"));
        log.Clear();
    }
}

// A failed write inside a batch dooms all of it, also the writes after it that would succeed.
TEST_F(PrefStoreFileTest, WriteFailingInsideABatchRollsBackAllOfIt) {
    auto store = PrefStore::Open(tmp.Path());
    store->SetInt("coin", 1);
    RawDb raw(DbPath());
    raw.Exec("BEGIN EXCLUSIVE");  // the batch can't take the write lock
    {
        PrefBatch batch(*store);
        EXPECT_FALSE(store->SetInt("coin", 2));
        // The lock is free again, so the next write could succeed alone. It must still be refused,
        // or the batch would be stored without its first part.
        raw.Exec("ROLLBACK");
        EXPECT_FALSE(store->SetInt("diamond", 5));
        EXPECT_FALSE(batch.Commit());
    }
    EXPECT_EQ(store->GetInt("coin"), 1);
    EXPECT_FALSE(store->HasKey("diamond"));
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), "1");
    EXPECT_TRUE(store->SetInt("coin", 3));  // the next batch starts clean
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE name = 'coin'"), "3");
}

TEST_F(PrefStoreFileTest, StoreClosedInsideABatchKeepsNothingOfIt) {
    PlayerPrefs::Open(tmp.Path());
    PlayerPrefs::SetInt("coin", 1);
    {
        // Made without a store argument, the batch works on the one behind PlayerPrefs.
        PrefBatch batch;
        PlayerPrefs::SetInt("coin", 2);
        PlayerPrefs::Close();
        // The batch outlives the store it was opened on; Commit has to notice that and report
        // failure, and the destructor then has nothing left to store.
        EXPECT_FALSE(batch.Commit());
    }
    PlayerPrefs::Open(tmp.Path());
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 1);
    PlayerPrefs::Close();
}

// Killed at every write the batch makes, the file holds either all of it or none.
TEST_F(PrefStoreFileTest, KilledBatchIsAllOrNothing) {
    // Count how many runs ended with the old state and how many with the new one.
    int before = 0, after = 0;
    // The callbacks, in order, rebuild the old state, open the store, make the batch and check
    // what is left in the file.
    const int points = test::KillAtEveryWrite(
        [&] {
            // Each round starts from the same file, with no journal left over from the previous
            // kill.
            fs::remove_all(tmp.Path());
            auto store = PrefStore::Open(tmp.Path());
            store->SetInt("coin", 100);
            for (int i = 0; i < 40; ++i) store->SetString("old" + std::to_string(i), std::string(200, 'o'));
        },
        [&] {
            Log::SetEnabled(false);
            PlayerPrefs::Open(tmp.Path());
        },
        [] {
            PrefBatch batch;
            PlayerPrefs::SetInt("coin", 250);
            PlayerPrefs::SetFloat("ratio", 0.5f);
            // Enough to spill past one page, so the grant spans several journal writes.
            for (int i = 0; i < 40; ++i) {
                // If a joined scope stored anything by itself, some kill would leave only part of
                // the items, and the counts below would show it.
                PrefBatch joined;
                PlayerPrefs::SetString("item" + std::to_string(i), std::string(300, 'n'));
                PlayerPrefs::DeleteKey("old" + std::to_string(i));
            }
            (void)batch.Commit();
        },
        [&](int killedAt) {
            SCOPED_TRACE("killed at write " + std::to_string(killedAt));
            LogCapture quiet;
            auto store = PrefStore::Open(tmp.Path());
            EXPECT_TRUE(store->IsPersistent());
            EXPECT_TRUE(BadFiles(tmp.Path()).empty());
            int items = 0, olds = 0;
            for (int i = 0; i < 40; ++i) {
                // HasKey adds 1 or 0, so the totals reveal a partial batch.
                items += store->HasKey("item" + std::to_string(i));
                olds += store->HasKey("old" + std::to_string(i));
            }
            // The coin value picks the branch, and the rest must agree with it: 100 goes with 40
            // old entries and no items, anything else must be 250 with 40 items and no old
            // entries.
            if (store->GetInt("coin") == 100) {
                ++before;
                EXPECT_EQ(items, 0);
                EXPECT_EQ(olds, 40);
                EXPECT_FALSE(store->HasKey("ratio"));
                // A run reported with number 0 must show the new state.
                EXPECT_NE(killedAt, 0);
            } else {
                ++after;
                EXPECT_EQ(store->GetInt("coin"), 250);
                EXPECT_EQ(store->GetFloat("ratio"), 0.5f);
                EXPECT_EQ(items, 40);
                EXPECT_EQ(olds, 0);
            }
        });
    // Guards against an empty success: there must be several kill points, and both outcomes must
    // really have occurred.
    EXPECT_GE(points, 3);
    EXPECT_GE(before, 1);
    EXPECT_GE(after, 1);
}

// ---------------------------------------------------------------------------------------------
// The facade.

class PlayerPrefsTest : public ::testing::Test {
protected:
    // Drops whatever an earlier test left in the shared store.
    void SetUp() override { PlayerPrefs::Close(); }
    // Runs before the fixture's members are destroyed, so the file is closed when its folder is
    // removed.
    void TearDown() override { PlayerPrefs::Close(); }

    test::TempFolder tmp;
};

TEST_F(PlayerPrefsTest, ServesFromMemoryUntilOpened) {
    EXPECT_FALSE(PlayerPrefs::Current().IsPersistent());
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetFloat("b", 2.5f);
    PlayerPrefs::SetString("c", "三");
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("b"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("c"), "三");
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));

    PlayerPrefs::Close();  // closing starts again from an empty store
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetString("c", "gone"), "gone");
}

TEST_F(PlayerPrefsTest, OpenKeepsValuesInTheFolderAcrossRuns) {
    // Neither level of this path exists yet, so Open has to create both.
    const fs::path folder = tmp / "nested" / "data";
    ASSERT_TRUE(PlayerPrefs::Open(folder));
    EXPECT_TRUE(FileUtil::Exists(folder / "prefs.db"));
    PlayerPrefs::SetString("name", "值");
    PlayerPrefs::SetInt("level", 30);
    PlayerPrefs::Save();

    ASSERT_TRUE(PlayerPrefs::Open(folder));  // reopening the same folder replaces the old handle
    EXPECT_EQ(PlayerPrefs::GetString("name"), "值");
    PlayerPrefs::Close();
    // Close falls back to an empty store in memory, so the level is hidden although the file still
    // holds it.
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));

    ASSERT_TRUE(PlayerPrefs::Open(folder));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 30);
    // Followed by a close and another open, so the clearing has to have reached the file.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(folder));
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
}

}  // namespace
}  // namespace engine
