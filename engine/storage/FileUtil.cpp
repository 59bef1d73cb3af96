/*
 * Reads and replaces whole files through POSIX descriptors, and does the folder work through
 * std::filesystem. Both readers share one loop that fills a string or a byte vector, and both
 * writers share one path: write a temporary, flush it, rename it over the target, then flush the
 * folder. The filesystem calls use the overloads that take an error_code, so their failures come
 * back as values to log or return. The one piece of shared state is an atomic counter that keeps
 * temporary names apart.
 */
#include "engine/storage/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>

#include "engine/core/Log.h"

namespace engine::FileUtil {
namespace {

std::string ErrnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// Reads everything from the file into `out` (a std::string or std::vector<uint8_t>).
template <class Buffer>
bool ReadInto(const fs::path& path, Buffer& out) {
    // Opening a folder read-only can succeed, which is why the type is checked on the descriptor
    // afterwards.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Log::Warning("FileUtil: cannot read ", path.string(), ": ", ErrnoText(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        Log::Warning("FileUtil: cannot read ", path.string(), ": it is a folder");
        return false;
    }
    // The size only saves reallocations; the loop below decides how much is read.
    if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    // Read to the end rather than trusting the size: the file may grow or report 0 (/proc).
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            // close may change errno, so the reason for the failure is kept first. `out` may hold
            // part of the file here; the callers drop it and return nullopt.
            const int err = errno;
            ::close(fd);
            Log::Warning("FileUtil: cannot read ", path.string(), ": ", ErrnoText(err));
            return false;
        }
        if (n == 0) break;
        out.insert(out.end(), chunk, chunk + n);
    }
    ::close(fd);
    return true;
}

// write may accept fewer bytes than asked: of 100 bytes, a return of 60 moves `data` on by 60 and
// leaves 40 for the next round. On false, errno still holds the reason, which the caller reads.
bool WriteFully(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Without this the rename itself may be lost on power failure, though never half-applied.
void SyncFolder(const fs::path& folder) {
    // A bare name such as "a.json" has an empty parent path, which open would reject, so "."
    // stands in for it. Failures are ignored: the rename has already happened by then.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool WriteAtomically(const fs::path& path, const uint8_t* data, size_t size) {
    // The process id separates processes and the counter separates calls within one: "a.json" in
    // process 42 with the counter at 3 gives ".a.json.tmp-42-3".
    static std::atomic<unsigned> counter{0};
    const fs::path folder = path.parent_path();
    // Hidden and unique, so a reader listing the folder by extension never picks it up and two
    // writers of the same file never share a temporary.
    const fs::path temp = folder / ("." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) +
                                    "-" + std::to_string(counter.fetch_add(1)));

    // O_EXCL makes the open fail rather than reuse an existing file of that name. The result is a
    // new file, so its mode comes from 0666 and the umask, not from the file it replaces.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        Log::Error("FileUtil: cannot write ", path.string(), ": ", ErrnoText(errno));
        return false;
    }
    // The flush must come before the rename, or a crash could leave the new name pointing at data
    // that never reached the disk.
    bool ok = WriteFully(fd, data, size) && ::fsync(fd) == 0;
    int err = ok ? 0 : errno;
    // close can report a delayed write error, so it counts as a failure too, but it doesn't
    // replace an earlier one in `err`.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    std::error_code ec;
    if (ok) {
        fs::rename(temp, path, ec);
        if (!ec) {
            SyncFolder(folder);
            return true;
        }
        Log::Error("FileUtil: cannot write ", path.string(), ": ", ec.message());
    } else {
        Log::Error("FileUtil: cannot write ", path.string(), ": ", ErrnoText(err));
    }
    // Reached only on failure; the target hasn't been replaced, and just the temporary is cleared
    // away.
    fs::remove(temp, ec);
    return false;
}

}  // namespace

std::optional<std::string> ReadAllText(const fs::path& path) {
    std::string text;
    // An empty file gives an empty string, which differs from nullopt.
    if (!ReadInto(path, text)) return std::nullopt;
    return text;
}

std::optional<std::vector<uint8_t>> ReadAllBytes(const fs::path& path) {
    std::vector<uint8_t> bytes;
    if (!ReadInto(path, bytes)) return std::nullopt;
    return bytes;
}

bool WriteAllText(const fs::path& path, std::string_view text) {
    return WriteAtomically(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

bool WriteAllBytes(const fs::path& path, std::span<const uint8_t> bytes) {
    return WriteAtomically(path, bytes.data(), bytes.size());
}

bool Exists(const fs::path& path) {
    // An error while querying reads as false and isn't logged.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool DirectoryExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool CreateDirectory(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // The first error short-circuits the second check, so `ec` still holds it for the message.
    if (ec || !fs::is_directory(path, ec)) {
        Log::Error("FileUtil: cannot create folder ", path.string(), ": ",
                   ec ? ec.message() : std::string("a file is in the way"));
        return false;
    }
    return true;
}

bool DeleteFile(const fs::path& path) {
    std::error_code ec;
    // symlink_status looks at a link itself, not its target: a link to a folder is removed here as
    // a file, and a dangling link still counts as existing.
    const fs::file_status st = fs::symlink_status(path, ec);
    if (!fs::exists(st)) return true;
    if (fs::is_directory(st)) {
        Log::Error("FileUtil: not deleting ", path.string(), ": it is a folder");
        return false;
    }
    // remove also returns false without an error when the file has vanished since the check, which
    // counts as success.
    if (!fs::remove(path, ec) && ec) {
        Log::Error("FileUtil: cannot delete ", path.string(), ": ", ec.message());
        return false;
    }
    return true;
}

bool DeleteDirectory(const fs::path& path) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(path, ec);
    if (!fs::exists(st)) return true;
    if (!fs::is_directory(st)) {
        Log::Error("FileUtil: not deleting ", path.string(), ": it is not a folder");
        return false;
    }
    fs::remove_all(path, ec);
    if (ec) {
        Log::Error("FileUtil: cannot delete folder ", path.string(), ": ", ec.message());
        return false;
    }
    return true;
}

std::vector<fs::path> ListFiles(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    std::string suffix;
    if (!extension.empty()) {
        // The added dot keeps "json" from matching a name like "ajson".
        if (extension.front() != '.') suffix = ".";
        suffix += extension;
    }
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        Log::Warning("FileUtil: cannot list ", folder.string(), ": ", ec.message());
        return files;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) {
            Log::Warning("FileUtil: listing ", folder.string(), " stopped: ", ec.message());
            break;
        }
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        // The end of the whole name is compared because path::extension gives only ".json" for
        // "b.prefab.json", so ".prefab.json" could never match.
        if (!suffix.empty() && !it->path().filename().string().ends_with(suffix)) continue;
        files.push_back(it->path());
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

bool Move(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return true;
    // rename can't cross file systems; other errors go straight to the log below.
    if (ec == std::errc::cross_device_link) {
        std::error_code copyEc;
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, copyEc);
        if (!copyEc) {
            // The source goes only after the whole copy has succeeded. If this removal fails, Move
            // returns false although the copy is already at `to`.
            fs::remove_all(from, copyEc);
            if (!copyEc) return true;
        }
        ec = copyEc;
    }
    Log::Error("FileUtil: cannot move ", from.string(), " to ", to.string(), ": ", ec.message());
    return false;
}

}  // namespace engine::FileUtil
