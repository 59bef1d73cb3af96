#pragma once
// The encrypted preference store: the base of every store of game progress. A subclass passes
// itself as T, sets its key prefix in its Init override and exposes its keys as typed
// properties built from the protected accessors below.
//
// Format of an entry in the engine preference store (a text entry):
//   name  = MD5 of the UTF-8 bytes of prefix + key name, as 32 lowercase hex digits
//   value = Base64 of AES-256-CBC (SecretsConfig key and IV) of the value text's UTF-8 bytes,
//           zero-padded to whole 16-byte blocks (none added to a whole number of blocks; the
//           empty text is stored as the empty text)
// Reading decrypts, decodes UTF-8 and drops every trailing NUL.
//
// An in-memory cache of plain texts sits in front: a read caches what it returns, also a
// default when nothing was stored, so a name keeps the default of its first read until a
// setter writes it. Every set writes through at once.
//
// Nothing here throws. A text that doesn't convert to the getter's type gives the default and
// the error log "int.TryParse:" + name + ":" + text (long, float, double alike); the text is
// left where it is. An entry that isn't valid Base64, isn't whole blocks or isn't a text entry
// reads as absent, with one error log; before a setter writes that name again, the damaged
// value is copied under the entry name + ".bad", so nothing is lost.
//
// A write the engine store could not keep (a full disk, a read-only folder, a batch that was
// rolled back) stays in the cache, so the game plays on with it, and is marked pending: every
// later write, and RetryPending (on pause), writes the pending values again, together, until
// they land. Each failure is reported to SaveHealth, which tells the player once per session.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/util/Crypto.h"
#include "engine/util/Json.h"
#include "src/Common/Singleton.h"

namespace Common {

/// Everything of the store that doesn't depend on the subclass.
class GamePrefsSecretCore {
public:
    virtual ~GamePrefsSecretCore();
    GamePrefsSecretCore(const GamePrefsSecretCore&) = delete;
    GamePrefsSecretCore& operator=(const GamePrefsSecretCore&) = delete;

    /// The key prefix; empty until Init sets it.
    [[nodiscard]] const std::string& Key() const { return key; }

    /// Tests and benchmarks only: forgets the cache, so the next read decrypts again. The game
    /// never clears it.
    void ClearCache() { _prefDict.clear(); }
    [[nodiscard]] size_t CacheSize() const { return _prefDict.size(); }
    /// Values in the cache that the engine store doesn't hold yet.
    [[nodiscard]] size_t PendingCount() const { return pending_.size(); }

    /// Writes every store's pending values again, each store's in one batch; true when none is
    /// left pending.
    static bool RetryAllPending();

    /// The entry name of a full name (prefix + key name).
    [[nodiscard]] static std::string GetHash(std::string_view text);

protected:
    /// Sets up the cipher from SecretsConfig (InitCrypto).
    GamePrefsSecretCore();

    /// Stores the prefix. A subclass overrides it to set its own (ignoring the argument); run
    /// once by Instance() after construction, with the empty text.
    virtual void Init(std::string key) { this->key = std::move(key); }

    void SetInt(std::string_view name, int value);
    void SetLong(std::string_view name, int64_t value);
    void SetFloat(std::string_view name, float value);
    void SetDouble(std::string_view name, double value);
    void SetBool(std::string_view name, bool value);
    void SetString(std::string_view name, std::string_view value);
    /// JSON text of the record's fields (COVE_JSON_RECORD or anything nlohmann can write).
    template <class R>
    void SetObj(std::string_view name, const R& value) {
        SetStringSecret(FullName(name), engine::ToJsonText(value));
    }
    /// A null object is stored as the empty text.
    void SetObj(std::string_view name, std::nullptr_t) { SetStringSecret(FullName(name), std::string()); }
    template <class R>
    void SetObj(std::string_view name, const R* value) {
        if (value)
            SetObj(name, *value);
        else
            SetObj(name, nullptr);
    }

    [[nodiscard]] int GetInt(std::string_view name, int def);
    [[nodiscard]] int64_t GetLong(std::string_view name, int64_t def);
    [[nodiscard]] float GetFloat(std::string_view name, float def);
    [[nodiscard]] double GetDouble(std::string_view name, double def);
    /// True only when the text is exactly "1".
    [[nodiscard]] bool GetBool(std::string_view name, bool def);
    [[nodiscard]] std::string GetString(std::string_view name, std::string_view def);
    /// The stored JSON text, or the empty text; the caller parses it.
    [[nodiscard]] std::string GetObj(std::string_view name);

    /// Whether the engine store holds an entry under the hash of `name` exactly as given (no
    /// prefix added, the cache not consulted).
    [[nodiscard]] bool HasKey(std::string_view name) const;

    std::string key;

private:
    [[nodiscard]] std::string FullName(std::string_view name) const;
    void SetStringSecret(const std::string& fullName, std::string text);
    [[nodiscard]] std::string GetStringSecret(const std::string& fullName, std::string defText);
    void InitCrypto();
    [[nodiscard]] std::string Encrypt(std::string_view text) const;
    [[nodiscard]] std::optional<std::string> Decrypt(std::string_view text) const;

    // Writes the pending entries (all of them, once per batch) inside the current batch.
    void WritePending(const std::string& latest);
    [[nodiscard]] bool RetryPending();

    struct Entry {
        std::string name;   // the hashed entry name
        std::string value;  // the encrypted value
    };
    std::unordered_map<std::string, std::string> _prefDict;
    std::unordered_map<std::string, Entry> pending_;             // full name -> unsaved entry
    std::unordered_map<std::string, std::string> damaged_;       // full name -> value found unreadable
    bool batchHooked_ = false;
    std::string m_KEY;
    std::string m_IV;
    engine::Bytes m_Bytes;
    engine::Bytes m_RgbIV;
};

/// T derives from BaseGamePrefsSecret<T>, with a default constructor this base can reach
/// (public, or private with `friend class Common::BaseGamePrefsSecret<T>`).
template <class T>
class BaseGamePrefsSecret : public GamePrefsSecretCore {
public:
    /// The store, made on first use; its Init runs once, after construction.
    static T& Instance() {
        return detail::SingletonSlot<T>::Get(
            [] { return std::unique_ptr<T>(new T()); },
            [](T& store) { static_cast<BaseGamePrefsSecret&>(store).Init(""); });
    }

protected:
    BaseGamePrefsSecret() = default;
};

}  // namespace Common
