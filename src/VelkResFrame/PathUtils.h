#pragma once
// File-system helpers for tooling around the bundle folders (nothing in the game calls them).
// Paths are texts with "/" separators once normalised; listings are sorted by name so their
// order doesn't depend on the file system. A folder that is missing or unreadable lists nothing.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace VelkResFrame::Mgr {

class PathUtils {
public:
    PathUtils() = delete;

    /// Every "\" made "/".
    [[nodiscard]] static std::string NormalizePath(std::string_view path);
    /// `text` with its first `oldValue` replaced; unchanged when `oldValue` is absent or empty.
    [[nodiscard]] static std::string ReplaceFirst(std::string_view text, std::string_view oldValue,
                                                  std::string_view newValue);
    /// The normalised path with the first root + "/" taken out.
    [[nodiscard]] static std::string GetAssetBundleNameWithPath(std::string_view path, std::string_view root);

    /// Every file below the folder, those of subfolders before the folder's own, ".meta" files left out.
    [[nodiscard]] static std::vector<std::filesystem::path> GetFiles(const std::string& path);
    /// The same as normalised full paths.
    [[nodiscard]] static std::vector<std::string> GetFilesPath(const std::string& path);
    /// The names of the folder's direct subfolders.
    [[nodiscard]] static std::vector<std::string> GetFolderPath(const std::string& path);
    /// Normalised full paths of the folder's own files whose name holds a "." (".meta" left out).
    [[nodiscard]] static std::vector<std::string> GetFilePath(const std::string& path);

    /// Creates the folder of the file when missing; false when it can't be made.
    static bool CreateFolderByFilePath(const std::string& path);
    /// Creates the folder when missing; false when it can't be made.
    static bool CreateFolder(const std::string& path);

    /// The normalised path with the first `root` replaced by "Assets".
    [[nodiscard]] static std::string GetRelativePath(std::string_view fullPath, std::string_view root);
    /// `root` without its first "Assets", then the normalised relative path.
    [[nodiscard]] static std::string GetAbsolutelyPath(std::string_view relativePath, std::string_view root);

    /// Logs "外部路径 " + path, creates the folder and writes the bytes; false (logged) on failure.
    static bool WriteFile(const std::string& path, std::span<const unsigned char> bytes);
};

}  // namespace VelkResFrame::Mgr
