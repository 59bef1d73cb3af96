/*
 * Turns typed values into text, keeps that text in a per-store cache, and writes it encrypted
 * under a hashed name. The typed setters and getters are thin wrappers: setters meet in
 * SetStringSecret, getters in GetStringSecret. A set goes through the pending map first and leaves
 * it only when the surrounding batch reports that it was stored. Reads note unreadable values in
 * the damaged map, and the next write of that name moves them to a backup entry. A static list of
 * live stores lets one call retry them all.
 */
#include "src/Common/BaseGamePrefsSecret.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PrefStore.h"
#include "engine/util/NumberText.h"
#include "src/Common/SaveHealth.h"
#include "src/Common/SecretsConfig.h"

namespace Common {
namespace {

// What PrefStore::GetString answers for an entry of another kind: no Base64 text holds it.
constexpr std::string_view kNotText = "\x01";

// Where a damaged value is kept before its entry is written again.
constexpr std::string_view kBackupSuffix = ".bad";

// Replaces every comma, so the text must not contain group separators: "1,5" becomes "1.5", but
// "1,234" would become "1.234".
std::string CommaToPoint(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

std::vector<GamePrefsSecretCore*>& LiveStores() {
    // Never destroyed: the singleton stores are destroyed at exit after every function-local
    // static, and each one leaves this list then.
    static auto* stores = new std::vector<GamePrefsSecretCore*>();
    return *stores;
}

// The value of an entry that isn't a text entry, as text, for its backup.
std::string RawText(const std::string& entry) {
    // Two different defaults reveal the entry's kind. An int entry 7 answers 7 twice and gives
    // "int:7"; a stored -1 answers -1 twice and is still recognised. A float entry answers -1,
    // then -2, so it falls through to the float read.
    constexpr int kProbeA = -1, kProbeB = -2;
    const int a = engine::PlayerPrefs::GetInt(entry, kProbeA);
    if (a == engine::PlayerPrefs::GetInt(entry, kProbeB)) return "int:" + std::to_string(a);
    return "float:" + engine::FormatFloat(engine::PlayerPrefs::GetFloat(entry, 0.0f));
}

}  // namespace

// The key and IV texts must be set before InitCrypto, which reads both members. The prefix is
// still empty here, so typed accessors must wait until Init has run.
GamePrefsSecretCore::GamePrefsSecretCore() {
    const SecretsConfig& secrets = SecretsConfig::Get();
    m_KEY = secrets.aesKey;
    m_IV = secrets.aesIv;
    InitCrypto();
    LiveStores().push_back(this);
}

GamePrefsSecretCore::~GamePrefsSecretCore() {
    auto& stores = LiveStores();
    stores.erase(std::remove(stores.begin(), stores.end(), this), stores.end());
}

bool GamePrefsSecretCore::RetryAllPending() {
    bool allKept = true;
    // RetryPending stands left of && so that it runs for every store, even after an earlier one
    // has failed.
    for (GamePrefsSecretCore* store : LiveStores()) allKept = store->RetryPending() && allKept;
    return allKept;
}

bool GamePrefsSecretCore::RetryPending() {
    if (pending_.empty()) return true;
    engine::PrefBatch batch;
    // The empty name matches no setter's newest entry; outside a hooked batch the full loop writes
    // everything pending.
    WritePending({});
    // Commit must come first: the callback that clears pending_ runs when the batch ends, so
    // testing pending_ earlier would still find the old entries.
    return batch.Commit() && pending_.empty();
}

void GamePrefsSecretCore::InitCrypto() {
    // The key text is used as bytes without decoding, while the IV text is Base64; an IV that
    // doesn't decode becomes an empty one.
    m_Bytes = engine::BytesOf(m_KEY);
    m_RgbIV = engine::Base64Decode(m_IV).value_or(engine::Bytes{});
}

std::string GamePrefsSecretCore::GetHash(std::string_view text) {
    return engine::Md5Hex(text);
}

std::string GamePrefsSecretCore::Encrypt(std::string_view text) const {
    return engine::EncryptTextZeroPadded(m_Bytes, m_RgbIV, text);
}

std::optional<std::string> GamePrefsSecretCore::Decrypt(std::string_view text) const {
    return engine::DecryptTextZeroPadded(m_Bytes, m_RgbIV, text);
}

// There is no separator between prefix and name: "ab" + "c" and "a" + "bc" give the same entry, so
// prefixes must keep stores apart.
std::string GamePrefsSecretCore::FullName(std::string_view name) const {
    std::string full = key;
    full += name;
    return full;
}

bool GamePrefsSecretCore::HasKey(std::string_view name) const {
    return engine::PlayerPrefs::HasKey(GetHash(name));
}

void GamePrefsSecretCore::SetStringSecret(const std::string& fullName, std::string text) {
    // Encrypts before the next line moves the text away. A second set of the same name replaces
    // the pending entry, so only the newest value is retried.
    pending_[fullName] = Entry{GetHash(fullName), Encrypt(text)};
    _prefDict[fullName] = std::move(text);
    // A lone write is a batch of one, so the values still pending from a failed write go with it.
    engine::PrefBatch batch;
    WritePending(fullName);
}

void GamePrefsSecretCore::WritePending(const std::string& latest) {
    engine::PrefStore& store = engine::PlayerPrefs::Current();
    const auto write = [this](const std::string& fullName, const Entry& entry) {
        if (const auto bad = damaged_.find(fullName); bad != damaged_.end()) {
            std::string backup = entry.name + std::string(kBackupSuffix);
            // Looks for a free backup name, so an earlier backup is never overwritten: ".bad",
            // then ".bad2", ".bad3" and so on.
            for (int n = 2; engine::PlayerPrefs::HasKey(backup); ++n)
                backup = entry.name + std::string(kBackupSuffix) + std::to_string(n);
            if (engine::PlayerPrefs::SetString(backup, bad->second)) damaged_.erase(bad);
        }
        engine::PlayerPrefs::SetString(entry.name, entry.value);
    };
    // Setting A, B, then A again inside one outer batch hooks once, at the first A; the later
    // calls each write just their own entry.
    if (batchHooked_) {
        // Everything pending went into this batch when it began; only the newest is new.
        if (const auto it = pending_.find(latest); it != pending_.end()) write(it->first, it->second);
        return;
    }
    for (const auto& [fullName, entry] : pending_) write(fullName, entry);
    batchHooked_ = true;
    // Whatever is pending when the batch ends went into it: stored, it is no longer pending.
    store.WhenBatchEnds([this](bool stored) {
        // Reset on success and failure alike, so the next write starts with the full pending loop
        // and hooks its own batch.
        batchHooked_ = false;
        if (stored) {
            pending_.clear();
        } else {
            SaveHealth::ReportWriteFailed();
        }
    });
}

std::string GamePrefsSecretCore::GetStringSecret(const std::string& fullName, std::string defText) {
    if (auto it = _prefDict.find(fullName); it != _prefDict.end()) return it->second;

    std::string result = std::move(defText);
    const std::string entry = GetHash(fullName);
    if (engine::PlayerPrefs::HasKey(entry)) {
        // HasKey has already ruled out a missing entry, so getting the marker back means the entry
        // exists but isn't text.
        const std::string stored = engine::PlayerPrefs::GetString(entry, kNotText);
        // Never written by this store: a damaged or foreign value. It is copied aside before
        // the name is written again, so nothing is lost.
        if (stored == kNotText) {
            engine::Log::Error("Prefs entry ", entry, " (", fullName,
                               ") is not a text entry; the default is used and the value will be kept under ",
                               entry, kBackupSuffix);
            // Only remembered here; a read changes nothing in the engine store. WritePending makes
            // the copy.
            damaged_[fullName] = RawText(entry);
        } else if (auto plain = Decrypt(stored)) {
            result = std::move(*plain);
        } else {
            engine::Log::Error("Prefs entry ", entry, " (", fullName,
                               ") is not whole blocks of valid Base64; the default is used and the value "
                               "will be kept under ",
                               entry, kBackupSuffix);
            damaged_[fullName] = stored;
        }
    }
    // Caching the default also keeps a damaged entry from being read and logged again on the next
    // get.
    _prefDict.emplace(fullName, result);
    return result;
}

void GamePrefsSecretCore::SetInt(std::string_view name, int value) {
    SetStringSecret(FullName(name), std::to_string(value));
}

void GamePrefsSecretCore::SetLong(std::string_view name, int64_t value) {
    SetStringSecret(FullName(name), std::to_string(value));
}

void GamePrefsSecretCore::SetFloat(std::string_view name, float value) {
    SetStringSecret(FullName(name), engine::FormatFloat(value));
}

void GamePrefsSecretCore::SetDouble(std::string_view name, double value) {
    SetStringSecret(FullName(name), engine::FormatDouble(value));
}

void GamePrefsSecretCore::SetBool(std::string_view name, bool value) {
    SetStringSecret(FullName(name), value ? "1" : "0");
}

void GamePrefsSecretCore::SetString(std::string_view name, std::string_view value) {
    SetStringSecret(FullName(name), std::string(value));
}

// The default travels as text and is cached: GetInt(name, 5) on an absent entry makes a later
// GetInt(name, 9) return 5. Text that doesn't parse stays cached, so each call logs again and
// returns its own default.
int GamePrefsSecretCore::GetInt(std::string_view name, int def) {
    const std::string text = GetStringSecret(FullName(name), std::to_string(def));
    if (auto value = engine::ParseInt(text)) return *value;
    engine::Log::Error("int.TryParse:", name, ":", text);
    return def;
}

// Entries carry no type: 42 written by SetInt is the text "42" and reads here as 42.
int64_t GamePrefsSecretCore::GetLong(std::string_view name, int64_t def) {
    const std::string text = GetStringSecret(FullName(name), std::to_string(def));
    if (auto value = engine::ParseLong(text)) return *value;
    engine::Log::Error("long.TryParse:", name, ":", text);
    return def;
}

float GamePrefsSecretCore::GetFloat(std::string_view name, float def) {
    // A device with "," as decimal separator wrote "1,5"; every device reads it as 1.5.
    const std::string text = CommaToPoint(GetStringSecret(FullName(name), engine::FormatFloat(def)));
    if (auto value = engine::ParseFloatInvariant(text)) return *value;
    engine::Log::Error("float.TryParse:", name, ":", text);
    return def;
}

double GamePrefsSecretCore::GetDouble(std::string_view name, double def) {
    const std::string text = CommaToPoint(GetStringSecret(FullName(name), engine::FormatDouble(def)));
    if (auto value = engine::ParseDouble(text)) return *value;
    engine::Log::Error("double.TryParse:", name, ":", text);
    return def;
}

// Any other stored text, such as "true", reads as false without a log, even when the default is
// true.
bool GamePrefsSecretCore::GetBool(std::string_view name, bool def) {
    return GetStringSecret(FullName(name), def ? "1" : "0") == "1";
}

std::string GamePrefsSecretCore::GetString(std::string_view name, std::string_view def) {
    return GetStringSecret(FullName(name), std::string(def));
}

// An absent entry, a damaged one and a stored null object all give the empty text, so the caller
// must handle it before parsing.
std::string GamePrefsSecretCore::GetObj(std::string_view name) {
    return GetStringSecret(FullName(name), std::string());
}

}  // namespace Common
