#pragma once
// The table step of the asset build: checks every readable table of a source folder and writes
// its scrambled form into the shipped folder, with the game's own scrambling and text key, so
// what the game unscrambles is exactly what was authored.
//
// A source folder holds one <TableName>.json per table (a JSON array of row objects) and
// "tables.json", which says for each table which row field makes its Only_Key:
//
//   { "DataGameCfg": { "key": "id", "type": "int" },
//     "TBL_Language": { "key": "Key", "type": "text" } }
//
// An "int" key is a whole JSON number in the 32-bit range and gives its decimal text; a "text"
// key is a JSON string. A table is refused when it isn't valid UTF-8 JSON, isn't an array of
// objects, lacks its key field or has a key of the wrong type, or repeats an Only_Key; a table
// without a description, or a description without a table, is refused too. Problems name the
// table (and the key); nothing is written unless every table passes.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tables {

namespace fs = std::filesystem;

inline constexpr const char* kDescriptionFile = "tables.json";

struct KeySpec {
    enum class Type { Int, Text };
    std::string field;
    Type type = Type::Int;
};

/// Table name → key description; nullopt with problems when the description is unusable.
[[nodiscard]] std::optional<std::map<std::string, KeySpec>> ParseDescription(
    std::string_view text, std::vector<std::string>& problems);

/// Checks one readable table; every problem found is appended, each naming the table.
/// True when there was none.
bool CheckTable(std::string_view tableName, std::string_view text, const KeySpec& spec,
                std::vector<std::string>& problems);

/// The readable text as shipped: a leading byte-order mark dropped, then scrambled with `key`.
[[nodiscard]] std::string ScrambleForShipping(std::string_view text, std::string_view key);

struct TablesResult {
    bool ok = false;
    std::vector<std::string> problems;
    /// Shipped files written (those whose content changed).
    std::vector<fs::path> written;
    /// Shipped files of every table (written or already up to date).
    std::vector<fs::path> outputs;
};

/// Checks every table of `sourceDir` and, when all pass, writes <outDir>/<TableName>.txt for
/// each (creating the folder; a file whose content is unchanged is left untouched).
[[nodiscard]] TablesResult BuildTables(const fs::path& sourceDir, const fs::path& outDir,
                                       std::string_view key);

/// Scrambles one text asset (a level file, an atlas text); with `checkJson` the text must be
/// JSON. Problems name the file.
bool ScrambleFile(const fs::path& in, const fs::path& out, std::string_view key, bool checkJson,
                  std::vector<std::string>& problems);

}  // namespace tables
