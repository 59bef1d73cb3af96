/*
 * Keeps named int, float and string settings in one SQLite table and, when cacheReads is on,
 * answers every read from a copy in memory. Opening checks the file first: a damaged one is moved
 * aside and replaced, one that merely can't be used now is left alone, and a store in memory
 * stands in when no file can be had. Writes go to the database first and reach the cache only when
 * they succeeded. Batches nest by counting: the outermost begin opens the transaction, the
 * outermost end commits it or rolls it back, and a rollback also restores the cache. PlayerPrefs
 * holds one current store, and PrefBatch ties a batch to a scope.
 */
#include "engine/storage/PrefStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/FileUtil.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// How long SQLite keeps retrying a locked file before a call fails with a busy error; the calling
// thread is blocked for that time.
constexpr int kBusyTimeoutMs = 250;
// These three words are stored in the kind column of each row. Changing one makes the entries
// already saved under it unreadable.
constexpr const char* kKindInt = "int";
constexpr const char* kKindFloat = "float";
constexpr const char* kKindString = "string";

// An entry as read back; monostate marks a row that exists but can't be read (unknown kind,
// value of the wrong type), which every getter answers with its default.
using Value = std::variant<std::monostate, int, float, std::string>;

// sqlite3_close_v2 puts off the real close until the last statement on the connection is
// finalized.
struct DbClose {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalize {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbPtr = std::unique_ptr<sqlite3, DbClose>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

// Together with std::equal_to<>, is_transparent lets the maps be searched with a string_view, so a
// lookup doesn't build a std::string.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Resets a shared statement on every way out, so the next use starts clean and no read
// transaction is left open.
class StmtUse {
public:
    // Only borrows the statement; the StmtPtr it came from stays the owner and must outlive this
    // object.
    explicit StmtUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StmtUse() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StmtUse(const StmtUse&) = delete;
    StmtUse& operator=(const StmtUse&) = delete;

private:
    sqlite3_stmt* stmt_;
};

// The text belongs to the latest call on the connection, so read it before another call replaces
// it. A null connection is what SQLite leaves when it couldn't allocate one.
std::string ErrorText(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the view may end before the
    // statement is stepped. The explicit size means the text needs no terminator.
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The view points into SQLite's memory and dies with the next step or reset of the statement; copy
// it to keep it. A NULL column gives an empty view.
std::string_view ColumnText(sqlite3_stmt* stmt, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    if (!text) return {};
    // The length is asked for after the text, because sqlite3_column_text may convert the value
    // and sqlite3_column_bytes then counts the converted form.
    return {text, static_cast<size_t>(sqlite3_column_bytes(stmt, col))};
}

// Turns a stored row into a Value by its kind, and checks the storage type first because SQLite
// would otherwise convert silently, for instance text to the number 0. A mismatch gives monostate,
// not an error.
Value DecodeValue(std::string_view kind, sqlite3_stmt* stmt, int col) {
    const int type = sqlite3_column_type(stmt, col);
    if (kind == kKindInt) {
        if (type != SQLITE_INTEGER) return {};
        const sqlite3_int64 v = sqlite3_column_int64(stmt, col);
        // An integer column holds 64 bits. A stored 3000000000 is above INT_MAX (2147483647) and
        // counts as unreadable instead of being cut to a different number.
        if (v < INT_MIN || v > INT_MAX) return {};
        return static_cast<int>(v);
    }
    if (kind == kKindFloat) {
        // SQLite keeps a NaN as NULL; a float entry holding NULL can only have come from one.
        if (type == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return {};
        const double v = sqlite3_column_double(stmt, col);
        // Narrowing a finite double beyond the float range is undefined behaviour.
        if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return {};
        // Infinity passes the check above and stays infinity. A value written by SetFloat comes
        // back exactly, since widening a float to double loses nothing.
        return static_cast<float>(v);
    }
    if (kind == kKindString) {
        if (type != SQLITE_TEXT) return {};
        return std::string(ColumnText(stmt, col));
    }
    return {};
}

void WarnUnreadable(std::string_view name, std::string_view kind) {
    Log::Warning("PrefStore: entry \"", name, "\" (kind \"", kind,
                 "\") is unreadable; its getters give defaults");
}

// Decides what Open does next: BadFile moves the file aside and tries once more, Unavailable
// leaves it in place and falls back to memory.
enum class Fault { None, BadFile, Unavailable };

struct OpenResult {
    DbPtr db;
    Fault fault = Fault::None;
    std::string reason;
};

// Only a file whose content is at fault is moved aside. A busy, locked or unreadable file may
// be perfectly good (another instance holds it, a permission is wrong), so it is left alone.
Fault Classify(int rc, const fs::path& path) {
    // Extended codes carry the primary code in their low byte: SQLITE_CANTOPEN_ISDIR is 526, and
    // 526 & 0xff is 14, SQLITE_CANTOPEN.
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return Fault::BadFile;
        case SQLITE_CANTOPEN: {
            std::error_code ec;
            const fs::file_status st = fs::status(path, ec);
            // Something that exists but is no regular file, such as a folder of that name, can
            // never become the database, so it is moved away. A missing or unreachable path is
            // only Unavailable.
            return fs::exists(st) && !fs::is_regular_file(st) ? Fault::BadFile : Fault::Unavailable;
        }
        default:
            return Fault::Unavailable;
    }
}

OpenResult Fail(OpenResult& r, Fault fault, std::string reason) {
    // Closes the connection before the result goes back, so SQLite no longer has the file open
    // when Open moves it.
    r.db.reset();
    r.fault = fault;
    r.reason = std::move(reason);
    return std::move(r);
}

OpenResult FailSqlite(OpenResult& r, int rc, const fs::path& path, std::string_view what) {
    // The error text is copied into the reason while the connection is still open; Fail closes it
    // afterwards.
    return Fail(r, Classify(rc, path), std::string(what) + " (" + ErrorText(r.db.get()) + ")");
}

// SQLite's integrity report spans lines; the log wants one.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// Runs one statement that yields at most one text row; empty when it yields no row.
int QueryText(sqlite3* db, const char* sql, std::optional<std::string>& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    // Takes ownership before rc is looked at, so every return below finalizes the statement.
    StmtPtr stmt(raw);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) {
        out = std::string(ColumnText(stmt.get(), 0));
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

struct Column {
    std::string name, type;
    int notNull, pk;
};

bool SameText(std::string_view a, std::string_view b) {
    // Ignores case because SQL names and types do: a table declared with "text" has the same shape
    // as one with "TEXT". The casts to unsigned char are needed since std::tolower is undefined
    // for negative values.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Leaves `problem` empty when the file holds no schema (a new file) or exactly our table.
int CheckSchema(sqlite3* db, std::optional<std::string>& problem) {
    sqlite3_stmt* raw = nullptr;
    // Names starting with sqlite_ are SQLite's own, such as the automatic index behind the text
    // primary key. The underscore is escaped because LIKE would take it for any single character.
    int rc = sqlite3_prepare_v2(
        db, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", -1, &raw,
        nullptr);
    StmtPtr objects(raw);
    if (rc != SQLITE_OK) return rc;
    bool any = false, hasTable = false;
    while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
        any = true;
        if (ColumnText(objects.get(), 0) == "table" && ColumnText(objects.get(), 1) == "prefs")
            hasTable = true;
    }
    if (rc != SQLITE_DONE) return rc;
    // A new or empty file has no objects; TryOpen creates the table in it later.
    if (!any) return SQLITE_OK;
    // Other objects beside the prefs table are accepted; only a file that has objects but not this
    // table is turned down.
    if (!hasTable) {
        problem = "holds no prefs table";
        return SQLITE_OK;
    }

    rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &raw, nullptr);
    // A failed prepare sets raw to null, so this never takes over the statement that objects
    // already owns.
    StmtPtr info(raw);
    if (rc != SQLITE_OK) return rc;
    std::vector<Column> columns;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        columns.push_back({std::string(ColumnText(info.get(), 1)), std::string(ColumnText(info.get(), 2)),
                           sqlite3_column_int(info.get(), 3), sqlite3_column_int(info.get(), 5)});
    }
    if (rc != SQLITE_DONE) return rc;
    // Must match the CREATE TABLE statements in this file, or every existing store is judged bad
    // and moved aside. The value column has no declared type, so SQLite keeps each value in the
    // type it was bound with.
    const std::vector<Column> expected = {
        {"name", "TEXT", 0, 1}, {"kind", "TEXT", 1, 0}, {"value", "", 0, 0}};
    bool same = columns.size() == expected.size();
    for (size_t i = 0; same && i < columns.size(); ++i) {
        same = SameText(columns[i].name, expected[i].name) && SameText(columns[i].type, expected[i].type) &&
               columns[i].pk == expected[i].pk && (columns[i].notNull != 0) == (expected[i].notNull != 0);
    }
    if (!same) problem = "has a prefs table of another shape";
    return SQLITE_OK;
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// SQLite, once it has a file open, may rebuild or delete the -wal and -shm files beside it, so a
// file that isn't a database at all is recognised before SQLite sees it and its companions are
// moved aside untouched.
bool LooksLikeDatabase(const fs::path& path) {
    std::error_code ec;
    // A missing or empty file is one SQLite can start from, and any doubt about the path is left
    // to SQLite too, whose error code Classify can sort.
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) == 0 || ec) return true;  // SQLite decides
    static constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                        'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char header[sizeof kMagic] = {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;
    in.read(header, sizeof header);
    // A file shorter than 16 bytes fills only part of the header, so gcount differs and it isn't a
    // database.
    return in.gcount() == sizeof header && std::memcmp(header, kMagic, sizeof header) == 0;
}

// Opens and checks the file in a fixed order: header, open, integrity, schema, and only then the
// steps that write. On failure the result holds no connection, only a fault and a reason.
OpenResult TryOpen(const fs::path& path) {
    OpenResult r;
    if (!LooksLikeDatabase(path)) return Fail(r, Fault::BadFile, "is not a database");
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a connection even when opening failed. It holds the error text and
    // must be closed, so it is owned before rc is checked.
    r.db.reset(raw);
    if (rc != SQLITE_OK) return FailSqlite(r, rc, path, "could not be opened");
    sqlite3_extended_result_codes(r.db.get(), 1);
    sqlite3_busy_timeout(r.db.get(), kBusyTimeoutMs);

    // Checked before anything writes to the file, so a bad file is moved aside as it was found.
    std::optional<std::string> integrity;
    // Opening alone doesn't read the content, so damage first shows here. The argument 1 ends the
    // report at the first problem.
    rc = QueryText(r.db.get(), "PRAGMA integrity_check(1)", integrity);
    if (rc != SQLITE_OK) return FailSqlite(r, rc, path, "could not be read");
    // An empty optional also differs from "ok", so a check that returns no row counts as failed.
    if (integrity != "ok")
        return Fail(r, Fault::BadFile, "failed its integrity check: " + OneLine(integrity.value_or("")));

    std::optional<std::string> problem;
    rc = CheckSchema(r.db.get(), problem);
    if (rc != SQLITE_OK) return FailSqlite(r, rc, path, "could not be read");
    if (problem) return Fail(r, Fault::BadFile, *problem);

    std::optional<std::string> mode;
    rc = QueryText(r.db.get(), "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return FailSqlite(r, rc, path, "could not switch to WAL");
    if (mode != "wal") Log::Warning("PrefStore: ", path.string(), " keeps journal mode ", mode.value_or("?"));
    // In WAL mode NORMAL still survives a killed process; only a power cut may lose the last
    // few writes, and never corrupts the file. FULL would sync on every set.
    Exec(r.db.get(), "PRAGMA synchronous=NORMAL");
    rc = Exec(r.db.get(),
              "CREATE TABLE IF NOT EXISTS prefs(name TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
    if (rc != SQLITE_OK) return FailSqlite(r, rc, path, "could not get its table");
    if (sqlite3_db_readonly(r.db.get(), "main") == 1)
        Log::Warning("PrefStore: ", path.string(), " is read-only; changes will not be kept");
    return r;
}

// Accurate to one second, so two calls can give the same text; MoveAside adds a number in that
// case.
std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

bool PathExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Moves the file and its WAL companions to prefs.db.bad-<time>[-n] (never over an earlier bad
// file); returns the new name of the main file, or nothing when the move failed.
std::optional<fs::path> MoveAside(const fs::path& path) {
    const std::string base = path.string() + ".bad-" + UtcStamp();
    std::string target = base;
    // The three names must all be free, because FileUtil::Move replaces a file already at its
    // target. With the plain name taken, the next tries end in -2, -3 and so on.
    for (int n = 2; PathExists(target) || PathExists(target + "-wal") || PathExists(target + "-shm"); ++n)
        target = base + "-" + std::to_string(n);
    if (PathExists(path) && !FileUtil::Move(path, target)) return std::nullopt;
    for (const char* suffix : {"-wal", "-shm"}) {
        // A stale WAL left next to a fresh file would be replayed into it.
        const fs::path companion = path.string() + suffix;
        if (PathExists(companion) && !FileUtil::Move(companion, target + suffix)) return std::nullopt;
    }
    return fs::path(target);
}

}  // namespace

// Holds the connection, the cache and the open batch. With cacheReads on, the cache stands for the
// whole table: a name missing from it is reported as absent without asking the database, so each
// successful write must update it. Nothing here locks, so use a store from one thread at a time.
struct PrefStore::Impl {
    DbPtr db;  // first, so it closes after the statements are finalized
    fs::path path;
    bool cacheReads = true;
    using Cache = std::unordered_map<std::string, Value, StringHash, std::equal_to<>>;
    Cache cache;
    StmtPtr upsert, select, exists, remove, removeAll;

    // The open batch: its depth, whether anything in it failed, and what the cache held before
    // it so a rolled-back batch can put the cache back (nullopt: the name was absent).
    int batchDepth = 0;
    // Can be true only while a batch is open: failed writes set it from batchDepth > 0, and End
    // clears it. A single failed write outside a batch therefore doesn't block later ones.
    bool batchFailed = false;
    std::unordered_map<std::string, std::optional<Value>, StringHash, std::equal_to<>> undo;
    std::optional<Cache> cacheBefore;  // the whole cache, once DeleteAll ran inside the batch
    std::vector<std::function<void(bool)>> batchDone;

    Impl(DbPtr database, fs::path file, Options options)
        : db(std::move(database)), path(std::move(file)), cacheReads(options.cacheReads) {}

    [[nodiscard]] bool Prepare() {
        // The persistent flag tells SQLite the statement will be kept and reused. The chain below
        // stops at the first failure and leaves the later statements null, which their users check
        // for.
        const auto prep = [this](StmtPtr& out, const char* sql) {
            sqlite3_stmt* raw = nullptr;
            const int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
            out.reset(raw);
            return rc == SQLITE_OK;
        };
        return prep(upsert, "INSERT OR REPLACE INTO prefs(name, kind, value) VALUES(?1, ?2, ?3)") &&
               prep(select, "SELECT kind, value FROM prefs WHERE name = ?1") &&
               prep(exists, "SELECT 1 FROM prefs WHERE name = ?1") &&
               prep(remove, "DELETE FROM prefs WHERE name = ?1") && prep(removeAll, "DELETE FROM prefs");
    }

    void LoadCache() {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db.get(), "SELECT name, kind, value FROM prefs", -1, &raw, nullptr);
        StmtPtr all(raw);
        if (rc != SQLITE_OK) {
            Log::Error("PrefStore: cannot read ", Where(), ": ", ErrorText(db.get()));
            return;
        }
        while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
            const std::string_view name = ColumnText(all.get(), 0);
            const std::string_view kind = ColumnText(all.get(), 1);
            Value value = DecodeValue(kind, all.get(), 2);
            if (std::holds_alternative<std::monostate>(value)) WarnUnreadable(name, kind);
            // Unreadable rows are cached as well, so HasKey still finds them while the getters
            // give their defaults.
            cache.insert_or_assign(std::string(name), std::move(value));
        }
        if (rc != SQLITE_DONE) Log::Error("PrefStore: reading ", Where(), " stopped: ", ErrorText(db.get()));
    }

    [[nodiscard]] std::string Where() const {
        return path.empty() ? std::string("the store in memory") : path.string();
    }

    // Runs a prepared write with the name bound to ?1; true when it reached the database.
    template <class BindRest>
    bool Write(sqlite3_stmt* stmt, std::string_view name, BindRest&& bindRest) {
        if (!stmt) {
            Log::Error("PrefStore: cannot write \"", name, "\": no database");
            batchFailed = batchDepth > 0;
            return false;
        }
        // The batch is lost already; writing on would commit this entry on its own.
        if (batchFailed) return false;
        // Resets the statement when the function returns, which is after the error text below has
        // been read.
        StmtUse use(stmt);
        int rc = BindText(stmt, 1, name);
        if (rc == SQLITE_OK) rc = bindRest(stmt);
        // Outside a batch each statement is its own transaction, so SQLITE_DONE means the entry is
        // committed. Inside one it still depends on the outermost End.
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) return true;
        Log::Error("PrefStore: cannot write \"", name, "\" to ", Where(), ": ", ErrorText(db.get()));
        batchFailed = batchDepth > 0;
        return false;
    }

