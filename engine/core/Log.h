#pragma once
// The engine log: information, warning and error lines to standard error, a switch that turns
// all of it off, and a sink that tests use to capture what was written.

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    template <class... Args>
    static void Info(const Args&... args) {
        if (IsEnabled()) Write(LogLevel::Info, Join(args...));
    }
    template <class... Args>
    static void Warning(const Args&... args) {
        if (IsEnabled()) Write(LogLevel::Warning, Join(args...));
    }
    template <class... Args>
    static void Error(const Args&... args) {
        if (IsEnabled()) Write(LogLevel::Error, Join(args...));
    }

    /// Start-up switches the log off right after its first platform message; --log keeps it on.
    static void SetEnabled(bool enabled);
    /// While kept on, SetEnabled(false) is ignored (the program's --log).
    static void SetKeptOn(bool keptOn);
    [[nodiscard]] static bool IsEnabled();
    /// When set, lines go to the sink instead of standard error. Returns the previous sink.
    static Sink SetSink(Sink sink);

    static void Write(LogLevel level, std::string_view text);

private:
    template <class... Args>
    static std::string Join(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }
};

/// Captures every log line while it lives (and forces the log on); for tests.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<Line>& Lines() const { return lines_; }
    /// True when some line contains the text.
    [[nodiscard]] bool Contains(std::string_view text) const;
    [[nodiscard]] size_t Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
    bool wasEnabled_;
};

}  // namespace engine
