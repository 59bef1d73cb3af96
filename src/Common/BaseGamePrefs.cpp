/*
 * Every accessor builds its entry name with FullName and goes straight to PlayerPrefs, so the
 * prefix is the only state held here and changing it redirects all later calls to other entries.
 * Bools are carried as integers and longs as decimal text, and their getters undo that mapping.
 */
#include "src/Common/BaseGamePrefs.h"

#include "engine/core/Log.h"
#include "engine/storage/PrefStore.h"
#include "engine/util/NumberText.h"

namespace Common {

using engine::PlayerPrefs;

std::string GamePrefsPlainCore::FullName(std::string_view name) const {
    std::string full = key;
    full += name;
    return full;
}

void GamePrefsPlainCore::SetInt(std::string_view name, int value) {
    PlayerPrefs::SetInt(FullName(name), value);
}

int GamePrefsPlainCore::GetInt(std::string_view name, int def) const {
    return PlayerPrefs::GetInt(FullName(name), def);
}

void GamePrefsPlainCore::SetFloat(std::string_view name, float value) {
    PlayerPrefs::SetFloat(FullName(name), value);
}

float GamePrefsPlainCore::GetFloat(std::string_view name, float def) const {
    return PlayerPrefs::GetFloat(FullName(name), def);
}

void GamePrefsPlainCore::SetString(std::string_view name, std::string_view value) {
    PlayerPrefs::SetString(FullName(name), value);
}

std::string GamePrefsPlainCore::GetString(std::string_view name, std::string_view def) const {
    return PlayerPrefs::GetString(FullName(name), def);
}

void GamePrefsPlainCore::SetBool(std::string_view name, bool value) {
    PlayerPrefs::SetInt(FullName(name), value ? 1 : 0);
}

bool GamePrefsPlainCore::GetBool(std::string_view name, bool def) const {
    // The default takes the same 1/0 mapping, so an absent entry gives it back; a stored 2 reads
    // as false even when the default is true.
    return PlayerPrefs::GetInt(FullName(name), def ? 1 : 0) == 1;
}

void GamePrefsPlainCore::SetLong(std::string_view name, int64_t value) {
    // The store's integer entries take an int, so a value such as 5000000000 goes in as text.
    PlayerPrefs::SetString(FullName(name), std::to_string(value));
}

int64_t GamePrefsPlainCore::GetLong(std::string_view name, int64_t def) const {
    // Passing the default as text lets an absent entry take the same parsing path as a stored one.
    const std::string text = PlayerPrefs::GetString(FullName(name), std::to_string(def));
    if (auto value = engine::ParseLong(text)) return *value;
    engine::Log::Error("long.TryParse:", name, ":", text);
    return def;
}

std::string GamePrefsPlainCore::GetObj(std::string_view name) const {
    return PlayerPrefs::GetString(FullName(name), "");
}

}  // namespace Common