    // Keeps what the cache held under `name` before the batch changed it first.
    void Remember(std::string_view name) {
        if (batchDepth == 0 || !cacheReads || cacheBefore) return;
        // Only the first change counts. If a is 1 and the batch sets it to 2 and then 3, undo
        // keeps 1, and a rollback brings back 1. Must be called before the cache entry is changed.
        if (undo.find(name) != undo.end()) return;
        const auto it = cache.find(name);
        undo.emplace(std::string(name), it == cache.end() ? std::optional<Value>{} : it->second);
    }

    // Puts the cache back to its state before the batch, from the full copy if DeleteAll made one,
    // else name by name; names the batch added are erased.
    void RestoreCache() {
        if (cacheBefore) {
            cache = std::move(*cacheBefore);
        } else {
            for (auto& [name, before] : undo) {
                if (before)
                    cache.insert_or_assign(name, std::move(*before));
                else
                    cache.erase(name);
            }
        }
        cacheBefore.reset();
        undo.clear();
    }

    void Begin() {
        // An inner begin only counts. It leaves batchFailed alone, so it can't hide a failure of
        // the outer batch.
        if (batchDepth++ > 0) return;
        batchFailed = false;
        // IMMEDIATE takes the write lock now, so no write inside can meet a busy file half-way.
        if (!db || Exec(db.get(), "BEGIN IMMEDIATE") != SQLITE_OK) {
            Log::Error("PrefStore: cannot begin a transaction on ", Where(), ": ", ErrorText(db.get()));
            // The batch stays open though no transaction exists: writes in it are refused, the
            // matching End still pairs up, and the callbacks hear false.
            batchFailed = true;
        }
    }

