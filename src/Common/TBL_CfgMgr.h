#pragma once
// Config tables: read-only game data. A table is a lazy singleton that on first use loads the
// scrambled JSON text asset named after its class (without namespace) from the folder "Table"
// through the app face, and keeps its rows by their unique text key, in the order added.
//
//   struct TBL_AudioData : Common::TBL_DataKey {
//       int Key = 0; std::string name;
//       std::string Only_Key() const override { return std::to_string(Key); }
//   };
//   COVE_JSON_RECORD(TBL_AudioData, Key, name)
//   class TBL_Audio : public Common::TBL_CfgMgr<TBL_Audio, TBL_AudioData> {};
//   auto row = TBL_Audio::Instance().GetData(3);   // nullptr when there is no row 3
//
// The asset name is T::kTableName when T declares one, else T's own class name.
// The asset text is the JSON array of rows, scrambled (Utils). Loading never throws: a missing
// asset, a text that isn't a JSON array of row objects, or a duplicate key is logged as an
// error and the table keeps the rows it has (none, or those before the duplicate). A field of
// the wrong type keeps its default with a warning (engine/util/Json.h). The whole unscrambled
// text is logged at information level on every load.
//
// Rows are shared and immutable: every caller gets the same row objects. Main thread only.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/util/Json.h"
#include "src/Common/Singleton.h"

namespace Common {

/// The row interface of every table: the row's unique key within its table.
class TBL_DataKey {
public:
    virtual ~TBL_DataKey() = default;
    [[nodiscard]] virtual std::string Only_Key() const = 0;
};

/// Rows by key, iterated in the order they were added.
template <class Row>
class RowMap {
public:
    using RowPtr = std::shared_ptr<const Row>;

    [[nodiscard]] RowPtr Find(const std::string& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : rows_[it->second];
    }
    [[nodiscard]] bool Contains(const std::string& key) const { return index_.count(key) != 0; }
    /// False (and nothing changes) when the key is present.
    bool Add(const std::string& key, RowPtr row) {
        if (!index_.emplace(key, rows_.size()).second) return false;
        rows_.push_back(std::move(row));
        return true;
    }
    [[nodiscard]] const std::vector<RowPtr>& Rows() const { return rows_; }
    [[nodiscard]] size_t size() const { return rows_.size(); }
    [[nodiscard]] bool empty() const { return rows_.empty(); }
    [[nodiscard]] auto begin() const { return rows_.begin(); }
    [[nodiscard]] auto end() const { return rows_.end(); }

private:
    std::unordered_map<std::string, size_t> index_;
    std::vector<RowPtr> rows_;
};

namespace table_detail {

/// The class's own name, without namespace or template arguments (GCC and Clang spelling).
template <class T>
constexpr std::string_view ClassName() {
    std::string_view name = __PRETTY_FUNCTION__;
    const size_t start = name.find("T = ");
    if (start == std::string_view::npos) return "Unknown";
    name.remove_prefix(start + 4);
    name = name.substr(0, name.find_first_of(";]"));
    name = name.substr(0, name.find('<'));
    const size_t colons = name.rfind("::");
    if (colons != std::string_view::npos) name.remove_prefix(colons + 2);
    return name;
}

/// The table's asset, loaded through the app face and unscrambled; nullopt when missing
/// (the face logs why; this adds the table's name).
[[nodiscard]] std::optional<std::string> LoadTableText(std::string_view tableName);
/// The JSON array of the table text; nullopt (with an error) for anything else.
[[nodiscard]] std::optional<engine::Json> ParseRowArray(std::string_view tableName, std::string_view text);
void LogRowError(std::string_view tableName, size_t index, std::string_view why);
void LogDuplicate(std::string_view tableName, std::string_view key);

}  // namespace table_detail

/// T is the table class, T1 its row class (a TBL_DataKey that nlohmann can read, default
/// constructible). T's default constructor must be reachable from this base.
template <class T, class T1>
class TBL_CfgMgr {
public:
    using Row = T1;
    using RowPtr = std::shared_ptr<const T1>;

