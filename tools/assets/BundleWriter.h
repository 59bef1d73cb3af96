#pragma once
// Making the shipped asset bundles: which folders (assets/bundles.json), what their files are
// called, and writing one zip per folder.
//
// bundles.json:
//   {"into": "Android/res",                       folder under StreamingAssets (this default)
//    "bundles": ["Img/CardTex", {"folder": "Level/VelkLevel/Encrypt"}]}
//
// A folder's bundle is named by its path with every "/" made "_", in lower case
// ("Level/VelkLevel/Encrypt" → "level_velklevel_encrypt"), as the game's loader opens it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assetc {

struct BundleConfig {
    std::string into = "Android/res";
    std::vector<std::string> folders;  // Resources folders, in file order
};

/// nullopt when the text is no valid list; every problem is appended to `errors`.
[[nodiscard]] std::optional<BundleConfig> ParseBundleConfig(std::string_view text,
                                                            std::vector<std::string>& errors);

/// The shipped file name of a folder's bundle.
[[nodiscard]] std::string ShippedBundleName(std::string_view folder);

/// Zips every file under `folder` (names relative to it, in sorted order, with one fixed time
/// stamp, so the same files give the same bytes) into `out`. The file is replaced only when its
/// bytes change, so later build steps see no new time stamp for nothing. Hidden files (a name
/// starting with '.') are left out. False with `error` set when the folder is missing or empty or
/// a file can't be read or written.
bool WriteBundle(const std::filesystem::path& folder, const std::filesystem::path& out, std::string& error,
                 bool* changed = nullptr);

}  // namespace assetc