    bool End() {
        if (batchDepth == 0) return false;
        // An inner end commits nothing. Its true means only that nothing has failed so far; a
        // later failure in the outer batch still undoes these writes.
        if (--batchDepth > 0) return !batchFailed;
        bool stored = !batchFailed;
        if (stored && Exec(db.get(), "COMMIT") != SQLITE_OK) {
            Log::Error("PrefStore: cannot commit to ", Where(), ": ", ErrorText(db.get()));
            stored = false;
        }
        if (!stored) {
            // SQLite may have rolled back by itself (a full disk does); otherwise it is done here.
            if (db && !sqlite3_get_autocommit(db.get())) Exec(db.get(), "ROLLBACK");
            RestoreCache();
            Log::Error("PrefStore: a transaction on ", Where(), " was rolled back; none of its writes is kept");
        }
        undo.clear();
        cacheBefore.reset();
        batchFailed = false;
        // The list is taken out and the batch state cleared before the callbacks run, so a
        // callback may start a batch of its own or register another callback without disturbing
        // this loop.
        auto done = std::move(batchDone);
        batchDone.clear();
        for (auto& callback : done) callback(stored);
        return stored;
    }

    // Binds the kind and the value together, so setting a name again may change its type. The
    // value must not be monostate: std::get in the last branch would throw.
    bool Set(std::string_view name, Value value) {
        const bool ok = Write(upsert.get(), name, [&value](sqlite3_stmt* stmt) {
            if (const int* i = std::get_if<int>(&value)) {
                // The kind words live as long as the program, so SQLITE_STATIC spares the copy.
                const int rc = sqlite3_bind_text(stmt, 2, kKindInt, -1, SQLITE_STATIC);
                return rc != SQLITE_OK ? rc : sqlite3_bind_int64(stmt, 3, *i);
            }
            if (const float* f = std::get_if<float>(&value)) {
                const int rc = sqlite3_bind_text(stmt, 2, kKindFloat, -1, SQLITE_STATIC);
                return rc != SQLITE_OK ? rc : sqlite3_bind_double(stmt, 3, *f);
            }
            const int rc = sqlite3_bind_text(stmt, 2, kKindString, -1, SQLITE_STATIC);
            return rc != SQLITE_OK ? rc : BindText(stmt, 3, std::get<std::string>(value));
        });
        // The cache follows only a successful write, so it never shows a value the database
        // refused.
        if (ok && cacheReads) {
            Remember(name);
            cache.insert_or_assign(std::string(name), std::move(value));
        }
        return ok;
    }