    virtual ~TBL_CfgMgr() = default;
    TBL_CfgMgr(const TBL_CfgMgr&) = delete;
    TBL_CfgMgr& operator=(const TBL_CfgMgr&) = delete;

    /// The table, made and loaded on first use.
    static T& Instance() {
        return detail::SingletonSlot<T>::Get([] { return std::unique_ptr<T>(new T()); },
                                             [](T& table) { static_cast<TBL_CfgMgr&>(table).Init(); });
    }

    /// The asset name: T::kTableName, else the class name without namespace.
    [[nodiscard]] static constexpr std::string_view TableName() {
        if constexpr (requires { T::kTableName; })
            return T::kTableName;
        else
            return table_detail::ClassName<T>();
    }

    /// Replaces the rows by those of the table's own asset; returns them.
    virtual const RowMap<T1>& LoadData() {
        dDataObj = RowMap<T1>();
        auto text = table_detail::LoadTableText(TableName());
        if (!text) return dDataObj;
        engine::Log::Info(*text);
        AddRows(*text, false);
        return dDataObj;
    }

    /// Replaces the rows by those of the given (unscrambled) JSON text.
    virtual const RowMap<T1>& RestartLoadData(const std::string& json) {
        dDataObj = RowMap<T1>();
        engine::Log::Info("RestartLoadData json:", json);
        AddRows(json, false);
        return dDataObj;
    }

    /// Merges the rows of the given (unscrambled) JSON text: rows whose key is present are
    /// skipped silently, so the rows already there stay as they were.
    virtual const RowMap<T1>& AddData(const std::string& json) {
        engine::Log::Info("AddData json:", json);
        AddRows(json, true);
        return dDataObj;
    }

    /// The unscrambled text of the table's own asset; empty when it is missing (logged).
    [[nodiscard]] std::string GetTableData() const {
        return table_detail::LoadTableText(TableName()).value_or("");
    }

    /// The row whose Only_Key is `key`; nullptr when absent.
    [[nodiscard]] RowPtr GetData(const std::string& key) const { return dDataObj.Find(key); }
    [[nodiscard]] RowPtr GetData(std::string_view key) const { return dDataObj.Find(std::string(key)); }
    [[nodiscard]] RowPtr GetData(const char* key) const { return dDataObj.Find(key ? key : ""); }
    /// The row keyed by the decimal text of `key`.
    [[nodiscard]] RowPtr GetData(int key) const { return dDataObj.Find(std::to_string(key)); }
    /// Every row, in table order, merged rows last.
    [[nodiscard]] std::vector<RowPtr> GetAllData() const { return dDataObj.Rows(); }
    [[nodiscard]] const RowMap<T1>& GetDic() const { return dDataObj; }

protected:
    TBL_CfgMgr() = default;
    /// Loads the rows. A table with extra indexes overrides it, calls the base first and then
    /// builds them from the rows.
    virtual void Init() { LoadData(); }

    RowMap<T1> dDataObj;

private:
    // Reads every row first (a text that isn't an array of row objects adds nothing), then adds
    // them in order. A duplicate key stops a load there; a merge skips it.
    void AddRows(std::string_view text, bool merge) {
        auto json = table_detail::ParseRowArray(TableName(), text);
        if (!json) return;
        std::vector<std::pair<std::string, RowPtr>> rows;
        rows.reserve(json->size());
        for (size_t i = 0; i < json->size(); ++i) {
            const engine::Json& element = (*json)[i];
            if (!element.is_object()) {
                table_detail::LogRowError(TableName(), i,
                                          std::string("not an object but ") + element.type_name());
                return;
            }
            try {
                auto row = std::make_shared<T1>(element.template get<T1>());
                std::string key = row->Only_Key();
                rows.emplace_back(std::move(key), std::move(row));
            } catch (const std::exception& e) {
                table_detail::LogRowError(TableName(), i, e.what());
                return;
            }
        }
        for (auto& [key, row] : rows) {
            if (dDataObj.Add(key, std::move(row))) continue;
            if (merge) continue;
            table_detail::LogDuplicate(TableName(), key);
            return;
        }
    }
};

}  // namespace Common
