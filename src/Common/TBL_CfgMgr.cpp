/*
 * Holds the parts of table loading that don't depend on the row type, so the TBL_CfgMgr template
 * can call them for every table. LoadTableText supplies the text and ParseRowArray checks its
 * outer shape; each logs its failure and returns nullopt, on which the caller adds no rows.
 */
#include "src/Common/TBL_CfgMgr.h"

#include "engine/assets/TextAsset.h"
#include "src/Common/ABTypePath.h"
#include "src/Common/AppFace.h"
#include "src/Common/Utils.h"

namespace Common::table_detail {

std::optional<std::string> LoadTableText(std::string_view tableName) {
    auto asset = AppFace::Instance().LoadAb<engine::TextAsset>(Core::ABTypePath::Table, tableName);
    if (!asset) {
        engine::Log::Error(tableName, ": no table asset ", Core::ABTypePath::Table, "/", tableName);
        return std::nullopt;
    }
    return Utils::Unscramble(asset->text());
}

std::optional<engine::Json> ParseRowArray(std::string_view tableName, std::string_view text) {
    auto json = engine::ParseJson(text, tableName);
    if (!json) {
        engine::Log::Error(tableName, ": the table text is not JSON");
        return std::nullopt;
    }
    // Valid JSON isn't enough: a single row object outside an array is refused here, while the
    // elements are checked later by AddRows.
    if (!json->is_array()) {
        engine::Log::Error(tableName, ": the table text is not a JSON array of rows but ", json->type_name());
        return std::nullopt;
    }
    return json;
}

// The index counts from 0. The message holds because AddRows reads all rows before it adds the
// first.
void LogRowError(std::string_view tableName, size_t index, std::string_view why) {
    engine::Log::Error(tableName, ": row ", index, " can't be read (", why, "); no row of the text is added");
}

void LogDuplicate(std::string_view tableName, std::string_view key) {
    engine::Log::Error(tableName, ": An item with the same key has already been added. Key: ", key);
}

}  // namespace Common::table_detail
