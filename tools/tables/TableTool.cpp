/*
 * Turns a folder of JSON tables into scrambled text files, and does the same for single text
 * assets. BuildTables reads the key descriptions first, then groups, reads and checks the tables,
 * and writes only after that. Failures don't throw between these functions: each appends a line to
 * a shared problems list and carries on where it can, so one run reports as much as possible. Both
 * writers pass through ScrambleForShipping and then WriteIfChanged, which compares the scrambled
 * text with the file on disk.
 */
#include "tools/tables/TableTool.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "engine/storage/FileUtil.h"
#include "engine/util/Json.h"
#include "engine/util/Utf.h"
#include "src/Common/Utils.h"

namespace tables {
namespace {

using engine::Json;

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Returns a view into the caller's text, not a copy, so that text must outlive the result. Text
// shorter than the mark is fine, as substr clamps.
std::string_view DropBom(std::string_view text) {
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    return text;
}

// nlohmann throws on bad input; the tool reports instead.
std::optional<Json> Parse(std::string_view text, std::string& error) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

// The Only_Key of a row, or a reason why it has none.
std::optional<std::string> OnlyKey(const Json& row, const KeySpec& spec, std::string& why) {
    auto it = row.find(spec.field);
    if (it == row.end()) {
        why = "has no key field \"" + spec.field + "\"";
        return std::nullopt;
    }
    // A text key is taken exactly as written, with no trimming or case folding, so "Ok" and "ok"
    // are two keys.
    if (spec.type == KeySpec::Type::Text) {
        if (!it->is_string()) {
            why = std::string("key field \"") + spec.field + "\" is not a text but " + it->type_name();
            return std::nullopt;
        }
        return it->get<std::string>();
    }
    // Going through int gives one spelling per number: 7 becomes "7", which is what the duplicate
    // check compares.
    int value = 0;
    if (!engine::json_detail::ReadNumber(*it, value)) {
        why = std::string("key field \"") + spec.field + "\" is not a 32-bit whole number but " +
              engine::DumpJson(*it);
        return std::nullopt;
    }
    return std::to_string(value);
}

// A file that exists but can't be read counts as changed and is written. `changed` is set before
// the write, so it means something only when the function returns true.
bool WriteIfChanged(const fs::path& file, const std::string& content, bool& changed) {
    changed = false;
    if (engine::FileUtil::Exists(file))
        if (auto old = engine::FileUtil::ReadAllText(file); old && *old == content) return true;
    changed = true;
    return engine::FileUtil::WriteAllText(file, content);
}

}  // namespace

std::optional<std::map<std::string, KeySpec>> ParseDescription(std::string_view text,
                                                               std::vector<std::string>& problems) {
    std::string error;
    auto json = Parse(DropBom(text), error);
    // `error` stays empty when the text parsed but isn't an object, as with "[]"; the message then
    // ends without a parser reason.
    if (!json || !json->is_object()) {
        problems.push_back(std::string(kDescriptionFile) + ": not a JSON object" +
                           (error.empty() ? "" : ": " + error));
        return std::nullopt;
    }
    std::map<std::string, KeySpec> specs;
    // A bad entry doesn't stop the loop, so every bad entry is reported, yet a single one makes
    // the whole description unusable.
    bool ok = true;
    for (auto it = json->begin(); it != json->end(); ++it) {
        const std::string where = std::string(kDescriptionFile) + ": " + it.key();
        const Json& entry = it.value();
        KeySpec spec;
        // The order matters: operator[] on a const Json needs the key to exist, so contains has to
        // come first.
        if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string() ||
            entry["key"].get<std::string>().empty()) {
            problems.push_back(where + ": needs {\"key\": FIELD, \"type\": \"int\" or \"text\"}");
            ok = false;
            continue;
        }
        spec.field = entry["key"].get<std::string>();
        // The type may be left out: {"key": "id"} alone describes an int key.
        const std::string type =
            entry.contains("type") && entry["type"].is_string() ? entry["type"].get<std::string>() : "int";
        if (type == "int") {
            spec.type = KeySpec::Type::Int;
        } else if (type == "text") {
            spec.type = KeySpec::Type::Text;
        } else {
            problems.push_back(where + ": type \"" + type + "\" is neither \"int\" nor \"text\"");
            ok = false;
            continue;
        }
        specs.emplace(it.key(), spec);
    }
    if (!ok) return std::nullopt;
    return specs;
}