    // Gives monostate both for an absent name and for an unreadable entry; use Has to tell them
    // apart.
    [[nodiscard]] Value Get(std::string_view name) {
        if (cacheReads) {
            const auto it = cache.find(name);
            return it == cache.end() ? Value{} : it->second;
        }
        if (!select) return {};
        StmtUse use(select.get());
        int rc = BindText(select.get(), 1, name);
        if (rc == SQLITE_OK) rc = sqlite3_step(select.get());
        if (rc == SQLITE_ROW) {
            const std::string_view kind = ColumnText(select.get(), 0);
            // kind still points into the current row, which stays valid until use resets the
            // statement at the end of the function.
            Value value = DecodeValue(kind, select.get(), 1);
            if (std::holds_alternative<std::monostate>(value)) WarnUnreadable(name, kind);
            return value;
        }
        if (rc != SQLITE_DONE) Log::Error("PrefStore: cannot read \"", name, "\": ", ErrorText(db.get()));
        return {};
    }

    [[nodiscard]] bool Has(std::string_view name) {
        if (cacheReads) return cache.find(name) != cache.end();
        if (!exists) return false;
        StmtUse use(exists.get());
        int rc = BindText(exists.get(), 1, name);
        if (rc == SQLITE_OK) rc = sqlite3_step(exists.get());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            Log::Error("PrefStore: cannot read \"", name, "\": ", ErrorText(db.get()));
        return rc == SQLITE_ROW;
    }
};

