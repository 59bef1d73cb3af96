#pragma once
// The program's log destination: every line goes to a file (appended; when it grows past
// maxBytes it is renamed to "<name>.1", replacing an older one, and a new file starts), and the
// terminal (standard error) gets errors only, or every line when echoAll is set. Install makes it
// the log's sink; a test's LogCapture still takes over while it lives.
//
// A file that can't be opened is reported once on the terminal and the lines go there alone.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

class LogFile {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 2u * 1024u * 1024u;

    LogFile(std::filesystem::path path, bool echoAll, std::uintmax_t maxBytes = kDefaultMaxBytes);
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    void Write(LogLevel level, std::string_view text);
    [[nodiscard]] bool IsOpen() const { return out_.is_open(); }
    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

    /// Makes a LogFile the log's sink for the rest of the run (replacing an earlier one).
    static void Install(std::filesystem::path path, bool echoAll, std::uintmax_t maxBytes = kDefaultMaxBytes);

private:
    void OpenFile();
    void Rotate();

    std::filesystem::path path_;
    bool echoAll_;
    std::uintmax_t maxBytes_;
    std::uintmax_t size_ = 0;
    std::ofstream out_;
};

}  // namespace engine