bool CheckTable(std::string_view tableName, std::string_view text, const KeySpec& spec,
                std::vector<std::string>& problems) {
    const std::string name(tableName);
    text = DropBom(text);
    if (!engine::IsValidUtf8(text)) {
        problems.push_back(name + ": the text is not valid UTF-8");
        return false;
    }
    std::string error;
    auto json = Parse(text, error);
    if (!json) {
        problems.push_back(name + ": not valid JSON: " + error);
        return false;
    }
    if (!json->is_array()) {
        problems.push_back(name + ": not a JSON array of rows but " + json->type_name());
        return false;
    }
    // The list may already hold problems of other tables, so success is judged by whether it grew
    // here, not by whether it is empty.
    const size_t before = problems.size();
    std::unordered_map<std::string, size_t> seen;
    for (size_t i = 0; i < json->size(); ++i) {
        const Json& row = (*json)[i];
        const std::string where = name + ": row " + std::to_string(i);
        if (!row.is_object()) {
            problems.push_back(where + " is not an object but " + row.type_name());
            continue;
        }
        std::string why;
        auto key = OnlyKey(row, spec, why);
        if (!key) {
            problems.push_back(where + " " + why);
            continue;
        }
        // emplace keeps the first row of a key. With "7" in rows 0, 3 and 5 the reports are "0 and
        // 3" and "0 and 5".
        auto [it, added] = seen.emplace(*key, i);
        if (!added)
            problems.push_back(name + ": duplicate Only_Key \"" + *key + "\" in rows " +
                               std::to_string(it->second) + " and " + std::to_string(i));
    }
    return problems.size() == before;
}

// The unscramble mode in main.cpp calls the same TextDecrypt_str with the key, so one function
// serves both directions and a change here has to be matched there.
std::string ScrambleForShipping(std::string_view text, std::string_view key) {
    return Common::Utils::TextDecrypt_str(DropBom(text), key);
}

