// cove-fooddish: the asset step that writes the ingredient-to-dish index.
//
//   cove-fooddish --tables DIR --out FILE [--secrets FILE]
//       reads DIR/TBL_Foodstuff.json, DIR/TBL_Dish.json and DIR/TBL_Recipe.json, checks them
//       against each other and writes the index scrambled with the game's text key to FILE
//       (untouched when its content is the same); exits 1 naming every problem.

#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/FileUtil.h"
#include "src/Common/SecretsConfig.h"
#include "tools/fooddish/FoodDishTool.h"
#include "tools/tables/TableTool.h"

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
    if (!options.count("--tables") || !options.count("--out") || argc % 2 == 0) {
        std::cerr << "usage: cove-fooddish --tables DIR --out FILE [--secrets FILE]\n";
        return 2;
    }
    engine::Log::SetEnabled(true);
    const std::filesystem::path dir = options["--tables"];
    const auto read = [&](const char* name) {
        return engine::FileUtil::ReadAllText(dir / (std::string(name) + ".json")).value_or("");
    };
    // The rules log what they try; the tool reports only problems.
    engine::Log::SetEnabled(false);
    const auto result = fooddish::BuildIndex(read("TBL_Foodstuff"), read("TBL_Dish"), read("TBL_Recipe"));
    engine::Log::SetEnabled(true);
    if (!result.ok) {
        for (const auto& p : result.problems) std::cerr << "cove-fooddish: " << p << "\n";
        return 1;
    }
    Common::SecretsConfig secrets =
        options.count("--secrets") ? Common::SecretsConfig::LoadFile(options["--secrets"])
                                   : Common::SecretsConfig::LoadFile(Common::SecretsConfig::SettingsFile());
    const std::string shipped = tables::ScrambleForShipping(result.json, secrets.textKey);
    const std::filesystem::path out = options["--out"];
    if (std::filesystem::exists(out) && engine::FileUtil::ReadAllText(out).value_or("") == shipped) return 0;
    std::filesystem::create_directories(out.parent_path());
    if (!engine::FileUtil::WriteAllText(out, shipped)) {
        std::cerr << "cove-fooddish: can't write " << out << "\n";
        return 1;
    }
    return 0;
}
