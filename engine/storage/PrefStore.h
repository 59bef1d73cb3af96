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
// exit). A failed write is logged and changes nothing: reads keep returning what the file holds.
//
// Main thread only.

#include <filesystem>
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

    void SetInt(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetString(std::string_view name, std::string_view value);

    /// Each getter returns `def` when nothing is stored under the name, when the entry holds
    /// another kind (an integer entry read as a float gives the default, not a conversion), or
    /// when the stored entry is unreadable.
    [[nodiscard]] int GetInt(std::string_view name, int def = 0) const;
    [[nodiscard]] float GetFloat(std::string_view name, float def = 0.0f) const;
    [[nodiscard]] std::string GetString(std::string_view name, std::string_view def = {}) const;

    /// True when an entry of any kind is stored under the name.
    [[nodiscard]] bool HasKey(std::string_view name) const;
    void DeleteKey(std::string_view name);
    void DeleteAll();

    /// False for an in-memory store, including the fallback when the file couldn't be used.
    [[nodiscard]] bool IsPersistent() const;
    /// The store file; empty for an in-memory store.
    [[nodiscard]] const std::filesystem::path& FilePath() const;

private:
    struct Impl;
    explicit PrefStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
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

    static void SetInt(std::string_view name, int value) { Current().SetInt(name, value); }
    static void SetFloat(std::string_view name, float value) { Current().SetFloat(name, value); }
    static void SetString(std::string_view name, std::string_view value) { Current().SetString(name, value); }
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
    static void DeleteKey(std::string_view name) { Current().DeleteKey(name); }
    static void DeleteAll() { Current().DeleteAll(); }
    /// Nothing to do: every set has already reached the file. Kept for code written against
    /// engines that buffer writes.
    static void Save() {}
};

}  // namespace engine
