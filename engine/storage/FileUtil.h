#pragma once
// Files and folders as game code needs them. Nothing here throws: a failure is logged through
// engine::Log and reported by the return value (false, or an empty optional).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::FileUtil {

namespace fs = std::filesystem;

/// The whole file as text (bytes as stored, no newline translation); empty when it can't be read.
[[nodiscard]] std::optional<std::string> ReadAllText(const fs::path& path);
[[nodiscard]] std::optional<std::vector<uint8_t>> ReadAllBytes(const fs::path& path);

/// Replaces the file's content atomically: the data goes to a temporary file in the same folder,
/// which is flushed to disk and then renamed over the target, so a crash leaves either the old
/// file or the new one, never half of one. The folder must exist. False on failure (the old
/// file, if any, is then untouched).
bool WriteAllText(const fs::path& path, std::string_view text);
bool WriteAllBytes(const fs::path& path, std::span<const uint8_t> bytes);

/// True for an existing regular file (a folder is not a file).
[[nodiscard]] bool Exists(const fs::path& path);
[[nodiscard]] bool DirectoryExists(const fs::path& path);

/// Creates the folder and any missing parents. True when the folder exists afterwards.
bool CreateDirectory(const fs::path& path);
/// Removes a file. True when no file is there afterwards (a missing file is not an error);
/// refuses to remove a folder.
bool DeleteFile(const fs::path& path);
/// Removes a folder and everything in it. True when no folder is there afterwards;
/// refuses to remove a file.
bool DeleteDirectory(const fs::path& path);

/// Regular files directly inside the folder (not in subfolders), sorted by name. With an
/// extension, only names ending in it: "json" and ".json" both match "a.json" and
/// "b.prefab.json"; ".prefab.json" matches only the latter. Case-sensitive.
[[nodiscard]] std::vector<fs::path> ListFiles(const fs::path& folder, std::string_view extension = {});

/// Moves a file or folder; a file already at `to` is replaced. Falls back to copy and remove
/// when the two are on different file systems.
bool Move(const fs::path& from, const fs::path& to);

}  // namespace engine::FileUtil
