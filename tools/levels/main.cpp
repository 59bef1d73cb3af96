// cove-levels: builds, decodes and checks the card game's level files.
//
//   cove-levels --build SOURCES OUT [--report FILE] [--key KEY | --secrets FILE]
//       makes every level from SOURCES/settings.json (and the hand-made sources it names) and
//       writes the scrambled files OUT/Level_<n>.txt; files of higher numbers are removed.
//   cove-levels --print SOURCES LEVEL
//       prints one level as readable, unscrambled JSON.
//   cove-levels --decode FILE [--key KEY]
//       prints the unscrambled JSON of a level file.
//   cove-levels --encode JSON OUT [--key KEY]
//       checks a plain level JSON and writes it scrambled.
//   cove-levels --check DIR [--key KEY] [--deals N] [--settings FILE]
//       checks every Level_<n>.txt in DIR; exits 1 on any error.
//
// The key is the game's text key: --key KEY, else from --secrets FILE, else as the game finds
// its setting (COVE_SECRETS), else the built-in one.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tools/levels/Generator.h"
#include "tools/levels/LevelCheck.h"
#include "tools/levels/LevelSources.h"
#include "tools/levels/LevelText.h"
#include "tools/levels/Scramble.h"

namespace fs = std::filesystem;
using namespace levels;

namespace {

// Returns 2 so that callers can `return Usage()`, and so that a wrong command line differs from a
// failed run, which returns 1.
int Usage() {
    std::cerr << "usage:\n"
                 "  cove-levels --build SOURCES OUT [--report FILE] [--key KEY | --secrets FILE]\n"
                 "  cove-levels --print SOURCES LEVEL\n"
                 "  cove-levels --decode FILE [--key KEY]\n"
                 "  cove-levels --encode JSON OUT [--key KEY]\n"
                 "  cove-levels --check DIR [--key KEY] [--deals N] [--settings FILE]\n";
    return 2;
}

// Binary mode matters: translated line endings would change the text and shift every later
// character against the key. An empty file yields an empty string; nullopt means the file could
// not be opened.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Writes only when the content changed, so later build steps see unchanged files as such.
bool WriteFile(const fs::path& path, const std::string& text) {
    if (auto old = ReadFile(path); old && *old == text) return true;
    // Does not create folders, so the target's folder must exist already.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// Empty strings mean "not given", which works because the parser refuses empty values. After
// parsing, `key` holds the result of the whole key lookup.
struct Options {
    std::vector<std::string> positional;
    std::string key;
    std::string secrets;
    std::string report;
    std::string settings;
    // -1 stands for "not given", which keeps an explicit `--deals 0` distinct from leaving the
    // choice to the settings.
    int deals = -1;
};

// Options and positional arguments may be mixed in any order. The parser does not know the mode,
// so an option the mode has no use for is accepted and ignored. Nullopt leads to the usage text.
std::optional<Options> ParseOptions(int argc, char** argv, int first) {
    Options o;
    for (int i = first; i < argc; ++i) {
        const std::string a = argv[i];
        // Advances `i` as well, so the loop does not see the value again as a positional argument.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--key" || a == "--secrets" || a == "--report" || a == "--settings" || a == "--deals") {
            const char* v = value();
            if (!v || !*v) return std::nullopt;
            if (a == "--key") {
                o.key = v;
            } else if (a == "--secrets") {
                o.secrets = v;
            } else if (a == "--report") {
                o.report = v;
            } else if (a == "--settings") {
                o.settings = v;
            } else {
                // std::stoi throws both for text without a leading number and for a number too
                // large for int; either counts as wrong usage.
                try {
                    o.deals = std::stoi(v);
                } catch (const std::exception&) {
                    return std::nullopt;
                }
                if (o.deals < 0) return std::nullopt;
            }
        } else if (a.starts_with("--")) {
            return std::nullopt;
        } else {
            o.positional.push_back(a);
        }
    }
    // An explicit --key wins, and the secrets file is then not consulted.
    if (o.key.empty()) o.key = GameTextKey(o.secrets);
    return o;
}

std::optional<Settings> LoadSettings(const fs::path& file) {
    auto text = ReadFile(file);
    if (!text) {
        std::cerr << file.string() << ": cannot be read\n";
        return std::nullopt;
    }
    std::vector<std::string> errors;
    auto settings = ReadSettings(*text, errors);
    // Messages are printed whether or not settings come back; the caller decides by the returned
    // value alone.
    for (const auto& e : errors) std::cerr << file.string() << ": " << e << "\n";
    return settings;
}

// A level that fails is reported and skipped, so one run shows the problems of all levels; the
// failure count then makes the exit code 1.
int Build(const Options& o) {
    if (o.positional.size() != 2) return Usage();
    const fs::path sources = o.positional[0];
    const fs::path out = o.positional[1];
    auto settings = LoadSettings(sources / "settings.json");
    if (!settings) return 1;
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        std::cerr << out.string() << ": cannot create the folder: " << ec.message() << "\n";
        return 1;
    }
    const Generator generator(*settings, sources.string());
    std::vector<std::string> reportLines{ReportHeader()};
    std::map<std::string, int> kindLevels;
    int failures = 0;
    for (int level = 1; level <= settings->count; ++level) {
        std::vector<std::string> errors;
        auto made = generator.Make(level, errors);
        if (!made) {
            for (const auto& e : errors) std::cerr << "level " << level << ": " << e << "\n";
            ++failures;
            continue;
        }
        const std::string json = WriteLevelJson(made->data);
        // A key with characters beyond ASCII can turn a code unit into half of a surrogate pair,
        // which valid UTF-8 cannot carry. Such a loss shows up in the comparison below, before
        // anything is written.
        const std::string scrambled = ScrambleText(json, o.key);
        // What the game will read back must be what was made.
        if (ScrambleText(scrambled, o.key) != json) {
            std::cerr << LevelFileName(level) << ": the scrambled text does not read back\n";
            ++failures;
            continue;
        }
        if (!WriteFile(out / LevelFileName(level), scrambled)) {
            std::cerr << (out / LevelFileName(level)).string() << ": cannot be written\n";
            ++failures;
            continue;
        }
        reportLines.push_back(ReportLine(made->report));
        // Counts levels, not cards: "vine x2" adds one to "vine".
        for (const auto& s : made->report.specials) kindLevels[s.substr(0, s.find(' '))]++;
    }
    // Files beyond the level count are left-overs of an earlier, longer build.
    for (const auto& entry : fs::directory_iterator(out, ec)) {
        auto number = LevelFileNumber(entry.path().filename().string());
        // Only names that parse as level files are candidates, so other files in the folder stay.
        // A failed removal does not fail the build.
        if (number && *number > settings->count) fs::remove(entry.path(), ec);
    }
    if (!o.report.empty()) {
        std::string text;
        for (const auto& l : reportLines) text += l + "\n";
        text += "\nlevels with each special kind:";
        for (const auto& [kind, count] : kindLevels) text += " " + kind + " " + std::to_string(count);
        text += "\n";
        // A report that cannot be written is mentioned but leaves the exit code alone, since the
        // level files are the real result.
        if (!WriteFile(o.report, text)) std::cerr << o.report << ": cannot be written\n";
    }
    if (failures) {
        std::cerr << failures << " level(s) could not be made\n";
        return 1;
    }
    std::cout << settings->count << " levels written to " << out.string() << "\n";
    return 0;
}