// self_ shares this object's address with PrefBatch, which can then notice that the store is gone
// instead of calling into it.
PrefStore::PrefStore(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl)), self_(std::make_shared<PrefStore*>(this)) {}

PrefStore::~PrefStore() {
    if (impl_->batchDepth > 0) {
        // Closed inside a batch: what it wrote was never committed, and SQLite drops it.
        Log::Error("PrefStore: ", impl_->Where(), " closed inside a transaction; its writes are not kept");
        // Folds all open levels into one, so a single End reaches the rollback and tells the
        // waiting callbacks false while the store still exists.
        impl_->batchDepth = 1;
        impl_->batchFailed = true;
        (void)impl_->End();
    }
}

// Never returns null. If the database can't be made, the store has no statements: setters return
// false and getters give their defaults. The cache needs no loading because the table starts
// empty.
std::unique_ptr<PrefStore> PrefStore::OpenInMemory(Options options) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbPtr db(raw);
    auto impl = std::make_unique<Impl>(DbPtr{}, fs::path{}, options);
    if (rc == SQLITE_OK &&
        Exec(db.get(), "CREATE TABLE prefs(name TEXT PRIMARY KEY, kind TEXT NOT NULL, value)") == SQLITE_OK) {
        impl->db = std::move(db);
        if (!impl->Prepare())
            Log::Error("PrefStore: cannot prepare the store in memory: ", ErrorText(impl->db.get()));
    } else {
        Log::Error("PrefStore: cannot create a store in memory: ", ErrorText(db.get()));
    }
    return std::unique_ptr<PrefStore>(new PrefStore(std::move(impl)));
}

