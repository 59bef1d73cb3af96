// cove-tables: the table step of the asset build, and the scrambling of other text assets.
//
//   cove-tables tables --src DIR --out DIR [--secrets FILE] [--quiet]
//       checks every table of DIR (see TableTool.h) and writes DIR/<Name>.json scrambled as
//       OUT/<Name>.txt; exits 1, naming the table and key, when any table fails.
//   cove-tables text --in FILE --out FILE [--json] [--secrets FILE]
//       scrambles one text asset (with --json it must be JSON).
//   cove-tables unscramble --in FILE [--out FILE] [--secrets FILE]
//       the readable text of a shipped asset (to standard output without --out).
//
// The key is the game's text key: from --secrets FILE, else as the game finds it (COVE_SECRETS),
// else the built-in one.

#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/FileUtil.h"
#include "src/Common/SecretsConfig.h"
#include "src/Common/Utils.h"
#include "tools/tables/TableTool.h"

namespace {

int Usage() {
    std::cerr << "usage: cove-tables tables --src DIR --out DIR [--secrets FILE] [--quiet]\n"
                 "       cove-tables text --in FILE --out FILE [--json] [--secrets FILE]\n"
                 "       cove-tables unscramble --in FILE [--out FILE] [--secrets FILE]\n";
    return 2;
}

int Fail(const std::vector<std::string>& problems) {
    for (const auto& p : problems) std::cerr << "cove-tables: " << p << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string mode = argv[1];
    std::map<std::string, std::string> options;
    bool json = false, quiet = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--json") {
            json = true;
        } else if (arg == "--quiet") {
            quiet = true;
        } else if ((arg == "--src" || arg == "--out" || arg == "--in" || arg == "--secrets") &&
                   i + 1 < argc) {
            options[arg] = argv[++i];
        } else {
            std::cerr << "cove-tables: unknown argument " << arg << "\n";
            return Usage();
        }
    }
    // Problems are reported by the tool itself; engine lines (a bad secrets file) go to stderr.
    engine::Log::SetEnabled(true);
    Common::SecretsConfig secrets =
        options.count("--secrets") ? Common::SecretsConfig::LoadFile(options["--secrets"])
                                   : Common::SecretsConfig::LoadFile(Common::SecretsConfig::SettingsFile());
    const std::string key = secrets.textKey;

    if (mode == "tables") {
        if (!options.count("--src") || !options.count("--out")) return Usage();
        auto result = tables::BuildTables(options["--src"], options["--out"], key);
        if (!result.ok) return Fail(result.problems);
        if (!quiet)
            std::cout << "cove-tables: " << result.outputs.size() << " tables checked, "
                      << result.written.size() << " written\n";
        return 0;
    }
    if (mode == "text") {
        if (!options.count("--in") || !options.count("--out")) return Usage();
        std::vector<std::string> problems;
        if (!tables::ScrambleFile(options["--in"], options["--out"], key, json, problems))
            return Fail(problems);
        return 0;
    }
    if (mode == "unscramble") {
        if (!options.count("--in")) return Usage();
        auto text = engine::FileUtil::ReadAllText(options["--in"]);
        if (!text) return Fail({options["--in"] + ": missing or unreadable"});
        const std::string plain = Common::Utils::TextDecrypt_str(*text, key);
        if (!options.count("--out")) {
            std::fwrite(plain.data(), 1, plain.size(), stdout);
            return 0;
        }
        if (!engine::FileUtil::WriteAllText(options["--out"], plain))
            return Fail({options["--out"] + ": can't write"});
        return 0;
    }
    return Usage();
}
