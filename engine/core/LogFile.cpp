/*
 * Sends each log line to a size-limited file and, depending on its level, to standard error.
 * Install hands the log a sink that owns the LogFile and calls Write, which decides on the
 * terminal copy first and then appends to the file. The running size_ decides when Rotate moves
 * the full file aside and OpenFile starts again.
 */
#include "engine/core/LogFile.h"

#include <cstdio>
#include <system_error>

namespace engine {

namespace {

const char* Tag(LogLevel level) {
    return level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
}

}  // namespace

LogFile::LogFile(std::filesystem::path path, bool echoAll, std::uintmax_t maxBytes)
    : path_(std::move(path)), echoAll_(echoAll), maxBytes_(maxBytes) {
    OpenFile();
}

void LogFile::OpenFile() {
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    out_.open(path_, std::ios::app | std::ios::binary);
    if (!out_) {
        std::fprintf(stderr, "[error] the log file %s could not be opened; logging to the terminal\n",
                     path_.string().c_str());
        return;
    }
    // Appending to a file from an earlier run counts its existing bytes towards the limit.
    size_ = std::filesystem::exists(path_, ec) ? std::filesystem::file_size(path_, ec) : 0;
    if (ec) size_ = 0;
}

void LogFile::Rotate() {
    out_.close();
    std::error_code ec;
    std::filesystem::path old = path_;
    old += ".1";
    std::filesystem::remove(old, ec);
    std::filesystem::rename(path_, old, ec);
    // Rename refused (another process holds it): start over in place rather than grow forever.
    if (ec) std::filesystem::remove(path_, ec);
    OpenFile();
}

void LogFile::Write(LogLevel level, std::string_view text) {
    const bool toTerminal = echoAll_ || level == LogLevel::Error || !out_.is_open();
    // The precision argument bounds the print, since a string_view need not end in a null.
    if (toTerminal)
        std::fprintf(stderr, "[%s] %.*s\n", Tag(level), static_cast<int>(text.size()), text.data());
    if (!out_.is_open()) return;
    const std::string_view tag = Tag(level);
    // The 4 covers two brackets, a space and the newline: "[info] hi\n" is 4 + 2 + 4 = 10 bytes.
    const std::uintmax_t lineBytes = tag.size() + text.size() + 4;  // "[tag] text\n"
    // An empty file takes even a line longer than maxBytes_, so an oversized line can't cause a
    // rotation on its own.
    if (size_ > 0 && size_ + lineBytes > maxBytes_) Rotate();
    if (!out_.is_open()) return;
    out_ << '[' << tag << "] " << text << '\n';
    out_.flush();
    size_ += lineBytes;
}

void LogFile::Install(std::filesystem::path path, bool echoAll, std::uintmax_t maxBytes) {
    auto file = std::make_shared<LogFile>(std::move(path), echoAll, maxBytes);
    Log::SetSink([file](LogLevel level, std::string_view text) { file->Write(level, text); });
}

}  // namespace engine