// Always returns a store; IsPersistent tells whether a file is behind it. Each fallback to memory
// leaves its reason in the log.
std::unique_ptr<PrefStore> PrefStore::Open(const fs::path& folder, Options options) {
    if (!FileUtil::CreateDirectory(folder)) {
        Log::Error("PrefStore: no data folder ", folder.string(), "; using a store in memory");
        return OpenInMemory(options);
    }
    const fs::path path = folder / kFileName;
    OpenResult opened = TryOpen(path);
    if (opened.fault == Fault::BadFile) {
        const std::optional<fs::path> aside = MoveAside(path);
        if (!aside) {
            Log::Error("PrefStore: ", path.string(), " ", opened.reason,
                       " and could not be moved aside; using a store in memory");
            return OpenInMemory(options);
        }
        Log::Error("PrefStore: ", path.string(), " ", opened.reason, "; moved it to ", aside->string(),
                   " and started a fresh store");
        // Tried only once more: if the fresh file fails as well, whatever the fault, the store
        // goes to memory.
        opened = TryOpen(path);
    }
    if (opened.fault != Fault::None) {
        Log::Error("PrefStore: ", path.string(), " ", opened.reason, "; using a store in memory");
        return OpenInMemory(options);
    }
    auto impl = std::make_unique<Impl>(std::move(opened.db), path, options);
    if (!impl->Prepare()) {
        Log::Error("PrefStore: cannot prepare ", path.string(), ": ", ErrorText(impl->db.get()),
                   "; using a store in memory");
        return OpenInMemory(options);
    }
    if (impl->cacheReads) impl->LoadCache();
    return std::unique_ptr<PrefStore>(new PrefStore(std::move(impl)));
}

