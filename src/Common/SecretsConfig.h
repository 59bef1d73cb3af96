#pragma once
// The three secrets of the game's stored data, in one setting: the AES key and IV of the
// encrypted preference entries and the text key that scrambles tables and other text assets.
// The defaults are the values every existing store and asset was written with; a settings file
// can replace them for a build that ships its own (the asset tool reads the same file, so the
// game and its assets always agree).
//
// The file is JSON, every member optional: {"aesKey": "...", "aesIv": "...", "textKey": "..."}.
// It is found through the environment variable COVE_SECRETS (a file path), else as
// "secrets.json" in the shipped data folder; without one the defaults hold. A value that can't
// serve (a key that isn't 32 bytes, an IV that doesn't decode to 16, an empty or non-ASCII text
// key) is logged, without the value, and its default kept. Secret values are never logged.

#include <filesystem>
#include <string>

#include "engine/util/Crypto.h"

namespace Common {

struct SecretsConfig {
    static constexpr const char* kDefaultAesKey = "Vq7LmR2xTz9KpB4wYc6NdH1sJf8GuE3a";
    /// Base64 with non-zero unused bits in its last symbol, so it is decoded leniently.
    static constexpr const char* kDefaultAesIv = "Hk4Rw9Zp2Lx7Qm5Tb8Vc1N==";
    static constexpr const char* kDefaultTextKey = "bevok";
    static constexpr const char* kFileName = "secrets.json";
    static constexpr const char* kEnvironmentVariable = "COVE_SECRETS";

    /// 32 characters; its UTF-8 bytes are the AES-256 key.
    std::string aesKey = kDefaultAesKey;
    /// Base64 of the 16-byte IV.
    std::string aesIv = kDefaultAesIv;
    /// Every 16-bit unit of a scrambled text is XORed with this key's unit at the same position
    /// modulo its length. ASCII only, so surrogate pairs stay pairs and scrambling is lossless.
    std::string textKey = kDefaultTextKey;

    [[nodiscard]] engine::Bytes KeyBytes() const { return engine::BytesOf(aesKey); }
    /// The decoded IV; empty only if the record was filled with an invalid one by hand.
    [[nodiscard]] engine::Bytes IvBytes() const;

    /// The program's setting, read on first use (COVE_SECRETS, else the data folder's file).
    [[nodiscard]] static const SecretsConfig& Get();
    /// Replaces the setting (tests; tools that were given a file). Registered with the
    /// singleton reset, which brings back the file's or the default values.
    static void Set(SecretsConfig config);
    /// The defaults, overridden member by member by the file; a missing file gives the defaults
    /// silently, an unreadable one with an error.
    [[nodiscard]] static SecretsConfig LoadFile(const std::filesystem::path& file);
    /// Where Get() looks: $COVE_SECRETS, else <dataPath>/secrets.json.
    [[nodiscard]] static std::filesystem::path SettingsFile();
};

}  // namespace Common