// Uses the same generator as the build but writes no file and applies no key. Level numbers above
// the settings' count are not refused.
int Print(const Options& o) {
    if (o.positional.size() != 2) return Usage();
    auto settings = LoadSettings(fs::path(o.positional[0]) / "settings.json");
    if (!settings) return 1;
    int level = 0;
    try {
        level = std::stoi(o.positional[1]);
    } catch (const std::exception&) {
        return Usage();
    }
    if (level < 1) return Usage();
    std::vector<std::string> errors;
    auto made = Generator(*settings, o.positional[0]).Make(level, errors);
    // Messages appear even when the level was made, unlike in a build, which shows them only for
    // failed levels.
    for (const auto& e : errors) std::cerr << e << "\n";
    if (!made) return 1;
    // The report header and line follow the JSON on standard output, so the output as a whole is
    // not a JSON document.
    std::cout << WriteLevelJson(made->data, 1) << "\n"
              << ReportHeader() << "\n"
              << ReportLine(made->report) << "\n";
    return 0;
}

int Decode(const Options& o) {
    if (o.positional.size() != 1) return Usage();
    auto text = ReadFile(o.positional[0]);
    if (!text) {
        std::cerr << o.positional[0] << ": cannot be read\n";
        return 1;
    }
    // The same call that scrambles. The result is not checked, so a wrong key gives unreadable
    // text and still exit code 0.
    std::cout << ScrambleText(*text, o.key) << "\n";
    return 0;
}