bool PrefStore::SetInt(std::string_view name, int value) {
    return impl_->Set(name, value);
}
bool PrefStore::SetFloat(std::string_view name, float value) {
    return impl_->Set(name, value);
}
bool PrefStore::SetString(std::string_view name, std::string_view value) {
    // The copy also gives an empty view without data a real pointer; SQLite would bind a null
    // pointer as NULL, which reads back as unreadable.
    return impl_->Set(name, std::string(value));
}

// Types aren't converted: after SetFloat("x", 2.0f), GetInt("x", 7) gives 7.
int PrefStore::GetInt(std::string_view name, int def) const {
    const Value v = impl_->Get(name);
    const int* i = std::get_if<int>(&v);
    return i ? *i : def;
}

float PrefStore::GetFloat(std::string_view name, float def) const {
    const Value v = impl_->Get(name);
    const float* f = std::get_if<float>(&v);
    return f ? *f : def;
}

std::string PrefStore::GetString(std::string_view name, std::string_view def) const {
    Value v = impl_->Get(name);
    std::string* s = std::get_if<std::string>(&v);
    // Moves out of the local copy that Get returned, so the cached string is left whole.
    return s ? std::move(*s) : std::string(def);
}

bool PrefStore::HasKey(std::string_view name) const {
    return impl_->Has(name);
}

// True also when the name wasn't there, since deleting no rows succeeds. With cacheReads off the
// cache is empty and the lookup below finds nothing.
bool PrefStore::DeleteKey(std::string_view name) {
    if (!impl_->Write(impl_->remove.get(), name, [](sqlite3_stmt*) { return SQLITE_OK; })) return false;
    const auto it = impl_->cache.find(name);
    if (it != impl_->cache.end()) {
        impl_->Remember(name);
        impl_->cache.erase(it);
    }
    return true;
}

