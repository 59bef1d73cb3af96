#pragma once
// The persistent key-value preference store: integer, float and text entries under text names,
// kept in one SQLite file, "prefs.db", in the data folder. Every set is written through to the
// file at once (WAL journal), so a value whose setter has returned survives the process being
// killed. Game code reaches the store through the static PlayerPrefs facade.
//
// Nothing here throws. A store file that can't be used because of its content (not a database,
// wrong table, failing its integrity check) is logged, moved aside to "prefs.db.bad-<time>"
// together with its -wal and -shm files, and replaced by a fresh store. When no file can be
// used at all, an in-memory store serves so the game still runs (its values are then lost at
// exit). A failed write is logged, changes nothing and is reported to the caller: reads keep
// returning what the file holds.
//
// Writes that belong together (a purchase, a reward, a win) go inside one PrefBatch: they reach
// the file in one transaction, all of them or none.
//
// Main thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PrefStore {
public:
    static constexpr const char* kFileName = "prefs.db";

    struct Options {
        /// Keep every entry in memory (loaded at open, updated by each successful write) so a
        /// read costs a map look-up; when false every read queries SQLite.
        bool cacheReads = true;
    };

    /// Opens, or creates, `folder`/prefs.db, creating the folder too. Always returns a usable
    /// store; IsPersistent() tells whether it is backed by the file.
    [[nodiscard]] static std::unique_ptr<PrefStore> Open(const std::filesystem::path& folder,
                                                         Options options);
    [[nodiscard]] static std::unique_ptr<PrefStore> Open(const std::filesystem::path& folder) {
        return Open(folder, Options{});
    }
    /// An empty store that lives only as long as the object.
    [[nodiscard]] static std::unique_ptr<PrefStore> OpenInMemory(Options options);
    [[nodiscard]] static std::unique_ptr<PrefStore> OpenInMemory() { return OpenInMemory(Options{}); }

    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    /// Each setter returns whether the value was written. Inside a batch that means it joined
    /// the batch; whether it is stored is known when the batch ends.
    bool SetInt(std::string_view name, int value);
    bool SetFloat(std::string_view name, float value);
    bool SetString(std::string_view name, std::string_view value);

    /// Each getter returns `def` when nothing is stored under the name, when the entry holds
    /// another kind (an integer entry read as a float gives the default, not a conversion), or
    /// when the stored entry is unreadable.
    [[nodiscard]] int GetInt(std::string_view name, int def = 0) const;
    [[nodiscard]] float GetFloat(std::string_view name, float def = 0.0f) const;
    [[nodiscard]] std::string GetString(std::string_view name, std::string_view def = {}) const;

    /// True when an entry of any kind is stored under the name.
    [[nodiscard]] bool HasKey(std::string_view name) const;
    bool DeleteKey(std::string_view name);
    bool DeleteAll();

    /// True while a PrefBatch over this store is open.
    [[nodiscard]] bool InBatch() const;
    /// Inside a batch: `done` runs once when the outermost scope ends, with whether the batch was
    /// stored (after the store's own cache has followed the outcome). Outside a batch it runs at
    /// once with true.
    void WhenBatchEnds(std::function<void(bool stored)> done);

    /// False for an in-memory store, including the fallback when the file couldn't be used.
    [[nodiscard]] bool IsPersistent() const;
    /// The store file; empty for an in-memory store.
    [[nodiscard]] const std::filesystem::path& FilePath() const;

private:
    friend class PrefBatch;
    struct Impl;
    explicit PrefStore(std::unique_ptr<Impl> impl);
    void BeginBatch();
    [[nodiscard]] bool EndBatch();

    std::unique_ptr<Impl> impl_;
    // Lets a batch outliving its store (PlayerPrefs::Close inside the scope) see that it is gone.
    std::shared_ptr<PrefStore*> self_;
};

/// One transaction over the current PlayerPrefs store, for as long as the object lives:
///
///     engine::PrefBatch batch;
///     GamePrefs::Instance().AddCoin(100);   // every write in here ...
///     GamePrefs::Instance().AddDiamond(5);
///     // ... lands together when `batch` ends, or none of them does.
///
/// A batch opened while another is open joins the outermost one; only the outermost end
/// commits. When any write inside fails, or the commit does, the whole transaction is rolled
/// back: the file stays as it was before the outermost batch began, and the store's cache
/// follows the file. The destructor ends the scope if Commit wasn't called.
class PrefBatch {
public:
    PrefBatch();
    explicit PrefBatch(PrefStore& store);
    ~PrefBatch();
    PrefBatch(const PrefBatch&) = delete;
    PrefBatch& operator=(const PrefBatch&) = delete;

    /// Ends the scope now. For the outermost batch: true when everything inside is stored. For a
    /// joined batch: true when nothing inside the outermost one has failed so far (it is stored
    /// only when the outermost ends). A second call returns the first one's answer.
    [[nodiscard]] bool Commit();

private:
    std::weak_ptr<PrefStore*> store_;
    bool open_ = true;
    bool result_ = false;
};

/// The store game code uses, like a commercial engine's player prefs. Until Open is called (or
/// after Close) an in-memory store serves, so tests and tools work without a data folder.
class PlayerPrefs {
public:
    /// Makes `folder`/prefs.db the current store (closing the previous one). True when the file
    /// is in use; false when it couldn't be and an in-memory store serves instead.
    static bool Open(const std::filesystem::path& folder);
    /// Closes the current store; a fresh, empty in-memory store serves from here on.
    static void Close();
    [[nodiscard]] static PrefStore& Current();

    static bool SetInt(std::string_view name, int value) { return Current().SetInt(name, value); }
    static bool SetFloat(std::string_view name, float value) { return Current().SetFloat(name, value); }
    static bool SetString(std::string_view name, std::string_view value) {
        return Current().SetString(name, value);
    }
    [[nodiscard]] static int GetInt(std::string_view name, int def = 0) {
        return Current().GetInt(name, def);
    }
    [[nodiscard]] static float GetFloat(std::string_view name, float def = 0.0f) {
        return Current().GetFloat(name, def);
    }
    [[nodiscard]] static std::string GetString(std::string_view name, std::string_view def = {}) {
        return Current().GetString(name, def);
    }
    [[nodiscard]] static bool HasKey(std::string_view name) { return Current().HasKey(name); }
    static bool DeleteKey(std::string_view name) { return Current().DeleteKey(name); }
    static bool DeleteAll() { return Current().DeleteAll(); }
    /// Nothing to do: every set has already reached the file. Kept for code written against
    /// engines that buffer writes.
    static void Save() {}
};

}  // namespace engine
