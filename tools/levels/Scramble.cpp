/*
 * Passes scrambling and key lookup on to the game's own functions, so the tool and the game treat
 * text alike.
 */
#include "tools/levels/Scramble.h"

#include "src/Common/SecretsConfig.h"
#include "src/Common/Utils.h"

namespace levels {

static_assert(kDefaultTextKey == Common::SecretsConfig::kDefaultTextKey,
              "the tool and the game must share one key");

std::string ScrambleText(std::string_view utf8, std::string_view key) {
    return Common::Utils::TextDecrypt_str(utf8, key);
}

std::string GameTextKey(const std::string& secretsFile) {
    // An empty path means the settings file that the game itself would use.
    const auto file =
        secretsFile.empty() ? Common::SecretsConfig::SettingsFile() : std::filesystem::path(secretsFile);
    return Common::SecretsConfig::LoadFile(file).textKey;
}

}  // namespace levels
