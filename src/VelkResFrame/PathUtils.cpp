/*
 * Lists folders, rewrites paths as text and writes files. The listings share ListFolder, which
 * splits one folder into sorted files and subfolders; CollectFiles recurses over it, while
 * GetFolderPath and GetFilePath stay on one level. The path conversions are plain text
 * replacements on "/"-separated strings and never look at the disk. Writing first makes the parent
 * folders and reports failure by its result and a log line.
 */
#include "src/VelkResFrame/PathUtils.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace VelkResFrame::Mgr {

namespace fs = std::filesystem;

namespace {

bool IsMeta(const fs::path& file) {
    return file.extension() == ".meta";
}

// The folder's own regular files and its subfolders, each sorted by name.
void ListFolder(const fs::path& folder, std::vector<fs::path>& files, std::vector<fs::path>& folders) {
    // An error ends the walk without a log line: a folder that is missing or can't be opened gives
    // two empty lists. The type tests follow links, so a link to a folder counts as a folder.
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_directory(typeError))
            folders.push_back(it->path());
        else if (it->is_regular_file(typeError))
            files.push_back(it->path());
    }
    // The directory iterator promises no order; sorting makes the results repeatable.
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
}

void CollectFiles(const fs::path& folder, std::vector<fs::path>& out, int depth) {
    // Links can make a folder its own descendant: the depth bounds the walk.
    if (depth > 64) return;
    std::vector<fs::path> files, folders;
    ListFolder(folder, files, folders);
    // Subfolders come before the folder's own files: with "z/x.txt" and "a.txt", "z/x.txt" is
    // listed first.
    for (const auto& sub : folders) CollectFiles(sub, out, depth + 1);
    for (const auto& file : files)
        if (!IsMeta(file)) out.push_back(file);
}

}  // namespace

std::string PathUtils::NormalizePath(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string PathUtils::ReplaceFirst(std::string_view text, std::string_view oldValue,
                                    std::string_view newValue) {
    std::string out(text);
    // An empty text would be found at position 0, and newValue would be put in front.
    if (oldValue.empty()) return out;
    const size_t at = out.find(oldValue);
    if (at != std::string::npos) out.replace(at, oldValue.size(), newValue);
    return out;
}

std::string PathUtils::GetAssetBundleNameWithPath(std::string_view path, std::string_view root) {
    return ReplaceFirst(NormalizePath(path), NormalizePath(root) + "/", "");
}

std::vector<fs::path> PathUtils::GetFiles(const std::string& path) {
    std::vector<fs::path> out;
    CollectFiles(path, out, 0);
    return out;
}

std::vector<std::string> PathUtils::GetFilesPath(const std::string& path) {
    std::vector<std::string> out;
    for (const auto& file : GetFiles(path)) out.push_back(NormalizePath(file.string()));
    return out;
}

std::vector<std::string> PathUtils::GetFolderPath(const std::string& path) {
    std::vector<fs::path> files, folders;
    ListFolder(path, files, folders);
    std::vector<std::string> names;
    for (const auto& folder : folders) names.push_back(folder.filename().string());
    return names;
}

std::vector<std::string> PathUtils::GetFilePath(const std::string& path) {
    std::vector<fs::path> files, folders;
    ListFolder(path, files, folders);
    std::vector<std::string> out;
    for (const auto& file : files)
        if (file.filename().string().find('.') != std::string::npos && !IsMeta(file))
            out.push_back(NormalizePath(file.string()));
    return out;
}

bool PathUtils::CreateFolderByFilePath(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    // A bare file name has no parent to make and counts as success.
    return parent.empty() || CreateFolder(parent.string());
}

bool PathUtils::CreateFolder(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return true;
    fs::create_directories(path, ec);
    if (ec) engine::Log::Error("PathUtils: cannot create ", path, ": ", ec.message());
    return !ec;
}

std::string PathUtils::GetRelativePath(std::string_view fullPath, std::string_view root) {
    // The root is the Assets folder itself: under "D:/Game/Assets", "D:/Game/Assets/ui/a.png"
    // becomes "Assets/ui/a.png".
    return ReplaceFirst(NormalizePath(fullPath), NormalizePath(root), "Assets");
}

std::string PathUtils::GetAbsolutelyPath(std::string_view relativePath, std::string_view root) {
    // The way back: root "D:/Game/Assets" shrinks to "D:/Game/", and "Assets/ui/a.png" is
    // appended. Only the relative part has its backslashes turned.
    return ReplaceFirst(root, "Assets", "") + NormalizePath(relativePath);
}

bool PathUtils::WriteFile(const std::string& path, std::span<const unsigned char> bytes) {
    engine::Log::Info("外部路径 ", path);
    if (!CreateFolderByFilePath(path)) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the check, because buffered bytes could otherwise fail only at close, after
    // ok was read. A file that didn't open shows up in the same check.
    out.flush();
    const bool ok = out.good();
    out.close();
    if (!ok) engine::Log::Error("PathUtils: cannot write ", path);
    return ok;
}

}  // namespace VelkResFrame::Mgr
