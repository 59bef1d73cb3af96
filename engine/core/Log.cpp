/*
 * Holds the log's switch and its current sink as globals shared by the whole program. Write does
 * not test the switch itself; the level functions do so before they join their arguments.
 * LogCapture borrows both settings and puts them back when it ends.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
bool g_enabled = true;
bool g_keptOn = false;
Log::Sink g_sink;
}  // namespace

void Log::SetEnabled(bool enabled) {
    g_enabled = enabled || g_keptOn;
}
void Log::SetKeptOn(bool keptOn) {
    g_keptOn = keptOn;
    // Lifting the hold later leaves the log on until SetEnabled(false) is called.
    if (keptOn) g_enabled = true;
}
bool Log::IsEnabled() {
    return g_enabled;
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(g_sink);
    g_sink = std::move(sink);
    return previous;
}

void Log::Write(LogLevel level, std::string_view text) {
    if (g_sink) {
        g_sink(level, text);
        return;
    }
    const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
    // A string_view need not end in a zero byte, so its length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
}

LogCapture::LogCapture() : wasEnabled_(Log::IsEnabled()) {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
    Log::SetEnabled(true);
}

LogCapture::~LogCapture() {
    // The installed sink points to this object, so captures must end in reverse order of creation.
    Log::SetSink(std::move(previous_));
    Log::SetEnabled(wasEnabled_);
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& line : lines_)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (const auto& line : lines_)
        if (line.level == level) ++n;
    return n;
}

}  // namespace engine
