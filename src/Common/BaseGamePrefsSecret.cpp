/*
 * Setters turn a value into text, which SetStringSecret encrypts, caches and writes; getters take
 * text from GetStringSecret, out of the cache or by decrypting the entry, and parse it. The cache
 * is keyed by the plain full name, the engine store by that name's MD5, so both must be derived
 * from the same FullName result. All traffic shares the cipher bytes prepared in the constructor,
 * and changing the key, the IV or a prefix cuts the store off from entries already written.
 */
#include "src/Common/BaseGamePrefsSecret.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PrefStore.h"
#include "engine/util/NumberText.h"
#include "src/Common/SecretsConfig.h"

namespace Common {
namespace {

// What PrefStore::GetString answers for an entry of another kind: no Base64 text holds it.
constexpr std::string_view kNotText = "\x01";

// Replaces every comma, so "1,5" becomes "1.5"; a text without commas comes back unchanged.
std::string CommaToPoint(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

}  // namespace

GamePrefsSecretCore::GamePrefsSecretCore() {
    const SecretsConfig& secrets = SecretsConfig::Get();
    m_KEY = secrets.aesKey;
    m_IV = secrets.aesIv;
    // Must follow the two assignments, because InitCrypto derives the cipher bytes from m_KEY and
    // m_IV.
    InitCrypto();
}

void GamePrefsSecretCore::InitCrypto() {
    // The two settings are read differently: the key is the bytes of its text as it stands, while
    // the IV is Base64 and is decoded first. An IV that doesn't decode leaves m_RgbIV empty.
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

std::string GamePrefsSecretCore::FullName(std::string_view name) const {
    std::string full = key;
    full += name;
    return full;
}

bool GamePrefsSecretCore::HasKey(std::string_view name) const {
    return engine::PlayerPrefs::HasKey(GetHash(name));
}

void GamePrefsSecretCore::SetStringSecret(const std::string& fullName, std::string text) {
    // Encrypting comes first because the next line moves the text into the cache and leaves
    // nothing dependable to encrypt.
    const std::string value = Encrypt(text);
    // Assignment, not emplace: it has to replace a default that an earlier read may have cached
    // under this name.
    _prefDict[fullName] = std::move(text);
    engine::PlayerPrefs::SetString(GetHash(fullName), value);
}

std::string GamePrefsSecretCore::GetStringSecret(const std::string& fullName, std::string defText) {
    // A hit ignores defText: if nothing is stored, GetInt("a", 5) caches "5", and a later
    // GetInt("a", 9) still gives 5.
    if (auto it = _prefDict.find(fullName); it != _prefDict.end()) return it->second;

    std::string result = std::move(defText);
    const std::string entry = GetHash(fullName);
    // Asking for existence first keeps an absent entry, which is normal and silent, apart from one
    // of the wrong kind, which is logged.
    if (engine::PlayerPrefs::HasKey(entry)) {
        const std::string stored = engine::PlayerPrefs::GetString(entry, kNotText);
        if (stored == kNotText) {
            engine::Log::Error("Prefs entry ", entry, " (", fullName,
                               ") is not a text entry; read as absent");
        } else if (auto plain = Decrypt(stored)) {
            result = std::move(*plain);
        } else {
            // Never written by this store: a damaged or foreign value. Left in place, so nothing is lost.
            engine::Log::Error("Prefs entry ", entry, " (", fullName,
                               ") is not whole blocks of valid Base64; read as absent");
        }
    }
    // Reached from the error branches too, so a bad entry is logged here once and then answered
    // from the cache with the default. The engine entry itself isn't touched.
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

int GamePrefsSecretCore::GetInt(std::string_view name, int def) {
    // The cache holds only text, so the default travels as text and is parsed back. If the name
    // holds "abc", parsing fails on each call, and each call logs and returns its own default.
    const std::string text = GetStringSecret(FullName(name), std::to_string(def));
    if (auto value = engine::ParseInt(text)) return *value;
    engine::Log::Error("int.TryParse:", name, ":", text);
    return def;
}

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
    // The comma is replaced after the cache lookup, so the cached text keeps its original form.
    const std::string text = CommaToPoint(GetStringSecret(FullName(name), engine::FormatDouble(def)));
    if (auto value = engine::ParseDouble(text)) return *value;
    engine::Log::Error("double.TryParse:", name, ":", text);
    return def;
}

bool GamePrefsSecretCore::GetBool(std::string_view name, bool def) {
    // Nothing is parsed or logged here: a text such as "true" or "01" simply reads as false.
    return GetStringSecret(FullName(name), def ? "1" : "0") == "1";
}

std::string GamePrefsSecretCore::GetString(std::string_view name, std::string_view def) {
    return GetStringSecret(FullName(name), std::string(def));
}

std::string GamePrefsSecretCore::GetObj(std::string_view name) {
    // An absent entry and a stored null object both come back as the empty text, so the caller
    // can't tell them apart.
    return GetStringSecret(FullName(name), std::string());
}

}  // namespace Common
