#pragma once
// Command-line options of the program.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cove {

struct Options {
    std::string dataDir;       // --data-dir; empty: $XDG_DATA_HOME/cove or ~/.local/share/cove
    std::string assetsDir;     // --assets; empty: the data folder next to the program
    std::string platformFile;  // --platform
    std::string scriptFile;    // --script
    std::string screenshot;    // --screenshot
    std::string scene;         // --scene
    bool headless = false;
    bool control = false;
    bool keepLog = false;
    bool help = false;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::optional<uint32_t> seed;  // --seed: the game's random stream, so deals repeat
    int width = 540;
    int height = 960;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the arguments were good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace cove