bool PrefStore::DeleteAll() {
    sqlite3_stmt* stmt = impl_->removeAll.get();
    if (!stmt || impl_->batchFailed) {
        impl_->batchFailed = impl_->batchDepth > 0;
        return false;
    }
    StmtUse use(stmt);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) {
        Log::Error("PrefStore: cannot clear ", impl_->Where(), ": ", ErrorText(impl_->db.get()));
        impl_->batchFailed = impl_->batchDepth > 0;
        return false;
    }
    // Only the first DeleteAll of a batch takes the copy; by a second one the cache already holds
    // changes of the batch.
    if (impl_->batchDepth > 0 && impl_->cacheReads && !impl_->cacheBefore) {
        // Put back what the batch changed so far, then keep the whole cache as it was before it.
        Impl::Cache current = impl_->cache;
        // With a=1 and b=2 before the batch and a since set to 5, current holds a=5, b=2;
        // RestoreCache brings back a=1, b=2, and that becomes cacheBefore. From then on Remember
        // has nothing to record.
        impl_->RestoreCache();
        impl_->cacheBefore = std::move(impl_->cache);
        impl_->cache = std::move(current);
    }
    impl_->cache.clear();
    return true;
}

bool PrefStore::InBatch() const {
    return impl_->batchDepth > 0;
}

void PrefStore::WhenBatchEnds(std::function<void(bool stored)> done) {
    if (impl_->batchDepth == 0) {
        // Without a batch nothing is pending, so the callback runs at once, inside this call. Its
        // true doesn't say whether an earlier write succeeded.
        done(true);
        return;
    }
    impl_->batchDone.push_back(std::move(done));
}

void PrefStore::BeginBatch() {
    impl_->Begin();
}

bool PrefStore::EndBatch() {
    return impl_->End();
}

bool PrefStore::IsPersistent() const {
    // The path is empty just for stores made by OpenInMemory, including those Open fell back to.
    return !impl_->path.empty();
}
const fs::path& PrefStore::FilePath() const {
    return impl_->path;
}

namespace {
std::unique_ptr<PrefStore>& CurrentSlot() {
    // Created on first use, so it is ready even for calls made while other globals are being set
    // up.
    static std::unique_ptr<PrefStore> current;
    return current;
}
}  // namespace

// Starts a store in memory if none is current. Opening or closing PlayerPrefs while the batch is
// open destroys its store, and Commit then returns false.
PrefBatch::PrefBatch() : PrefBatch(PlayerPrefs::Current()) {}

PrefBatch::PrefBatch(PrefStore& store) : store_(store.self_) {
    store.BeginBatch();
}

PrefBatch::~PrefBatch() {
    // Leaving the scope commits, even when an exception is the cause; there is no way here to ask
    // for a rollback.
    if (open_) (void)Commit();
}

bool PrefBatch::Commit() {
    if (!open_) return result_;
    // Cleared first, so EndBatch is called at most once per batch; later calls repeat the first
    // result.
    open_ = false;
    const std::shared_ptr<PrefStore*> store = store_.lock();
    result_ = store && (*store)->EndBatch();
    return result_;
}

// Replaces the current store, so references from an earlier Current() end here, and values set in
// a store in memory are not carried over. False means the new store is in memory, yet it can be
// used.
bool PlayerPrefs::Open(const fs::path& folder) {
    CurrentSlot().reset();  // let go of the old file first: the folder may be the same
    CurrentSlot() = PrefStore::Open(folder);
    return CurrentSlot()->IsPersistent();
}

void PlayerPrefs::Close() {
    CurrentSlot().reset();
}

// Never fails for lack of an Open: it creates a store in memory, whose values last until Open,
// Close or the end of the program.
PrefStore& PlayerPrefs::Current() {
    auto& current = CurrentSlot();
    if (!current) current = PrefStore::OpenInMemory();
    return *current;
}

}  // namespace engine