// Adds to the caller's counters and does not reset them, so a check over many files can sum into
// one pair.
void Print(const std::string& file, const std::vector<Problem>& problems, int& errors, int& warnings) {
    for (const auto& p : problems) {
        std::cerr << file << ": " << (p.error ? "" : "warning: ") << p.text << "\n";
        (p.error ? errors : warnings)++;
    }
}

int Encode(const Options& o) {
    if (o.positional.size() != 2) return Usage();
    auto text = ReadFile(o.positional[0]);
    if (!text) {
        std::cerr << o.positional[0] << ": cannot be read\n";
        return 1;
    }
    int errors = 0, warnings = 0;
    // Runs with default check options, so --deals and --settings have no effect here. Warnings are
    // shown but do not stop the writing.
    Print(o.positional[0], CheckLevelText(*text, CheckOptions{}), errors, warnings);
    if (errors) return 1;
    // Scrambles the text exactly as read, without rebuilding the JSON, so its spacing survives a
    // later decode.
    if (!WriteFile(o.positional[1], ScrambleText(*text, o.key))) {
        std::cerr << o.positional[1] << ": cannot be written\n";
        return 1;
    }
    return 0;
}

int Check(const Options& o) {
    if (o.positional.size() != 1) return Usage();
    // Without --settings, the card size, table and deal count come from the defaults of Settings.
    Settings settings;
    if (!o.settings.empty()) {
        auto loaded = LoadSettings(o.settings);
        if (!loaded) return 1;
        settings = *loaded;
    }
    const fs::path dir = o.positional[0];
    std::error_code ec;
    // Keyed by number because a directory is listed in no particular order; the map gives
    // ascending checks and the highest number at its end.
    std::map<int, fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (auto number = LevelFileNumber(entry.path().filename().string());
            number && entry.is_regular_file())
            files[*number] = entry.path();
    // An unreadable folder gives an empty loop, so the error must be tested before the "no level
    // files" case.
    if (ec) {
        std::cerr << dir.string() << ": cannot be read: " << ec.message() << "\n";
        return 1;
    }
    int errors = 0, warnings = 0;
    if (files.empty()) {
        std::cerr << dir.string() << ": no level files\n";
        return 1;
    }
    // The game wraps level numbers over the file count, so the numbers must run 1 … n.
    for (int n = 1; n <= files.rbegin()->first; ++n) {
        if (!files.count(n)) {
            std::cerr << (dir / LevelFileName(n)).string() << ": missing\n";
            ++errors;
        }
    }
    for (const auto& [number, path] : files) {
        auto text = ReadFile(path);
        if (!text) {
            std::cerr << path.string() << ": cannot be read\n";
            ++errors;
            continue;
        }
        CheckOptions options;
        options.levelNumber = number;
        options.deals = o.deals >= 0 ? o.deals : settings.checkDeals;
        // The seed depends only on the level number, so repeated checks play the same deals. The
        // product wraps at 32 bits: level 1 gives 2654435761, level 2 gives 1013904226. The
        // multiplier is odd, so different numbers keep different seeds.
        options.seed = static_cast<uint32_t>(number) * 2654435761u;
        options.cardSize = settings.card;
        options.table = settings.table;
        Print(path.filename().string(), CheckLevelText(ScrambleText(*text, o.key), options), errors,
              warnings);
    }
    std::cout << files.size() << " level files checked: " << errors << " error(s), " << warnings
              << " warning(s)\n";
    // Warnings alone leave the exit code at 0.
    return errors ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    // The tool reports its own problems; engine lines (a bad secrets file) go to stderr too.
    engine::Log::SetEnabled(true);
    const std::string mode = argv[1];
    auto options = ParseOptions(argc, argv, 2);
    if (!options) return Usage();
    // Catches what the modes do not handle themselves, such as a filesystem error while a folder
    // is being listed, and turns it into exit code 1.
    try {
        if (mode == "--build") return Build(*options);
        if (mode == "--print") return Print(*options);
        if (mode == "--decode") return Decode(*options);
        if (mode == "--encode") return Encode(*options);
        if (mode == "--check") return Check(*options);
    } catch (const std::exception& e) {
        std::cerr << "cove-levels: " << e.what() << "\n";
        return 1;
    }
    // Reached only when the mode is none of the five.
    return Usage();
}
