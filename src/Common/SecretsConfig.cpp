/*
 * Builds the settings by starting from the defaults and replacing each member whose value in the
 * file passes its own check, so one bad member doesn't discard the others. Get reads the file
 * once, when the singleton slot is first filled, and later calls return that same record. Set
 * writes into the same slot, so its values are what Get returns until the slot is reset.
 */
#include "src/Common/SecretsConfig.h"

#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/FileUtil.h"
#include "engine/util/Json.h"
#include "src/Common/Singleton.h"

namespace Common {
namespace {

bool IsUsableTextKey(const std::string& key) {
    if (key.empty()) return false;
    // The cast matters where char is signed: a byte such as 0xC3 would compare as negative and
    // pass for ASCII. A zero byte is refused too, since XOR with it leaves a unit unchanged.
    for (char c : key)
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\0') return false;
    return true;
}

// Reads one text member; a member of another type is reported and ignored.
std::optional<std::string> TextMember(const engine::Json& json, const char* name, const std::string& file) {
    auto it = json.find(name);
    if (it == json.end()) return std::nullopt;
    if (!it->is_string()) {
        engine::Log::Error("SecretsConfig: ", name, " in ", file,
                           " is not a text; the built-in value is kept");
        return std::nullopt;
    }
    return it->get<std::string>();
}

struct Holder {
    SecretsConfig config;
};

}  // namespace

engine::Bytes SecretsConfig::IvBytes() const {
    auto bytes = engine::Base64Decode(aesIv);
    // A failed decode and a wrong length both give an empty result, so a caller can test for empty
    // alone.
    return bytes && bytes->size() == engine::kAesBlockSize ? *bytes : engine::Bytes{};
}

std::filesystem::path SecretsConfig::SettingsFile() {
    // A variable set to an empty text counts as unset. A path given here is returned unchecked; if
    // no file is there, LoadFile gives the defaults and the data folder isn't tried.
    if (const char* env = std::getenv(kEnvironmentVariable); env && *env) return env;
    return std::filesystem::path(engine::Application::dataPath()) / kFileName;
}

SecretsConfig SecretsConfig::LoadFile(const std::filesystem::path& file) {
    SecretsConfig config;
    if (!engine::FileUtil::Exists(file)) return config;
    const std::string where = file.string();
    auto text = engine::FileUtil::ReadAllText(file);
    auto json = text ? engine::ParseJson(*text, where) : std::nullopt;
    if (!json || !json->is_object()) {
        engine::Log::Error("SecretsConfig: ", where, " is not a JSON object; the built-in values are kept");
        return config;
    }
    if (auto key = TextMember(*json, "aesKey", where)) {
        // The size counts UTF-8 bytes, not characters: 31 characters of which one takes two bytes
        // also make 32 and are accepted.
        if (key->size() == engine::kAes256KeySize)
            config.aesKey = *key;
        else
            engine::Log::Error("SecretsConfig: aesKey in ", where,
                               " is not 32 bytes; the built-in key is kept");
    }
    if (auto iv = TextMember(*json, "aesIv", where)) {
        auto bytes = engine::Base64Decode(*iv);
        // The decoded bytes serve for the check; the Base64 text itself is kept, and IvBytes
        // decodes it again on each call.
        if (bytes && bytes->size() == engine::kAesBlockSize)
            config.aesIv = *iv;
        else
            engine::Log::Error("SecretsConfig: aesIv in ", where,
                               " is not Base64 of 16 bytes; the built-in IV is kept");
    }
    if (auto key = TextMember(*json, "textKey", where)) {
        if (IsUsableTextKey(*key))
            config.textKey = *key;
        else
            engine::Log::Error("SecretsConfig: textKey in ", where,
                               " is empty or not ASCII; the built-in key is kept");
    }
    return config;
}

const SecretsConfig& SecretsConfig::Get() {
    return detail::SingletonSlot<Holder>::Get(
               [] { return std::make_unique<Holder>(Holder{LoadFile(SettingsFile())}); }, [](Holder&) {})
        .config;
}

void SecretsConfig::Set(SecretsConfig config) {
    // The maker here doesn't call LoadFile, so setting a value before the first Get never touches
    // the file. An existing holder is assigned in place, so references handed out by Get see the
    // new values.
    detail::SingletonSlot<Holder>::Get([] { return std::make_unique<Holder>(); }, [](Holder&) {}).config =
        std::move(config);
}

}  // namespace Common