// `ok` turns true only at the very end, so every early return is a failure explained in
// `problems`.
TablesResult BuildTables(const fs::path& sourceDir, const fs::path& outDir, std::string_view key) {
    TablesResult result;
    auto& problems = result.problems;
    const fs::path descriptionPath = sourceDir / kDescriptionFile;
    auto descriptionText = engine::FileUtil::ReadAllText(descriptionPath);
    if (!descriptionText) {
        problems.push_back(descriptionPath.string() + ": missing or unreadable");
        return result;
    }
    auto specs = ParseDescription(*descriptionText, problems);
    if (!specs) return result;

    // A table may be split over "<Table>.json" and "<Table>.<part>.json" files (each window
    // keeps its own language rows); the parts are joined in file-name order before checking.
    struct Table {
        std::string name;
        std::vector<fs::path> files;
        std::string text;
    };
    std::vector<Table> found;
    for (const auto& file : engine::FileUtil::ListFiles(sourceDir, ".json")) {
        if (file.filename() == kDescriptionFile) continue;
        const std::string stem = file.stem().string();
        // The name ends at the first dot of the stem: "TBL_Language.Shop.json" belongs to
        // "TBL_Language". Without a dot, find gives npos and substr keeps the whole stem.
        const std::string name = stem.substr(0, stem.find('.'));
        auto table = std::find_if(found.begin(), found.end(), [&](const Table& t) { return t.name == name; });
        // insert may reallocate the vector, so the iterator is taken anew from its result.
        if (table == found.end()) table = found.insert(found.end(), Table{name, {}, {}});
        table->files.push_back(file);
    }
    for (auto& table : found) {
        // Sorting makes the row order of a joined table independent of the order in which the
        // folder is listed.
        std::sort(table.files.begin(), table.files.end());
        auto spec = specs->find(table.name);
        if (spec == specs->end()) {
            problems.push_back(table.name + ": no key description in " + kDescriptionFile);
            continue;
        }
        // A table in one file ships its text as authored, layout included; only split tables are
        // written out anew from parsed JSON.
        if (table.files.size() == 1) {
            auto text = engine::FileUtil::ReadAllText(table.files.front());
            if (!text) {
                problems.push_back(table.name + ": can't be read");
                continue;
            }
            // The result can be ignored because any problem found stops the build before the first
            // write.
            CheckTable(table.name, *text, spec->second, problems);
            table.text = std::move(*text);
            continue;
        }
        Json joined = Json::array();
        bool partsOk = true;
        for (const auto& file : table.files) {
            const std::string part = file.filename().string();
            auto text = engine::FileUtil::ReadAllText(file);
            std::string error;
            std::optional<Json> rows;
            if (!text)
                problems.push_back(part + ": can't be read");
            else if (!engine::IsValidUtf8(DropBom(*text)))
                problems.push_back(part + ": the text is not valid UTF-8");
            else if (!(rows = Parse(DropBom(*text), error)))
                problems.push_back(part + ": not valid JSON: " + error);
            else if (!rows->is_array())
                problems.push_back(part + ": not a JSON array of rows but " + rows->type_name());
            else {
                // Only a good part reaches this branch, and its continue skips the partsOk = false
                // below.
                for (auto& row : *rows) joined.push_back(std::move(row));
                continue;
            }
            partsOk = false;
        }
        // With a part missing, checking the joined rows would mislead, so the build moves on to
        // the next table.
        if (!partsOk) continue;
        // Checking the joined text also catches a key repeated across parts. Row numbers run
        // through all parts: after a first part of 3 rows, the second begins at row 3. dump throws
        // on invalid UTF-8, which is why each part is checked before joining.
        table.text = joined.dump(1);
        CheckTable(table.name, table.text, spec->second, problems);
    }
    // The loop above catches files without a description; this one catches descriptions without a
    // file.
    for (const auto& [name, spec] : *specs)
        if (std::none_of(found.begin(), found.end(), [&](const Table& t) { return t.name == name; }))
            problems.push_back(name + ": described in " + std::string(kDescriptionFile) +
                               " but there is no " + name + ".json");
    if (!problems.empty()) return result;

    if (!engine::FileUtil::CreateDirectory(outDir)) {
        problems.push_back(outDir.string() + ": can't be created");
        return result;
    }
    // A failed write ends the build midway: files already written stay on disk and in the result
    // lists, with `ok` still false.
    for (const auto& table : found) {
        const fs::path out = outDir / (table.name + ".txt");
        bool changed = false;
        if (!WriteIfChanged(out, ScrambleForShipping(table.text, key), changed)) {
            problems.push_back(table.name + ": can't write " + out.string());
            return result;
        }
        result.outputs.push_back(out);
        if (changed) result.written.push_back(out);
    }
    result.ok = true;
    return result;
}

bool ScrambleFile(const fs::path& in, const fs::path& out, std::string_view key, bool checkJson,
                  std::vector<std::string>& problems) {
    const std::string name = in.string();
    auto text = engine::FileUtil::ReadAllText(in);
    if (!text) {
        problems.push_back(name + ": missing or unreadable");
        return false;
    }
    // `body` points into `text`, which therefore has to stay alive and unmodified until the write.
    const std::string_view body = DropBom(*text);
    if (!engine::IsValidUtf8(body)) {
        problems.push_back(name + ": the text is not valid UTF-8");
        return false;
    }
    if (checkJson) {
        std::string error;
        // The parsed value is thrown away; what gets scrambled is the authored text, not a new
        // dump.
        if (!Parse(body, error)) {
            problems.push_back(name + ": not valid JSON: " + error);
            return false;
        }
    }
    // A bare file name has no parent path, and then there is no folder to create.
    if (out.has_parent_path() && !engine::FileUtil::CreateDirectory(out.parent_path())) {
        problems.push_back(out.parent_path().string() + ": can't be created");
        return false;
    }
    bool changed = false;
    if (!WriteIfChanged(out, ScrambleForShipping(body, key), changed)) {
        problems.push_back(name + ": can't write " + out.string());
        return false;
    }
    return true;
}

}  // namespace tables
